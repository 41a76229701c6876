// Triangle strips of an aggregate primitive set, so that its boxes, cylinders, cones and spheres
// are drawn as meshes are. Normals point outwards and the strips turn counter-clockwise seen
// from outside; each vertex carries its primitive's colour.
#pragma once

#include "platform/jt/JtShape.h"

class JT_API JtAggPrimTessellator {
public:
    // Segments round a cylinder or a sphere, and bands of a sphere from pole to pole.
    static constexpr int segments = 24;
    static constexpr int sphereBands = 12;

    static JtRef<JtTopoMesh> tessellate(const JtAggPrimSet& set);
};
