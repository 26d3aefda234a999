#include "core/daysinyear.h"

namespace kav {

DaysInYear DaysInYear::forOption(int option, float userDays)
{
    // Options 0..3 carry fixed, rounded factors rather than days / 14 and days / 7.
    switch (option) {
    case 0: return {0, 365.25f, 26.08928571, 52.17857143};
    case 2: return {2, 364.0f, 26.0, 52.0};
    case 3: return {3, 363.0f, 25.92857143, 51.85714286};
    case 4: return {4, userDays, static_cast<double>(userDays) / 14.0,
                    static_cast<double>(userDays) / 7.0};
    default: return {1, 365.0f, 26.07142857, 52.14285714};
    }
}

void setDaysOption(DaysInYear& days, int option, float userDays)
{
    days = DaysInYear::forOption(option, userDays);
}

} // namespace kav
