#include "core/checkedmath.h"

#include <cmath>

#include "core/calcfailure.h"

namespace kav::checked {

double finite(double value)
{
    if (!std::isfinite(value))
        throw CalcFailure();
    return value;
}

double div(double numerator, double denominator)
{
    if (denominator == 0.0 || std::isnan(denominator))
        throw CalcFailure();
    return finite(finite(numerator) / denominator);
}

double log(double value)
{
    if (!(value > 0.0))  // also refuses NaN
        throw CalcFailure();
    return finite(std::log(value));
}

double pow(double base, double exponent)
{
    return finite(std::pow(finite(base), finite(exponent)));
}

double log1p(double x)
{
    if (!(finite(x) > -1.0))
        throw CalcFailure();
    return finite(std::log1p(x));
}

double compoundGrowth(double rate, double periods)
{
    if (!(finite(rate) > -1.0))
        return finite(pow(1.0 + rate, periods) - 1.0);
    return finite(std::expm1(finite(periods) * std::log1p(rate)));
}

} // namespace kav::checked
