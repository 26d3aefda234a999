#include "core/civildate.h"

#include <algorithm>

namespace kav {
namespace {

// Days from 1 January 1970 in the proleptic Gregorian calendar (the
// well-known era-based conversion, exact for every int year in range).
int daysFromEpoch(int year, int month, int day)
{
    year -= month <= 2 ? 1 : 0;
    const int era = (year >= 0 ? year : year - 399) / 400;
    const int yearOfEra = year - era * 400;
    const int shiftedMonth = month > 2 ? month - 3 : month + 9;
    const int dayOfYear = (153 * shiftedMonth + 2) / 5 + day - 1;
    const int dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

CivilDate civilFromEpoch(int days)
{
    days += 719468;
    const int era = (days >= 0 ? days : days - 146096) / 146097;
    const int dayOfEra = days - era * 146097;
    const int yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const int dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const int shiftedMonth = (5 * dayOfYear + 2) / 153;
    CivilDate date;
    date.day = dayOfYear - (153 * shiftedMonth + 2) / 5 + 1;
    date.month = shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9;
    date.year = yearOfEra + era * 400 + (date.month <= 2 ? 1 : 0);
    return date;
}

// 30 December 1899 counted from 1 January 1970.
const int kSerialZero = daysFromEpoch(1899, 12, 30);

bool isLeapYear(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

} // namespace

CivilDate CivilDate::fromSerial(int serial)
{
    return civilFromEpoch(serial + kSerialZero);
}

int CivilDate::serial() const
{
    return daysFromEpoch(year, month, day) - kSerialZero;
}

bool CivilDate::isValid() const
{
    return year >= 100 && year <= 9999 && month >= 1 && month <= 12 && day >= 1
           && day <= daysInMonth(year, month);
}

CivilDate CivilDate::addMonths(int months) const
{
    const int monthIndex = year * 12 + (month - 1) + months;
    CivilDate target;
    target.year = monthIndex >= 0 ? monthIndex / 12 : (monthIndex - 11) / 12;
    target.month = monthIndex - target.year * 12 + 1;
    target.day = std::min(day, daysInMonth(target.year, target.month));
    return target;
}

CivilDate CivilDate::addDays(int days) const
{
    return fromSerial(serial() + days);
}

int CivilDate::daysInMonth(int year, int month)
{
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12)
        return 0;
    if (month == 2 && isLeapYear(year))
        return 29;
    return kDays[month - 1];
}

} // namespace kav
