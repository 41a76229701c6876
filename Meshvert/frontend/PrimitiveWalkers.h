// The walks that find every Cone, Cube, Cylinder or Sphere of a VRML 1.0 scene, however deep,
// and add a B-rep part for each to the root assembly: "cone1", "cube1", … in the order met.
#pragma once

#include "Meshvert/frontend/QvBuildContext.h"
#include "Meshvert/frontend/SourceProperties.h"
#include "Meshvert/parsers/vrml1/QvNodeType.h"

class MshkAssembly;

namespace meshvert {

class QvGroup;

// The kind is one of Cone, Cube, Cylinder and Sphere; the counter numbers the parts.
void translatePrimitives(const QvGroup* group, QvNodeType kind, MshkAssembly& assembly,
                         QvBuildContext state, int& counter, const TranslatorIdentity& identity);

} // namespace meshvert
