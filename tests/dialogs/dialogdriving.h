#pragma once
#include <QApplication>
#include <QDialog>
#include <QStringList>
#include <QTest>

#include "shell/appstate.h"

// Shows a dialog the way the user meets it: visible and the active window,
// so that focus events reach its controls.
inline bool showActive(QWidget& window)
{
    window.show();
    QApplication::setActiveWindow(&window);
    return QTest::qWaitForWindowActive(&window);
}

// Nothing re-activates a dialog after a message window closed over it.
inline bool activateAgain(QWidget& window)
{
    QApplication::setActiveWindow(&window);
    return QTest::qWaitForWindowActive(&window);
}

// The user reads every message window and closes it.
inline void closeEveryMessage(AppState& state)
{
    state.ui.setAnswerer([](QDialog& dialog) { dialog.accept(); });
}

inline QStringList shownNames(const AppState& state)
{
    QStringList names;
    for (const UiSeam::Shown& shown : state.ui.shown())
        names << shown.name;
    return names;
}
