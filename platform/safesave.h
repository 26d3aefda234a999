#pragma once
#include <QByteArray>
#include <QString>

class QImage;

// The one way the program saves a file (settings, documents): the bytes go to
// a temporary file beside the target, every write is checked and the data is
// flushed to the disk before the temporary file is renamed over the target.
// A save that fails at any step (a full disk, a file-size limit, a folder
// that cannot be written, a target that is a folder) removes the temporary
// file and leaves an earlier file at the target byte for byte as it was.
namespace SafeSave {

struct Result {
    bool ok = false;
    QString error;   // the system's reason when ok is false
    explicit operator bool() const { return ok; }
};

// Writes `data` as the whole content of the file at `path`. A link at `path`
// is followed, so the file it points to is replaced and the link kept. A new
// file gets the usual permissions (0666 less the umask); a replaced file
// keeps its own.
Result write(const QString& path, const QByteArray& data);
// `image` encoded as PNG and written as write() writes bytes. Defined with
// the drawing code (safesavepng.cpp): encoding an image needs Qt Gui, and the
// rest of the saving does not.
Result writePng(const QString& path, const QImage& image);

} // namespace SafeSave
