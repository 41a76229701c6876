// A box as a triangle-strip set: one strip of four vertices per face, with the face's normal.
#pragma once

#include "platform/jt/JtShape.h"

#include <array>
#include <cstdint>

inline JtRef<JtTriStripSet> boxShape(const std::array<float, 3>& min,
                                     const std::array<float, 3>& max) {
    auto shape = makeJtRef<JtTriStripSet>();
    JtTopoMesh& mesh = shape->mesh();
    // This lock is passed to addVertex and addPrimitive as proof of write access, and is held
    // until the function returns.
    const auto writing = mesh.lockWrite();
    for (int axis = 0; axis < 3; ++axis)
        for (int side = 0; side < 2; ++side) {
            // The other two axes follow in cyclic order, so axis 1 gives u = 2 and v = 0.
            const int u = (axis + 1) % 3;
            const int v = (axis + 2) % 3;
            std::array<std::int32_t, 4> strip{};
            // Bit 0 of the corner picks the u side and bit 1 the v side. The order (min, min),
            // (max, min), (min, max), (max, max) is the zigzag a strip needs to cover the face
            // with two triangles.
            for (int corner = 0; corner < 4; ++corner) {
                JtTopoMesh::Vertex vertex;
                vertex.position[axis] = side ? max[axis] : min[axis];
                vertex.position[u] = (corner & 1) ? max[u] : min[u];
                vertex.position[v] = (corner & 2) ? max[v] : min[v];
                vertex.normal = {0, 0, 0};
                vertex.normal[axis] = side ? 1.0f : -1.0f;
                strip[corner] = mesh.addVertex(writing, vertex);
            }
            mesh.addPrimitive(writing, strip);
        }
    return shape;
}
