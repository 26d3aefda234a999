#include "shell/helpwindow.h"

#include <QCoreApplication>
#include <QDir>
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
    // Beside the program in the build tree, else in the installation's data
    // folder (share/kavanth-mortgage under the same prefix), else the system's.
    const QString programFolder = QCoreApplication::applicationDirPath();
    return {programFolder + QStringLiteral("/help/guide.html"),
            QDir::cleanPath(programFolder + QStringLiteral("/" KAVANTH_DATA_FROM_BIN "/help/guide.html")),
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
