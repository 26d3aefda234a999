#pragma once
#include <QString>

#include "core/loaninputs.h"
#include "core/schedule.h"

// Values of the tables window that outlive one handler (and some that outlive
// the window: the first-payment date and the remembered document names).
struct TablesValues {
    kav::TablesMode tablesMode = kav::TablesMode::Mortgage;  // set by the menu
    kav::LoanInputs loan;
    kav::DisplayMode displayMode = kav::DisplayMode::None;
    bool showDates = false;
    int termYears = 0;
    QString firstPaymentDate;           // as text, in the locale's short date form
    int resultRowCount = 0;             // 0: nothing calculated
    int displayRows = 0;
    int listedPrePayCount = 0;
    QString rememberedMortgageDocument;
    QString rememberedLoanDocument;
};
