#include "platform/accessiblenames.h"

#include <QLabel>
#include <QWidget>

namespace AccessibleNames {

QString fromCaption(const QString& caption)
{
    return caption.simplified();
}

void link(QLabel* caption, QWidget* control)
{
    caption->setBuddy(control);
    control->setAccessibleName(fromCaption(caption->text()));
}

void name(QWidget* control, const QString& name)
{
    control->setAccessibleName(fromCaption(name));
}

} // namespace AccessibleNames
