#pragma once
#include <QString>

// Values of the shell: layout, message exchange, the shared edit flag.
struct ShellValues {
    int layoutValue = 0;     // 8670 large, 6810 normal, 0 before the first resize
    int messageNumber = 0;   // set before the message window opens
    int yesNoValue = 0;      // question number before, 6 (yes) or 0 (no) after
    QString reportHeader;    // the printout's header line; "1" when the user cancelled
    int editFlag = 0;        // 1 while a box is being edited and not yet taken over

    // The file dialog's exchange: the caller sets the mode and the default
    // name; the dialog gives back a folder (ending in "/") and a name, or
    // mode 8 when the user cancelled. The folder outlives every use.
    int dialogMode = 0;
    QString chosenFileName;
    QString chosenDirectory;

    bool largeLayout() const { return layoutValue > 8500; }
};
