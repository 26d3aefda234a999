#include "launchoptions.h"

#include <cstdlib>

namespace {

bool unset(const char* name)
{
    const char* value = std::getenv(name);
    return !value || !*value;
}

} // namespace

LaunchOptions parseLaunchOptions(const QStringList& arguments)
{
    LaunchOptions options;
    const QString configPrefix = QStringLiteral("--config-dir=");
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (argument == QLatin1String("--help") || argument == QLatin1String("-h")) {
            options.help = true;
        } else if (argument == QLatin1String("--config-dir")) {
            if (i + 1 >= arguments.size()) {
                options.error = QStringLiteral("--config-dir needs a folder");
                return options;
            }
            options.configDir = arguments[++i];
        } else if (argument.startsWith(configPrefix)) {
            options.configDir = argument.mid(configPrefix.size());
        } else if (argument == QLatin1String("-")) {
            options.error = QStringLiteral("unexpected argument: ") + argument;
            return options;
        } else if (!argument.startsWith(QLatin1Char('-'))) {
            options.documents << argument;
        }
        // Other options (-platform, -style, ...) belong to the toolkit.
    }
    return options;
}

QString launchUsage()
{
    return QStringLiteral(
        "Usage: kavanth-mortgage [--config-dir DIR] [DOCUMENT]\n"
        "       kavanth-mortgage --help\n"
        "The mortgage and loan calculator's windows.\n"
        "\n"
        "  DOCUMENT          open a saved mortgage table (.kmd), personal loan\n"
        "                    table (.kld) or comparison (.kcd) in its window\n"
        "  --config-dir DIR  keep the personal settings (Personal.Mtg) in DIR\n"
        "                    instead of the user's configuration folder\n"
        "  --help            show this text and exit\n"
        "\n"
        "For calculations without windows, use kavanth-calc (kavanth-calc --help).\n");
}

bool noDisplay()
{
    return unset("DISPLAY") && unset("WAYLAND_DISPLAY") && unset("QT_QPA_PLATFORM");
}
