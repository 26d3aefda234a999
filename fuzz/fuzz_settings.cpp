// The settings reader over any bytes: what it takes over is always in range,
// and the record written from it reads back as the same settings.
#include <cstdint>

#include "fuzz/fuzzcheck.h"
#include "shell/settingsfile.h"

namespace {

void inRange(const SettingsValues& settings)
{
    FUZZ_CHECK(settings.printerFont >= 0 && settings.printerFont < SettingsValues::kPrinterFonts);
    FUZZ_CHECK(settings.defaultCompounding >= 0 && settings.defaultCompounding < SettingsValues::kCompoundings);
    FUZZ_CHECK(SettingsValues::isValidName(settings.userName));
    FUZZ_CHECK(SettingsValues::isValidSymbol(settings.currencySymbol));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    SettingsValues settings;
    SettingsFile::parse(bytes, settings);
    inRange(settings);

    const RecordWriter record = SettingsFile::record(settings);
    FUZZ_CHECK(record.ok());
    SettingsValues again{1, QStringLiteral("x"), QStringLiteral("y"), 3};
    SettingsFile::parse(record.data(), again);
    FUZZ_CHECK(again.printerFont == settings.printerFont);
    FUZZ_CHECK(again.userName == settings.userName);
    FUZZ_CHECK(again.currencySymbol == settings.currencySymbol);
    FUZZ_CHECK(again.defaultCompounding == settings.defaultCompounding);
    return 0;
}
