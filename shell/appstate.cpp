#include "shell/appstate.h"

#include "shell/settingsfile.h"

QString AppState::settingsPath() const
{
    return configFolder + QLatin1Char('/') + QLatin1String(SettingsFile::kFileName);
}
