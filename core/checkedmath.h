#pragma once
// Floating-point operations that fail the way a trapped arithmetic error would:
// a CalcFailure instead of an infinity or NaN travelling on into a result.

namespace kav::checked {

double finite(double value);                 // throws unless value is finite
double div(double numerator, double denominator); // throws on a zero denominator (0/0 included)
double log(double value);                    // natural logarithm; throws for value <= 0
double pow(double base, double exponent);    // throws on a non-finite result

} // namespace kav::checked
