#include "platform/numberbox.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>

#include "platform/keyboardconventions.h"
#include "platform/keyfilters.h"
#include "platform/mnemonicfocus.h"
#include "platform/textfit.h"
#include "platform/uiseam.h"

namespace {

// A key that types a character (Backspace included), as opposed to a
// navigation key or a shortcut.
bool typesCharacter(const QKeyEvent* event)
{
    if (event->text().isEmpty() || event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab
        || event->key() == Qt::Key_Escape || event->key() == Qt::Key_Delete)
        return false;
    return !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
}

// Focus lost to a popup or another window is not the user leaving the box.
bool isLeaving(const QFocusEvent* event)
{
    return event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason;
}

} // namespace

NumberBox::NumberBox(QLineEdit* edit, int& editFlag, UiSeam& seam, Filter filter, int decimals)
    : NumberBox(edit, edit, editFlag, seam, filter, decimals)
{
}

NumberBox::NumberBox(QWidget* focusOwner, QLineEdit* edit, int& editFlag, UiSeam& seam, Filter filter,
                     int decimals)
    : QObject(focusOwner)
    , m_watchedOwner(focusOwner)
    , m_watchedEdit(edit)
    , m_edit(edit)
    , m_editFlag(editFlag)
    , m_seam(seam)
    , m_filter(filter)
    , m_decimals(decimals)
{
    focusOwner->installEventFilter(this);
    if (edit != focusOwner)
        edit->installEventFilter(this);
    TextFit::keepWhole(edit);
}

bool NumberBox::eventFilter(QObject* watched, QEvent* event)
{
    if (m_watchedEdit.is(watched) && event->type() == QEvent::MouseButtonRelease && m_selectOnRelease) {
        // The click that gave the focus would otherwise undo the selection.
        m_selectOnRelease = false;
        m_edit->selectAll();
        return false;
    }
    if (!m_watchedOwner.is(watched))
        return false;

    switch (event->type()) {
    case QEvent::ShortcutOverride:
        // A button's mnemonic: leave the box first, as a click would.
        MnemonicFocus::leaveForButton(static_cast<QWidget*>(watched), static_cast<QKeyEvent*>(event));
        return false;
    case QEvent::KeyPress:
        return keyPress(static_cast<QKeyEvent*>(event));
    case QEvent::FocusIn:
        m_edit->selectAll();
        m_selectOnRelease = static_cast<QFocusEvent*>(event)->reason() == Qt::MouseFocusReason;
        return false;
    case QEvent::FocusOut:
        if (isLeaving(static_cast<QFocusEvent*>(event))) {
            m_selectOnRelease = false;
            if (onLeave)
                onLeave();
            if (m_editFlag == 1 && onTakeOver)
                onTakeOver();
        }
        return false;
    default:
        return false;
    }
}

bool NumberBox::keyPress(QKeyEvent* event)
{
    if (KeyboardConventions::isEnter(event)) {
        if (m_next)
            m_next->setFocus(Qt::TabFocusReason);
        return true;
    }
    if (event->key() == Qt::Key_Delete) {
        if (onDeleteKey)
            onDeleteKey();
        return false;
    }
    if (!typesCharacter(event))
        return false;

    if (m_editFlag == 0) {
        m_edit->clear();
        m_editFlag = 1;
        if (onEditStart)
            onEditStart();
    }

    const int code = event->text().at(0).unicode();
    FilteredKey verdict{code, false};
    if (m_filter == Filter::Decimal)
        verdict = DecimalKeyFilter(code, m_edit->text(), m_decimals);
    else if (m_filter == Filter::Digits)
        verdict = DigitKeyFilter(code);
    if (verdict.key != 0)
        return false;
    if (verdict.beep)
        m_seam.beep();
    return true;
}
