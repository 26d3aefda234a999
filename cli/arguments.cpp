#include "cli/arguments.h"

#include <QRegularExpression>

#include "cli/usageerror.h"

namespace {

std::string utf8(const QString& text)
{
    return text.toStdString();
}

} // namespace

Arguments Arguments::parse(const QStringList& options, const std::set<QString>& known)
{
    Arguments arguments;
    for (qsizetype i = 0; i < options.size(); ++i) {
        const QString& word = options[i];
        if (!word.startsWith(QStringLiteral("--")) || word.size() == 2)
            throw UsageError("unexpected argument '" + utf8(word) + "'");
        const qsizetype equals = word.indexOf(u'=');
        const QString name = equals < 0 ? word.mid(2) : word.mid(2, equals - 2);
        if (!known.contains(name))
            throw UsageError("unknown option --" + utf8(name));
        QString value;
        if (equals >= 0) {
            value = word.mid(equals + 1);
        } else if (i + 1 < options.size()) {
            value = options[++i];
        } else {
            throw UsageError("--" + utf8(name) + " needs a value");
        }
        arguments.m_values.emplace_back(name, value);
    }
    return arguments;
}

bool Arguments::has(const QString& name) const
{
    return value(name).has_value();
}

std::optional<QString> Arguments::value(const QString& name) const
{
    std::optional<QString> found;
    for (const auto& [key, text] : m_values) {
        if (key == name)
            found = text;
    }
    return found;
}

QStringList Arguments::values(const QString& name) const
{
    QStringList found;
    for (const auto& [key, text] : m_values) {
        if (key == name)
            found << text;
    }
    return found;
}

double Arguments::number(const QString& name, double fallback) const
{
    const std::optional<QString> text = value(name);
    return text ? parseNumber(*text, QStringLiteral("--") + name) : fallback;
}

double Arguments::wholeNumber(const QString& name, double fallback) const
{
    // One a thread: a pattern is reentrant, not shared (a batch runs on several).
    thread_local const QRegularExpression digits(QStringLiteral("^\\d+$"));
    const std::optional<QString> text = value(name);
    if (!text)
        return fallback;
    if (!digits.match(*text).hasMatch())
        throw UsageError("--" + utf8(name) + " needs a whole number of 0 or more, not '" + utf8(*text) + "'");
    return parseNumber(*text, QStringLiteral("--") + name);
}

double Arguments::parseNumber(const QString& text, const QString& what)
{
    // The boxes take digits and one point only, so no sign and no exponent.
    thread_local const QRegularExpression plain(QStringLiteral("^(\\d+\\.?\\d*|\\.\\d+)$"));
    bool ok = plain.match(text).hasMatch();
    const double number = ok ? text.toDouble(&ok) : 0.0;
    if (!ok)
        throw UsageError(utf8(what) + " needs a number of 0 or more, not '" + utf8(text) + "'");
    return number;
}
