#pragma once
#include <optional>

#include <QByteArray>
#include <QString>

#include "core/currency.h"

// Reads quoted-field records field by field. An unquoted field ends at a
// comma or at the end of a line; a quoted field ends at its closing quote and
// may hold CR LF; line breaks between fields carry no meaning.
class RecordReader {
public:
    explicit RecordReader(QByteArray data);

    struct Field {
        QString text;
        bool quoted = false;
        bool terminated = true;   // false: a quoted field ran to the end of the data
    };
    std::optional<Field> next();          // nullopt at the end of the data
    std::optional<QString> text();        // any field, as text
    std::optional<double> number();       // an unquoted plain decimal (empty reads 0)
    std::optional<long long> integer();   // an unquoted whole number (empty reads 0)
    // An unquoted plain decimal read exactly as fixed-point currency (empty
    // reads 0); nullopt for an exponent or a value outside the range.
    std::optional<kav::Currency> currency();
    bool atEnd() const;

private:
    void skipLineBreaks();
    void skipBlanks();
    Field readQuoted();
    Field readUnquoted();
    void endField();
    QByteArray m_data;
    qsizetype m_pos = 0;
    bool m_afterComma = false;   // a comma was read: one more field follows
};
