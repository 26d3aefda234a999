#pragma once
#include <string>
#include <utility>

namespace kav {

// How a financial calculation ended. Errors come back as values so the
// windows and the command line can show the message and keep what they had.
enum class FinanceError {
    None,
    InvalidInput, // a value is missing, not finite or out of its range
    NoSolution,   // the values are consistent in form but no number satisfies them
};

// A single figure or the reason there is none.
struct FinanceValue {
    double value = 0.0;
    FinanceError error = FinanceError::None;
    std::string message; // one line, empty when error is None

    bool ok() const { return error == FinanceError::None; }
};

// Any outcome with an `error` and a `message`, set to a failure.
template <typename Outcome>
Outcome failedOutcome(FinanceError error, std::string message)
{
    Outcome outcome;
    outcome.error = error;
    outcome.message = std::move(message);
    return outcome;
}

} // namespace kav
