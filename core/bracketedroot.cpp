// Safeguarded Newton iteration on a sign-changing bracket.
//
// Each step keeps [lo, hi] so that f changes sign across it. The Newton step
// x - f(x)/f'(x) (f' by a central difference) is taken when it lands strictly
// inside the bracket, the midpoint otherwise, so the iteration converges like
// Newton near a simple root and never worse than bisection. It stops when the
// next point equals the current one or the bracket has shrunk to adjacent
// doubles, and returns the end with the smaller |f|.
//
// Rates are looked for on a grid that doubles away from zero (1e-9 up to
// 1e6 per period above zero, down towards -1 below it); the first interval
// with a sign change, nearest zero, becomes the bracket.
#include "core/bracketedroot.h"

#include <cmath>
#include <limits>
#include <vector>

namespace kav {
namespace {

bool differInSign(double a, double b)
{
    return (a < 0.0 && b > 0.0) || (a > 0.0 && b < 0.0);
}

double slope(const std::function<double(double)>& f, double x, double lo, double hi)
{
    const double h = 1e-7 * std::max(std::abs(x), 1e-7);
    const double left = std::max(x - h, lo);
    const double right = std::min(x + h, hi);
    if (!(right > left))
        return 0.0;
    return (f(right) - f(left)) / (right - left);
}

// Grid points on each side of zero, nearest first.
std::vector<double> positiveGrid()
{
    std::vector<double> grid;
    for (double x = 1e-9; x <= 1e6; x *= 2.0)
        grid.push_back(x);
    return grid;
}

std::vector<double> negativeGrid()
{
    std::vector<double> grid;
    for (double x = 1e-9; x < 0.5; x *= 2.0)
        grid.push_back(-x);
    // Towards -1 by halving the distance to it.
    for (double gap = 0.5; gap >= 1e-12; gap /= 2.0)
        grid.push_back(-1.0 + gap);
    return grid;
}

} // namespace

std::optional<double> bracketedRoot(const std::function<double(double)>& f, double lo, double hi)
{
    double flo = f(lo);
    double fhi = f(hi);
    if (!std::isfinite(flo) || !std::isfinite(fhi))
        return std::nullopt;
    if (flo == 0.0)
        return lo;
    if (fhi == 0.0)
        return hi;
    if (!differInSign(flo, fhi))
        return std::nullopt;

    double x = lo + (hi - lo) / 2.0;
    for (int step = 0; step < 500; ++step) {
        const double fx = f(x);
        if (!std::isfinite(fx))
            return std::nullopt;
        if (fx == 0.0)
            return x;
        if (differInSign(fx, flo)) {
            hi = x;
            fhi = fx;
        } else {
            lo = x;
            flo = fx;
        }
        if (std::nextafter(lo, hi) >= hi)
            break;
        const double d = slope(f, x, lo, hi);
        double next = d != 0.0 && std::isfinite(d) ? x - fx / d : lo;
        if (!(next > lo && next < hi))
            next = lo + (hi - lo) / 2.0;
        if (next == x)
            break;
        x = next;
    }
    return std::abs(flo) <= std::abs(fhi) ? lo : hi;
}

std::optional<double> periodicRateRoot(const std::function<double(double)>& f)
{
    const std::vector<double> above = positiveGrid();
    const std::vector<double> below = negativeGrid();
    const double atZero = f(0.0);
    if (atZero == 0.0)
        return 0.0;
    double lastAbove = atZero;
    double lastBelow = atZero;
    double previousAbove = 0.0;
    double previousBelow = 0.0;
    const std::size_t steps = std::max(above.size(), below.size());
    for (std::size_t k = 0; k < steps; ++k) {
        if (k < above.size()) {
            const double value = f(above[k]);
            if (std::isfinite(value) && std::isfinite(lastAbove) && differInSign(lastAbove, value))
                return bracketedRoot(f, previousAbove, above[k]);
            if (value == 0.0)
                return above[k];
            lastAbove = value;
            previousAbove = above[k];
        }
        if (k < below.size()) {
            const double value = f(below[k]);
            if (std::isfinite(value) && std::isfinite(lastBelow) && differInSign(lastBelow, value))
                return bracketedRoot(f, below[k], previousBelow);
            if (value == 0.0)
                return below[k];
            lastBelow = value;
            previousBelow = below[k];
        }
    }
    return std::nullopt;
}

} // namespace kav
