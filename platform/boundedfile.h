#pragma once
#include <QByteArray>
#include <QString>

// Reads a whole file that can be no larger than a known size (a document):
// only a regular file is read, never more than one byte past the limit, and
// opening never waits (a pipe or a device is refused, not read).
namespace BoundedFile {

enum class Status { Ok, CannotOpen, TooLarge };

struct Result {
    Status status = Status::CannotOpen;
    QByteArray data;   // the whole file when status is Ok
    QString error;     // the system's reason when the file could not be read
    explicit operator bool() const { return status == Status::Ok; }
};

Result read(const QString& path, qsizetype maxBytes);

} // namespace BoundedFile
