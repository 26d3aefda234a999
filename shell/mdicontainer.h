#pragma once
#include <QMainWindow>
#include <QPointer>

class QWidget;
struct AppState;

// The container window: its client area holds the menu and the function
// windows, which have no title bar of their own.
class MDIContainer : public QMainWindow {
    Q_OBJECT
public:
    static constexpr const char* kMenuCaption = "Kavanth Mortgage Menu";
    static constexpr const char* kTag = "MDICtr";

    explicit MDIContainer(AppState& state);
    ~MDIContainer() override;

    QWidget* clientArea() const { return m_client; }
    void setMenu(QWidget* menu);
    QWidget* menu() const { return m_menu; }

    // Puts a function window in front of the menu, tagged, with its caption.
    void openChild(QWidget* window, const QString& tag, const QString& caption);
    // A function window's new title, shown at once when it is in front.
    void setCaption(QWidget* window, const QString& caption);
    // Destroys a function window, restores the caption and shows the menu.
    void closeChild(QWidget* window);
    // The active child window, or null when only the menu is there.
    QWidget* activeChild() const;
    QString activeTag() const;       // "MDICtr" when no function window is active
    QWidget* childByTag(const QString& tag) const;
    // Where child windows sit in the current layout, in client pixels.
    QPoint childPosition() const;

    static QString tagOf(const QWidget* window);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void arrangeAfterResize();
    void coverAllBut(QWidget* front);
    // The child window of the client area that holds `widget`, if any.
    QWidget* childHolding(QWidget* widget) const;
    AppState& m_state;
    QWidget* m_client = nullptr;
    QPointer<QWidget> m_menu;
    QMetaObject::Connection m_focusChange;
};
