#pragma once
#include <QString>

#include "core/compoundingperiod.h"
#include "core/daysinyear.h"
#include "core/paymentfrequency.h"

// The command-line names of the list choices. Unknown names throw UsageError.
namespace ChoiceNames {

kav::CompoundingPeriod compounding(const QString& name);
kav::PaymentFrequency frequency(const QString& name);

// "365.25", "365", "364" and "363" are the fixed choices; any other number
// is an own value. `inRange` is false when an own value is not strictly
// between 363 and 365.25 days.
struct DaysChoice {
    kav::DaysInYear days;
    bool inRange = true;
};
DaysChoice days(const QString& text);

// The names, for the usage text.
QString compoundingNames();
QString frequencyNames();

} // namespace ChoiceNames
