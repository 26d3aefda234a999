#include "cli/calculator.h"

#include <algorithm>

#include "cli/affordoptions.h"
#include "cli/affordreport.h"
#include "cli/choicenames.h"
#include "cli/scheduleoptions.h"
#include "cli/schedulereport.h"
#include "cli/usageerror.h"
#include "core/messagecatalogue.h"

namespace {

QString catalogueText(int number)
{
    const std::string_view text = kav::messageText(number);
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

bool wantsHelp(const QStringList& arguments)
{
    return std::any_of(arguments.begin(), arguments.end(), [](const QString& word) {
        return word == QLatin1String("--help") || word == QLatin1String("-h");
    });
}

QString scheduleOutput(const ScheduleReport& report, OutputFormat format)
{
    switch (format) {
    case OutputFormat::Csv: return report.csv();
    case OutputFormat::Json: return report.json();
    case OutputFormat::Text: break;
    }
    return report.text();
}

} // namespace

QString Calculator::usage()
{
    return QStringLiteral(
               "Usage:\n"
               "  kavanth-calc schedule [options]   amortization schedule\n"
               "    --mode mortgage|loan            (mortgage)\n"
               "    --principal AMOUNT              (100000; loans 20000)\n"
               "    --rate PERCENT                  (10.125)\n"
               "    --years YEARS                   whole years (25, at most 40)\n"
               "    --months MONTHS                 loans only, whole months (48, at most 480)\n"
               "    --compounding %1  (monthly)\n"
               "    --frequency %2  (monthly)\n"
               "    --days 365.25|365|364|363|DAYS  (365; own DAYS between 363 and 365.25)\n"
               "    --layout annual|all             (annual)\n"
               "    --first-date DATE               show payment dates from DATE\n"
               "    --term 0|1|2|3|4|5|10           years to show (0 = all)\n"
               "    --prepay YEAR=AMOUNT            additional payment, repeatable\n"
               "    --prepay-month 1..12            month of the additional payments (1)\n"
               "    --format text|csv|json          (text)\n"
               "  kavanth-calc afford [options]     what a mortgage affords\n"
               "    --find payment|years|principal  (payment)\n"
               "    --principal AMOUNT              (100000)\n"
               "    --rate PERCENT                  (6.5)\n"
               "    --years YEARS                   whole years (25)\n"
               "    --payment AMOUNT                monthly payment (0)\n"
               "    --compounding, --frequency, --days as above\n"
               "    --format text|json              (text)\n"
               "  kavanth-calc --help\n"
               "Exit status: 0 done, 1 calculation refused or failed, 2 bad usage.\n")
        .arg(ChoiceNames::compoundingNames(), ChoiceNames::frequencyNames());
}

int Calculator::run(const QStringList& arguments)
{
    if (wantsHelp(arguments)) {
        m_out << usage();
        return 0;
    }
    if (arguments.isEmpty())
        return badUsage(QStringLiteral("a command is needed"));
    const QString command = arguments.first();
    const QStringList options = arguments.mid(1);
    try {
        if (command == QLatin1String("schedule"))
            return runSchedule(options);
        if (command == QLatin1String("afford"))
            return runAfford(options);
        return badUsage(QStringLiteral("unknown command '%1'").arg(command));
    } catch (const UsageError& error) {
        return badUsage(QString::fromStdString(error.what()));
    }
}

int Calculator::runSchedule(const QStringList& options)
{
    const ScheduleOptions parsed =
        ScheduleOptions::fromArguments(Arguments::parse(options, ScheduleOptions::optionNames()));
    if (parsed.refusal != 0)
        return refuse(parsed.refusal);

    kav::Schedule schedule;
    const kav::ScheduleResult result = kav::buildSchedule(parsed.request, schedule);
    if (!result.ok) {
        if (result.messages.empty())
            return refuse(kav::Msg::WrongEntry);
        for (int message : result.messages)
            m_err << catalogueText(message) << '\n';
        return 1;
    }
    // A term reset at the start lets the calculation go on: a notice only.
    for (int message : result.messages)
        m_err << catalogueText(message) << '\n';
    m_out << scheduleOutput(ScheduleReport(parsed.request, result, schedule), parsed.format);
    return 0;
}

int Calculator::runAfford(const QStringList& options)
{
    const AffordOptions parsed =
        AffordOptions::fromArguments(Arguments::parse(options, AffordOptions::optionNames()));
    if (parsed.refusal != 0)
        return refuse(parsed.refusal);

    const kav::AffordabilityResult result = kav::solveAffordability(
        parsed.solveFor, parsed.inputs, parsed.compounding, parsed.frequency, parsed.days);
    if (result.failure != kav::SolveFailure::None) {
        m_err << AffordReport::failureText(result.failure) << '\n';
        return 1;
    }
    const AffordReport report(result, parsed.frequency);
    m_out << (parsed.format == OutputFormat::Json ? report.json() : report.text());
    return 0;
}

int Calculator::refuse(int message)
{
    m_err << catalogueText(message) << '\n';
    return 1;
}

int Calculator::badUsage(const QString& reason)
{
    m_err << "kavanth-calc: " << reason << "\n\n" << usage();
    return 2;
}
