#pragma once
#include <QPointer>
#include <QStringList>
#include <QWidget>

class QPushButton;
class QTextBrowser;

// The user guide in a window of its own, beside the program and not modal.
// Esc, Ctrl+W and its Close button close it, with or without a window
// manager, and give the keys back to the window it was opened from.
class HelpWindow : public QWidget {
    Q_OBJECT
public:
    explicit HelpWindow(QWidget* parent = nullptr);

    // Where the guide is looked for: beside the program, then the system's
    // shared data folder.
    static QStringList standardGuidePaths();
    // The first of `candidates` that exists, or an empty text.
    static QString findGuide(const QStringList& candidates);

    // Loads the guide; false when it cannot be read.
    bool openGuide(const QString& path);
    void scrollToSection(const QString& section);
    // The window that gets the keys back when the guide closes.
    void setReturnWindow(QWidget* window) { m_returnTo = window; }

    QTextBrowser* browser() const { return m_browser; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QTextBrowser* m_browser;
    QPushButton* m_close;
    QPointer<QWidget> m_returnTo;
};
