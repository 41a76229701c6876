// Taking a graphic out of an object's scene: a whole graphic group, or a node inside one (or
// inside the state display). The object's graphics become its own first, and the change is
// announced.
#pragma once

#include "Korvant3D/Korvant3DExport.h"
#include "Korvant3D/scene/KvPath.h"

class KORVANT_3D_API GraphicDeletion {
public:
    // A path of two nodes ending in a graphic group removes the group from the object (its lists
    // follow, and the views showing the object take their scene again); any other path removes
    // its last node from the node before it. False, with nothing changed, for a shorter path,
    // one that leads into no object or one whose last node hangs below no group.
    // A part taken out of generated fences or factory walls drops their creation parameters.
    static bool deleteGraphicAtPath(KvPath path);
};
