// "Edit 3D Properties..." of a 3D view: the properties of the shown object without a
// selection, else of the one selected item (a whole object is a path of its node alone, a
// state group a path of two nodes, any other path leads to a node inside an object).
#pragma once

#include "Korvant3D/Korvant3DExport.h"

#include <span>

class GraphObject;
class KvPath;

class KORVANT_3D_API Edit3DPropertiesCommand {
public:
    static constexpr int commandId = 33224;

    // No selection; or one item: a graphic path that may be edited here, a whole object with
    // 3D properties to edit, or a state group.
    static bool isEnabled(std::span<const KvPath> selection);
    // Opens, or brings forward, the dialog of what the command applies to; nothing when it is
    // disabled.
    static void run(GraphObject* shown, std::span<const KvPath> selection);
};
