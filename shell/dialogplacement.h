#pragma once
#include <QObject>
#include <QPoint>

class QWidget;
struct AppState;

// Places a modal dialog at the container's top-left corner plus its own
// offsets (twips), one pair for the large layout and one for the normal,
// every time the dialog is shown or activated.
class DialogPlacement : public QObject {
    Q_OBJECT
public:
    static void attach(QWidget* dialog, const AppState& state, QPoint largeOffset, QPoint normalOffset);
    void place();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    DialogPlacement(QWidget* dialog, const AppState& state, QPoint large, QPoint normal);
    QWidget* m_dialog;
    const AppState& m_state;
    QPoint m_large;
    QPoint m_normal;
};
