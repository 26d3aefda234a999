#pragma once
#include <string>

#include <QString>

// What a command leaves for the calculator to write: the output (UTF-8), or
// the one-line message of a refusal (status 1) or a bad command line (2).
struct CommandOutcome {
    int status = 0;
    std::string output;
    QString message;

    static CommandOutcome written(std::string text) { return {0, std::move(text), {}}; }
    static CommandOutcome refused(const QString& why) { return {1, {}, why}; }
    static CommandOutcome badUsage(const QString& why) { return {2, {}, why}; }
};
