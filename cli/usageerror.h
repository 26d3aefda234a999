#pragma once
#include <stdexcept>
#include <string>

// A command line the calculator cannot understand: the reason is one line
// for the user, shown above the usage.
class UsageError : public std::runtime_error {
public:
    explicit UsageError(const std::string& reason) : std::runtime_error(reason) {}
};
