#pragma once
#include <optional>

#include <QDate>
#include <QString>

#include "core/civildate.h"

// Dates by the rules of the default locale (QLocale()).
namespace LocalDates {

// The locale's short date with a four-digit year ("Short Date").
QString shortDate(const QDate& date);
// Reads a date the way the locale writes it, short or long, month names
// included, and ISO 8601; nullopt when nothing fits.
std::optional<QDate> parse(const QString& text);
kav::CivilDate toCivil(const QDate& date);
QDate fromCivil(const kav::CivilDate& date);
// Serial day numbers as the schedule stores them.
QDate fromSerial(int serial);
int toSerial(const QDate& date);

} // namespace LocalDates
