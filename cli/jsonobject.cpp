#include "cli/jsonobject.h"

#include <charconv>
#include <cmath>

namespace {

QString indentText(int indent)
{
    return QString(indent, u' ');
}

QString joined(const QStringList& items, bool multiLine, int indent, QChar open, QChar close)
{
    if (items.isEmpty())
        return QString(open) + close;
    if (!multiLine)
        return open + items.join(QStringLiteral(", ")) + close;
    const QString inner = indentText(indent + 2);
    return open + QStringLiteral("\n") + inner + items.join(QStringLiteral(",\n") + inner) + QStringLiteral("\n")
        + indentText(indent) + close;
}

} // namespace

JsonObject& JsonObject::number(const QString& key, double value)
{
    if (!std::isfinite(value))
        return null(key);
    if (value == 0.0)
        value = 0.0;  // a minus zero is written as zero
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value,
                                      std::chars_format::general, 17);
    return raw(key, QString::fromLatin1(buffer, result.ptr - buffer));
}

JsonObject& JsonObject::number(const QString& key, float value)
{
    if (!std::isfinite(value))
        return null(key);
    if (value == 0.0f)
        value = 0.0f;
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return raw(key, QString::fromLatin1(buffer, result.ptr - buffer));
}

JsonObject& JsonObject::integer(const QString& key, long long value)
{
    return raw(key, QString::number(value));
}

JsonObject& JsonObject::string(const QString& key, const QString& value)
{
    return raw(key, quote(value));
}

JsonObject& JsonObject::null(const QString& key)
{
    return raw(key, QStringLiteral("null"));
}

JsonObject& JsonObject::raw(const QString& key, const QString& json)
{
    m_members.emplace_back(key, json);
    return *this;
}

QString JsonObject::text(bool multiLine, int indent) const
{
    QStringList members;
    for (const auto& [key, value] : m_members)
        members << quote(key) + QStringLiteral(": ") + value;
    return joined(members, multiLine, indent, u'{', u'}');
}

QString JsonObject::quote(const QString& value)
{
    QString out = QStringLiteral("\"");
    for (QChar c : value) {
        switch (c.unicode()) {
        case '"': out += QStringLiteral("\\\""); break;
        case '\\': out += QStringLiteral("\\\\"); break;
        case '\n': out += QStringLiteral("\\n"); break;
        case '\r': out += QStringLiteral("\\r"); break;
        case '\t': out += QStringLiteral("\\t"); break;
        default:
            if (c.unicode() < 0x20)
                out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QChar(u'0'));
            else
                out += c;
        }
    }
    return out + u'"';
}

QString JsonObject::array(const QStringList& items, bool multiLine, int indent)
{
    return joined(items, multiLine, indent, u'[', u']');
}
