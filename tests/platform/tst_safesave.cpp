#include <QImage>
#include <QtTest>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/safesave.h"

namespace {

QByteArray contentOf(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return "<unreadable>";
    return file.readAll();
}

void writeFile(const QString& path, const QByteArray& data)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(data), data.size());
}

// Names in the folder other than the ones expected: a temporary file left
// behind shows here.
QStringList entriesOf(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

// Runs one save in a child process whose files may grow to at most `limit`
// bytes; a write past it fails with EFBIG, as on a full disk. Returns the
// child's verdict: 0 saved, 1 refused, other values a crash.
int saveWithSizeLimit(const QString& path, const QByteArray& data, rlim_t limit)
{
    const pid_t child = ::fork();
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit bound{limit, limit};
        ::setrlimit(RLIMIT_FSIZE, &bound);
        ::_exit(SafeSave::write(path, data) ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 100 + WTERMSIG(status);
}

} // namespace

class SafeSaveTest : public QObject {
    Q_OBJECT

private slots:
    void writesNewAndReplacesEarlier()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("loan.kmd"));

        QVERIFY(SafeSave::write(path, "first\r\n").ok);
        QCOMPARE(contentOf(path), QByteArray("first\r\n"));
        QVERIFY(SafeSave::write(path, "second, longer\r\n").ok);
        QCOMPARE(contentOf(path), QByteArray("second, longer\r\n"));
        QVERIFY(SafeSave::write(path, QByteArray()).ok);
        QCOMPARE(contentOf(path), QByteArray());
        QCOMPARE(entriesOf(folder.path()), QStringList{QStringLiteral("loan.kmd")});
    }

    void replacedFileKeepsItsPermissions()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("Personal.Mtg"));
        writeFile(path, "old");
        QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner));

        QVERIFY(SafeSave::write(path, "new").ok);
        struct stat status {};
        QCOMPARE(::stat(QFile::encodeName(path).constData(), &status), 0);
        QCOMPARE(status.st_mode & 0777, 0600u);
    }

    void linkIsFollowed()
    {
        QTemporaryDir folder;
        const QString real = folder.filePath(QStringLiteral("real.kmd"));
        const QString link = folder.filePath(QStringLiteral("link.kmd"));
        writeFile(real, "old");
        QVERIFY(QFile::link(real, link));

        QVERIFY(SafeSave::write(link, "new").ok);
        QCOMPARE(contentOf(real), QByteArray("new"));
        QVERIFY(QFileInfo(link).isSymLink());
    }

    // An image is saved as a PNG that reads back the same; an image that
    // cannot be encoded is refused before any file is made.
    void pngImage()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("graph.png"));
        QImage image(3, 2, QImage::Format_RGB32);
        image.fill(QColor(0, 114, 178));
        image.setPixelColor(2, 1, Qt::white);

        QVERIFY(SafeSave::writePng(path, image).ok);
        QCOMPARE(QImage(path).convertToFormat(QImage::Format_RGB32), image);

        const QString none = folder.filePath(QStringLiteral("none.png"));
        const SafeSave::Result refused = SafeSave::writePng(none, QImage());
        QVERIFY(!refused.ok);
        QVERIFY(!refused.error.isEmpty());
        QCOMPARE(entriesOf(folder.path()), QStringList{QStringLiteral("graph.png")});
    }

    void refusedTargets_data()
    {
        QTest::addColumn<QString>("relativePath");
        QTest::newRow("a folder") << QStringLiteral("folder");
        QTest::newRow("inside a missing folder") << QStringLiteral("missing/x.kmd");
        QTest::newRow("inside a plain file") << QStringLiteral("plain/x.kmd");
        QTest::newRow("empty name") << QString();
    }
    void refusedTargets()
    {
        QFETCH(QString, relativePath);
        QTemporaryDir folder;
        QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("folder")));
        writeFile(folder.filePath(QStringLiteral("plain")), "plain");
        const QStringList before = entriesOf(folder.path());

        const SafeSave::Result result
            = SafeSave::write(relativePath.isEmpty() ? QString() : folder.filePath(relativePath), "data");
        QVERIFY(!result.ok);
        QVERIFY(!result.error.isEmpty());
        QCOMPARE(entriesOf(folder.path()), before);
        QCOMPARE(contentOf(folder.filePath(QStringLiteral("plain"))), QByteArray("plain"));
    }

    // Permission bits do not bind the superuser, so as root the save runs in
    // a child that has become an ordinary user first.
    void readOnlyFolderKeepsEarlierFile()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("loan.kmd"));
        writeFile(path, "earlier");
        QVERIFY(QFile::setPermissions(folder.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner
                                                         | QFileDevice::ReadOther | QFileDevice::ExeOther));

        const pid_t child = ::fork();
        if (child == 0) {
            if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
                ::_exit(2);
            ::_exit(SafeSave::write(path, "later") ? 0 : 1);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        QVERIFY(QFile::setPermissions(folder.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                         | QFileDevice::ExeOwner));
        QVERIFY(WIFEXITED(status));
        QCOMPARE(WEXITSTATUS(status), 1);
        QCOMPARE(contentOf(path), QByteArray("earlier"));
        QCOMPARE(entriesOf(folder.path()), QStringList{QStringLiteral("loan.kmd")});
    }

    // A disk that fills after any number of bytes: the save is refused and
    // the earlier file stays as it was; with room for every byte it succeeds.
    void fullDiskAtEveryByte()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("Personal.Mtg"));
        const QByteArray earlier("1,\"Ann Lee\",\" $\",3\r\n");
        const QByteArray later("0,\"A much longer name than the earlier one\",\"Rs\",2\r\n");
        writeFile(path, earlier);

        for (rlim_t limit = 0; limit < static_cast<rlim_t>(later.size()); ++limit) {
            QCOMPARE(saveWithSizeLimit(path, later, limit), 1);
            QCOMPARE(contentOf(path), earlier);
            QCOMPARE(entriesOf(folder.path()), QStringList{QStringLiteral("Personal.Mtg")});
        }
        QCOMPARE(saveWithSizeLimit(path, later, static_cast<rlim_t>(later.size())), 0);
        QCOMPARE(contentOf(path), later);
    }
};

QTEST_GUILESS_MAIN(SafeSaveTest)
#include "tst_safesave.moc"
