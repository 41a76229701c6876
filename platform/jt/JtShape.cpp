/*
 * Holds the geometry that shapes draw: a mesh of vertices and index runs, a strip shape that
 * refers to such a mesh, and a set of boxes, cylinders, cones and spheres that is tessellated into
 * a mesh on demand. Adding vertices, primitives or skin data needs a write lock on that very mesh
 * and invalidates its flat client arrays. _ensureIndexStartPtrs() rebuilds them and has to run
 * before _acquireInternals() or _acquirePrimitives(), which hand out pointers into them and
 * otherwise fail.
 */
#include "platform/jt/JtShape.h"

#include "platform/jt/JtAggPrimTessellator.h"
#include "platform/jt/JtErrorState.h"
#include "platform/jt/JtGAPIObjMgr.h"

#include <algorithm>
#include <cmath>

const JtType* JtShape::classType() {
    static const JtType type(Jt::toolkitTypeId(15), "JtShape", JtNode::classType(), sizeof(JtShape),
                             nullptr);
    return &type;
}

const JtType* JtVertexShape::classType() {
    static const JtType type(Jt::toolkitTypeId(16), "JtVertexShape", JtShape::classType(),
                             sizeof(JtVertexShape), nullptr);
    return &type;
}

bool JtVertexShape::bindingFromCode(int code, Binding& binding) {
    // A code outside 0 to 3 leaves the caller's binding as it was.
    if (code < 0 || code > 3)
        return false;
    binding = static_cast<Binding>(code);
    return true;
}

const JtType* JtTopoMesh::classType() {
    static const JtType type(Jt::toolkitTypeId(80), "JtTopoMesh", JtBase::classType(),
                             sizeof(JtTopoMesh), Jt::createDefault<JtTopoMesh>);
    return &type;
}

JtTopoMesh::JtTopoMesh(const JtTopoMesh& other) : JtBase(other) {
    // The read lock keeps writers out while the arrays are copied. Client arrays and buffer-block
    // handles stay with the source; copied handles would be released by both destructors.
    const auto reading = other.lockRead();
    vertices_ = other.vertices_;
    indices_ = other.indices_;
    starts_ = other.starts_;
    skinBones_ = other.skinBones_;
    skinWeights_ = other.skinWeights_;
}

bool JtTopoMesh::setSkin(const WriteLock& lock, int vertex, const SkinBones& bones,
                         const SkinWeights& weights) {
    if (lock.mesh() != this || vertex < 0 || vertex >= numVertices())
        return false;
    // The first skinned vertex brings both arrays to the vertex count: with 4 vertices, setting
    // vertex 2 also creates default entries for 0, 1 and 3.
    skinBones_.resize(vertices_.size());
    skinWeights_.resize(vertices_.size());
    skinBones_[vertex] = bones;
    skinWeights_[vertex] = weights;
    client_.valid = false;
    return true;
}

JtTopoMesh::~JtTopoMesh() {
    // A mesh never drawn from buffers leaves the manager alone, also when it outlives it.
    if (hVtxVBOBlock_ == 0 && hIdxVBOBlock_ == 0)
        return;
    Jt::GAPIObjMgr& manager = Jt::GAPIObjMgr::instance();
    manager.unrefLQZVtxVBOBlockHdl(hVtxVBOBlock_);
    manager.unrefLQZIdxVBOBlockHdl(hIdxVBOBlock_);
}

JtRef<JtBase> JtTopoMesh::_virtualClone() const {
    return new JtTopoMesh(*this);
}

// Returns the new vertex's index, as addPrimitive() expects it, or -1 if the lock belongs to
// another mesh.
std::int32_t JtTopoMesh::addVertex(const WriteLock& lock, const Vertex& vertex) {
    if (lock.mesh() != this)
        return -1;
    vertices_.push_back(vertex);
    // Once a mesh is skinned, the skin arrays grow with the vertices so that one index fits all
    // three; an unskinned mesh keeps them empty.
    if (!skinBones_.empty()) {
        skinBones_.emplace_back();
        skinWeights_.emplace_back();
    }
    client_.valid = false;
    return static_cast<std::int32_t>(vertices_.size() - 1);
}

bool JtTopoMesh::addPrimitive(const WriteLock& lock, std::span<const std::int32_t> indices) {
    // Everything is checked before anything is stored, so a refused primitive leaves the mesh
    // unchanged. Vertices have to be added before the primitives that use them.
    if (lock.mesh() != this || indices.size() < minPrimitiveLength() ||
        !std::all_of(indices.begin(), indices.end(),
                     [&](std::int32_t index) { return index >= 0 && index < numVertices(); }))
        return false;
    // Taken before the indices are appended, this is where the new run begins. Runs of 4 and 3
    // indices get the starts 0 and 4.
    starts_.push_back(indices_.size());
    indices_.insert(indices_.end(), indices.begin(), indices.end());
    client_.valid = false;
    // The shapes drawing the mesh are not known here; their boxes may have grown.
    JtNotifyBase::noteSceneChange();
    return true;
}

void JtTopoMesh::_ensureIndexStartPtrs() const {
    const auto reading = lockRead();
    // The read lock holds the mesh still; the mutex makes a second caller wait and then find the
    // arrays already valid.
    const std::lock_guard making(clientMutex_);
    if (client_.valid)
        return;
    ClientArrays& c = client_;
    c = ClientArrays();
    for (const Vertex& v : vertices_) {
        c.positions.insert(c.positions.end(), v.position.begin(), v.position.end());
        c.normals.insert(c.normals.end(), v.normal.begin(), v.normal.end());
        // The lowest byte becomes the first component and the top byte is dropped: 0x000080FF
        // gives 1.0, about 0.502 and 0.0.
        for (unsigned shift : {0u, 8u, 16u})
            c.colors.push_back(static_cast<float>(v.color >> shift & 0xFFu) / 255.0f);
        c.uvs.insert(c.uvs.end(), v.uv.begin(), v.uv.end());
    }
    c.indices.assign(indices_.begin(), indices_.end());
    for (std::size_t start : starts_)
        c.starts.push_back(static_cast<std::uint32_t>(start));
    // A closing start lets primitive p span starts[p] to starts[p + 1] without a special case for
    // the last: runs of 4 and 3 indices give 0, 4, 7.
    c.starts.push_back(static_cast<std::uint32_t>(indices_.size()));
    for (std::size_t p = 0; p < starts_.size(); ++p) {
        // Pointers are taken only now that c.indices is complete, because growing it could move
        // its storage.
        c.primIndices.push_back(c.indices.data() + c.starts[p]);
        if (!makesTriangles())
            continue;
        // Every second triangle of a strip turns the other way; swapping two keeps the winding.
        for (std::uint32_t i = c.starts[p]; i + 2 < c.starts[p + 1]; ++i) {
            // Oddness counts from the strip's own start, not from the start of the array. The
            // strip 5, 6, 7, 8 gives the triangles 5, 6, 7 and 7, 6, 8.
            const bool odd = (i - c.starts[p]) % 2 != 0;
            c.triIndices.insert(c.triIndices.end(), {c.indices[odd ? i + 1 : i],
                                                     c.indices[odd ? i : i + 1], c.indices[i + 2]});
        }
    }
    // The whole mesh forms a single group, from primitive 0 up to the primitive count.
    c.groupStarts = {0, static_cast<std::uint32_t>(starts_.size())};
    for (const SkinBones& bones : skinBones_)
        c.skinBones.insert(c.skinBones.end(), bones.begin(), bones.end());
    for (const SkinWeights& weights : skinWeights_)
        c.skinWeights.insert(c.skinWeights.end(), weights.begin(), weights.end());
    // Set only once all arrays are filled, since requireClientArrays() goes by this flag alone.
    c.valid = true;
}

bool JtTopoMesh::requireClientArrays(const char* function) const {
    const std::lock_guard reading(clientMutex_);
    if (client_.valid)
        return true;
    JtErrorState::throwStdError("JtTopoMesh", function, "_ensureIndexStartPtrs()", 5);
    return false;
}

bool JtTopoMesh::_acquireInternals(JtTopoMeshConstInternals& internals) const {
    // Clearing first means that a failed call leaves no old pointers with the caller.
    internals.clear();
    if (!requireClientArrays("_acquireInternals"))
        return false;
    const ClientArrays& c = client_;
    JtVertexRecordPoolConstInternals& pool = internals.vertices;
    pool.nRecords = numVtxRecs();
    if (pool.nRecords != 0) {
        pool.position = {c.positions.data(), 3};
        pool.normal = {c.normals.data(), 3};
        pool.color = {c.colors.data(), 3};
        pool.texCoords[0] = {c.uvs.data(), 2};
        if (!c.skinBones.empty()) {
            pool.auxFields.push_back({Jt::g_AUXFIELD_JT_SKIN_INDICES, c.skinBones.data()});
            pool.auxFields.push_back({Jt::g_AUXFIELD_JT_SKIN_WEIGHTS, c.skinWeights.data()});
        }
    }
    // This counts primitives, not starts: primStarts holds one entry more.
    internals.nPrimitives = static_cast<std::uint32_t>(c.primIndices.size());
    internals.primStarts = c.starts.data();
    internals.primIndices = c.primIndices.data();
    internals.nGroups = 1;
    internals.groupStarts = c.groupStarts.data();
    internals.nTriIndices = static_cast<std::uint32_t>(c.triIndices.size());
    internals.triIndices = c.triIndices.data();
    return true;
}

bool JtTopoMesh::_releaseInternals(JtTopoMeshConstInternals& internals) const {
    // The arrays belong to the mesh, so releasing frees nothing and only clears the caller's
    // pointers.
    internals.clear();
    return true;
}

bool JtTopoMesh::_acquirePrimitives(JtTopoMeshConstPrimitives& primitives) const {
    primitives.indices = {};
    if (!requireClientArrays("_acquirePrimitives"))
        return false;
    // A view of all primitives' indices end to end, with no mark between them; it is not a copy.
    primitives.indices = client_.indices;
    return true;
}

bool JtTopoMesh::_releasePrimitives(JtTopoMeshConstPrimitives& primitives) const {
    primitives.indices = {};
    return true;
}

std::span<const std::int32_t> JtTopoMesh::primitive(int index) const {
    if (index < 0 || index >= numPrimitives())
        return {};
    // The last primitive has no next start and ends with the indices: with starts 0 and 4 and 7
    // indices, primitive 1 covers positions 4 to 6. The span looks into indices_, so a later
    // addPrimitive() can invalidate it.
    const std::size_t end = index + 1 < numPrimitives() ? starts_[index + 1] : indices_.size();
    return std::span<const std::int32_t>(indices_).subspan(starts_[index], end - starts_[index]);
}

JtBBox JtTopoMesh::bounds() const {
    JtBBox box;
    // Going by indices keeps vertices that no primitive uses out of the box. No lock is taken
    // here; bBoxRaw() holds the read lock around the call.
    for (std::int32_t index : indices_) {
        const auto& p = vertices_[index].position;
        box.extend({p[0], p[1], p[2]});
    }
    return box;
}

const JtType* JtTriStripSet::classType() {
    static const JtType type(Jt::toolkitTypeId(17), "JtTriStripSet", JtVertexShape::classType(),
                             sizeof(JtTriStripSet), Jt::createDefault<JtTriStripSet>);
    return &type;
}

// Starting with an empty mesh, and refusing null in setMesh(), lets the other methods use mesh_
// without a check.
JtTriStripSet::JtTriStripSet() : mesh_(new JtTopoMesh) {}

bool JtTriStripSet::setMesh(const JtRef<JtTopoMesh>& mesh) {
    if (!mesh)
        return false;
    mesh_ = mesh;
    setModifiedFlag(true);
    return true;
}

JtBBox JtTriStripSet::bBoxRaw() const {
    auto reading = mesh_->lockRead();
    return mesh_->bounds();
}

JtRef<JtBase> JtTriStripSet::_virtualClone() const {
    return new JtTriStripSet(*this);
}

std::uint32_t JtTriStripSet::numPolygons() const {
    auto reading = mesh_->lockRead();
    if (!mesh_->stripsMakeTriangles())
        return 0;
    std::uint32_t triangles = 0;
    // A strip of n indices makes n - 2 triangles, so strips of 4 and 3 give 2 + 1 = 3. The
    // unsigned subtraction relies on no strip having fewer than 2 indices.
    for (int strip = 0; strip < mesh_->numPrimitives(); ++strip)
        triangles += static_cast<std::uint32_t>(mesh_->primitive(strip).size() - 2);
    return triangles;
}

const JtType* JtAggPrimSet::classType() {
    static const JtType type(Jt::toolkitTypeId(18), "JtAggPrimSet", JtVertexShape::classType(),
                             sizeof(JtAggPrimSet), Jt::createDefault<JtAggPrimSet>);
    return &type;
}

namespace {
bool isFinite(const JtAggPrimSet::Point& p) {
    return std::isfinite(p[0]) && std::isfinite(p[1]) && std::isfinite(p[2]);
}
} // namespace

bool JtAggPrimSet::addBox(const Point& min, const Point& max, std::uint32_t color) {
    // The finite test is needed because a NaN makes every > comparison false and would pass. Equal
    // corners are accepted, so a box may be flat.
    if (!isFinite(min) || !isFinite(max) || min[0] > max[0] || min[1] > max[1] || min[2] > max[2])
        return false;
    primitives_.push_back({Kind::Box, min, max, 0, color});
    primitivesChanged();
    return true;
}

bool JtAggPrimSet::addCylinder(const Point& bottom, const Point& top, double radius,
                               std::uint32_t color) {
    // Written as !(radius > 0), the test refuses NaN along with zero and negative radii.
    // Coinciding ends are refused because they define no axis.
    if (!isFinite(bottom) || !isFinite(top) || !(radius > 0) || !std::isfinite(radius) ||
        bottom == top)
        return false;
    primitives_.push_back({Kind::Cylinder, bottom, top, radius, color});
    primitivesChanged();
    return true;
}

bool JtAggPrimSet::addCone(const Point& bottom, const Point& top, double bottomRadius,
                           double topRadius, std::uint32_t color) {
    if (!isFinite(bottom) || !isFinite(top) || !(bottomRadius >= 0) || !(topRadius >= 0) ||
        !std::isfinite(bottomRadius) || !std::isfinite(topRadius) ||
        (bottomRadius == 0 && topRadius == 0) || bottom == top)
        return false;
    // A cone is stored as a Cylinder with its own top radius; either radius may be 0 for a pointed
    // end, but not both.
    primitives_.push_back({Kind::Cylinder, bottom, top, bottomRadius, color, topRadius});
    primitivesChanged();
    return true;
}

bool JtAggPrimSet::addSphere(const Point& centre, double radius, std::uint32_t color) {
    if (!isFinite(centre) || !(radius > 0) || !std::isfinite(radius))
        return false;
    // The centre serves as both ends, so bBoxRaw() can treat a sphere like a cylinder without
    // length.
    primitives_.push_back({Kind::Sphere, centre, centre, radius, color});
    primitivesChanged();
    return true;
}

JtBBox JtAggPrimSet::bBoxRaw() const {
    JtBBox box;
    for (const Primitive& p : primitives_) {
        if (p.kind == Kind::Box) {
            box.extend(p.first);
            box.extend(p.second);
            continue;
        }
        // A sphere of the larger radius around each end holds a cylinder or cone as well.
        const double radius = std::max(p.radius, p.topRadius);
        // The box may be larger than the shape: a cylinder of radius 2 along z from 0 to 10 gets
        // -2 to 12 in z.
        for (const Point& centre : {p.first, p.second}) {
            box.extend({centre[0] - radius, centre[1] - radius, centre[2] - radius});
            box.extend({centre[0] + radius, centre[1] + radius, centre[2] + radius});
        }
    }
    return box;
}

JtRef<JtBase> JtAggPrimSet::_virtualClone() const {
    return new JtAggPrimSet(*this);
}

std::uint32_t JtAggPrimSet::numPolygons() const {
    // Only boxes count, with six faces each: two boxes and a sphere give 12.
    return 6 * static_cast<std::uint32_t>(std::count_if(
                   primitives_.begin(), primitives_.end(),
                   [](const Primitive& primitive) { return primitive.kind == Kind::Box; }));
}

// The cached tessellation is not copied; the copy makes its own when first asked.
JtAggPrimSet::JtAggPrimSet(const JtAggPrimSet& other)
    : JtVertexShape(other), primitives_(other.primitives_) {}

void JtAggPrimSet::primitivesChanged() {
    {
        // The lock ends with this block, so setModifiedFlag() runs without the mutex held.
        std::lock_guard lock(tessellationMutex_);
        tessellation_ = nullptr;
    }
    setModifiedFlag(true);
}

JtRef<JtTopoMesh> JtAggPrimSet::tessellation() const {
    // Held during the build as well, so that threads asking at the same time share one mesh
    // instead of each making their own.
    std::lock_guard lock(tessellationMutex_);
    if (!tessellation_)
        tessellation_ = JtAggPrimTessellator::tessellate(*this);
    return tessellation_;
}
