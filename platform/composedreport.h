#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <vector>

// A printed report as its layout made it, before any printer sees it: pages
// of lines, each line a few texts placed at character tab columns.
//
// The interface every report shares (the tables report, the comparison
// report, the command line):
//  - ReportText: one text (UTF-8) and the tab column it starts at, counted
//    from 1 as a typewriter counts (column 1 is the left edge of the page);
//  - ReportLine: the texts of one line, left to right;
//  - ReportPage: its lines, top to bottom, as many as the layout put there;
//  - ComposedReport: the pages, the font the report is set in and the lines
//    per page the layout broke its pages by.
// ReportComposer builds one; ReportPrinter renders one on paper or into a
// PDF file; plainText() writes one as text.
//
// Columns count characters as a QString does (a character outside the
// Basic Multilingual Plane counts two), whichever form a text is held in.

// The font a report is set in: the printer's own font, or Courier New 11
// point (Liberation Mono, its metric twin, where Courier New is missing).
enum class ReportFont { PrinterDefault, CourierNew11 };

struct ReportText {
    int column = 1;
    std::string text;
};

using ReportLine = std::span<const ReportText>;

// A page keeps the texts of all its lines one after another, so a report of
// thousands of lines is a few growing arrays rather than a list per line.
class ReportPage {
public:
    std::size_t lineCount() const { return m_lineStarts.size(); }
    bool empty() const { return m_lineStarts.empty(); }
    ReportLine line(std::size_t index) const;
    // Every line, top to bottom (valid while the page is not changed).
    std::vector<ReportLine> lines() const;

    void addLine();
    // A text on the last line (a first text starts a line).
    void addText(ReportText text);

private:
    std::vector<ReportText> m_texts;
    std::vector<std::uint32_t> m_lineStarts;   // each line's first text
};

struct ComposedReport {
    ReportFont font = ReportFont::PrinterDefault;
    int linesPerPage = 0;
    std::vector<ReportPage> pages;

    // The column each text of a line really starts at: its tab column, or
    // one blank after the line so far when that already reaches the column
    // (a text is never printed over another).
    static std::vector<int> placedColumns(ReportLine line);
    // The line as characters: each text at its placed column.
    static std::string lineText(ReportLine line);
    // Every line ended by a line feed; pages separated by a form feed.
    std::string plainText() const;
    // The same appended to `out`.
    void appendPlainText(std::string& out) const;
    // The most lines any one page holds.
    int longestPage() const;
};
