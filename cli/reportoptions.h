#pragma once
#include <optional>

#include <QString>

#include "cli/arguments.h"

// How a command prints its report: the header line, the printer-font
// setting (0 the printer's own font, 1 Courier New 11 point) and the PDF
// file to print it into. With a PDF file, standard output stays empty
// unless a format is asked for.
struct ReportOptions {
    QString header;
    int printerFont = 0;
    std::optional<QString> pdfFile;
    bool writesOutput = true;

    // --header, --font and --pdf; throws UsageError for what it cannot read.
    static ReportOptions fromArguments(const Arguments& arguments);
};
