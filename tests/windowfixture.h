#pragma once
#include <functional>
#include <map>
#include <memory>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include "core/messagecatalogue.h"
#include "shell/appstate.h"

// A fresh program state and one window of type `Window`, shown and active
// once the fixture opens it. Message windows are closed as the user would
// and remembered by number; other dialogs are answered by the handler a test
// registers under their name (accepted otherwise).
template <class Window>
class WindowFixture {
public:
    WindowFixture()
    {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        state = std::make_unique<AppState>();
        state->ui.setAnswerer([this](QDialog& dialog) { answer(dialog); });
    }
    ~WindowFixture() { delete window.data(); }
    WindowFixture(const WindowFixture&) = delete;
    WindowFixture& operator=(const WindowFixture&) = delete;

    // Nothing activates the window again after a dialog closed over it.
    void activate()
    {
        window->show();
        QApplication::setActiveWindow(window);
        QVERIFY(QTest::qWaitForWindowActive(window));
    }

    template <class Widget = QWidget>
    Widget* control(const char* name) const
    {
        auto* found = window->template findChild<Widget*>(QString::fromLatin1(name));
        if (!found)
            qWarning("no control %s", name);
        return found;
    }

    QString text(const char* name) const
    {
        QWidget* widget = control(name);
        if (auto* label = qobject_cast<QLabel*>(widget))
            return label->text();
        if (auto* edit = qobject_cast<QLineEdit*>(widget))
            return edit->text();
        if (auto* list = qobject_cast<QComboBox*>(widget))
            return list->currentText();
        if (auto* button = qobject_cast<QAbstractButton*>(widget))
            return button->text();
        return {};
    }

    // Types into a box as the user does: focus by mouse, the keys, then Tab
    // to leave it.
    void type(const char* name, const QString& keys, bool leave = true)
    {
        QWidget* box = control(name);
        box->setFocus(Qt::MouseFocusReason);
        QTest::keyClicks(box, keys);
        if (leave)
            QTest::keyClick(box, Qt::Key_Tab);
    }

    // Steps through a list with the arrow keys until it shows `entry`.
    void choose(const char* name, const QString& entry)
    {
        auto* list = control<QComboBox>(name);
        list->setFocus(Qt::MouseFocusReason);
        const int target = list->findText(entry);
        QVERIFY2(target >= 0, qPrintable(entry));
        while (list->currentIndex() < target)
            QTest::keyClick(list, Qt::Key_Down);
        while (list->currentIndex() > target)
            QTest::keyClick(list, Qt::Key_Up);
    }

    void click(const char* name) { QTest::mouseClick(control<QAbstractButton>(name), Qt::LeftButton); }

    // Catalogue numbers of the message windows shown so far, in order.
    QList<int> messages() const
    {
        QList<int> numbers;
        for (const UiSeam::Shown& shown : state->ui.shown()) {
            if (shown.name != QLatin1String("AMsgbox"))
                continue;
            for (int n = 1; n < 40; ++n)
                if (!kav::messageText(n).empty() && shown.text == QString::fromUtf8(kav::messageText(n)))
                    numbers << n;
        }
        return numbers;
    }
    QStringList shownNames() const
    {
        QStringList names;
        for (const UiSeam::Shown& shown : state->ui.shown())
            names << shown.name;
        return names;
    }

    std::map<QString, std::function<void(QDialog&)>> answers;
    std::unique_ptr<AppState> state;
    QPointer<Window> window;

protected:
    void open(Window* opened)
    {
        window = opened;
        activate();
    }

private:
    void answer(QDialog& dialog)
    {
        const auto handler = answers.find(dialog.objectName());
        if (handler != answers.end())
            handler->second(dialog);
        else
            dialog.accept();
    }
};
