#pragma once
#include <initializer_list>

#include <QObject>

class QAbstractButton;
class QWidget;

// The keyboard conventions every window and dialog shares, installed once
// on the window (UiStyle::window does it):
//  - Enter on a focused command button presses it, as Space does;
//  - Tab enters a group of option buttons at the chosen option (the first
//    one when none is chosen) and leaves the group with the next Tab; the
//    arrow keys move within the group;
//  - the focus is drawn from the moment the window shows.
class KeyboardConventions : public QObject {
    Q_OBJECT
public:
    static void install(QWidget* window);

    // Gives the Tab stop of the option's group to its chosen option.
    static void moveTabStopToChosen(QAbstractButton* option);

    // The window's Tab order, first to last. An editable list's own text
    // box stays right behind its list, where Shift+Tab expects it; left
    // elsewhere in the chain, Shift+Tab from the first control would land on
    // that list instead of wrapping round to the last control.
    static void setTabOrder(std::initializer_list<QWidget*> chain);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit KeyboardConventions(QWidget* window);
    bool enterOnButton(class QKeyEvent* key);
    void followOptionGroups();
    void showFocusFromTheStart();

    QWidget* m_window;
};
