// Finding and naming the graphic groups of an object node: its leading children that are
// exactly graphic groups (a state or caption group is none).
#pragma once

#include "Korvant3D/Korvant3DExport.h"
#include "platform/jt/JtString.h"

class KvGraphic;
class KvObject;

// The first graphic group whose name equals the given one without regard to case; an empty
// name finds a group without name. Null if none.
KORVANT_3D_API KvGraphic* findGraphicGroup(const KvObject& node, const JtString& name);
// The first child when it is a graphic group.
KORVANT_3D_API KvGraphic* getDefaultGraphicGroup(const KvObject& node);
// Index of the last graphic group, -1 when the node has none.
KORVANT_3D_API int lastGraphicGroupIndex(const KvObject& node);
// A name no graphic group of the node has: the name itself, else the name followed by the
// first of 1, 2, 3 ... that is free. The state group's display name always gets a 1.
KORVANT_3D_API JtString makeUniqueGraphicGroupName(const KvObject& node, const JtString& name);
// The group of that name, or a new one behind the last graphic group (hidden until its
// visibility is applied); a node without groups gets its default group, whatever was asked.
KORVANT_3D_API KvGraphic* getOrCreateGraphicGroup(KvObject& node, const JtString& name);
