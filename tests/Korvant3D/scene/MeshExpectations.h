// The vertices of a toolkit mesh as the engine's vectors.
#pragma once

#include "KorvantCore/graphics/DCoordinate3d.h"
#include "platform/jt/JtShape.h"

inline DCoordinate3d meshPosition(const JtTopoMesh& mesh, int vertex) {
    const auto& p = mesh.vertex(vertex).position;
    return {p[0], p[1], p[2]};
}

inline DCoordinate3d meshNormal(const JtTopoMesh& mesh, int vertex) {
    const auto& n = mesh.vertex(vertex).normal;
    return {n[0], n[1], n[2]};
}
