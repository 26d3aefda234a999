#include "platform/shortdates.h"

#include "platform/localdates.h"
#include "platform/utf8text.h"

namespace {

qsizetype runLength(const QString& format, qsizetype from)
{
    qsizetype end = from;
    while (end < format.size() && format[end] == format[from])
        ++end;
    return end - from;
}

void appendNumber(std::string& out, int value, int width)
{
    char digits[12];
    char* p = digits + sizeof digits;
    do {
        *--p = static_cast<char>('0' + value % 10);
        value /= 10;
        --width;
    } while (value != 0 || width > 0);
    out.append(p, static_cast<std::size_t>(digits + sizeof digits - p));
}

} // namespace

ShortDates::ShortDates()
    : ShortDates(QLocale())
{
}

ShortDates::ShortDates(const QLocale& locale)
    : m_locale(locale), m_format(LocalDates::shortDateFormat(locale))
{
    m_byParts = m_locale.zeroDigit() == QLatin1String("0") && readFormat();
    if (!m_byParts)
        return;
    for (int month = 1; month <= 12; ++month) {
        m_shortMonths[static_cast<std::size_t>(month - 1)] = m_locale.monthName(month, QLocale::ShortFormat).toStdString();
        m_longMonths[static_cast<std::size_t>(month - 1)] = m_locale.monthName(month, QLocale::LongFormat).toStdString();
    }
}

// The format's fields as QLocale reads them: runs of "d", "M" and "y" (at
// most four long, the rest starting a field of its own), everything else
// as it stands. False for a field the parts cannot give.
bool ShortDates::readFormat()
{
    // Text between fields is gathered whole, so a character of two UTF-16
    // units is never cut in two.
    QString text;
    const auto addPart = [&](Part part) {
        if (!text.isEmpty())
            m_pieces.push_back({Part::Text, text.toStdString()});
        text.clear();
        if (part != Part::Text)
            m_pieces.push_back({part, {}});
    };
    qsizetype i = 0;
    while (i < m_format.size()) {
        const QChar c = m_format[i];
        if (c == u'\'')
            return false;
        const qsizetype run = runLength(m_format, i);
        qsizetype used = std::min<qsizetype>(run, 4);
        if (c == u'd') {
            if (used > 2)
                return false;   // a week day
            addPart(used == 1 ? Part::Day : Part::PaddedDay);
        } else if (c == u'M') {
            const Part months[] = {Part::Month, Part::PaddedMonth, Part::ShortMonth, Part::LongMonth};
            addPart(months[used - 1]);
        } else if (c == u'y' && run >= 4) {
            addPart(Part::Year);
        } else if (c == u'y' && run >= 2) {
            return false;   // a two-digit year
        } else {
            used = c == u'y' ? 1 : run;
            text += m_format.mid(i, used);
        }
        i += used;
    }
    addPart(Part::Text);
    return true;
}

void ShortDates::append(std::string& out, int serial) const
{
    // Years 1 to 9999 the calendar arithmetic gives as QDate does.
    const kav::CivilDate date = kav::CivilDate::fromSerial(serial);
    if (m_byParts && date.year >= 1 && date.year <= 9999)
        appendParts(out, date.year, date.month, date.day);
    else
        Utf8Text::append(out, m_locale.toString(LocalDates::fromSerial(serial), m_format));
}

void ShortDates::appendParts(std::string& out, int year, int month, int day) const
{
    const auto monthIndex = static_cast<std::size_t>(month - 1);
    for (const Piece& piece : m_pieces) {
        switch (piece.part) {
        case Part::Text: out += piece.text; break;
        case Part::Day: appendNumber(out, day, 1); break;
        case Part::PaddedDay: appendNumber(out, day, 2); break;
        case Part::Month: appendNumber(out, month, 1); break;
        case Part::PaddedMonth: appendNumber(out, month, 2); break;
        case Part::ShortMonth: out += m_shortMonths[monthIndex]; break;
        case Part::LongMonth: out += m_longMonths[monthIndex]; break;
        case Part::Year: appendNumber(out, year, 4); break;
        }
    }
}
