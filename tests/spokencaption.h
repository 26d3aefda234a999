#pragma once
#include <QAccessible>
#include <QLabel>
#include <QString>
#include <QTest>
#include <QWidget>

// The caption assistive technology reads for a control: the label that
// labels it, or its own name when nothing does.
inline QString spokenCaption(QAccessibleInterface* accessible)
{
    const auto labels = accessible->relations(QAccessible::Label);
    if (labels.isEmpty())
        return accessible->text(QAccessible::Name);
    return labels.front().first->text(QAccessible::Name).simplified();
}

// A control as assistive technology reads it: labelled `caption` and showing
// `value` when one is given. Inputs and lists are named by their caption; a
// result box (a label) by its caption followed by the figure it shows, since
// the bus carries names but not a label's value.
inline void checkSpoken(QWidget* control, const QString& caption, const QString& value)
{
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control);
    QVERIFY(accessible);
    const auto* resultBox = qobject_cast<QLabel*>(control);
    const QString figure = resultBox ? resultBox->text().trimmed() : QString();
    QCOMPARE(accessible->text(QAccessible::Name), figure.isEmpty() ? caption : caption + QLatin1Char(' ') + figure);
    QCOMPARE(spokenCaption(accessible), caption);
    if (!value.isEmpty())
        QCOMPARE(accessible->text(QAccessible::Value).trimmed(), value);
}
