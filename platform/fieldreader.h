#pragma once
#include <optional>

#include <QByteArray>
#include <QString>

#include "core/currency.h"
#include "platform/recordreader.h"

// Reads a document's fields in their fixed order, each as the type it must
// be. The first field of a wrong type, or a missing one, fails every later
// read too, so a reader takes all its fields and checks failed() once.
class FieldReader {
public:
    explicit FieldReader(const QByteArray& data) : m_records(data) {}

    bool failed() const { return m_failed; }
    bool atEnd() const { return m_records.atEnd(); }

    double number();          // an unquoted plain decimal; 0 once failed
    long long integer();      // an unquoted whole number
    kav::Currency currency(); // an unquoted plain decimal, exactly
    QString text();           // any field; a quoted one must be closed

private:
    template <class T>
    std::optional<T> take(std::optional<T> value)
    {
        if (m_failed || !value) {
            m_failed = true;
            return std::nullopt;
        }
        return value;
    }

    RecordReader m_records;
    bool m_failed = false;
};
