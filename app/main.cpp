#include <cstdio>

#include <QApplication>
#include <QStringList>

#include "affordability/mortfindfactor.h"
#include "comparisons/mortcomp.h"
#include "launchoptions.h"
#include "platform/appidentity.h"
#include "platform/twips.h"
#include "shell/appstate.h"
#include "shell/mdicontainer.h"
#include "shell/menumain.h"
#include "shell/settingsfile.h"
#include "tables/mortgagecalc.h"


namespace {

QStringList argumentsOf(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

template <class Window>
std::function<void()> opener(AppState& state, const char* tag)
{
    return [&state, tag] {
        auto* window = new Window(state, state.container->clientArea());
        state.container->openChild(window, QString::fromLatin1(tag), window->caption());
    };
}

MenuMain::Openers windowOpeners(AppState& state)
{
    MenuMain::Openers openers;
    openers.mortgageTables = opener<MortgageCalc>(state, "MortgageCalc");
    openers.comparisons = opener<MortComp>(state, MortComp::kTag);
    openers.personalLoanTables = opener<MortgageCalc>(state, "MortgageCalc");
    openers.affordability = opener<MortFindFactor>(state, "MortFindFactor");
    return openers;
}

} // namespace

int main(int argc, char** argv)
{
    const LaunchOptions options = parseLaunchOptions(argumentsOf(argc, argv));
    if (options.help) {
        std::fputs(launchUsage().toLocal8Bit().constData(), stdout);
        return 0;
    }
    if (!options.error.isEmpty()) {
        std::fprintf(stderr, "kavanth-mortgage: %s (try --help)\n", options.error.toLocal8Bit().constData());
        return 2;
    }
    if (noDisplay()) {
        std::fputs("kavanth-mortgage: no display to open windows on (DISPLAY and WAYLAND_DISPLAY are unset); "
                   "use kavanth-calc for the calculations on the command line.\n",
                   stderr);
        return 2;
    }

    QApplication app(argc, argv);
    AppIdentity::apply();

    AppState state;
    state.configFolder = options.configDir.isEmpty() ? SettingsFile::defaultFolder() : options.configDir;

    // Start-up: the container first, then the menu inside it (whose loading
    // reads the settings), then the container takes its place and size,
    // which runs its resize handling.
    MDIContainer container(state);
    state.container = &container;
    auto* menu = new MenuMain(state, windowOpeners(state));
    container.setMenu(menu);
    menu->load();
    container.move(0, 0);
    container.resize(Twips::toPixels(9630, 7230, &container));
    container.show();

    const int result = QApplication::exec();
    state.container = nullptr;
    return result;
}
