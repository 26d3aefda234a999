#pragma once
#include <QByteArray>
#include <QString>

#include "core/currency.h"

// Writes quoted-field records: fields separated by commas, each record ended
// by CR LF; texts in double quotes with nothing escaped, numbers in their
// shortest plain decimal form (up to 15 significant digits), empty values as
// nothing.
class RecordWriter {
public:
    RecordWriter& text(const QString& value);
    RecordWriter& number(double value);
    RecordWriter& integer(long long value);
    // Fixed-point currency in its exact plain decimal form ("1500", "0.0001").
    RecordWriter& currency(kav::Currency value);
    RecordWriter& empty();
    RecordWriter& endRecord();
    const QByteArray& data() const { return m_data; }

private:
    void separate();
    QByteArray m_data;
    bool m_fieldOpen = false;
};
