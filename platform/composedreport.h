#pragma once
#include <vector>

#include <QString>

// A printed report as its layout made it, before any printer sees it: pages
// of lines, each line a few texts placed at character tab columns.
//
// The interface every report shares (the tables report, the comparison
// report, the command line):
//  - ReportText: one text and the tab column it starts at, counted from 1
//    as a typewriter counts (column 1 is the left edge of the page);
//  - ReportLine: the texts of one line, left to right;
//  - ReportPage: its lines, top to bottom, as many as the layout put there;
//  - ComposedReport: the pages, the font the report is set in and the lines
//    per page the layout broke its pages by.
// ReportComposer builds one; ReportPrinter renders one on paper or into a
// PDF file; plainText() writes one as text.

// The font a report is set in: the printer's own font, or Courier New 11
// point (Liberation Mono, its metric twin, where Courier New is missing).
enum class ReportFont { PrinterDefault, CourierNew11 };

struct ReportText {
    int column = 1;
    QString text;
};

using ReportLine = std::vector<ReportText>;

struct ReportPage {
    std::vector<ReportLine> lines;
};

struct ComposedReport {
    ReportFont font = ReportFont::PrinterDefault;
    int linesPerPage = 0;
    std::vector<ReportPage> pages;

    // The column each text of a line really starts at: its tab column, or
    // one blank after the line so far when that already reaches the column
    // (a text is never printed over another).
    static std::vector<int> placedColumns(const ReportLine& line);
    // The line as characters: each text at its placed column.
    static QString lineText(const ReportLine& line);
    // Every line ended by a line feed; pages separated by a form feed.
    QString plainText() const;
    // The most lines any one page holds.
    int longestPage() const;
};
