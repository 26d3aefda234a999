#include "platform/recordwriter.h"

#include "platform/numbertext.h"

void RecordWriter::separate()
{
    if (m_fieldOpen)
        m_data += ',';
    m_fieldOpen = true;
}

RecordWriter& RecordWriter::text(const QString& value)
{
    separate();
    m_data += '"';
    m_data += value.toUtf8();
    m_data += '"';
    return *this;
}

RecordWriter& RecordWriter::number(double value)
{
    separate();
    m_data += NumberText::plain(value).toUtf8();
    return *this;
}

RecordWriter& RecordWriter::integer(long long value)
{
    separate();
    m_data += QByteArray::number(value);
    return *this;
}

RecordWriter& RecordWriter::currency(kav::Currency value)
{
    separate();
    m_data += value.toPlainString();
    return *this;
}

RecordWriter& RecordWriter::empty()
{
    separate();
    return *this;
}

RecordWriter& RecordWriter::endRecord()
{
    m_data += "\r\n";
    m_fieldOpen = false;
    return *this;
}
