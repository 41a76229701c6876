/*
 * Stores the primitives of polygon, line strip and point sets in shared arrays, one each for
 * vertices, normals, colors and uvs, with a start and a count per primitive to cut them apart
 * again. addPrimitive fits the data to the shape's bindings and hands it to the list, which
 * refuses values that are not finite. The concrete sets add their type records and clones.
 */
#include "platform/jt/JtPrimitiveSet.h"

#include <algorithm>
#include <cmath>

namespace {

template <std::size_t N> bool allFinite(std::span<const std::array<float, N>> values) {
    return std::all_of(values.begin(), values.end(), [](const std::array<float, N>& value) {
        return std::all_of(value.begin(), value.end(), [](float v) { return std::isfinite(v); });
    });
}

template <class T> std::uint32_t count(const JtVecBase<T>& values) {
    return static_cast<std::uint32_t>(values.size());
}

} // namespace

// All four arrays are checked before anything is stored, so a refusal leaves the list as it was.
bool JtPrimitiveList::add(const Data& data) {
    if (!allFinite(data.vertices) || !allFinite(data.normals) || !allFinite(data.colors) ||
        !allFinite(data.uvs))
        return false;
    // The starts have to be read before the inserts below make the arrays grow. After primitives
    // of 3 and 4 vertices the vertex starts are 0 and 3 and the counts 3 and 4.
    starts_.push_back({count(vertices_), count(normals_), count(colors_), count(uvs_)});
    counts_.push_back({static_cast<std::uint32_t>(data.vertices.size()),
                       static_cast<std::uint32_t>(data.normals.size()),
                       static_cast<std::uint32_t>(data.colors.size()),
                       static_cast<std::uint32_t>(data.uvs.size())});
    vertices_.insert(vertices_.end(), data.vertices.begin(), data.vertices.end());
    normals_.insert(normals_.end(), data.normals.begin(), data.normals.end());
    colors_.insert(colors_.end(), data.colors.begin(), data.colors.end());
    uvs_.insert(uvs_.end(), data.uvs.begin(), data.uvs.end());
    return true;
}

// The spans look into the list's own arrays, so a later add can move the storage from under them.
// An index out of range gives empty spans.
JtPrimitiveList::Data JtPrimitiveList::data(int index) const {
    if (index < 0 || index >= size())
        return {};
    const Counts& start = starts_[index];
    const Counts& n = counts_[index];
    return {std::span<const Triple>(vertices_).subspan(start.vertices, n.vertices),
            std::span<const Triple>(normals_).subspan(start.normals, n.normals),
            std::span<const Triple>(colors_).subspan(start.colors, n.colors),
            std::span<const Pair>(uvs_).subspan(start.uvs, n.uvs)};
}

std::uint32_t Jt::boundCount(JtVertexShape::Binding binding, std::uint32_t vertices,
                             std::uint32_t facets) {
    switch (binding) {
    case JtVertexShape::Binding::None:
        return 0;
    case JtVertexShape::Binding::PerVertex:
        return vertices;
    case JtVertexShape::Binding::PerFacet:
        return facets;
    case JtVertexShape::Binding::PerPrimitive:
        return 1;
    }
    return 0;
}

const JtType* JtPrimitiveSet::classType() {
    // This base passes no creator, where the concrete sets below pass createDefault.
    static const JtType type(Jt::toolkitTypeId(23), "JtPrimitiveSet", JtVertexShape::classType(),
                             sizeof(JtPrimitiveSet), nullptr);
    return &type;
}

bool JtPrimitiveSet::addPrimitive(const JtPrimitiveList::Data& given) {
    const auto vertices = static_cast<std::uint32_t>(given.vertices.size());
    // Too few vertices are turned away first, so facets is asked only about a count that reaches
    // the minimum.
    if (vertices < minVertices())
        return false;
    const std::uint32_t facetCount = facets(vertices);
    // Data the bindings give no place is dropped; the rest comes in the bound number, or not
    // at all (the primitive then takes the defaults).
    JtPrimitiveList::Data data = given;
    // Emptying the values changes the local copy of the spans and not the caller's data. With 4
    // vertices and a per-vertex binding, 4 values or none fit, and 3 make addPrimitive fail.
    const auto fits = [&](auto& values, JtVertexShape::Binding binding) {
        if (binding == Binding::None) {
            values = {};
            return true;
        }
        return values.empty() || values.size() == Jt::boundCount(binding, vertices, facetCount);
    };
    const Bindings& b = bindings();
    // Any texture binding other than None counts as per vertex. The list's add stands last so that
    // nothing is stored unless every array fits; data dropped by then is not checked for finite
    // values either.
    if (!fits(data.normals, b.normal) || !fits(data.colors, b.color) ||
        !fits(data.uvs, b.texture == Binding::None ? Binding::None : Binding::PerVertex) ||
        !primitives_.add(data))
        return false;
    setModifiedFlag(true);
    return true;
}

// The box is worked out from every vertex on each call, with nothing cached; a set without
// primitives gives the box as it was constructed.
JtBBox JtPrimitiveSet::bBoxRaw() const {
    JtBBox box;
    for (int i = 0; i < primitives_.size(); ++i)
        for (const JtPrimitiveList::Triple& p : primitives_.data(i).vertices)
            box.extend({p[0], p[1], p[2]});
    return box;
}

const JtType* JtPolygonSet::classType() {
    // The record is built on the first call, and asking for the parent's type here makes sure that
    // the parent's record exists before it.
    static const JtType type(Jt::toolkitTypeId(24), "JtPolygonSet", JtPrimitiveSet::classType(),
                             sizeof(JtPolygonSet), Jt::createDefault<JtPolygonSet>);
    return &type;
}

JtRef<JtBase> JtPolygonSet::_virtualClone() const {
    return new JtPolygonSet(*this);
}

const JtType* JtLineStripSet::classType() {
    static const JtType type(Jt::toolkitTypeId(25), "JtLineStripSet", JtPrimitiveSet::classType(),
                             sizeof(JtLineStripSet), Jt::createDefault<JtLineStripSet>);
    return &type;
}

JtRef<JtBase> JtLineStripSet::_virtualClone() const {
    return new JtLineStripSet(*this);
}

const JtType* JtPointSet::classType() {
    static const JtType type(Jt::toolkitTypeId(26), "JtPointSet", JtPrimitiveSet::classType(),
                             sizeof(JtPointSet), Jt::createDefault<JtPointSet>);
    return &type;
}

JtRef<JtBase> JtPointSet::_virtualClone() const {
    return new JtPointSet(*this);
}
