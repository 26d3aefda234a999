#include "graphs/printchartimage.h"

#include <QDir>
#include <QImage>
#include <QMessageBox>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QStandardPaths>

#include "platform/hourglass.h"
#include "shell/appstate.h"

namespace {

QString defaultPdfPath(const QString& documentName)
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty() || !QDir(folder).exists())
        folder = QDir::homePath();
    QString name = documentName.simplified();
    name.replace(QLatin1Char('/'), QLatin1Char('-'));
    return QDir(folder).filePath((name.isEmpty() ? QStringLiteral("Graph") : name) + QStringLiteral(".pdf"));
}

// The image as large as the page allows, centred across it.
QRect placeOnPage(const QSize& image, const QRect& page)
{
    const QSize size = image.scaled(page.size(), Qt::KeepAspectRatio);
    return QRect(QPoint(page.left() + (page.width() - size.width()) / 2, page.top()), size);
}

} // namespace

bool printChartImage(AppState& state, QWidget* parent, const QImage& image, const QString& documentName,
                     bool colour)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(documentName.simplified());
    printer.setColorMode(colour ? QPrinter::Color : QPrinter::GrayScale);
    printer.setPageOrientation(QPageLayout::Landscape);
    if (printer.outputFormat() == QPrinter::PdfFormat && printer.outputFileName().isEmpty())
        printer.setOutputFileName(defaultPdfPath(documentName));

    QPrintDialog dialog(&printer, parent);
    dialog.setObjectName(QStringLiteral("PrintDialog"));
    if (state.ui.run(dialog) != QDialog::Accepted)
        return false;

    Hourglass busy;
    QPainter painter;
    if (!painter.begin(&printer)) {
        state.ui.message(parent, QMessageBox::Warning, QStringLiteral("Printer"),
                         QStringLiteral("The printer could not be started."));
        return false;
    }
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(placeOnPage(image.size(), painter.viewport()), image);
    return painter.end();
}
