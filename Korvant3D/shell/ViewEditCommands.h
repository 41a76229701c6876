// The selection and editing commands of a 3D view window: the 3D properties of what is
// selected, coarser and finer selection, hiding objects in this view and showing them again.
// Clipboard, deletion, renaming, grouping and the other edits wait for their operations and
// dialogs and stay disabled.
#pragma once

#include "Korvant3D/Korvant3DExport.h"
#include "Korvant3D/shell/View3DCommand.h"

class KORVANT_3D_API ViewEditCommands {
public:
    static constexpr unsigned coarserSelection = 35122;
    static constexpr unsigned finerSelection = 35123;
    static constexpr unsigned hide = 35044;
    static constexpr unsigned unhideObjects = 35321;

    static std::span<const View3DCommand> table();
};
