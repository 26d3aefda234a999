#pragma once
#include <QString>

#include "shell/settingsvalues.h"

// The settings file "Personal.Mtg": one quoted-field record of four items.
namespace SettingsFile {

inline constexpr const char* kFileName = "Personal.Mtg";

// The per-user folder the file lives in (or the override given on the
// command line).
QString defaultFolder();
// Reads items in order; those read keep their new values, the rest keep the
// current ones. An empty symbol becomes "$". Returns false when the file is
// missing or unreadable.
bool read(const QString& path, SettingsValues& settings);
// Saves through SafeSave, so a failed write (a full disk included) leaves the
// earlier file as it was. Returns false on failure.
bool write(const QString& path, const SettingsValues& settings);

} // namespace SettingsFile
