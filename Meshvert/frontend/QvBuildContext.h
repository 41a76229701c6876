// The state a walk over a VRML 1.0 tree carries: where the current node's coordinates lie in
// the root's, and the colour, material, normals, coordinates and winding in force.
#pragma once

#include "Meshvert/parsers/vrml1/Matrix4f.h"

#include <array>
#include <cstdint>

namespace meshvert {

class QvCoordinate3;
class QvMaterial;
class QvNormal;

struct QvBuildContext {
    // Maps the current node's coordinates into the root's (row vectors).
    Matrix4f transform;
    // Red, green, blue and opacity: the first diffuse colour of the current material.
    std::array<float, 4> colour{0.5f, 0.5f, 0.5f, 1.0f};
    const QvMaterial* material = nullptr;
    const QvNormal* normals = nullptr;
    const QvCoordinate3* coordinates = nullptr;
    // The last ShapeHints said CLOCKWISE.
    std::int16_t clockwise = 0;

    // The copy a nested group, LOD or level walks with: opaque colour, the rest as here.
    QvBuildContext childCopy() const {
        QvBuildContext copy = *this;
        copy.colour[3] = 1.0f;
        return copy;
    }
};

// What one run keeps from file to file: the "SingleIFS" part counter and whether every normal
// so far was computed rather than taken from a file.
struct Vrml1RunState {
    int singleIfsCounter = 0;
    bool computedNormals = true;
};

} // namespace meshvert
