#include "platform/safesave.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>

namespace SafeSave {

namespace {

Result failure(int error)
{
    return {false, QString::fromLocal8Bit(std::strerror(error))};
}

// The file to replace: a link is followed to the file it names.
QString targetPath(const QString& path)
{
    const QFileInfo info(path);
    if (info.isSymLink()) {
        const QString resolved = info.canonicalFilePath();   // empty for a dangling link
        return resolved.isEmpty() ? info.symLinkTarget() : resolved;
    }
    return info.absoluteFilePath();
}

mode_t currentUmask()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

// Permissions for the new content: those of the file replaced, else the
// usual ones of a newly created file.
mode_t permissionsFor(const QByteArray& target)
{
    struct stat status {};
    if (::stat(target.constData(), &status) == 0)
        return status.st_mode & 07777;
    return 0666 & ~currentUmask();
}

bool writeAll(int fd, const QByteArray& data)
{
    const char* next = data.constData();
    qsizetype left = data.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, next, static_cast<size_t>(left));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (written == 0) {
            errno = EIO;
            return false;
        }
        next += written;
        left -= written;
    }
    return true;
}

// A file system that cannot sync (some special ones) still wrote the data.
bool syncToDisk(int fd)
{
    return ::fsync(fd) == 0 || errno == EINVAL || errno == ENOTSUP;
}

// Makes the rename itself durable; a folder that cannot be synced is no
// failure of the save.
void syncFolder(const QByteArray& folder)
{
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

class TemporaryFile {
public:
    explicit TemporaryFile(const QByteArray& target)
        : m_name(target)
    {
        const qsizetype slash = m_name.lastIndexOf('/');
        m_name.insert(slash + 1, '.');
        m_name.append(".XXXXXX");
        m_fd = ::mkostemp(m_name.data(), O_CLOEXEC);
    }
    ~TemporaryFile()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        if (!m_kept)
            ::unlink(m_name.constData());
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    bool created() const { return m_fd >= 0; }
    int fd() const { return m_fd; }
    const QByteArray& name() const { return m_name; }
    bool close()
    {
        const int fd = m_fd;
        m_fd = -1;
        return ::close(fd) == 0;
    }
    void keep() { m_kept = true; }

private:
    QByteArray m_name;
    int m_fd = -1;
    bool m_kept = false;
};

} // namespace

Result write(const QString& path, const QByteArray& data)
{
    if (path.isEmpty())
        return failure(ENOENT);
    const QString target = targetPath(path);
    if (QFileInfo(target).isDir())
        return failure(EISDIR);
    const QByteArray targetName = QFile::encodeName(target);
    const QByteArray folder = QFile::encodeName(QFileInfo(target).absolutePath());

    TemporaryFile temporary(targetName);
    if (!temporary.created())
        return failure(errno);
    if (::fchmod(temporary.fd(), permissionsFor(targetName)) != 0)
        return failure(errno);
    if (!writeAll(temporary.fd(), data))
        return failure(errno);
    if (!syncToDisk(temporary.fd()))
        return failure(errno);
    if (!temporary.close())
        return failure(errno);
    if (::rename(temporary.name().constData(), targetName.constData()) != 0)
        return failure(errno);
    temporary.keep();
    syncFolder(folder);
    return {true, {}};
}

} // namespace SafeSave
