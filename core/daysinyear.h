#pragma once

namespace kav {

// How many two-week and one-week interest periods the annual rate is spread over.
struct DaysInYear {
    int option = 1;                    // 0 = 365.25, 1 = 365, 2 = 364, 3 = 363, 4 = own value
    float days = 365.0f;
    double twoWeekFactor = 26.07142857;
    double oneWeekFactor = 52.14285714;

    // Options 0..3 take the fixed constants; option 4 takes userDays and
    // divides it by 14 and 7 at full precision. Any other option is treated as 1.
    static DaysInYear forOption(int option, float userDays = 0.0f);
};

// Whether `days` may be an own value (option 4): strictly between 363 and
// 365.25, compared in the single precision the value is kept in.
constexpr bool isOwnDaysValue(float days)
{
    return days > 363.0f && days < 365.25f;
}

// The "Set days option" service: replaces all four values.
void setDaysOption(DaysInYear& days, int option, float userDays = 0.0f);

} // namespace kav
