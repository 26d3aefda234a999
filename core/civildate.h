#pragma once

namespace kav {

// A calendar date with the arithmetic the schedule needs. The serial number
// counts days from 30 December 1899, as spreadsheets do.
struct CivilDate {
    int year = 1899;
    int month = 12;
    int day = 30;

    static CivilDate fromSerial(int serial);
    int serial() const;
    bool isValid() const;
    // Calendar months; a day the target month lacks becomes its last day.
    CivilDate addMonths(int months) const;
    CivilDate addDays(int days) const;
    static int daysInMonth(int year, int month);

    friend bool operator==(const CivilDate&, const CivilDate&) = default;
};

} // namespace kav
