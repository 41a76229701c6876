// The cap of a section: a square patch in a clip plane, ten by ten quads of their own four
// vertices each, as the mesh record that the object manager stores and the context draws in
// one call. The index part is the same for every cap; the vertices follow the plane.
#pragma once

#include "Glavern/GlavernExport.h"
#include "platform/jt/JtFixedVec.h"
#include "platform/jt/JtTopoMeshConstInternals.h"
#include "platform/jt/JtTopoMeshConstPrimitives.h"

#include <array>
#include <cstdint>
#include <vector>

class GLAVERN_API CapPlaneMesh {
public:
    using Vec3 = JtFixedVec<double, 3>;
    static constexpr std::uint32_t cQuadsPerSide = 10;
    static constexpr std::uint32_t cVertices = 4 * cQuadsPerSide * cQuadsPerSide;
    static constexpr std::uint32_t cTriangles = 2 * cQuadsPerSide * cQuadsPerSide;
    static constexpr std::uint32_t cIndices = 3 * cTriangles;

    // The patch of half size h around the centre, spanned by the two axes, every vertex with
    // the normal. The axes are taken as given: orthogonal unit vectors in the plane. Texture
    // coordinates run from (0, 0) at the corner in the plane's length units.
    CapPlaneMesh(const Vec3& centre, const Vec3& firstAxis, const Vec3& secondAxis,
                 const Vec3& normal, double halfSize);
    // The record points into the mesh's own arrays.
    CapPlaneMesh(const CapPlaneMesh&) = delete;
    CapPlaneMesh& operator=(const CapPlaneMesh&) = delete;

    const JtTopoMeshConstInternals& internals() const { return internals_; }
    JtTopoMeshConstPrimitives primitives() const { return {indices_}; }

private:
    std::vector<float> positions_;
    std::vector<float> normals_;
    std::vector<float> texCoords_;
    std::vector<std::uint32_t> indices_;
    std::vector<std::uint32_t> primStarts_;
    std::array<std::uint32_t, 2> groupStarts_{0, cTriangles};
    JtTopoMeshConstInternals internals_;
};
