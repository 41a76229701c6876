// The box of an object node in its object's own frame, as boxes of objects are measured.
#pragma once

#include "Korvant3D/Korvant3DExport.h"
#include "platform/jt/JtBBox.h"

class KvObject;

// The union of the visible graphic groups (internal ones only when the object shows its content),
// with showContent of the content's child objects that are neither internal, statistics displays
// nor movable (each measured with its own ShowContent), and with includeOtherNodes of the other
// children but the caption group; each child's box through the child's transforms.
KORVANT_3D_API JtBBox getSceneNodeBox(const KvObject& node, bool showContent,
                                      bool includeOtherNodes);
