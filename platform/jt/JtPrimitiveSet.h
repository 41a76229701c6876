// Vertex shapes kept as a list of primitives, each with its own vertices and the normals,
// colours and texture coordinates its bindings give it: a polygon set (one flat, convex or not,
// polygon a primitive), a line-strip set (one polyline a primitive) and a point set.
#pragma once

#include "platform/jt/JtShape.h"
#include "platform/jt/JtVecBase.h"

#include <array>
#include <cstdint>
#include <span>

class JT_API JtPrimitiveList {
public:
    using Triple = std::array<float, 3>;
    using Pair = std::array<float, 2>;
    // How many of each the primitive has.
    struct Counts {
        std::uint32_t vertices = 0;
        std::uint32_t normals = 0;
        std::uint32_t colors = 0;
        std::uint32_t uvs = 0;
        friend bool operator==(const Counts&, const Counts&) = default;
    };
    struct Data {
        std::span<const Triple> vertices;
        std::span<const Triple> normals;
        std::span<const Triple> colors;
        std::span<const Pair> uvs;
    };

    // Every value must be finite; the counts are not checked here (the set checks them against
    // its bindings). False, and nothing is added, otherwise.
    bool add(const Data& data);
    int size() const { return static_cast<int>(counts_.size()); }
    const Counts& counts(int index) const { return counts_.at(index); }
    // The primitive's data; empty outside the list.
    Data data(int index) const;

    friend bool operator==(const JtPrimitiveList&, const JtPrimitiveList&) = default;

private:
    JtVecBase<Counts> counts_;
    // Where each primitive starts in the arrays below.
    JtVecBase<Counts> starts_;
    JtVecBase<Triple> vertices_;
    JtVecBase<Triple> normals_;
    JtVecBase<Triple> colors_;
    JtVecBase<Pair> uvs_;
};

class JT_API JtPrimitiveSet : public JtVertexShape {
    JT_DECLARE_TYPE
public:
    // False, and nothing is added, when the vertices are fewer than the kind needs, a count
    // other than 0 does not match its binding (data of a binding None is not kept; bound data
    // left out stands for the defaults) or a value is not finite.
    bool addPrimitive(const JtPrimitiveList::Data& data);
    const JtPrimitiveList& primitives() const { return primitives_; }

    // The vertices a primitive needs at least.
    virtual std::uint32_t minVertices() const = 0;
    // Facets of a primitive of that many vertices (what a per-facet binding counts).
    virtual std::uint32_t facets(std::uint32_t vertices) const = 0;

    JtBBox bBoxRaw() const override;

protected:
    JtPrimitiveSet() = default;
    JtPrimitiveSet(const JtPrimitiveSet&) = default;

private:
    JtPrimitiveList primitives_;
};

class JT_API JtPolygonSet : public JtPrimitiveSet {
    JT_DECLARE_TYPE
public:
    JtPolygonSet() = default;
    std::uint32_t minVertices() const override { return 3; }
    std::uint32_t facets(std::uint32_t) const override { return 1; }
    JtRef<JtBase> _virtualClone() const override;

    std::uint32_t numPolygons() const override {
        return static_cast<std::uint32_t>(primitives().size());
    }
};

class JT_API JtLineStripSet : public JtPrimitiveSet {
    JT_DECLARE_TYPE
public:
    JtLineStripSet() = default;
    std::uint32_t minVertices() const override { return 1; }
    // The segments; a single point is one facet.
    std::uint32_t facets(std::uint32_t vertices) const override {
        return vertices > 1 ? vertices - 1 : 1;
    }
    JtRef<JtBase> _virtualClone() const override;
};

class JT_API JtPointSet : public JtPrimitiveSet {
    JT_DECLARE_TYPE
public:
    JtPointSet() = default;
    std::uint32_t minVertices() const override { return 1; }
    std::uint32_t facets(std::uint32_t vertices) const override { return vertices; }
    JtRef<JtBase> _virtualClone() const override;
};

namespace Jt {
// How many values of data bound that way a primitive of the vertices and facets carries.
JT_API std::uint32_t boundCount(JtVertexShape::Binding binding, std::uint32_t vertices,
                                std::uint32_t facets);
} // namespace Jt
