#pragma once
#include <optional>
#include <set>

#include <QString>

#include "cli/arguments.h"
#include "cli/outputformat.h"
#include "core/schedule.h"

// The schedule command's inputs as the tables window would hold them.
struct ScheduleOptions {
    kav::ScheduleRequest request;
    OutputFormat format = OutputFormat::Text;
    // A catalogue message the window's input limits raise before any
    // calculation (5, 10, 16 or 19); 0 when the inputs are acceptable.
    int refusal = 0;
    // The printed report: its header line, the printer-font setting (0 the
    // printer's own font, 1 Courier New 11 point) and the PDF file to print
    // it into. With a PDF file, standard output stays empty unless a format
    // is asked for.
    QString reportHeader;
    int printerFont = 0;
    std::optional<QString> pdfFile;
    bool writesOutput = true;
    // The first-payment date as the window keeps it: the document's, or
    // the one given; empty when neither was.
    QString firstPaymentDate;

    static const std::set<QString>& optionNames();
    // Throws UsageError for options it cannot read. With --document the
    // document's inputs stand where the defaults would.
    static ScheduleOptions fromArguments(const Arguments& arguments);

private:
    static ScheduleOptions fromDocument(const Arguments& arguments);
};
