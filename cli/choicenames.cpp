#include "cli/choicenames.h"

#include <array>
#include <utility>

#include "cli/arguments.h"
#include "cli/usageerror.h"

namespace {

using kav::CompoundingPeriod;
using kav::PaymentFrequency;

constexpr std::array<std::pair<const char*, CompoundingPeriod>, 5> kCompounding{{
    {"monthly", CompoundingPeriod::Monthly},
    {"bimonthly", CompoundingPeriod::Bimonthly},
    {"quarterly", CompoundingPeriod::Quarterly},
    {"semiannual", CompoundingPeriod::Semiannual},
    {"annual", CompoundingPeriod::Annual},
}};

constexpr std::array<std::pair<const char*, PaymentFrequency>, 6> kFrequency{{
    {"monthly", PaymentFrequency::Monthly},
    {"semimonthly", PaymentFrequency::Semimonthly},
    {"2weeks", PaymentFrequency::TwoWeeks},
    {"1week", PaymentFrequency::OneWeek},
    {"biweekly-acc", PaymentFrequency::BiweeklyAcc},
    {"weekly-acc", PaymentFrequency::WeeklyAcc},
}};

template <typename Table>
auto lookUp(const Table& table, const QString& name, const char* option)
{
    for (const auto& [text, choice] : table) {
        if (name == QLatin1String(text))
            return choice;
    }
    throw UsageError(std::string(option) + " does not know '" + name.toStdString() + "'");
}

template <typename Table>
QString joinNames(const Table& table)
{
    QStringList names;
    for (const auto& entry : table)
        names << QLatin1String(entry.first);
    return names.join(u'|');
}

struct FixedDays {
    double days;
    int option;
};

constexpr std::array<FixedDays, 4> kFixedDays{{{365.25, 0}, {365.0, 1}, {364.0, 2}, {363.0, 3}}};

} // namespace

namespace ChoiceNames {

kav::CompoundingPeriod compounding(const QString& name)
{
    return lookUp(kCompounding, name, "--compounding");
}

kav::PaymentFrequency frequency(const QString& name)
{
    return lookUp(kFrequency, name, "--frequency");
}

DaysChoice days(const QString& text)
{
    const double value = Arguments::parseNumber(text, QStringLiteral("--days"));
    for (const FixedDays& fixed : kFixedDays) {
        if (value == fixed.days)
            return {kav::DaysInYear::forOption(fixed.option), true};
    }
    // The dialog holds its own value in single precision and checks that.
    const auto own = static_cast<float>(value);
    return {kav::DaysInYear::forOption(4, own), kav::isOwnDaysValue(own)};
}

QString compoundingNames()
{
    return joinNames(kCompounding);
}

QString frequencyNames()
{
    return joinNames(kFrequency);
}

} // namespace ChoiceNames
