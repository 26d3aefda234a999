#pragma once
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include <QString>
#include <QStringList>

// The options after the command word: "--name value" or "--name=value".
// Parsing throws UsageError for an unknown option or a missing value.
class Arguments {
public:
    static Arguments parse(const QStringList& options, const std::set<QString>& known);

    bool has(const QString& name) const;
    // The last value given for the option.
    std::optional<QString> value(const QString& name) const;
    // Every value given for a repeatable option, in order.
    QStringList values(const QString& name) const;
    // A plain non-negative decimal, or `fallback` when the option is absent.
    double number(const QString& name, double fallback) const;
    // Digits only, as the years and months boxes take them, or `fallback`.
    double wholeNumber(const QString& name, double fallback) const;

    // A plain non-negative decimal; throws UsageError naming `what`.
    static double parseNumber(const QString& text, const QString& what);

private:
    std::vector<std::pair<QString, QString>> m_values;
};
