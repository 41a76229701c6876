// The commands of the dialogs that show a list, as data: each command's code for the list's
// table editor in the core, and whether the editor also decides the command's state.
#pragma once

#include "KorvantUI/KorvantUIExport.h"

class KORVANT_UI_API ListCommands {
public:
    struct Row {
        int command;
        int code;
        bool editorUpdates;
    };

    // The list command, or null.
    static const Row* find(int command);

    // Closes the dialog's window instead of reaching the table editor.
    static constexpr int closeCommand = 34078;
};
