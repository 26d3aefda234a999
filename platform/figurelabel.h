#pragma once
#include <QFont>
#include <QLabel>
#include <QRect>

// A result box: a label that shows one figure (plain text), always whole. A
// figure wider than the box is drawn condensed rather than cut. The figure
// takes the palette's text colour, the border its window-text colour. To
// assistive technology the box reads as its caption (its accessible name)
// with the figure as its value.
class FigureLabel : public QLabel {
    Q_OBJECT
public:
    explicit FigureLabel(QWidget* parent = nullptr);
    FigureLabel(const QString& text, QWidget* parent = nullptr);

    // Where the text is drawn, inside the frame and the indent.
    QRect textArea() const;
    // The font the text is drawn in: the box's own, or condensed to fit.
    QFont shownFont() const;

protected:
    void paintEvent(QPaintEvent* event) override;
};
