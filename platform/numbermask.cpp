#include "platform/numbermask.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>

namespace {

// A decimal number as digit strings, so rounding and grouping work on the
// decimal value people see rather than on binary fractions.
struct Decimal {
    bool negative = false;
    std::string whole;     // digits before the point, may be empty
    std::string fraction;  // digits after the point, may be empty
};

// What a mask asks for.
struct MaskShape {
    bool grouped = false;
    int minWholeDigits = 0;    // "0" places before the point
    int decimals = 0;          // all places after the point
    int fixedDecimals = 0;     // places up to the last "0" after the point
};

MaskShape readMask(QStringView mask)
{
    MaskShape shape;
    const qsizetype point = mask.indexOf(u'.');
    const QStringView wholePart = point < 0 ? mask : mask.left(point);
    const QStringView fractionPart = point < 0 ? QStringView() : mask.mid(point + 1);
    for (QChar c : wholePart) {
        if (c == u',')
            shape.grouped = true;
        else if (c == u'0')
            ++shape.minWholeDigits;
    }
    int place = 0;
    for (QChar c : fractionPart) {
        if (c != u'0' && c != u'#')
            continue;
        ++place;
        if (c == u'0')
            shape.fixedDecimals = place;
    }
    shape.decimals = place;
    return shape;
}

// Splits a run of significant digits whose first digit has the decimal
// exponent `exponent` (d.ddd x 10^exponent) into whole and fraction.
Decimal fromScientific(bool negative, const std::string& digits, int exponent)
{
    Decimal d;
    d.negative = negative;
    const int wholeCount = exponent + 1;
    if (wholeCount <= 0) {
        d.fraction = std::string(static_cast<size_t>(-wholeCount), '0') + digits;
    } else if (wholeCount >= static_cast<int>(digits.size())) {
        d.whole = digits + std::string(static_cast<size_t>(wholeCount) - digits.size(), '0');
    } else {
        d.whole = digits.substr(0, static_cast<size_t>(wholeCount));
        d.fraction = digits.substr(static_cast<size_t>(wholeCount));
    }
    return d;
}

// A double read at 15 significant digits, so 1.005 is the 1.005 people typed.
Decimal fromDouble(double value)
{
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value,
                                      std::chars_format::scientific, 14);
    const std::string text(buffer, result.ptr);
    const bool negative = text.front() == '-';
    const size_t mantissaStart = negative ? 1 : 0;
    const size_t e = text.find('e');
    std::string digits;
    for (size_t i = mantissaStart; i < e; ++i) {
        if (text[i] != '.')
            digits += text[i];
    }
    return fromScientific(negative, digits, std::stoi(text.substr(e + 1)));
}

Decimal fromCurrency(kav::Currency value)
{
    const std::int64_t units = value.units();
    // Work on the unsigned magnitude so the most negative count is safe too.
    const std::uint64_t magnitude = units < 0 ? 0 - static_cast<std::uint64_t>(units)
                                              : static_cast<std::uint64_t>(units);
    const auto scale = static_cast<std::uint64_t>(kav::Currency::kScale);
    Decimal d;
    d.negative = units < 0;
    d.whole = std::to_string(magnitude / scale);
    std::string fraction = std::to_string(magnitude % scale);
    d.fraction = std::string(4 - fraction.size(), '0') + fraction;
    return d;
}

// Plain decimal text: optional blanks, an optional sign, digits with at most
// one point, an optional exponent.
std::optional<Decimal> fromText(const QString& text)
{
    const QString t = text.trimmed();
    qsizetype i = 0;
    Decimal d;
    if (i < t.size() && (t[i] == u'-' || t[i] == u'+')) {
        d.negative = t[i] == u'-';
        ++i;
    }
    std::string digits;
    int pointAfter = -1;
    for (; i < t.size(); ++i) {
        const QChar c = t[i];
        if (c.isDigit() && c.unicode() < 128) {
            digits += static_cast<char>(c.unicode());
        } else if (c == u'.' && pointAfter < 0) {
            pointAfter = static_cast<int>(digits.size());
        } else {
            break;
        }
    }
    if (digits.empty())
        return std::nullopt;
    int exponent = 0;
    if (i < t.size() && (t[i] == u'e' || t[i] == u'E')) {
        bool ok = false;
        exponent = t.mid(i + 1).toInt(&ok);
        if (!ok || std::abs(exponent) > 400)
            return std::nullopt;
        i = t.size();
    }
    if (i != t.size())
        return std::nullopt;
    if (pointAfter < 0)
        pointAfter = static_cast<int>(digits.size());
    return fromScientific(d.negative, digits, pointAfter - 1 + exponent);
}

// Increments a string of decimal digits; returns true when it carried out.
bool incrementDigits(std::string& digits)
{
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        if (*it != '9') {
            ++*it;
            return false;
        }
        *it = '0';
    }
    return true;
}

// Half away from zero: the magnitude is rounded, the sign stays apart.
void roundTo(Decimal& d, int decimals)
{
    const auto keep = static_cast<size_t>(decimals);
    if (d.fraction.size() <= keep) {
        d.fraction.append(keep - d.fraction.size(), '0');
        return;
    }
    const bool up = d.fraction[keep] >= '5';
    d.fraction.resize(keep);
    if (up && incrementDigits(d.fraction) && incrementDigits(d.whole))
        d.whole.insert(d.whole.begin(), '1');
}

std::string stripLeadingZeros(const std::string& digits)
{
    const size_t first = digits.find_first_not_of('0');
    return first == std::string::npos ? std::string() : digits.substr(first);
}

std::string groupThousands(const std::string& digits)
{
    std::string out;
    const size_t n = digits.size();
    for (size_t i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0)
            out += ',';
        out += digits[i];
    }
    return out;
}

bool isZero(const Decimal& d)
{
    return d.whole.find_first_not_of('0') == std::string::npos
        && d.fraction.find_first_not_of('0') == std::string::npos;
}

QString render(Decimal d, QStringView mask)
{
    const MaskShape shape = readMask(mask);
    roundTo(d, shape.decimals);

    std::string whole = stripLeadingZeros(d.whole);
    if (static_cast<int>(whole.size()) < shape.minWholeDigits)
        whole.insert(0, static_cast<size_t>(shape.minWholeDigits) - whole.size(), '0');
    if (shape.grouped)
        whole = groupThousands(whole);

    std::string fraction = d.fraction;
    while (static_cast<int>(fraction.size()) > shape.fixedDecimals && fraction.back() == '0')
        fraction.pop_back();

    std::string out = (d.negative && !isZero(d)) ? "-" : "";
    out += whole;
    if (!fraction.empty())
        out += '.' + fraction;
    return QString::fromStdString(out);
}

} // namespace

namespace NumberMask {

QString format(double value, QStringView mask)
{
    if (!std::isfinite(value))
        return QString::number(value);
    return render(fromDouble(value), mask);
}

QString format(kav::Currency value, QStringView mask)
{
    return render(fromCurrency(value), mask);
}

QString formatText(const QString& text, QStringView mask)
{
    const std::optional<Decimal> number = fromText(text);
    return number ? render(*number, mask) : text;
}

} // namespace NumberMask
