#pragma once
#include <QByteArray>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QString>
#include <QTemporaryDir>
#include <QTest>

// A folder the documents of one test live in; the file dialog opens there.
struct DocumentFolder {
    QTemporaryDir dir;
    DocumentFolder()
    {
        // Open to an ordinary user too, for the tests that act as one.
        QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup
                                              | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
    }
    QString path(const QString& name) const { return dir.path() + QLatin1Char('/') + name; }
    void write(const QString& name, const QByteArray& bytes) const
    {
        QFile file(path(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(bytes), bytes.size());
    }
    QByteArray read(const QString& name) const
    {
        QFile file(path(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};

// The user of a window fixture's window names the file in the file dialog,
// which opens in `folder`, and presses Enter.
template <class Fixture>
void answerFileDialog(Fixture& f, const QString& folder, const QString& name)
{
    f.state->shell.chosenDirectory = folder + QLatin1Char('/');
    f.answers[QStringLiteral("FileInfo")] = [name](QDialog& dialog) {
        auto* box = dialog.findChild<QLineEdit*>(QStringLiteral("TextBox"));
        box->setFocus(Qt::MouseFocusReason);
        box->selectAll();
        QTest::keyClicks(box, name);
        QTest::keyClick(box, Qt::Key_Return);
    };
}
