#include "platform/boundedfile.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>

namespace BoundedFile {

namespace {

Result cannotOpen(int error)
{
    return {Status::CannotOpen, {}, QString::fromLocal8Bit(std::strerror(error))};
}

class Descriptor {
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    ~Descriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int fd() const { return m_fd; }

private:
    int m_fd;
};

} // namespace

Result read(const QString& path, qsizetype maxBytes)
{
    if (path.isEmpty())
        return cannotOpen(ENOENT);
    // Non-blocking, so naming a pipe cannot hang the program; the check
    // below refuses it before any read.
    const Descriptor file(::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (file.fd() < 0)
        return cannotOpen(errno);
    struct stat status {};
    if (::fstat(file.fd(), &status) != 0)
        return cannotOpen(errno);
    if (S_ISDIR(status.st_mode))
        return cannotOpen(EISDIR);
    if (!S_ISREG(status.st_mode))
        return cannotOpen(EINVAL);
    if (status.st_size > maxBytes)
        return {Status::TooLarge, {}, {}};

    // The size may change while reading: read to the end, but never more
    // than one byte past the limit.
    QByteArray data(maxBytes + 1, Qt::Uninitialized);
    qsizetype filled = 0;
    while (filled < data.size()) {
        const ssize_t got = ::read(file.fd(), data.data() + filled, static_cast<size_t>(data.size() - filled));
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return cannotOpen(errno);
        }
        if (got == 0)
            break;
        filled += got;
    }
    if (filled > maxBytes)
        return {Status::TooLarge, {}, {}};
    data.truncate(filled);
    return {Status::Ok, data, {}};
}

} // namespace BoundedFile
