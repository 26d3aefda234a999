#pragma once
#include <functional>
#include <optional>

namespace kav {

// A root of f between lo and hi, where f(lo) and f(hi) differ in sign,
// found by Newton steps that fall back to bisection whenever a step would
// leave the bracket; refined until the bracket holds no double between its
// ends. nullopt when the ends do not change sign or a value is not finite.
std::optional<double> bracketedRoot(const std::function<double(double)>& f, double lo, double hi);

// A periodic rate solving f(rate) = 0 on (-1, infinity). The rates are
// scanned from zero outward for a change of sign, so of several roots the
// one nearest zero is taken (a positive one before a negative one of the same
// size); nullopt when f never changes sign.
std::optional<double> periodicRateRoot(const std::function<double(double)>& f);

} // namespace kav
