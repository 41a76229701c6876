// Whether a 3D child is of the kind the core reports for the core child of its name: binding a
// container to the core binds such children and renames the others.
#pragma once

#include "Korvant3D/Korvant3DExport.h"
#include "KorvantCore/api/VantrixAPI3D.h"

class GraphObject;

KORVANT_3D_API bool fitsCoreType(const GraphObject& child, VantrixAPI3D::GraphObjectType type);
