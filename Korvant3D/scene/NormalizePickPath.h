// What the user means by a raw pick path of a view (from the scene's root: the view's root,
// then a graphic group of the shown object or its content, then object and content nodes in
// turn): one object node, or the shown object's node, a graphic group and (unless the group is
// the state group) the shape below it; empty when nothing pickable was met.
#pragma once

#include "Korvant3D/Korvant3DExport.h"

class JtPath;
class KvPath;

// In a pure 3D object the deepest pure 3D part is meant; with ALT held, the innermost object
// with a model object; a moving unit, a path tool or a sensor below is meant before what
// carries it.
KORVANT_3D_API void normalizePickPath(const JtPath& raw, KvPath& out, bool altHeld);
