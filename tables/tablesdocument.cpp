#include "tables/tablesdocument.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

#include "platform/fieldreader.h"
#include "platform/localdates.h"
#include "platform/recordwriter.h"
#include "platform/saferead.h"

namespace {

using kav::Currency;

// What the tables window can hold. Amounts beyond the principal's limit
// cannot be calculated; rates beyond a million percent are no loan.
constexpr double kLargestPrincipal = 9e14;
constexpr double kLargestRate = 1e6;
constexpr double kLongestYears = 40.0;      // 40 years or 480 months
constexpr float kFewestOwnDays = 363.0f;    // an own days-in-year value lies strictly between
constexpr float kMostOwnDays = 365.25f;
constexpr int kLastDaysOption = 4;
const QString kMarker = QStringLiteral("O");

QString listText(std::string_view text)
{
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

// A single-precision value written with the digits it was typed with
// (364.55, not 364.549987792969), which read back to the same single.
double shortestSingle(float value)
{
    char buffer[32];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::strtod(std::string(buffer, written.ptr).c_str(), nullptr);
}

bool inRange(double value, double lowest, double highest)
{
    return std::isfinite(value) && value >= lowest && value <= highest;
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
    const bool valid = inRange(document.loan.principal, 0.0, kLargestPrincipal)
        && inRange(document.loan.annualRate, 0.0, kLargestRate)
        && inRange(document.loan.amortizationYears, 0.0, kLongestYears)
        && period && payments && date && LocalDates::toCivil(*date).isValid()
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

bool readPrePayRows(FieldReader& in, TablesDocument& document)
{
    const Currency lastYear = Currency::fromUnits(kav::PrePayTable::kLastRow * Currency::kScale);
    for (int row = 1; row <= document.prePay.prePayYears; ++row) {
        const Currency year = in.currency();
        const Currency amount = in.currency();
        if (in.failed() || year < Currency() || year > lastYear || year.units() % Currency::kScale != 0
            || amount < Currency())
            return false;
        document.prePay.table.at(row) = {year, amount};
    }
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
    if (currentForm && ownDays && !(days > kFewestOwnDays && days < kMostOwnDays))
        return std::nullopt;
    kav::setDaysOption(document.days, document.days.option, days);
    if (!readPrePayRows(in, document) || !in.atEnd())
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
        .text(kMarker)
        .integer(0)
        .endRecord();
    for (int row = 1; row <= prePay.prePayYears && row <= kav::PrePayTable::kLastRow; ++row) {
        const kav::PrePayRow& entry = prePay.table.at(row);
        writer.currency(entry.year).currency(entry.amount).endRecord();
    }
    return writer;
}

std::optional<QByteArray> TablesDocument::toBytes() const
{
    const RecordWriter writer = records();
    if (!writer.ok())
        return std::nullopt;
    return writer.data();
}

SafeSave::Result TablesDocument::save(const QString& path) const
{
    // A field the reader could not take back is never saved.
    const RecordWriter writer = records();
    if (!writer.ok())
        return {false, writer.error()};
    return SafeSave::write(path, writer.data());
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
