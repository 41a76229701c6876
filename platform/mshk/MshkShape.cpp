/*
 * Turns callers' float arrays into primitives of the scene's shapes. Tri-strips are checked,
 * spread out to one full vertex per corner and written to a mesh under its write lock; finish then
 * replaces that mesh by one with equal vertices merged. Polygon, line and point sets pass spans
 * over the arrays to the scene set, which judges them. Cylinders and spheres have their counts and
 * colour checked here and their measures checked by the scene set. Refused input is reported as 0.
 */
#include "platform/mshk/MshkShape.h"

#include "platform/jt/JtMaterial.h"
#include "platform/jt/JtPrimitiveSet.h"
#include "platform/mshk/MshkAttribute.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>

namespace {

using Binding = JtVertexShape::Binding;
using Triple = JtPrimitiveList::Triple;
using Pair = JtPrimitiveList::Pair;

// asGroups reinterprets float arrays as arrays of these types, which works only if they have no
// padding.
static_assert(sizeof(Triple) == 3 * sizeof(float) && sizeof(Pair) == 2 * sizeof(float),
              "the caller's float arrays are read as triples and pairs");

// The caller's array of `count` groups of N floats; false for a negative count or a null
// array with a count.
template <std::size_t N>
bool asGroups(const float* values, int count, std::span<const std::array<float, N>>& groups) {
    // A count of 0 is accepted with or without an array and gives an empty span, which is how data
    // is left out.
    if (count < 0 || (count > 0 && !values))
        return false;
    // The span points into the caller's array, so that array must outlive every use of the group.
    groups = {reinterpret_cast<const std::array<float, N>*>(values),
              static_cast<std::size_t>(count)};
    return true;
}

// Red goes to the lowest byte: 1, 0.5, 0 becomes 255, 128, 0 and packs to 0x000080FF. Values
// outside 0 to 1 are clamped, but NaN passes through clamp, so callers test with allFinite first.
std::uint32_t packColor(const float* rgb) {
    std::uint32_t packed = 0;
    for (int i = 0; i < 3; ++i) {
        const float c = std::clamp(rgb[i], 0.0f, 1.0f);
        packed |= static_cast<std::uint32_t>(std::lround(c * 255)) << (8 * i);
    }
    return packed;
}

bool allFinite(const float* values, std::size_t count) {
    return std::all_of(values, values + count, [](float v) { return std::isfinite(v); });
}

} // namespace

MshkShape::MshkShape(JtVertexShape& shape) : MshkEntity(shape) {}

JtVertexShape& MshkShape::shape() const {
    return static_cast<JtVertexShape&>(object());
}

int MshkShape::setMaterial(MshkMaterial* material) {
    JtVertexShape& s = shape();
    // Runs from the last attribute to the first, so that a removal does not shift the indexes
    // still to be visited. Attributes of other types stay.
    for (int i = s.numAttributes() - 1; i >= 0; --i)
        if (s.attribute(i)->type() == JtMaterial::classType())
            s.removeAttribute(s.attribute(i));
    if (material)
        s.appendAttribute(&static_cast<JtMaterial&>(material->object()));
    return 1;
}

int MshkShape::getMaterial(MshkMaterial*& material) const {
    material = nullptr;
    // Stops at the first attribute that shows as a material. counted gives the caller a reference,
    // to be released with unref.
    for (int i = 0; i < shape().numAttributes() && !material; ++i)
        material = counted(MshkEntity::as<MshkMaterial>(shape().attribute(i)));
    return material ? 1 : 0;
}

int MshkShape::getBinding(int& normal, int& texture, int& color) const {
    const JtVertexShape::Bindings& b = shape().bindings();
    normal = static_cast<int>(b.normal);
    color = static_cast<int>(b.color);
    texture = static_cast<int>(b.texture);
    return 1;
}

MshkTriStripSet::MshkTriStripSet(JtTriStripSet& set) : MshkVertexShape(set) {}

JtTriStripSet& MshkTriStripSet::set() const {
    return static_cast<JtTriStripSet&>(object());
}

int MshkTriStripSet::addPrimitive(const float* vertices, int numVertices, const float* normals,
                                  int numNormals, const float* colors, int numColors,
                                  const float* textureCoords, int numTextureCoords) {
    // At least three vertices are needed for a triangle, and this also keeps the facet count n - 2
    // below from wrapping around.
    if (numVertices < 3 || !vertices)
        return 0;
    const auto n = static_cast<std::uint32_t>(numVertices);
    // Data without a binding is not kept; bound data comes in its number, or not at all (the
    // vertices then keep the defaults: normal +z, white, uv 0 0).
    const auto bound = [&](Binding& binding, const float* values, int count, int width) {
        // Changes the binding passed in as well as judging it: data left out turns its binding to
        // None, so the copying loop below skips it. A negative count matches no expected number
        // and is refused.
        if (binding == Binding::None)
            return true;
        if (count == 0) {
            binding = Binding::None;
            return true;
        }
        // The count is compared before allFinite reads the values, so no more floats are read than
        // the binding calls for.
        return values && count == static_cast<int>(Jt::boundCount(binding, n, n - 2)) &&
               allFinite(values, static_cast<std::size_t>(count) * width);
    };
    // What this primitive's data is bound by: its set's bindings, None for data left out.
    JtVertexShape::Bindings b = shape().bindings();
    // Texture coordinates are taken per vertex whenever the set binds them at all, whatever the
    // binding's code.
    Binding textureBinding = b.texture == Binding::None ? Binding::None : Binding::PerVertex;
    // All checks come before the mesh is locked, so a refused strip leaves no stray vertices
    // behind. The bindings changed by the checks are local copies; the set's own stay as they
    // were.
    if (!allFinite(vertices, static_cast<std::size_t>(numVertices) * 3) ||
        !bound(b.normal, normals, numNormals, 3) || !bound(b.color, colors, numColors, 3) ||
        !bound(textureBinding, textureCoords, numTextureCoords, 2))
        return 0;
    // Which value of data bound that way vertex i takes.
    const auto valueOf = [](Binding binding, std::uint32_t i) -> std::uint32_t {
        // Facet k covers vertices k to k + 2, so five vertices have three facets and take the
        // values 0, 0, 0, 1, 2. Data for the whole primitive has the single value 0.
        if (binding == Binding::PerVertex)
            return i;
        if (binding == Binding::PerFacet)
            return i < 2 ? 0 : i - 2;
        return 0;
    };
    JtTopoMesh& mesh = set().mesh();
    auto writing = mesh.lockWrite();
    std::vector<std::int32_t> strip(n);
    for (std::uint32_t i = 0; i < n; ++i) {
        // A fresh vertex each time, so that fields without bound data keep their defaults.
        JtTopoMesh::Vertex v;
        std::copy_n(vertices + 3 * i, 3, v.position.begin());
        if (b.normal != Binding::None)
            std::copy_n(normals + 3 * valueOf(b.normal, i), 3, v.normal.begin());
        if (b.color != Binding::None)
            v.color = packColor(colors + 3 * valueOf(b.color, i));
        if (textureBinding != Binding::None)
            std::copy_n(textureCoords + 2 * i, 2, v.uv.begin());
        // Each corner becomes a new vertex, even when an earlier strip has an equal one; sharing
        // is left to finish.
        strip[i] = mesh.addVertex(writing, v);
    }
    mesh.addPrimitive(writing, strip);
    set().setModifiedFlag(true);
    return 1;
}

int MshkTriStripSet::numPrimitives() const {
    JtTopoMesh& mesh = set().mesh();
    auto reading = mesh.lockRead();
    return mesh.numPrimitives();
}

// Builds a second mesh instead of changing the first. Two strips of four vertices with two equal
// ones between them go from eight vertices to six, while the strips keep their number, order and
// length.
int MshkTriStripSet::finish() {
    const JtTopoMesh& old = set().mesh();
    JtRef<JtTopoMesh> welded(new JtTopoMesh);
    {
        auto reading = old.lockRead();
        auto writing = welded->lockWrite();
        // Vertices are the same when every bit of their data is.
        using Key = std::array<std::uint32_t, 9>;
        // Maps a vertex's bits to its index in the new mesh; remap leads from old index to new.
        std::map<Key, std::int32_t> indices;
        std::vector<std::int32_t> remap(old.numVertices());
        for (int i = 0; i < old.numVertices(); ++i) {
            const JtTopoMesh::Vertex& v = old.vertex(i);
            // Nine words: three of position, three of normal, one of colour and two of uv.
            // Comparing bits rather than floats gives the map a strict order even for NaN, and
            // keeps 0 and -0 apart.
            Key key{};
            std::memcpy(key.data(), v.position.data(), 12);
            std::memcpy(key.data() + 3, v.normal.data(), 12);
            key[6] = v.color;
            std::memcpy(key.data() + 7, v.uv.data(), 8);
            // The 0 is a placeholder, replaced at once when the key is new. Otherwise the index of
            // the first equal vertex is reused.
            auto [at, added] = indices.try_emplace(key, 0);
            if (added)
                at->second = welded->addVertex(writing, v);
            remap[i] = at->second;
        }
        std::vector<std::int32_t> strip;
        for (int s = 0; s < old.numPrimitives(); ++s) {
            const std::span<const std::int32_t> indicesOfStrip = old.primitive(s);
            strip.resize(indicesOfStrip.size());
            std::transform(indicesOfStrip.begin(), indicesOfStrip.end(), strip.begin(),
                           [&](std::int32_t index) { return remap[index]; });
            welded->addPrimitive(writing, strip);
        }
    }
    set().setMesh(welded);
    return 1;
}

MshkPrimitiveListSet::MshkPrimitiveListSet(JtPrimitiveSet& set) : MshkVertexShape(set) {}

JtPrimitiveSet& MshkPrimitiveListSet::set() const {
    return static_cast<JtPrimitiveSet&>(object());
}

int MshkPrimitiveListSet::addPrimitive(const float* vertices, int numVertices, const float* normals,
                                       int numNormals, const float* colors, int numColors,
                                       const float* textureCoords, int numTextureCoords) {
    JtPrimitiveList::Data data;
    // Only null arrays and negative counts are caught here; the set's addPrimitive has the last
    // word on the rest.
    if (!asGroups(vertices, numVertices, data.vertices) ||
        !asGroups(normals, numNormals, data.normals) || !asGroups(colors, numColors, data.colors) ||
        !asGroups(textureCoords, numTextureCoords, data.uvs))
        return 0;
    return set().addPrimitive(data) ? 1 : 0;
}

int MshkPrimitiveListSet::numPrimitives() const {
    return set().primitives().size();
}

MshkPrimSet::MshkPrimSet(JtAggPrimSet& set) : MshkShape(set) {}

JtAggPrimSet& MshkPrimSet::set() const {
    return static_cast<JtAggPrimSet&>(object());
}

int MshkPrimSet::numPrimitives() const {
    return set().numPrimitives();
}

bool MshkPrimSet::colorOf(const float* color, int numColor, std::uint32_t& packed) const {
    // Without a colour binding the colour arguments are not looked at, so they may be null.
    if (shape().bindings().color == Binding::None) {
        packed = 0x00FFFFFF;
        return true;
    }
    if (!color || (numColor != 3 && numColor != 4) ||
        !allFinite(color, static_cast<std::size_t>(numColor)))
        return false;
    packed = packColor(color);
    return true;
}

int MshkCylinderSet::addCylinder(const float* origin, int numOrigin, const float* axisAndRadii,
                                 int numAxisAndRadii, const float* color, int numColor) {
    std::uint32_t packed = 0;
    if (!origin || numOrigin != 3 || !axisAndRadii || numAxisAndRadii != 5 ||
        !colorOf(color, numColor, packed))
        return 0;
    const JtAggPrimSet::Point bottom{origin[0], origin[1], origin[2]};
    // The axis is an offset, not a point: origin 1, 0, 0 with axis 0, 0, 2 puts the top's centre
    // at 1, 0, 2.
    const JtAggPrimSet::Point top{bottom[0] + axisAndRadii[0], bottom[1] + axisAndRadii[1],
                                  bottom[2] + axisAndRadii[2]};
    return set().addCone(bottom, top, axisAndRadii[3], axisAndRadii[4], packed) ? 1 : 0;
}

int MshkSphereSet::addSphere(const float* centre, int numCentre, const float* radius, int numRadius,
                             const float* color, int numColor) {
    std::uint32_t packed = 0;
    if (!centre || numCentre != 3 || !radius || numRadius != 1 || !colorOf(color, numColor, packed))
        return 0;
    return set().addSphere({centre[0], centre[1], centre[2]}, *radius, packed) ? 1 : 0;
}
