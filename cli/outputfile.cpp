#include "cli/outputfile.h"

#include <sys/stat.h>

#include <QFile>
#include <QFileInfo>

#include "cli/usageerror.h"

namespace OutputFile {

namespace {

bool sameFile(const QString& one, const QString& other)
{
    struct stat first {};
    struct stat second {};
    return ::stat(QFile::encodeName(one).constData(), &first) == 0
        && ::stat(QFile::encodeName(other).constData(), &second) == 0 && first.st_dev == second.st_dev
        && first.st_ino == second.st_ino;
}

} // namespace

std::optional<QString> fromArguments(const Arguments& arguments, const QString& option, const QString& extension)
{
    const std::optional<QString> path = arguments.value(option);
    if (!path)
        return std::nullopt;
    const std::string name = "--" + option.toStdString();
    if (path->isEmpty())
        throw UsageError(name + " needs a file name");
    // The extension names the format written.
    if (QFileInfo(*path).suffix().compare(extension, Qt::CaseInsensitive) != 0)
        throw UsageError(name + " must name a ." + extension.toStdString() + " file, not '" + path->toStdString()
                         + "'");
    const std::optional<QString> document = arguments.value(QStringLiteral("document"));
    if (document && sameFile(*path, *document))
        throw UsageError(name + " names the document read, '" + document->toStdString()
                         + "', which it would replace");
    return path;
}

} // namespace OutputFile
