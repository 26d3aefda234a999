#include "shell/messages.h"

#include "core/messagecatalogue.h"
#include "shell/allyesno.h"
#include "shell/amsgbox.h"
#include "shell/appstate.h"
#include "shell/mdicontainer.h"

namespace {

QWidget* dialogParent(const AppState& state)
{
    return state.container;
}

} // namespace

void raiseMessage(AppState& state, int number)
{
    state.shell.messageNumber = number;
    AMsgbox box(state, dialogParent(state));
    state.ui.run(box, box.shownText());
}

bool askQuestion(AppState& state, int question)
{
    state.shell.yesNoValue = question;
    AllYesNo dialog(state, dialogParent(state));
    state.ui.run(dialog, QString::fromUtf8(kav::questionText(question)));
    return state.shell.yesNoValue == 6;
}
