#include "shell/settingsfile.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include "platform/recordreader.h"
#include "platform/saferead.h"

namespace SettingsFile {

namespace {

bool inRange(long long value, int count)
{
    return value >= 0 && value < count;
}

} // namespace

void parse(const QByteArray& record, SettingsValues& settings)
{
    RecordReader reader(record);
    const std::optional<long long> printerFont = reader.integer();
    if (!printerFont)
        return;
    if (inRange(*printerFont, SettingsValues::kPrinterFonts))
        settings.printerFont = static_cast<int>(*printerFont);
    const std::optional<QString> name = reader.text();
    if (!name)
        return;
    if (SettingsValues::isValidName(*name))
        settings.userName = *name;
    const std::optional<QString> symbol = reader.text();
    if (!symbol)
        return;
    if (SettingsValues::isValidSymbol(*symbol))
        settings.currencySymbol = *symbol;
    const std::optional<long long> compounding = reader.integer();
    if (!compounding)
        return;
    if (inRange(*compounding, SettingsValues::kCompoundings))
        settings.defaultCompounding = static_cast<int>(*compounding);
}

QString defaultFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
}

bool read(const QString& path, SettingsValues& settings)
{
    const SafeRead::Result file = SafeRead::regularFile(path, kMaxBytes);
    if (file)
        parse(file.data, settings);
    if (settings.currencySymbol.isEmpty())
        settings.currencySymbol = QStringLiteral("$");
    return file.ok;
}

RecordWriter record(const SettingsValues& settings)
{
    RecordWriter writer;
    writer.integer(settings.printerFont)
        .text(settings.userName)
        .text(settings.currencySymbol)
        .integer(settings.defaultCompounding)
        .endRecord();
    return writer;
}

SafeSave::Result write(const QString& path, const SettingsValues& settings)
{
    const RecordWriter line = record(settings);
    if (!line.ok())
        return {false, line.error()};
    QDir().mkpath(QFileInfo(path).absolutePath());
    return SafeSave::write(path, line.data());
}

} // namespace SettingsFile
