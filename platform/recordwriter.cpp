#include "platform/recordwriter.h"

#include <cmath>

#include "platform/numbertext.h"

void RecordWriter::separate()
{
    if (m_fieldOpen)
        m_data += ',';
    m_fieldOpen = true;
}

void RecordWriter::refuse(const QString& reason)
{
    if (m_error.isEmpty())
        m_error = reason;
}

namespace {

// Why a text would not read back as written; empty when it would. Nothing is
// escaped, so a quote would end the field early; a lone surrogate would come
// back as a replacement character.
QString unreadableText(const QString& value, const QByteArray& utf8)
{
    if (value.contains(QLatin1Char('"')))
        return QStringLiteral("a text holds a double quote");
    if (QString::fromUtf8(utf8) != value)
        return QStringLiteral("a text holds a character that cannot be stored");
    return {};
}

} // namespace

RecordWriter& RecordWriter::text(const QString& value)
{
    if (!ok())
        return *this;
    const QByteArray utf8 = value.toUtf8();
    if (const QString reason = unreadableText(value, utf8); !reason.isEmpty()) {
        refuse(reason);
        return *this;
    }
    separate();
    m_data += '"';
    m_data += utf8;
    m_data += '"';
    return *this;
}

RecordWriter& RecordWriter::number(double value)
{
    if (!ok())
        return *this;
    // Fifteen digits of the largest doubles round past the largest double.
    const QString plain = NumberText::plain(value);
    bool readable = false;
    plain.toDouble(&readable);
    if (!std::isfinite(value) || !readable) {
        refuse(std::isfinite(value) ? QStringLiteral("a number is too large to store")
                                    : QStringLiteral("a number is not finite"));
        return *this;
    }
    separate();
    m_data += plain.toUtf8();
    return *this;
}

RecordWriter& RecordWriter::integer(long long value)
{
    if (!ok())
        return *this;
    separate();
    m_data += QByteArray::number(value);
    return *this;
}

RecordWriter& RecordWriter::currency(kav::Currency value)
{
    if (!ok())
        return *this;
    separate();
    m_data += value.toPlainString();
    return *this;
}

RecordWriter& RecordWriter::empty()
{
    if (!ok())
        return *this;
    separate();
    return *this;
}

RecordWriter& RecordWriter::endRecord()
{
    if (!ok())
        return *this;
    m_data += "\r\n";
    m_fieldOpen = false;
    return *this;
}
