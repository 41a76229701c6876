// The engine's node classes and model context, registered with the toolkit's factory so that
// a stored scene is read back as the same classes.
#pragma once

#include "Korvant3D/Korvant3DExport.h"

// In order, a base before the classes derived from it. False, with none registered, when the
// factory refuses one (a type of that identifier or name is registered already).
KORVANT_3D_API bool registerSceneNodeTypes();
// In the reverse order.
KORVANT_3D_API void unregisterSceneNodeTypes();
