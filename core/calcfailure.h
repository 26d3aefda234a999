#pragma once
#include <exception>

namespace kav {

// Thrown inside a calculation when arithmetic would divide by zero, overflow,
// take the logarithm of a non-positive number or index outside a table.
// Every public calculation entry point catches it and reports a catalogue
// message instead, so it never leaves the core.
class CalcFailure : public std::exception {
public:
    const char* what() const noexcept override { return "calculation failed"; }
};

} // namespace kav
