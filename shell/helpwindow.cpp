#include "shell/helpwindow.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QUrl>

HelpWindow::HelpWindow(QWidget* parent)
    : QTextBrowser(parent)
{
    setObjectName(QStringLiteral("HelpWindow"));
    // A window of its own even when owned by the menu.
    setWindowFlag(Qt::Window);
    setWindowTitle(QStringLiteral("How to Use the Program"));
    setOpenExternalLinks(false);
    setOpenLinks(true);
}

QStringList HelpWindow::standardGuidePaths()
{
    return {QCoreApplication::applicationDirPath() + QStringLiteral("/help/guide.html"),
            QStringLiteral("/usr/share/kavanth-mortgage/help/guide.html")};
}

QString HelpWindow::findGuide(const QStringList& candidates)
{
    for (const QString& candidate : candidates) {
        const QFileInfo info(candidate);
        if (info.isFile() && info.isReadable())
            return info.absoluteFilePath();
    }
    return {};
}

bool HelpWindow::openGuide(const QString& path)
{
    const QFileInfo info(path);
    if (!info.isFile() || !info.isReadable())
        return false;
    setSource(QUrl::fromLocalFile(info.absoluteFilePath()));
    return !toPlainText().isEmpty();
}
