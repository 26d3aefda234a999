#pragma once
// Floating-point operations that fail the way a trapped arithmetic error would:
// a CalcFailure instead of an infinity or NaN travelling on into a result.

namespace kav::checked {

double finite(double value);                 // throws unless value is finite
double div(double numerator, double denominator); // throws on a zero denominator (0/0 included)
double log(double value);                    // natural logarithm; throws for value <= 0
double pow(double base, double exponent);    // throws on a non-finite result
// ln(1 + x), exact for x near zero; throws for x <= -1.
double log1p(double x);
// (1 + rate)^periods - 1 without subtracting 1 from a power near 1, so a rate
// near zero keeps its digits; throws on a non-finite result.
double compoundGrowth(double rate, double periods);

} // namespace kav::checked
