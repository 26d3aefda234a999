#include "platform/reportprinter.h"

#include <algorithm>

#include <QDir>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinterInfo>
#include <QStandardPaths>

#include "platform/uiseam.h"

namespace {

constexpr double kSideMarginMm = 15.0;
constexpr double kTopBottomMarginMm = 10.0;

// Where the lines of every page go, in the printer's device units, from the
// top left corner inside the margins.
struct PageGrid {
    double columnWidth = 0;
    double blank = 0;
    double ascent = 0;
    double linePitch = 0;
};

PageGrid pageGrid(const QPainter& painter, const ComposedReport& report, double pageHeight)
{
    const QFontMetricsF metrics(painter.font(), painter.device());
    PageGrid grid;
    grid.columnWidth = report.font == ReportFont::CourierNew11 ? metrics.horizontalAdvance(u'0')
                                                               : metrics.averageCharWidth();
    grid.blank = metrics.horizontalAdvance(u' ');
    grid.ascent = metrics.ascent();
    grid.linePitch = metrics.lineSpacing();
    // Every page is spaced alike, for the fullest one, and never for fewer
    // lines than a page is meant to hold.
    const int lines = std::max(report.linesPerPage, report.longestPage());
    if (lines > 1)
        grid.linePitch = std::min(grid.linePitch, (pageHeight - metrics.height()) / (lines - 1));
    return grid;
}

void drawLine(QPainter& painter, const ReportLine& line, const PageGrid& grid, double baseline)
{
    const QFontMetricsF metrics(painter.font(), painter.device());
    double end = 0;
    for (const ReportText& text : line) {
        const double tab = (std::max(text.column, 1) - 1) * grid.columnWidth;
        const double x = end <= tab ? tab : end + grid.blank;
        painter.drawText(QPointF(x, baseline), text.text);
        end = x + metrics.horizontalAdvance(text.text);
    }
}

void drawPage(QPainter& painter, const ReportPage& page, const PageGrid& grid)
{
    double baseline = grid.ascent;
    for (const ReportLine& line : page.lines) {
        drawLine(painter, line, grid, baseline);
        baseline += grid.linePitch;
    }
}

QString documentsFolder()
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return !documents.isEmpty() && QDir(documents).exists() ? documents : QDir::homePath();
}

} // namespace

ReportPrinter::ReportPrinter(const QString& documentName)
{
    m_printer.setDocName(documentName);
    m_printer.setPageMargins(QMarginsF(kSideMarginMm, kTopBottomMarginMm, kSideMarginMm, kTopBottomMarginMm),
                             QPageLayout::Millimeter);
}

bool ReportPrinter::choose(UiSeam& ui, QWidget* parent)
{
    if (QPrinterInfo::availablePrinters().isEmpty())
        offerPdfFile();
    QPrintDialog dialog(&m_printer, parent);
    dialog.setObjectName(QStringLiteral("QPrintDialog"));
    // The layout breaks its own pages: a report prints whole.
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    return ui.run(dialog) == QDialog::Accepted;
}

void ReportPrinter::offerPdfFile()
{
    m_printer.setOutputFormat(QPrinter::PdfFormat);
    if (m_printer.outputFileName().isEmpty())
        m_printer.setOutputFileName(QDir(documentsFolder()).filePath(m_printer.docName() + QStringLiteral(".pdf")));
}

void ReportPrinter::printToPdfFile(const QString& path)
{
    m_printer.setOutputFormat(QPrinter::PdfFormat);
    m_printer.setOutputFileName(path);
}

QFont ReportPrinter::courierNew11()
{
    QFont font;
    font.setFamilies({QStringLiteral("Courier New"), QStringLiteral("Liberation Mono")});
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    font.setPointSize(11);
    return font;
}

ReportFont ReportPrinter::acceptedFont(int printerFontSetting) const
{
    if (printerFontSetting != 1 || !m_printer.isValid())
        return ReportFont::PrinterDefault;
    return QFontInfo(courierNew11()).fixedPitch() ? ReportFont::CourierNew11 : ReportFont::PrinterDefault;
}

QString ReportPrinter::print(const ComposedReport& report)
{
    if (report.pages.empty())
        return {};
    QPainter painter;
    if (!painter.begin(&m_printer))
        return failure();
    // The printer's own font is the one a painter starts with.
    if (report.font == ReportFont::CourierNew11)
        painter.setFont(courierNew11());
    const PageGrid grid = pageGrid(painter, report, m_printer.height());
    for (std::size_t page = 0; page < report.pages.size(); ++page) {
        if (page > 0 && !m_printer.newPage()) {
            painter.end();
            return failure();
        }
        drawPage(painter, report.pages[page], grid);
    }
    return painter.end() ? QString() : failure();
}

QString ReportPrinter::failure() const
{
    if (m_printer.outputFormat() == QPrinter::PdfFormat)
        return QStringLiteral("The report could not be written to the file %1.")
            .arg(QDir::toNativeSeparators(m_printer.outputFileName()));
    return QStringLiteral("The report could not be sent to the printer %1.").arg(m_printer.printerName());
}
