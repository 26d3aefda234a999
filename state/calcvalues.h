#pragma once
#include "core/additionalpayments.h"
#include "core/daysinyear.h"

// The program-wide calculation settings the shared dialogs edit.
struct CalcValues {
    kav::DaysInYear days;                 // days-in-year dialog
    kav::AdditionalPayments prePay;       // additional-payments dialog
};
