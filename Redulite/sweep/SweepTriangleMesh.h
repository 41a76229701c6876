// A shape's triangles as the swept-volume simplifier sweeps them: vertex positions, three
// corners per triangle and, once the topology is made, each half-edge's partner. Half-edge
// 3t + k of triangle t runs from its corner k to corner k + 1 (mod 3).
#pragma once

#include "Redulite/ReduliteExport.h"
#include "platform/jt/JtFixedVec.h"
#include "platform/jt/JtShape.h"
#include "platform/jt/JtVecBase.h"

#include <cstdint>

namespace Jt {

class REDULITE_API SweepTriangleMesh {
public:
    using Position = JtFixedVec<float, 3>;
    static constexpr std::uint32_t noPartner = 0xFFFFFFFFu;

    // The triangles of a triangle-strip mesh, each turned as its strip turns it; triangles that
    // repeat a vertex are left out. A mesh of lines is refused.
    bool assign(const JtTopoMesh& strips);
    // Pairs the half-edges that run between the same two vertices in opposite directions; an
    // edge shared by more than two triangles, or twice in one direction, stays unpaired.
    bool ensureTopology();
    // Building a mesh of its own: a vertex's index, and a triangle of three of them.
    std::uint32_t addVertex(const Position& position);
    void addTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c);
    void clear();
    // The vertices stay.
    void clearTriangles();
    // One vertex for every position met more than once; triangles that then repeat a vertex
    // are left out.
    void weld();

    std::uint32_t numTriangles() const { return static_cast<std::uint32_t>(corners_.size() / 3); }
    std::uint32_t numVertices() const { return static_cast<std::uint32_t>(positions_.size()); }
    const Position& position(std::uint32_t vertex) const { return positions_[vertex]; }
    void setPosition(std::uint32_t vertex, const Position& position) {
        positions_[vertex] = position;
    }
    // The vertex a half-edge starts at.
    std::uint32_t vertex(std::uint32_t halfEdge) const { return corners_[halfEdge]; }
    static std::uint32_t next(std::uint32_t halfEdge) {
        return halfEdge - halfEdge % 3 + (halfEdge % 3 + 1) % 3;
    }
    // noPartner on the mesh's boundary or before ensureTopology.
    std::uint32_t partner(std::uint32_t halfEdge) const {
        return halfEdge < partners_.size() ? partners_[halfEdge] : noPartner;
    }

private:
    JtVecBase<Position> positions_;
    JtVecBase<std::uint32_t> corners_;
    JtVecBase<std::uint32_t> partners_;
};

} // namespace Jt
