#include "tables/tablesdocument.h"

#include <cmath>
#include <string>

#include "platform/documentfields.h"
#include "platform/fieldreader.h"
#include "platform/localdates.h"
#include "platform/recordwriter.h"
#include "platform/saferead.h"

namespace {

using DocumentFields::inRange;
using DocumentFields::shortestSingle;

constexpr int kLastDaysOption = 4;

QString listText(std::string_view text)
{
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

// A loan entered in months is held as months / 12, which fifteen digits
// cannot hold exactly: a period within rounding of whole months is read as
// those months, so the window gets back the very value it saved.
double loanYears(double years)
{
    const double months = std::nearbyint(years * 12.0);
    return std::fabs(years * 12.0 - months) < 1e-9 ? months / 12.0 : years;
}

// The twelve header fields both forms share, checked against what they may
// hold.
bool readSharedHeader(FieldReader& in, TablesDocument& document, long long& prePayYears)
{
    document.loan.principal = in.number();
    document.loan.annualRate = in.number();
    document.loan.amortizationYears = in.number();
    const QString compounding = in.text();
    const QString frequency = in.text();
    const QString firstDate = in.text();
    const long long showDates = in.integer();
    const long long daysOption = in.integer();
    const long long layout = in.integer();
    prePayYears = in.integer();
    const long long prePayCount = in.integer();
    const long long mode = in.integer();
    if (in.failed())
        return false;

    const auto period = kav::Compounding::fromListText(compounding.toStdString());
    const auto payments = kav::Frequency::fromListText(frequency.toStdString());
    const std::optional<QDate> date = LocalDates::parse(firstDate);
    const bool valid = DocumentFields::acceptLoan(document.loan) && period && payments && date && LocalDates::toCivil(*date).isValid()
        && (showDates == 0 || showDates == 1) && daysOption >= 0 && daysOption <= kLastDaysOption
        && (layout == 1 || layout == 2) && prePayYears >= 0 && prePayYears <= kav::PrePayTable::kLastRow
        && prePayCount >= 0 && prePayCount <= kav::PrePayTable::kLastRow && (mode == 1 || mode == 2);
    if (!valid)
        return false;

    document.tablesMode = static_cast<kav::TablesMode>(mode);
    if (document.tablesMode == kav::TablesMode::PersonalLoan)
        document.loan.amortizationYears = loanYears(document.loan.amortizationYears);
    document.compounding = *period;
    document.frequency = *payments;
    document.firstPaymentDate = LocalDates::shortDate(*date);
    document.showDates = showDates == 1;
    document.days.option = static_cast<int>(daysOption);
    document.displayMode = static_cast<kav::DisplayMode>(layout);
    document.prePay.prePayYears = static_cast<int>(prePayYears);
    document.prePay.prePayCount = static_cast<int>(prePayCount);
    return true;
}

// Days in year, the marker and the reserved field of the current form. Only
// an own value ("Other:") counts; the fixed options carry their constants.
bool readDaysFields(FieldReader& in, float& days)
{
    const double read = in.number();
    in.text();
    in.number();
    if (in.failed() || !std::isfinite(read))
        return false;
    days = static_cast<float>(read);
    return true;
}

std::optional<TablesDocument> readForm(const QByteArray& data, bool currentForm, float currentDaysInYear)
{
    FieldReader in(data);
    TablesDocument document;
    long long prePayYears = 0;
    if (!readSharedHeader(in, document, prePayYears))
        return std::nullopt;
    float days = currentDaysInYear;
    if (currentForm && !readDaysFields(in, days))
        return std::nullopt;
    const bool ownDays = document.days.option == kLastDaysOption;
    if (currentForm && ownDays && !kav::isOwnDaysValue(days))
        return std::nullopt;
    kav::setDaysOption(document.days, document.days.option, days);
    if (!DocumentFields::readPrePayRows(in, document.prePay) || !in.atEnd())
        return std::nullopt;
    return document;
}

} // namespace

TablesDocument TablesDocument::fromRequest(const kav::ScheduleRequest& request, const QString& firstPaymentDate)
{
    TablesDocument document;
    document.tablesMode = request.tablesMode;
    document.loan = request.loan;
    document.compounding = request.compounding.value_or(kav::CompoundingPeriod::Monthly);
    document.frequency = request.frequency.value_or(kav::PaymentFrequency::Monthly);
    document.firstPaymentDate = firstPaymentDate;
    document.showDates = request.showDates;
    document.days = request.days;
    document.displayMode = request.displayMode;
    document.prePay = request.prePay;
    return document;
}

kav::ScheduleRequest TablesDocument::request(int prePayMonth) const
{
    kav::ScheduleRequest request;
    request.loan = loan;
    request.compounding = compounding;
    request.frequency = frequency;
    request.days = days;
    request.prePay = prePay;
    request.prePay.prePayMonth = prePayMonth;
    request.displayMode = displayMode;
    request.showDates = showDates;
    request.termYears = 0;
    const std::optional<QDate> date = LocalDates::parse(firstPaymentDate);
    request.firstPaymentDate = LocalDates::toCivil(date ? *date : QDate::currentDate());
    request.tablesMode = tablesMode;
    return request;
}

RecordWriter TablesDocument::records() const
{
    RecordWriter writer;
    writer.number(loan.principal)
        .number(loan.annualRate)
        .number(loan.amortizationYears)
        .text(listText(kav::Compounding::listText(compounding)))
        .text(listText(kav::Frequency::listText(frequency)))
        .text(firstPaymentDate)
        .integer(showDates ? 1 : 0)
        .integer(days.option)
        .integer(static_cast<int>(displayMode))
        .integer(prePay.prePayYears)
        .integer(prePay.prePayCount)
        .integer(static_cast<int>(tablesMode))
        .number(shortestSingle(days.days))
        .text(DocumentFields::marker())
        .integer(0)
        .endRecord();
    DocumentFields::writePrePayRows(writer, prePay);
    return writer;
}

std::optional<QByteArray> TablesDocument::toBytes() const
{
    return DocumentFields::bytes(records());
}

SafeSave::Result TablesDocument::save(const QString& path) const
{
    return DocumentFields::save(path, records());
}

std::optional<TablesDocument> TablesDocument::fromBytes(const QByteArray& data, float currentDaysInYear)
{
    if (data.size() > kMaxBytes)
        return std::nullopt;
    // The two forms differ by three header fields, so a document is exactly
    // one of them.
    if (std::optional<TablesDocument> current = readForm(data, true, currentDaysInYear))
        return current;
    return readForm(data, false, currentDaysInYear);
}

std::optional<TablesDocument> TablesDocument::open(const QString& path, float currentDaysInYear)
{
    const SafeRead::Result file = SafeRead::regularFile(path, kMaxBytes);
    if (!file)
        return std::nullopt;
    return fromBytes(file.data, currentDaysInYear);
}

bool operator==(const TablesDocument& a, const TablesDocument& b)
{
    return a.tablesMode == b.tablesMode && a.loan.principal == b.loan.principal
        && a.loan.annualRate == b.loan.annualRate && a.loan.amortizationYears == b.loan.amortizationYears
        && a.compounding == b.compounding && a.frequency == b.frequency
        && a.firstPaymentDate == b.firstPaymentDate && a.showDates == b.showDates
        && a.days.option == b.days.option && a.days.days == b.days.days
        && a.days.twoWeekFactor == b.days.twoWeekFactor && a.days.oneWeekFactor == b.days.oneWeekFactor
        && a.displayMode == b.displayMode && a.prePay.prePayYears == b.prePay.prePayYears
        && a.prePay.prePayCount == b.prePay.prePayCount
        && kav::PrePayTable::sameRows(a.prePay.table, b.prePay.table, a.prePay.prePayYears);
}
