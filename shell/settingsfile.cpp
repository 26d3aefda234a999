#include "shell/settingsfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include "platform/recordreader.h"
#include "platform/recordwriter.h"
#include "platform/safesave.h"

namespace SettingsFile {

namespace {

// Reads the four items in file order, stopping at the first that is missing
// or of the wrong kind; those already read keep their new values.
void readItems(RecordReader& reader, SettingsValues& settings)
{
    const std::optional<long long> printerFont = reader.integer();
    if (!printerFont)
        return;
    settings.printerFont = static_cast<int>(*printerFont);
    const std::optional<QString> name = reader.text();
    if (!name)
        return;
    settings.userName = *name;
    const std::optional<QString> symbol = reader.text();
    if (!symbol)
        return;
    settings.currencySymbol = *symbol;
    const std::optional<long long> compounding = reader.integer();
    if (!compounding)
        return;
    settings.defaultCompounding = static_cast<int>(*compounding);
}

} // namespace

QString defaultFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
}

bool read(const QString& path, SettingsValues& settings)
{
    QFile file(path);
    const bool opened = file.open(QIODevice::ReadOnly);
    if (opened) {
        RecordReader reader(file.readAll());
        readItems(reader, settings);
    }
    if (settings.currencySymbol.isEmpty())
        settings.currencySymbol = QStringLiteral("$");
    return opened;
}

bool write(const QString& path, const SettingsValues& settings)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    RecordWriter record;
    record.integer(settings.printerFont)
        .text(settings.userName)
        .text(settings.currencySymbol)
        .integer(settings.defaultCompounding)
        .endRecord();
    return SafeSave::write(path, record.data()).ok;
}

} // namespace SettingsFile
