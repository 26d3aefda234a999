#pragma once
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

// Answers Qt's print dialog as a user printing to a PDF file does: the PDF
// entry of the printer list, the file name typed over the one offered, then
// the Print button. True when every control was found.
inline bool printToPdfFile(QDialog& dialog, const QString& path)
{
    QApplication::setActiveWindow(&dialog);
    if (!QTest::qWaitForWindowActive(&dialog))
        return false;
    auto* printers = dialog.findChild<QComboBox*>(QStringLiteral("printers"));
    auto* fileName = dialog.findChild<QLineEdit*>(QStringLiteral("filename"));
    QPushButton* print = nullptr;
    for (auto* buttons : dialog.findChildren<QDialogButtonBox*>()) {
        for (QAbstractButton* button : buttons->buttons()) {
            if (button->text() == QLatin1String("&Print"))
                print = qobject_cast<QPushButton*>(button);
        }
    }
    if (!printers || !fileName || !print)
        return false;

    const int pdf = printers->findText(QStringLiteral("PDF"), Qt::MatchContains);
    if (pdf < 0)
        return false;
    printers->setFocus(Qt::MouseFocusReason);
    while (printers->currentIndex() < pdf)
        QTest::keyClick(printers, Qt::Key_Down);
    while (printers->currentIndex() > pdf)
        QTest::keyClick(printers, Qt::Key_Up);

    fileName->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(fileName, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(fileName, path);
    QTest::mouseClick(print, Qt::LeftButton);
    return true;
}

// Cancels Qt's print dialog with its Cancel button.
inline bool cancelPrinting(QDialog& dialog)
{
    for (auto* buttons : dialog.findChildren<QDialogButtonBox*>()) {
        if (QPushButton* cancel = buttons->button(QDialogButtonBox::Cancel)) {
            QTest::mouseClick(cancel, Qt::LeftButton);
            return true;
        }
    }
    return false;
}

// Answers the report header dialog as a keyboard user does: the header
// typed into the box that has the focus, then Enter to reach "Continue
// Printout" and Enter to press it.
inline void typeReportHeader(QDialog& dialog, const QString& header)
{
    QApplication::setActiveWindow(&dialog);
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    QTest::keyClicks(QApplication::focusWidget(), header);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
}
