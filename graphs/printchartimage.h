#pragma once
#include <QString>

class QImage;
class QWidget;
struct AppState;

// Prints one image on one page, scaled to the page with its proportions
// kept, on the printer the user picks in the print dialog (or into a PDF
// file; a PDF file is offered when no printer is installed), in colour or
// in shades of grey. True when the page went to the printer.
bool printChartImage(AppState& state, QWidget* parent, const QImage& image, const QString& documentName,
                     bool colour);
