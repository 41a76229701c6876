// What the 3D structure tree shows of objects and scene nodes: the category an object is listed
// under and the picture of each node, by their indexes in the tree's image list.
#pragma once

#include "Korvant3D/Korvant3DExport.h"

class GraphObject;
class JtNode;

class KORVANT_3D_API StructureTree {
public:
    enum Category : int {
        rootCategory = 0,
        otherCategory = 1,
        folderCategory = 2,
        interfaceCategory = 4,
        connectorCategory = 5,
        movableCategory = 6,
        boundCategory = 8,
        extrusionCategory = 10,
        displayCategory = 11,
        networkCategory = 12,
    };
    static Category treeCategory(const GraphObject& object);
    // The picture of a node selected (primary) or not. A state's picture is its state style's,
    // which the engine's state holds: without it a state shows as any group.
    static int treeImageIndex(const JtNode& node, bool primary);
};
