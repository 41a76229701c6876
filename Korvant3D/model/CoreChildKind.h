// Whether a 3D child is of the kind the core reports for the core child of its name: binding a
// container to the core binds such children and renames the others.
#pragma once

#include "Korvant3D/Korvant3DExport.h"
#include "KorvantCore/api/VantrixAPI3D.h"

#include <functional>

class GraphObject;
class NwObj;

KORVANT_3D_API bool fitsCoreType(const GraphObject& child, VantrixAPI3D::GraphObjectType type);

// Binds every child of the container to the core child of its name under `coreContainer`, with
// its own children; a child of another kind than its core namesake takes the name `uniqueName`
// gives for its own, and a child without a namesake goes to `unmatched`. The children are
// taken down first and each is handled once, while it is still in the container: a child may
// go with another (as its heir) and a renamed one is filed again at the end. With
// `convertToCoreClass` a child whose namesake is a worker, store, chart or robot while it is none
// is bound to it alone and, unless it derives from another object, takes that class.
KORVANT_3D_API void linkChildrenToCore(GraphObject& container, NwObj* coreContainer,
                                       const std::function<const char*(const char*)>& uniqueName,
                                       const std::function<void(GraphObject&)>& unmatched,
                                       bool convertToCoreClass);
