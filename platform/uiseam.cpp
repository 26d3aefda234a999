#include "platform/uiseam.h"

#include <QApplication>
#include <QDialog>

int UiSeam::run(QDialog& dialog, const QString& reportedText)
{
    m_shown.push_back({dialog.objectName(), reportedText});
    if (!m_answerer)
        return dialog.exec();

    dialog.setModal(true);
    dialog.show();
    dialog.raise();
    dialog.activateWindow();
    m_answerer(dialog);
    // An answerer that leaves the dialog open must not leave the program
    // waiting behind an invisible modal window.
    if (dialog.isVisible())
        dialog.reject();
    return dialog.result();
}

QMessageBox::StandardButton UiSeam::message(QWidget* parent, QMessageBox::Icon icon, const QString& title,
                                            const QString& text, QMessageBox::StandardButtons buttons)
{
    QMessageBox box(icon, title, text, buttons, parent);
    box.setObjectName(QStringLiteral("QMessageBox"));
    const int result = run(box, text);
    return static_cast<QMessageBox::StandardButton>(result);
}

void UiSeam::beep()
{
    ++m_beeps;
    QApplication::beep();
}
