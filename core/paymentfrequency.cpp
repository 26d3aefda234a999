#include "core/paymentfrequency.h"

namespace kav::Frequency {
namespace {

enum class RatePeriods { Monthly, Semimonthly, TwoWeek, OneWeek };

struct Entry {
    PaymentFrequency frequency;
    std::string_view text;
    int paymentsPerYear;
    RatePeriods ratePeriods;
    double fraction;      // of the monthly payment
    bool accelerated;
};

constexpr std::array<Entry, 6> kEntries{{
    {PaymentFrequency::Monthly, "      Monthly", 12, RatePeriods::Monthly, 1.0, false},
    {PaymentFrequency::Semimonthly, "  Semimonthly", 24, RatePeriods::Semimonthly, 1.0 / 2.0, false},
    {PaymentFrequency::TwoWeeks, "      2 Weeks", 26, RatePeriods::TwoWeek, 12.0 / 26.0, false},
    {PaymentFrequency::OneWeek, "      1 Week", 52, RatePeriods::OneWeek, 12.0 / 52.0, false},
    {PaymentFrequency::BiweeklyAcc, " Biweekly(Acc)", 26, RatePeriods::TwoWeek, 1.0 / 2.0, true},
    {PaymentFrequency::WeeklyAcc, "   Weekly(Acc)", 52, RatePeriods::OneWeek, 1.0 / 4.0, true},
}};

const Entry& entryOf(PaymentFrequency frequency)
{
    return kEntries[static_cast<std::size_t>(frequency)];
}

} // namespace

const std::array<PaymentFrequency, 6>& all()
{
    static constexpr std::array<PaymentFrequency, 6> kAll{
        PaymentFrequency::Monthly, PaymentFrequency::Semimonthly, PaymentFrequency::TwoWeeks,
        PaymentFrequency::OneWeek, PaymentFrequency::BiweeklyAcc, PaymentFrequency::WeeklyAcc};
    return kAll;
}

std::string_view listText(PaymentFrequency frequency)
{
    return entryOf(frequency).text;
}

int paymentsPerYear(PaymentFrequency frequency)
{
    return entryOf(frequency).paymentsPerYear;
}

double ratePeriodsPerYear(PaymentFrequency frequency, const DaysInYear& days)
{
    switch (entryOf(frequency).ratePeriods) {
    case RatePeriods::Monthly: return 12.0;
    case RatePeriods::Semimonthly: return 24.0;
    case RatePeriods::TwoWeek: return days.twoWeekFactor;
    case RatePeriods::OneWeek: return days.oneWeekFactor;
    }
    return 0.0;
}

double paymentFraction(PaymentFrequency frequency)
{
    return entryOf(frequency).fraction;
}

bool isAccelerated(PaymentFrequency frequency)
{
    return entryOf(frequency).accelerated;
}

bool usesDaysInYear(PaymentFrequency frequency)
{
    const RatePeriods periods = entryOf(frequency).ratePeriods;
    return periods == RatePeriods::TwoWeek || periods == RatePeriods::OneWeek;
}

std::optional<PaymentFrequency> fromListText(std::string_view text)
{
    for (const Entry& entry : kEntries) {
        if (entry.text == text)
            return entry.frequency;
    }
    return std::nullopt;
}

} // namespace kav::Frequency
