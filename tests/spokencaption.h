#pragma once
#include <QAccessible>
#include <QString>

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
