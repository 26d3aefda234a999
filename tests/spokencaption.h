#pragma once
#include <QAccessible>
#include <QComboBox>
#include <QString>
#include <QTest>
#include <QWidget>

// The caption assistive technology reads for a control: the label that
// labels it, or its own name when nothing does. (A list names itself by its
// entry and is labelled by its caption.)
inline QString spokenCaption(QAccessibleInterface* accessible)
{
    const auto labels = accessible->relations(QAccessible::Label);
    if (labels.isEmpty())
        return accessible->text(QAccessible::Name);
    return labels.front().first->text(QAccessible::Name).simplified();
}

// A control as assistive technology reads it: called by `name` (a list by
// its caption only, since it names itself by its entry), and showing
// `value` when one is given.
inline void checkSpoken(QWidget* control, const QString& name, const QString& value)
{
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control);
    QVERIFY(accessible);
    if (!qobject_cast<QComboBox*>(control))
        QCOMPARE(accessible->text(QAccessible::Name), name);
    QCOMPARE(spokenCaption(accessible), name);
    if (!value.isEmpty())
        QCOMPARE(accessible->text(QAccessible::Value).trimmed(), value);
}
