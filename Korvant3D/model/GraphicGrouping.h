// Grouping and ungrouping of the geometry inside an object's graphic groups (or its state
// display): nodes below one group move into a new group of their own there, and back.
#pragma once

#include "Korvant3D/Korvant3DExport.h"
#include "Korvant3D/scene/KvPath.h"

#include <vector>

class KORVANT_3D_API GraphicGrouping {
public:
    // The base path leads from an object node to a group G; each path ends at a child of G.
    // Those children move, in the order of the paths, into a new group appended to G (a child
    // with other parents by an instance of it); with `centrePivot` the new group's origin lies at
    // the centre of their box in x and y and at its bottom, none of them moving in the world.
    // The object's graphics become its own first. The base path extended by the new group;
    // empty, and nothing changed, when a path ends at no child of G or nothing is given.
    static KvPath groupGraphics(const std::vector<KvPath>& paths, const KvPath& basePath,
                                bool centrePivot);
    // The group at the end of the path hands its children, with its transform, to its parent
    // and goes; below an instance, the instance places the group's first child instead. The
    // number of nodes moved out; 0 when the path ends at no plain group with children.
    static int ungroupGraphic(const KvPath& path);
};
