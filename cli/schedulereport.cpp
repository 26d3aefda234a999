#include "cli/schedulereport.h"

#include <QStringList>

#include "cli/jsonobject.h"
#include "cli/tabline.h"
#include "platform/localdates.h"
#include "platform/numbermask.h"
#include "platform/rightalign.h"
#include "shell/daysinyeartext.h"

namespace {

const QString kSymbol = QStringLiteral("$");
const QString kSeparator = QString(75, u'_');
const QString kAmountMask = QStringLiteral("####,,###.00");

QString money(kav::Currency value, const QString& mask)
{
    return kSymbol + NumberMask::format(value, mask);
}

QString money(double value, const QString& mask)
{
    return kSymbol + NumberMask::format(value, mask);
}

QString listText(std::string_view text)
{
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())).trimmed();
}

int wholeUnits(kav::Currency value)
{
    return static_cast<int>(value.units() / kav::Currency::kScale);
}

QString fixed4(kav::Currency value)
{
    return QString::fromStdString(value.toFixed4());
}

} // namespace

ScheduleReport::ScheduleReport(const kav::ScheduleRequest& request,
                               const kav::ScheduleResult& result, const kav::Schedule& schedule)
    : m_request(request), m_result(result)
{
    for (int row = 1; row <= m_result.displayRows; ++row) {
        Row r;
        const kav::ScheduleRow& cells = schedule.at(row);
        r.number = wholeUnits(cells[kav::ColNumber]);
        r.interest = cells[kav::ColInterest];
        r.principal = cells[kav::ColPrincipal];
        r.balance = cells[kav::ColBalance];
        r.cumInterest = cells[kav::ColCumInterest];
        r.cumPrincipal = cells[kav::ColCumPrincipal];
        const bool annual = m_request.displayMode != kav::DisplayMode::AllPayments;
        // The year the grid shows: the row itself in the annual layout, the
        // payment's year otherwise (stored only when dates are not shown).
        r.year = annual ? row : (row - 1) / m_result.paymentsPerYear + 1;
        if (datesShown())
            r.date = LocalDates::fromSerial(wholeUnits(cells[kav::ColDate]));
        m_rows.push_back(r);
    }
}

bool ScheduleReport::isLoan() const
{
    return m_request.tablesMode == kav::TablesMode::PersonalLoan;
}

bool ScheduleReport::datesShown() const
{
    return m_request.showDates;
}

QString ScheduleReport::daysText() const
{
    return daysInYearText(m_result.paymentsPerYear, m_request.days.days);
}

double ScheduleReport::yearsOrMonthsToFinal() const
{
    const double years = static_cast<double>(m_result.paymentLastRow) / m_result.paymentsPerYear;
    return isLoan() ? years * 12.0 : years;
}

QStringList ScheduleReport::headingLines() const
{
    if (isLoan()) {
        return {QStringLiteral("Principal      Annual        Length of      Interest           Frequency"),
                QStringLiteral("amount of      interest      the loan       compounding        and type of"),
                QStringLiteral("the loan.      rate(%).      in months.     periods in year.   each payment")};
    }
    return {QStringLiteral("Principal      Annual        Amortization   Interest           Frequency"),
            QStringLiteral("amount of      interest      period in      compounding        and type of"),
            QStringLiteral("mortgage.      rate(%).      years.         periods in year.   each payment")};
}

QString ScheduleReport::inputLine() const
{
    const double period = isLoan() ? m_request.loan.amortizationYears * 12.0
                                   : m_request.loan.amortizationYears;
    TabLine line;
    line.at(2, RightAlignFigure(money(m_request.loan.principal, QStringLiteral("###,,###.00")), 11))
        .at(15, RightAlignFigure(NumberMask::format(m_request.loan.annualRate, u"###.000"), 8) + u'%')
        .at(29, RightAlignFigure(NumberMask::format(period, u"###"), 4))
        .at(40, RightAlign(listText(kav::Compounding::listText(*m_request.compounding)), 16))
        .at(61, RightAlign(listText(kav::Frequency::listText(*m_request.frequency)), 16));
    return line.text();
}

QString ScheduleReport::resultLine() const
{
    TabLine line;
    line.at(2, daysText())
        .at(9, RightAlignFigure(NumberMask::format(m_result.rates.paymentPeriodRate, u"0.########"), 10))
        .at(19, RightAlignFigure(NumberMask::format(double(m_result.paymentsPerYear), u"###.00"), 7))
        .at(31, RightAlignFigure(NumberMask::format(yearsOrMonthsToFinal(), u"###.00"), 6))
        .at(40, RightAlignFigure(money(m_result.rates.payment, QStringLiteral("##,,###.00")), 10))
        .at(53, RightAlignFigure(money(m_result.totalPaid, QStringLiteral("###,,###.00")), 12))
        .at(65, RightAlignFigure(money(m_result.interestSavings, kAmountMask), 12));
    return line.text();
}

QString ScheduleReport::rowLine(const Row& row) const
{
    QString first;
    if (row.date)
        first = LocalDates::shortDate(*row.date);
    else if (m_request.displayMode != kav::DisplayMode::AllPayments)
        first = RightAlignFigure(NumberMask::format(double(row.number), u"####"), 5);
    else
        first = RightAlignFigure(NumberMask::format(double(row.number), u"####"), 4)
              + RightAlignFigure(NumberMask::format(double(row.year), u"###"), 3);
    TabLine line;
    line.at(2, first)
        .at(13, RightAlignFigure(NumberMask::format(row.interest, kAmountMask), 9))
        .at(25, RightAlignFigure(NumberMask::format(row.principal, kAmountMask), 9))
        .at(36, RightAlignFigure(NumberMask::format(row.balance, kAmountMask), 12))
        .at(50, RightAlignFigure(NumberMask::format(row.cumInterest, kAmountMask), 12))
        .at(65, RightAlignFigure(NumberMask::format(row.cumPrincipal, kAmountMask), 12));
    return line.text();
}

QString ScheduleReport::totalsLine() const
{
    const QString label = m_result.termYears > 0
        ? QString::number(m_result.termYears) + QStringLiteral(" Yr. Term")
        : QStringLiteral("Total:");
    TabLine line;
    line.at(2, label);
    if (!m_rows.empty()) {
        const Row& last = m_rows.back();
        line.at(36, RightAlignFigure(money(last.balance, kAmountMask), 12))
            .at(50, RightAlignFigure(money(last.cumInterest, kAmountMask), 12))
            .at(65, RightAlignFigure(money(last.cumPrincipal, kAmountMask), 12));
    }
    return line.text();
}

QString ScheduleReport::text() const
{
    const bool annual = m_request.displayMode != kav::DisplayMode::AllPayments;
    const QString heading2 = annual ? QStringLiteral("  Year       Payment     Payment       Balance      Interest      Principal")
        : datesShown() ? QStringLiteral("   Date      Payment     Payment       Balance      Interest      Principal")
                       : QStringLiteral("No. Year     Payment     Payment       Balance      Interest      Principal");
    const QStringList resultHeadings{
        isLoan() ? QStringLiteral("Days   Interest    No. of     No. months Principal   Total paid    Total of")
                 : QStringLiteral("Days   Interest    No. of     No. years  Principal   Total paid    Total of"),
        QStringLiteral("in     rate        payments   to final   + Interest  over life     interest"),
        isLoan() ? QStringLiteral("year   factor      each year  payment    payment     of the loan   savings")
                 : QStringLiteral("year   factor      each year  payment    payment     of mortgage   savings")};

    QStringList lines;
    auto atTwo = [](const QString& text) { return u' ' + text; };
    lines << TabLine().at(32, isLoan() ? QStringLiteral(" Personal Loan Table")
                                       : QStringLiteral(" Mortgage Table")).text();
    lines << atTwo(kSeparator) << QString();
    for (const QString& heading : headingLines())
        lines << atTwo(heading);
    lines << QString() << inputLine();
    lines << atTwo(kSeparator) << QString();
    for (const QString& heading : resultHeadings)
        lines << atTwo(heading);
    lines << QString() << resultLine();
    lines << atTwo(kSeparator) << QString();
    lines << atTwo(QStringLiteral(" Payment    Interest   Principal     Remaining    Cumulative     Cumulative"));
    lines << atTwo(heading2) << atTwo(kSeparator) << QString();
    for (const Row& row : m_rows)
        lines << rowLine(row);
    lines << atTwo(kSeparator) << QString() << totalsLine();
    if (!m_result.prePayText.empty()) {
        QString list = QString::fromStdString(m_result.prePayText);
        list.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        if (list.endsWith(u'\n'))
            list.chop(1);
        lines << QString() << atTwo(list);
    }
    return lines.join(u'\n') + u'\n';
}

QString ScheduleReport::csv() const
{
    QStringList lines{QStringLiteral(
        "no,year,date,interest,principal,balance,cumInterest,cumPrincipal")};
    for (const Row& row : m_rows) {
        lines << QStringList{QString::number(row.number), QString::number(row.year),
                             row.date ? row.date->toString(Qt::ISODate) : QString(),
                             fixed4(row.interest), fixed4(row.principal), fixed4(row.balance),
                             fixed4(row.cumInterest), fixed4(row.cumPrincipal)}
                     .join(u',');
    }
    return lines.join(u'\n') + u'\n';
}

QString ScheduleReport::rowJson(const Row& row) const
{
    JsonObject object;
    object.integer(QStringLiteral("no"), row.number).integer(QStringLiteral("year"), row.year);
    if (row.date)
        object.string(QStringLiteral("date"), row.date->toString(Qt::ISODate));
    else
        object.null(QStringLiteral("date"));
    object.string(QStringLiteral("interest"), fixed4(row.interest))
        .string(QStringLiteral("principal"), fixed4(row.principal))
        .string(QStringLiteral("balance"), fixed4(row.balance))
        .string(QStringLiteral("cumInterest"), fixed4(row.cumInterest))
        .string(QStringLiteral("cumPrincipal"), fixed4(row.cumPrincipal));
    return object.text(false);
}

QString ScheduleReport::json() const
{
    const kav::RateModel& rates = m_result.rates;
    QStringList messages;
    for (int number : m_result.messages)
        messages << QString::number(number);
    QStringList rows;
    for (const Row& row : m_rows)
        rows << rowJson(row);

    JsonObject object;
    object.number(QStringLiteral("monthlyRate"), rates.monthlyRate)
        .number(QStringLiteral("paymentPeriodRate"), rates.paymentPeriodRate)
        .number(QStringLiteral("monthlyPayment"), rates.monthlyPayment)
        .number(QStringLiteral("payment"), rates.payment)
        .number(QStringLiteral("normalTotal"), rates.normalTotal)
        .integer(QStringLiteral("paymentsPerYear"), m_result.paymentsPerYear)
        .integer(QStringLiteral("lastRow"), m_result.lastRow)
        .number(QStringLiteral("yearsToFinal"), m_result.yearsToFinal)
        .integer(QStringLiteral("displayRows"), m_result.displayRows)
        .string(QStringLiteral("totalPaid"), fixed4(m_result.totalPaid))
        .number(QStringLiteral("interestSavings"), m_result.interestSavings)
        .integer(QStringLiteral("appliedPrePayCount"), m_result.appliedPrePayCount)
        .integer(QStringLiteral("resultRowCount"), m_result.resultRowCount)
        .string(QStringLiteral("prePayText"), QString::fromStdString(m_result.prePayText))
        .raw(QStringLiteral("messages"), JsonObject::array(messages, false))
        .raw(QStringLiteral("rows"), JsonObject::array(rows, true, 2));
    return object.text(true) + u'\n';
}
