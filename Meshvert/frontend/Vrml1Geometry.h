// The geometry the VRML 1.0 walks share: the node matrices multiplied into the state's
// transformation, the state nodes taken into it, face normals and the winding test.
#pragma once

#include "Meshvert/parsers/vrml1/Vec3f.h"

#include <cstddef>
#include <cstdint>
#include <span>

namespace meshvert {

class Matrix4f;
class QvMaterial;
class QvNode;
struct QvBuildContext;

// ShapeHints vertexOrdering CLOCKWISE.
constexpr std::int32_t clockwiseOrdering = 1;
// Names given to the toolkit are cut to this many characters.
constexpr std::size_t maxToolkitNameLength = 2047;

// Stores the vector as three floats.
inline void storeVec(float* out, const Vec3f& v) {
    out[0] = v.x;
    out[1] = v.y;
    out[2] = v.z;
}

// The determinant of the upper-left 3 × 3, expanded along the first row.
float determinant3(const Matrix4f& matrix);

// normalise((p1 − p0) × (p2 − p0)), unchanged when shorter than 1e-7.
Vec3f facetNormal(const Vec3f& p0, const Vec3f& p1, const Vec3f& p2);

enum class TransformNodes { WithoutTransform, WithTransform };

// A MatrixTransform, Rotation, Scale or Translation (and, when asked, a Transform's translation
// then rotation, its scale not used) applied to points before the transformation. False for
// any other node.
bool multiplyNodeMatrix(const QvNode& node, Matrix4f& transformation, TransformNodes which);

// A Coordinate3, Normal or Material becomes the current one (a material's first diffuse value
// the current colour). False for any other node.
bool takeStateNode(const QvNode& node, QvBuildContext& state);

// The first diffuse colour of the material, or the colour unchanged when it has none.
void takeFirstDiffuse(const QvMaterial& material, float* rgb);

// Calls face(first, count, end) for each run of coordIndex values closed by -1 (end is the
// position of that -1), and for a last unclosed run when it has at least minUnclosed values
// (end is then the list's size); minUnclosed 0 drops an unclosed run.
template <class Face>
void forEachIndexRun(std::span<const std::int32_t> coordIndex, int minUnclosed, Face&& face) {
    int first = 0;
    const int size = static_cast<int>(coordIndex.size());
    for (int i = 0; i < size; ++i) {
        if (coordIndex[static_cast<std::size_t>(i)] == -1) {
            face(first, i - first, i);
            first = i + 1;
        }
    }
    if (minUnclosed > 0 && size - first >= minUnclosed)
        face(first, size - first, size);
}

} // namespace meshvert
