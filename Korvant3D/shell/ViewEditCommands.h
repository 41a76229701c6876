// The selection and editing commands of a 3D view window: the 3D properties of what is
// selected, selecting all, coarser and finer selection, hiding objects in this view and showing
// them again, grouping and ungrouping the user's graphics, a 3D-only object animating its owner,
// deleting the moving units in the shown object, pasting the clipboard several times, renaming,
// and the graphic structure and optimisation dialogs. Cut, copy, paste, deletion and the other
// edits wait for their operations and dialogs and stay disabled.
#pragma once

#include "Korvant3D/Korvant3DExport.h"
#include "Korvant3D/shell/View3DCommand.h"

#include <cstdint>

class KORVANT_3D_API ViewEditCommands {
public:
    static constexpr unsigned coarserSelection = 35122;
    static constexpr unsigned finerSelection = 35123;
    static constexpr unsigned hide = 35044;
    static constexpr unsigned unhideObjects = 35321;
    static constexpr unsigned selectAll = 33226;
    static constexpr unsigned multiplePaste = 33230;
    static constexpr unsigned rename = 33232;
    static constexpr unsigned group = 35030;
    static constexpr unsigned ungroup = 35031;
    static constexpr unsigned useAsAnimationObject = 35100;
    static constexpr unsigned deleteMovingUnits = 35181;
    // "Show Graphic Structure" and "Optimize..." of the one selected object or graphic.
    static constexpr unsigned showStructure = 35421;
    static constexpr unsigned optimize = 35034;
    // "It is not possible to group graphics that have different parents.", "% graphics have
    // been grouped.", "The group has been dissolved into its % graphics."
    static constexpr std::uint32_t differentParentsText = 5797;
    static constexpr std::uint32_t groupedText = 5848;
    static constexpr std::uint32_t ungroupedText = 5849;

    static std::span<const View3DCommand> table();
};
