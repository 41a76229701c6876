// A mesh prepared for drawing from buffers: which vertex and index buffers hold it, where in
// them it lies and how its indices make primitives. The mesh it was made from is kept for a
// context that cannot draw from the buffers.
#pragma once

#include "platform/jt/JtRefCounted.h"
#include "platform/jt/JtShape.h"

#include <cstdint>

namespace Jt {

class GeomState : public JtRefCounted {
public:
    // The primitive code of no primitive.
    static constexpr std::uint8_t noPrimitive = 255;

    void setState(std::uint32_t hIdxVBO, std::uint32_t hVtxVBO, std::uint32_t baseVertex,
                  std::uint32_t firstIndex, std::uint32_t vertexCount, std::uint32_t indexCount,
                  std::uint8_t primitive, const JtTopoMesh* mesh) {
        hIdxVBO_ = hIdxVBO;
        hVtxVBO_ = hVtxVBO;
        baseVertex_ = baseVertex;
        firstIndex_ = firstIndex;
        vertexCount_ = vertexCount;
        indexCount_ = indexCount;
        primitive_ = primitive;
        mesh_ = mesh;
    }

    std::uint32_t idxVBO() const { return hIdxVBO_; }
    std::uint32_t vtxVBO() const { return hVtxVBO_; }
    std::uint32_t baseVertex() const { return baseVertex_; }
    std::uint32_t firstIndex() const { return firstIndex_; }
    std::uint32_t vertexCount() const { return vertexCount_; }
    std::uint32_t indexCount() const { return indexCount_; }
    std::uint8_t primitive() const { return primitive_; }
    const JtTopoMesh* mesh() const { return mesh_.get(); }

private:
    std::uint32_t hIdxVBO_ = 0;
    std::uint32_t hVtxVBO_ = 0;
    std::uint32_t baseVertex_ = 0;
    std::uint32_t firstIndex_ = 0;
    std::uint32_t vertexCount_ = 0;
    std::uint32_t indexCount_ = 0;
    std::uint8_t primitive_ = noPrimitive;
    JtRef<const JtTopoMesh> mesh_;
};

} // namespace Jt
