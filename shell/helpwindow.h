#pragma once
#include <QStringList>
#include <QTextBrowser>

// The user guide in a window of its own, beside the program and not modal.
class HelpWindow : public QTextBrowser {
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
};
