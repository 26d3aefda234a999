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

} // namespace kav::checked
