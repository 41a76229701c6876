// A graphic group made (or found) under an object's node with its three flags, the views and
// the object's group lists following each, inside one graphic change of the object.
#pragma once

#include "Korvant3D/Korvant3DExport.h"

class GraphObject;
class JtString;
class KvGraphic;
class KvObject;

// Null when the node has no room for a group.
KORVANT_3D_API KvGraphic* createFlaggedGraphicGroup(GraphObject& object, KvObject& node,
                                                    const JtString& name, bool visible,
                                                    bool internal, bool locked);
