#pragma once
#include <QFile>
#include <QString>
#include <QTemporaryDir>

// A small user guide of a test's own, in a folder removed with it, so suites
// running side by side never share one file.
class GuideFile {
public:
    explicit GuideFile(const QByteArray& html)
        : m_path(m_folder.filePath(QStringLiteral("guide.html")))
    {
        QFile file(m_path);
        m_written = file.open(QIODevice::WriteOnly) && file.write(html) == html.size();
    }
    bool written() const { return m_written; }
    const QString& path() const { return m_path; }
    QString missing() const { return m_folder.filePath(QStringLiteral("missing.html")); }

private:
    QTemporaryDir m_folder;
    QString m_path;
    bool m_written = false;
};
