// The selection and editing commands of a 3D view window: cutting, copying and pasting objects
// and graphics, deleting what is selected after the user's answers, the 3D properties of what
// is selected, selecting all, coarser and finer selection, hiding objects in this view and
// showing them again, grouping and ungrouping the user's graphics, a 3D-only object animating
// its owner, a camera path's anchor picking what it looks at, deleting the moving units in the
// shown object, pasting the clipboard several times, renaming, and the graphic structure and
// optimisation dialogs. Creating a sensor waits for its operation in the core and stays
// disabled.
#pragma once

#include "Korvant3D/Korvant3DExport.h"
#include "Korvant3D/shell/View3DCommand.h"

#include <cstdint>
#include <filesystem>

class GraphObject;

class KORVANT_3D_API ViewEditCommands {
public:
    static constexpr unsigned coarserSelection = 35122;
    static constexpr unsigned finerSelection = 35123;
    static constexpr unsigned hide = 35044;
    static constexpr unsigned unhideObjects = 35321;
    static constexpr unsigned selectAll = 33226;
    static constexpr unsigned cut = 33227;
    static constexpr unsigned copy = 33228;
    static constexpr unsigned paste = 33229;
    static constexpr unsigned deleteSelection = 33231;
    // A camera path's anchor picks the object it looks at.
    static constexpr unsigned lookAtObject = 35207;
    static constexpr unsigned multiplePaste = 33230;
    static constexpr unsigned rename = 33232;
    static constexpr unsigned group = 35030;
    static constexpr unsigned ungroup = 35031;
    static constexpr unsigned useAsAnimationObject = 35100;
    static constexpr unsigned deleteMovingUnits = 35181;
    // On the one selected line that may carry sensors, where the cursor meets the grid plane.
    static constexpr unsigned createSensor = 35398;
    // "Show Graphic Structure" and "Optimize..." of the one selected object or graphic.
    static constexpr unsigned showStructure = 35421;
    static constexpr unsigned optimize = 35034;
    // "It is not possible to group graphics that have different parents.", "% graphics have
    // been grouped.", "The group has been dissolved into its % graphics."
    static constexpr std::uint32_t differentParentsText = 5797;
    static constexpr std::uint32_t groupedText = 5848;
    static constexpr std::uint32_t ungroupedText = 5849;
    // "Delete the graphic '%'?", "Delete the object '%'?"
    static constexpr std::uint32_t deleteGraphicQuestion = 5798;
    static constexpr std::uint32_t deleteObjectQuestion = 5799;
    // The graphics of the selected or the shown object exchanged with those of a saved object.
    static constexpr unsigned exchangeGraphics = 35156;
    static constexpr std::uint32_t exchangeGraphicsTitle = 5693;

    static std::span<const View3DCommand> table();

    // The folder the exchange's file dialog starts in: the one of the file chosen last, at
    // first the application's folder of saved graphics.
    static std::filesystem::path exchangeFolder();
    // The object's graphics exchanged with those of the object saved in the file, whose folder
    // is kept for the next time; a file that holds no such object is reported and changes
    // nothing (false).
    static bool exchangeGraphicsOf(GraphObject& target, const std::filesystem::path& file);
};
