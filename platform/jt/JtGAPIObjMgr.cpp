/*
 * Hands out counted handles for graphics objects and decides where meshes, vertex pools and index
 * lists live in vertex and index buffers. Storage takes two steps: allocateVBOStorage finds or
 * makes a block, the same for every context, and fillVBOStorage has one context load the data at
 * the block's place. A block keeps its buffer alive until the block's last reference goes. One
 * mutex guards the shared state; what contexts must hear is gathered as notices under the lock and
 * announced after it is let go, and freed buffer and texture handles can be reused only after
 * that.
 */
#include "platform/jt/JtGAPIObjMgr.h"

#include "platform/jt/JtErrorState.h"
#include "platform/jt/JtLineStripTopoMesh.h"
#include "platform/jt/JtRangeSuballocator.h"
#include "platform/jt/JtRenderContext.h"
#include "platform/jt/JtShape.h"
#include "platform/jt/JtTopoMeshConstPrimitives.h"
#include "platform/jt/JtVertexRecordPoolConstInternals.h"

#include <queue>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>

namespace Jt {

// One stretch of a buffer, counted in records or indices, not bytes. A count of 0 marks an empty
// slot: newBlock stores none, and findBlock and releaseBlock treat such a slot as no block.
struct GAPIObjMgr::StorageBlock {
    std::uint32_t hVBO = 0;
    std::uint32_t first = 0;
    std::uint32_t count = 0;
    // Suballocated in a shared buffer (else the block holds its buffer's reference).
    bool shared = false;
    // Vertex blocks: the fields of the pool, which every pool of a shared buffer has.
    std::string format;
    // Index blocks: the primitive code, and the strips' index count of the mesh whose list it
    // holds, by which a mesh that has grown since is told apart.
    std::uint8_t primType = 255;
    std::uint32_t meshIndices = 0;
    std::vector<std::uint32_t> groupStarts;
};

// What the bound contexts hear once the lock is let go: blocks that are new (and so filled
// nowhere) and buffer handles nobody holds any more.
struct GAPIObjMgr::StorageNotices {
    std::vector<std::pair<GAPIObjKind, std::uint32_t>> freshBlocks;
    std::vector<std::pair<GAPIObjKind, std::uint32_t>> freedBuffers;
    std::vector<std::uint32_t> freedTextures;
};

// A copy of a block's place taken under the lock, so that a fill can go on unlocked without
// pointing into a vector another thread may grow.
struct GAPIObjMgr::BlockPlace {
    std::uint32_t hVBO = 0;
    std::uint32_t first = 0;
    std::uint32_t count = 0;
};

// Both block vectors are indexed by block handle; slot 0 stays empty because handle 0 means none.
// A family in vtxBuffers is found by the format string its blocks carry.
struct GAPIObjMgr::Storage {
    // The lowest free handle of each kind comes first.
    std::array<std::priority_queue<std::uint32_t, std::vector<std::uint32_t>, std::greater<>>,
               gapiObjKindCount>
        freeHdls;
    std::vector<StorageBlock> vtxBlocks;
    std::vector<StorageBlock> idxBlocks;
    RangeSuballocator idxBuffers;
    // Vertex buffers shared by pools of the same fields.
    std::map<std::string, RangeSuballocator> vtxBuffers;

    std::vector<StorageBlock>& blocksOf(GAPIObjKind kind) {
        return kind == GAPIObjKind::VtxVBOBlock ? vtxBlocks : idxBlocks;
    }
};

GAPIObjMgr::GAPIObjMgr() : storage_(std::make_unique<Storage>()) {}

GAPIObjMgr::~GAPIObjMgr() = default;

GAPIObjMgr& GAPIObjMgr::instance() {
    static GAPIObjMgr manager;
    return manager;
}

std::uint32_t GAPIObjMgr::createHdl(GAPIObjKind kind) {
    std::lock_guard lock(mutex_);
    return createHdlLocked(kind);
}

// Needs the mutex held. Entry 0 of the counts is a filler that keeps 0 free to mean no handle, so
// the first handle of a kind is 1. Freed handles are taken lowest first, which keeps the lists
// indexed by handle short: with 1 to 4 made and 2 and 3 freed, the next are 2, 3 and then 5. The
// new handle starts with one reference, the caller's.
std::uint32_t GAPIObjMgr::createHdlLocked(GAPIObjKind kind) {
    const auto k = static_cast<std::size_t>(kind);
    std::vector<std::int32_t>& counts = refCounts_[k];
    if (counts.empty())
        counts.push_back(0);
    auto& free = storage_->freeHdls[k];
    if (free.empty()) {
        counts.push_back(1);
        return static_cast<std::uint32_t>(counts.size() - 1);
    }
    const std::uint32_t handle = free.top();
    free.pop();
    counts[handle] = 1;
    return handle;
}

bool GAPIObjMgr::addRefHdl(GAPIObjKind kind, std::uint32_t handle) {
    std::lock_guard lock(mutex_);
    std::vector<std::int32_t>& counts = refCounts_[static_cast<std::size_t>(kind)];
    // A handle whose count is 0 is not revived: it may be waiting for the contexts to delete its
    // object, or be free for the next holder.
    if (handle == 0 || handle >= counts.size() || counts[handle] == 0)
        return false;
    ++counts[handle];
    return true;
}

bool GAPIObjMgr::unrefHdl(GAPIObjKind kind, std::uint32_t handle) {
    StorageNotices notices;
    {
        std::lock_guard lock(mutex_);
        if (!unrefHdlLocked(kind, handle, notices))
            return false;
    }
    announce(notices);
    return true;
}

// Needs the mutex held and calls no context; their work is added to notices, which the caller
// passes to announce once unlocked. False for 0, an unknown handle or one whose count is already
// 0, so a field that may be empty can be released without a test.
bool GAPIObjMgr::unrefHdlLocked(GAPIObjKind kind, std::uint32_t handle, StorageNotices& notices) {
    const auto k = static_cast<std::size_t>(kind);
    std::vector<std::int32_t>& counts = refCounts_[k];
    if (handle == 0 || handle >= counts.size() || counts[handle] == 0)
        return false;
    if (--counts[handle] != 0)
        return true;
    // A buffer or texture handle is free again only once every context has deleted its GL object
    // (announce): taken earlier, the new holder's object would go with the old one's deletion.
    if (kind == GAPIObjKind::VtxVBO || kind == GAPIObjKind::IdxVBO) {
        notices.freedBuffers.emplace_back(kind, handle);
        return true;
    }
    if (kind == GAPIObjKind::TexObj) {
        notices.freedTextures.push_back(handle);
        return true;
    }
    // Other handles are free at once. A block handle taken again is announced as a fresh block, so
    // contexts drop the filled mark of its last holder. releaseBlock may come back into this
    // function for the block's buffer.
    storage_->freeHdls[k].push(handle);
    if (kind == GAPIObjKind::VtxVBOBlock || kind == GAPIObjKind::IdxVBOBlock)
        releaseBlock(kind, handle, notices);
    return true;
}

std::int32_t GAPIObjMgr::hdlRefCount(GAPIObjKind kind, std::uint32_t handle) const {
    std::lock_guard lock(mutex_);
    const std::vector<std::int32_t>& counts = refCounts_[static_cast<std::size_t>(kind)];
    return handle == 0 || handle >= counts.size() ? 0 : counts[handle];
}

// The id is the name's position, so pipeNames_ and pipeMasters_ must grow together and keep their
// order. A new pipe starts without a master.
std::int32_t GAPIObjMgr::pipeID(const JtString& displayName) {
    std::lock_guard lock(mutex_);
    auto found = std::find(pipeNames_.begin(), pipeNames_.end(), displayName);
    if (found != pipeNames_.end())
        return static_cast<std::int32_t>(found - pipeNames_.begin());
    pipeNames_.push_back(displayName);
    pipeMasters_.push_back(nullptr);
    return static_cast<std::int32_t>(pipeNames_.size() - 1);
}

bool GAPIObjMgr::updatePipeMaster(std::int32_t pipe) {
    std::lock_guard lock(mutex_);
    if (pipe < 0 || static_cast<std::size_t>(pipe) >= pipeMasters_.size())
        return false;
    JtRenderContext*& master = pipeMasters_[static_cast<std::size_t>(pipe)];
    if (!master) {
        auto first = std::find_if(contexts_.begin(), contexts_.end(),
                                  [pipe](JtRenderContext* c) { return c->pipeID() == pipe; });
        if (first == contexts_.end())
            return false;
        master = *first;
    }
    for (JtRenderContext* context : contexts_) {
        if (context->pipeID() == pipe)
            context->setPipeMaster(master);
    }
    return true;
}

JtRenderContext* GAPIObjMgr::pipeMaster(std::int32_t pipe) const {
    std::lock_guard lock(mutex_);
    if (pipe < 0 || static_cast<std::size_t>(pipe) >= pipeMasters_.size())
        return nullptr;
    return pipeMasters_[static_cast<std::size_t>(pipe)];
}

void GAPIObjMgr::addRenderContext(JtRenderContext* context) {
    std::lock_guard lock(mutex_);
    if (context && std::find(contexts_.begin(), contexts_.end(), context) == contexts_.end())
        contexts_.push_back(context);
}

void GAPIObjMgr::removeRenderContext(JtRenderContext* context) {
    std::lock_guard lock(mutex_);
    std::erase(contexts_, context);
    // The contexts of a pipe whose master goes must not keep pointing at it.
    for (std::size_t pipe = 0; pipe < pipeMasters_.size(); ++pipe) {
        if (pipeMasters_[pipe] != context)
            continue;
        // The pipe stays without a master until updatePipeMaster is called for it, which then
        // picks the earliest registered context that remains.
        pipeMasters_[pipe] = nullptr;
        for (JtRenderContext* other : contexts_)
            if (other->pipeID() == static_cast<std::int32_t>(pipe))
                other->setPipeMaster(nullptr);
    }
}

bool GAPIObjMgr::isRegistered(const JtRenderContext* context) const {
    std::lock_guard lock(mutex_);
    return std::find(contexts_.begin(), contexts_.end(), context) != contexts_.end();
}

void GAPIObjMgr::registerAuxVtxField(const AuxVtxField& field) {
    std::lock_guard lock(mutex_);
    auxVtxFields_.push_back(field);
}

std::vector<AuxVtxField> GAPIObjMgr::auxVtxFields() const {
    std::lock_guard lock(mutex_);
    return auxVtxFields_;
}

VBOStorageLayout GAPIObjMgr::vboStorageLayout() const {
    std::lock_guard lock(mutex_);
    return vboStorageLayout_;
}

// Counts only for vertex blocks made afterwards; existing ones stay where they are and are
// released by their own shared flag.
void GAPIObjMgr::setVBOStorageLayout(VBOStorageLayout layout) {
    std::lock_guard lock(mutex_);
    vboStorageLayout_ = layout;
}

namespace {

std::uint32_t sizeAt(const std::vector<std::uint32_t>& sizes, std::uint32_t block) {
    return block < sizes.size() ? sizes[block] : 0;
}

void setSizeAt(std::vector<std::uint32_t>& sizes, std::uint32_t block, std::uint32_t bytes) {
    if (block >= sizes.size())
        sizes.resize(std::size_t{block} + 1, 0);
    sizes[block] = bytes;
}

} // namespace

// As newBlock records it, the size is that of the whole buffer behind the block, not of the
// block's own stretch: blocks in a shared buffer each report its full capacity in bytes.
std::uint32_t GAPIObjMgr::backingVtxVBOSize(std::uint32_t hVtxBlock) const {
    std::lock_guard lock(mutex_);
    return sizeAt(backingVtxVBOSizes_, hVtxBlock);
}

std::uint32_t GAPIObjMgr::backingIdxVBOSize(std::uint32_t hIdxBlock) const {
    std::lock_guard lock(mutex_);
    return sizeAt(backingIdxVBOSizes_, hIdxBlock);
}

void GAPIObjMgr::setBackingVtxVBOSize(std::uint32_t hVtxBlock, std::uint32_t bytes) {
    std::lock_guard lock(mutex_);
    setSizeAt(backingVtxVBOSizes_, hVtxBlock, bytes);
}

void GAPIObjMgr::setBackingIdxVBOSize(std::uint32_t hIdxBlock, std::uint32_t bytes) {
    std::lock_guard lock(mutex_);
    setSizeAt(backingIdxVBOSizes_, hIdxBlock, bytes);
}

std::vector<JtRenderContext*> GAPIObjMgr::renderContexts() const {
    std::lock_guard lock(mutex_);
    return contexts_;
}

namespace {

constexpr const char* objMgrClass = "Jt::GAPIObjMgr";

// The fields of a pool: the component counts of the fixed ones, then the auxiliary ones.
std::string vtxFormat(const JtVertexRecordPoolConstInternals& pool) {
    // The seven fixed fields give one byte each, 0 for an absent one, so the auxiliary GUIDs that
    // follow cannot be mistaken for them. Position and normal of three components with nothing
    // else give 3 0 3 0 0 0 0. Equal strings decide which pools may share a buffer, so a field
    // left out here would let records of different layouts mix.
    std::string format;
    for (const auto* field : {&pool.position, &pool.color, &pool.normal, &pool.texCoords[0],
                              &pool.texCoords[1], &pool.texCoords[2], &pool.texCoords[3]})
        format.push_back(static_cast<char>(field->present() ? field->comps : 0));
    for (const JtVertexRecordPoolConstInternals::AuxField& aux : pool.auxFields)
        format.append(aux.guid.bytes.begin(), aux.guid.bytes.end());
    return format;
}

bool isLineMesh(const JtTopoMesh& mesh) {
    return mesh.isA(JtLineStripTopoMesh::classType());
}

// The stored indices of a strip of n: 3 (n - 2) as triangles, 2 (n - 1) as line pairs.
std::uint32_t storedLength(bool lines, std::uint32_t n) {
    // Strips that are too short store nothing, and the test also keeps the unsigned subtraction
    // from wrapping. A strip of 5 gives 9 indices as triangles or 8 as line pairs.
    if (lines)
        return n < 2 ? 0 : 2 * (n - 1);
    return n < 3 ? 0 : 3 * (n - 2);
}

// Where each group's stored indices start.
std::vector<std::uint32_t> storedGroupStarts(const JtTopoMeshConstInternals& mesh, bool lines) {
    // Running totals per strip, then looked up by each group's first strip. Triangle strips of 5
    // and 4 give 0, 9, 15; two groups of one strip each then start at 0 and 9, with 15 as the
    // closing entry. The 32-bit sums hold because allocateVBOStorage checks the total first.
    std::vector<std::uint32_t> primPos(std::size_t{mesh.nPrimitives} + 1, 0);
    for (std::uint32_t p = 0; p < mesh.nPrimitives; ++p)
        primPos[p + 1] =
            primPos[p] + storedLength(lines, mesh.primStarts[p + 1] - mesh.primStarts[p]);
    std::vector<std::uint32_t> starts;
    for (std::uint32_t g = 0; g <= mesh.nGroups; ++g)
        starts.push_back(primPos[std::min(mesh.groupStarts[g], mesh.nPrimitives)]);
    return starts;
}

// The strips as one list for a single draw: the mesh's triangle list, or its segments, which
// are gathered into segments.
std::span<const std::uint32_t> storedIndices(const JtTopoMeshConstInternals& mesh, bool lines,
                                             std::vector<std::uint32_t>& segments) {
    // The span points into the mesh's internals or into segments, so both must outlive its use. A
    // line strip 7 8 9 becomes 7 8 8 9, the 4 indices storedLength gives for it; fillVBOStorage
    // compares this size with the block's count.
    if (!lines)
        return {mesh.triIndices, mesh.nTriIndices};
    segments.clear();
    for (std::uint32_t p = 0; p < mesh.nPrimitives; ++p) {
        const std::uint32_t* strip = mesh.primIndices[p];
        const std::uint32_t n = mesh.primStarts[p + 1] - mesh.primStarts[p];
        for (std::uint32_t i = 0; i + 1 < n; ++i)
            segments.insert(segments.end(), {strip[i], strip[i + 1]});
    }
    return segments;
}

// A mesh's internals for as long as it lives.
class MeshInternalsLease {
public:
    explicit MeshInternalsLease(const JtTopoMesh& mesh) : mesh_(mesh) {
        mesh._ensureIndexStartPtrs();
        acquired_ = mesh._acquireInternals(internals);
    }
    // A copy would release the same internals twice.
    MeshInternalsLease(const MeshInternalsLease&) = delete;
    MeshInternalsLease& operator=(const MeshInternalsLease&) = delete;
    ~MeshInternalsLease() { mesh_._releaseInternals(internals); }
    bool acquired() const { return acquired_; }

    JtTopoMeshConstInternals internals;

private:
    const JtTopoMesh& mesh_;
    bool acquired_ = false;
};

std::size_t total(const JtTopoMeshConstInternals& mesh, bool lines) {
    std::size_t count = 0;
    for (std::uint32_t p = 0; p < mesh.nPrimitives; ++p)
        count += storedLength(lines, mesh.primStarts[p + 1] - mesh.primStarts[p]);
    return count;
}

bool refuse(const char* function, const char* condition, std::int32_t code) {
    JtErrorState::throwStdError(objMgrClass, function, condition, code);
    return false;
}

} // namespace

// Needs the mutex held. The pointer leads into a vector that newBlock may grow, so it must not be
// used after a block is made or the lock is let go.
const GAPIObjMgr::StorageBlock* GAPIObjMgr::findBlock(GAPIObjKind kind,
                                                      std::uint32_t hBlock) const {
    const std::vector<StorageBlock>& blocks =
        kind == GAPIObjKind::VtxVBOBlock ? storage_->vtxBlocks : storage_->idxBlocks;
    if (hBlock == 0 || hBlock >= blocks.size() || blocks[hBlock].count == 0)
        return nullptr;
    return &blocks[hBlock];
}

bool GAPIObjMgr::placeOf(GAPIObjKind kind, std::uint32_t hBlock, BlockPlace& place,
                         const std::string* format) const {
    // Tells the two failures apart: it stays true if there was no block and becomes false if there
    // was one with other fields. The error is raised after the scope has ended, with the mutex
    // free.
    bool fits = true;
    {
        std::lock_guard lock(mutex_);
        const StorageBlock* found = findBlock(kind, hBlock);
        if (found && (format == nullptr || *format == found->format)) {
            place = {found->hVBO, found->first, found->count};
            return true;
        }
        fits = found == nullptr;
    }
    if (fits)
        return refuse("fillVBOStorage", "isValidVBOBlockHdl(hVBOBlock)", 1);
    return refuse("fillVBOStorage", "the pool fits its block", 1);
}

// Needs the mutex held. The index block is compared by the mesh's strip index count, not by its
// stored length: one triangle strip of 5 stores 9 indices, yet meshIndices is 5. This way the
// internals need not be acquired just to find that nothing has grown.
bool GAPIObjMgr::meshStorageFits(const JtTopoMesh& mesh) const {
    const StorageBlock* vertices = findBlock(GAPIObjKind::VtxVBOBlock, mesh.hVtxVBOBlock_);
    const StorageBlock* indices = findBlock(GAPIObjKind::IdxVBOBlock, mesh.hIdxVBOBlock_);
    return vertices && indices && vertices->count == mesh.numVtxRecs() &&
           indices->meshIndices == mesh.numIndices();
}

// Moves the caller's reference from the held handle to fresh; 0 on either side means none. Needs
// the mutex held, and fresh must be live, since its count is raised without the checks of
// addRefHdl. Equal handles leave the count alone, so repeated allocate calls pile up no
// references.
void GAPIObjMgr::handOver(GAPIObjKind kind, std::uint32_t& held, std::uint32_t fresh,
                          StorageNotices& notices) {
    if (held == fresh)
        return;
    if (fresh != 0)
        ++refCounts_[static_cast<std::size_t>(kind)][fresh];
    if (held != 0)
        unrefHdlLocked(kind, held, notices);
    held = fresh;
}

// Needs the mutex held. Makes a block with one reference, in a buffer of the family if one is
// given and the count fits a backing buffer, else in a buffer of its own. Gives 0 for an empty
// block or too large a buffer, before any handle has been taken.
std::uint32_t GAPIObjMgr::newBlock(GAPIObjKind kind, std::uint32_t count, std::uint32_t recordBytes,
                                   RangeSuballocator* family, StorageNotices& notices) {
    const bool vertices = kind == GAPIObjKind::VtxVBOBlock;
    const GAPIObjKind bufferKind = vertices ? GAPIObjKind::VtxVBO : GAPIObjKind::IdxVBO;
    const std::uint32_t capacity = vertices ? cVtxBackingRecords : cIdxBackingIndices;
    const bool shared = family != nullptr && count <= capacity;
    // The product is taken in 64 bits: 268435456 records of 16 bytes make 4294967296, one more
    // than UINT32_MAX, which 32 bits would turn into 0.
    const std::uint64_t backingBytes = std::uint64_t{shared ? capacity : count} * recordBytes;
    if (count == 0)
        return 0;
    // A buffer's size must fit the 32-bit sizes the contexts are told.
    if (backingBytes > UINT32_MAX) {
        refuse("allocateVBOStorage", "nBytes <= UINT32_MAX", 1);
        return 0;
    }
    StorageBlock block;
    block.count = count;
    block.shared = shared;
    if (shared) {
        std::optional<RangeSuballocator::Range> range = family->allocate(count);
        if (!range) {
            // The buffer handle's first reference belongs to the arena; blocks inside take none of
            // their own. As count is at most capacity, the second allocate counts on the new arena
            // having room.
            family->addArena(createHdlLocked(bufferKind), capacity);
            range = family->allocate(count);
        }
        block.hVBO = range->arena;
        block.first = range->first;
    } else {
        block.hVBO = createHdlLocked(bufferKind);
    }
    const std::uint32_t handle = createHdlLocked(kind);
    std::vector<StorageBlock>& blocks = storage_->blocksOf(kind);
    if (handle >= blocks.size())
        blocks.resize(std::size_t{handle} + 1);
    blocks[handle] = std::move(block);
    setSizeAt(vertices ? backingVtxVBOSizes_ : backingIdxVBOSizes_, handle,
              static_cast<std::uint32_t>(backingBytes));
    notices.freshBlocks.emplace_back(kind, handle);
    return handle;
}

std::uint32_t GAPIObjMgr::newVtxBlock(const JtVertexRecordPoolConstInternals& pool,
                                      StorageNotices& notices) {
    const std::uint32_t recordBytes = coreVtxRecSize(pool);
    std::string format = vtxFormat(pool);
    // Sharing needs the shared layout and records that are not empty. The family is made on first
    // use, and the map keeps its address while others are added.
    RangeSuballocator* family = vboStorageLayout_ == VBO_LAYOUT_INTERLEAVED_SHARED && recordBytes
                                    ? &storage_->vtxBuffers[format]
                                    : nullptr;
    const std::uint32_t handle =
        newBlock(GAPIObjKind::VtxVBOBlock, pool.nRecords, recordBytes, family, notices);
    // releaseBlock looks the family up by this string with at, which throws for an unknown key, so
    // a shared block must carry it.
    if (handle != 0)
        storage_->vtxBlocks[handle].format = std::move(format);
    return handle;
}

std::uint32_t GAPIObjMgr::newIdxBlock(std::uint32_t count, std::uint8_t primType,
                                      std::vector<std::uint32_t> groupStarts,
                                      StorageNotices& notices) {
    // Index lists may share buffers whatever the vertex layout, at 4 bytes an index. meshIndices
    // stays 0 here; the mesh overload of allocateVBOStorage sets it.
    const std::uint32_t handle =
        newBlock(GAPIObjKind::IdxVBOBlock, count, 4, &storage_->idxBuffers, notices);
    if (handle != 0) {
        storage_->idxBlocks[handle].primType = primType;
        storage_->idxBlocks[handle].groupStarts = std::move(groupStarts);
    }
    return handle;
}

void GAPIObjMgr::releaseBlock(GAPIObjKind kind, std::uint32_t hBlock, StorageNotices& notices) {
    std::vector<StorageBlock>& blocks = storage_->blocksOf(kind);
    if (hBlock >= blocks.size() || blocks[hBlock].count == 0)
        return;
    const StorageBlock block = std::move(blocks[hBlock]);
    blocks[hBlock] = StorageBlock();
    const bool vertices = kind == GAPIObjKind::VtxVBOBlock;
    setSizeAt(vertices ? backingVtxVBOSizes_ : backingIdxVBOSizes_, hBlock, 0);
    const GAPIObjKind bufferKind = vertices ? GAPIObjKind::VtxVBO : GAPIObjKind::IdxVBO;
    // A buffer of the block's own is let go with the block, a shared one only when release reports
    // its arena whole. References that callers took through handOver or getVBOBlockMetrics can
    // keep the buffer handle alive beyond that.
    bool bufferDone = !block.shared;
    if (block.shared) {
        RangeSuballocator& family =
            vertices ? storage_->vtxBuffers.at(block.format) : storage_->idxBuffers;
        bufferDone = family.release(block.hVBO, block.first, block.count) ==
                     RangeSuballocator::Released::ArenaWhole;
    }
    if (bufferDone)
        unrefHdlLocked(bufferKind, block.hVBO, notices);
}

// Call it without holding the mutex, which is taken here twice: first to copy the context list,
// then to return the handles. In between, the contexts are called unlocked.
void GAPIObjMgr::announce(const StorageNotices& notices) {
    if (notices.freshBlocks.empty() && notices.freedBuffers.empty() &&
        notices.freedTextures.empty())
        return;
    for (JtRenderContext* context : renderContexts()) {
        for (const auto& [kind, handle] : notices.freshBlocks) {
            if (kind == GAPIObjKind::VtxVBOBlock)
                context->_markVtxVBOFilled(handle, false);
            else
                context->_markIdxVBOFilled(handle, false);
        }
        for (const auto& [kind, handle] : notices.freedBuffers) {
            if (kind == GAPIObjKind::VtxVBO)
                context->deleteVtxVBO(handle);
            else
                context->deleteIdxVBO(handle);
        }
        for (std::uint32_t handle : notices.freedTextures)
            context->deleteTexObj(handle);
    }
    std::lock_guard lock(mutex_);
    for (const auto& [kind, handle] : notices.freedBuffers)
        storage_->freeHdls[static_cast<std::size_t>(kind)].push(handle);
    for (std::uint32_t handle : notices.freedTextures)
        storage_->freeHdls[static_cast<std::size_t>(GAPIObjKind::TexObj)].push(handle);
}

std::uint32_t GAPIObjMgr::vboBlockHdl(const JtTopoMesh* mesh, GAPIObjKind kind) const {
    if (mesh == nullptr)
        return 0;
    std::lock_guard lock(mutex_);
    if (kind == GAPIObjKind::VtxVBOBlock)
        return mesh->hVtxVBOBlock_;
    return kind == GAPIObjKind::IdxVBOBlock ? mesh->hIdxVBOBlock_ : 0;
}

std::uint8_t GAPIObjMgr::s_VBOMeshPrimType(const JtTopoMesh* mesh) {
    if (mesh == nullptr)
        return 255;
    return isLineMesh(*mesh) ? 1 : 4;
}

// Gives the caller references on the mesh's blocks, besides those the mesh holds, and lets go of
// what hIdxBlock and hVtxBlock held before; both must be 0 or held by the caller. If the mesh's
// blocks still fit, they are handed over at once. Otherwise the internals are acquired with the
// mutex free and new blocks are made under a second lock. A mesh with nothing to store leaves both
// handles at 0 and gives false.
bool GAPIObjMgr::allocateVBOStorage(const JtTopoMesh* mesh, std::uint32_t& hIdxBlock,
                                    std::uint32_t& hVtxBlock) {
    if (mesh == nullptr)
        return false;
    StorageNotices notices;
    bool stored = false;
    {
        std::lock_guard lock(mutex_);
        if (meshStorageFits(*mesh)) {
            handOver(GAPIObjKind::VtxVBOBlock, hVtxBlock, mesh->hVtxVBOBlock_, notices);
            handOver(GAPIObjKind::IdxVBOBlock, hIdxBlock, mesh->hIdxVBOBlock_, notices);
            stored = true;
        }
    }
    if (stored) {
        announce(notices);
        return true;
    }
    const MeshInternalsLease lease(*mesh);
    if (!lease.acquired())
        return false;
    const bool lines = isLineMesh(*mesh);
    const std::size_t indexCount = total(lease.internals, lines);
    // Guards the cast to 32 bits below and the running totals in storedGroupStarts.
    if (indexCount > UINT32_MAX)
        return refuse("allocateVBOStorage", "nIndices <= UINT32_MAX", 1);
    {
        std::lock_guard lock(mutex_);
        // Another thread may have stored the mesh while the mutex was free; its blocks are then
        // used instead of being replaced.
        if (!meshStorageFits(*mesh)) {
            unrefHdlLocked(GAPIObjKind::VtxVBOBlock, mesh->hVtxVBOBlock_, notices);
            unrefHdlLocked(GAPIObjKind::IdxVBOBlock, mesh->hIdxVBOBlock_, notices);
            mesh->hVtxVBOBlock_ = 0;
            mesh->hIdxVBOBlock_ = 0;
            if (lease.internals.vertices.nRecords != 0 && indexCount != 0) {
                mesh->hVtxVBOBlock_ = newVtxBlock(lease.internals.vertices, notices);
                mesh->hIdxVBOBlock_ =
                    newIdxBlock(static_cast<std::uint32_t>(indexCount), lines ? 1 : 4,
                                storedGroupStarts(lease.internals, lines), notices);
                if (mesh->hIdxVBOBlock_ != 0)
                    storage_->idxBlocks[mesh->hIdxVBOBlock_].meshIndices = mesh->numIndices();
            }
            // Half the storage of a mesh is none.
            if (mesh->hVtxVBOBlock_ == 0 || mesh->hIdxVBOBlock_ == 0) {
                unrefHdlLocked(GAPIObjKind::VtxVBOBlock, mesh->hVtxVBOBlock_, notices);
                unrefHdlLocked(GAPIObjKind::IdxVBOBlock, mesh->hIdxVBOBlock_, notices);
                mesh->hVtxVBOBlock_ = 0;
                mesh->hIdxVBOBlock_ = 0;
            }
        }
        // A new block's first reference is the mesh's; the caller's makes it 2.
        handOver(GAPIObjKind::VtxVBOBlock, hVtxBlock, mesh->hVtxVBOBlock_, notices);
        handOver(GAPIObjKind::IdxVBOBlock, hIdxBlock, mesh->hIdxVBOBlock_, notices);
        stored = mesh->hVtxVBOBlock_ != 0;
    }
    announce(notices);
    return stored;
}

// Both handles must be 0 or held by the caller, who ends up with one reference on the block and
// one on its buffer. A block with the same record count and fields is kept. If no block can be
// made, the old references are gone and both handles are 0.
bool GAPIObjMgr::allocateVBOStorage(const JtVertexRecordPoolConstInternals& pool,
                                    std::uint32_t& hVtxBlock, std::uint32_t& hVtxVBO) {
    StorageNotices notices;
    bool stored = false;
    {
        std::lock_guard lock(mutex_);
        const StorageBlock* held = findBlock(GAPIObjKind::VtxVBOBlock, hVtxBlock);
        if (!held || held->count != pool.nRecords || held->format != vtxFormat(pool)) {
            // Made while the old block is still held, so the new handle differs from the old one.
            // From here on held must not be used, as its vector may have grown.
            const std::uint32_t fresh = newVtxBlock(pool, notices);
            // The new block's one reference is the caller's.
            unrefHdlLocked(GAPIObjKind::VtxVBOBlock, hVtxBlock, notices);
            hVtxBlock = fresh;
        }
        const std::uint32_t buffer = hVtxBlock != 0 ? storage_->vtxBlocks[hVtxBlock].hVBO : 0;
        handOver(GAPIObjKind::VtxVBO, hVtxVBO, buffer, notices);
        stored = hVtxBlock != 0;
    }
    announce(notices);
    return stored;
}

bool GAPIObjMgr::allocateVBOStorage(const JtTopoMeshConstPrimitives& primitives,
                                    std::uint8_t primType, std::uint32_t& hIdxBlock,
                                    std::uint32_t& hIdxVBO) {
    // Both limits are checked before any handle changes, so a refusal leaves the caller's handles
    // as they were.
    if (primType >= 8)
        return refuse("allocateVBOStorage", "uPrimType < 8", 1);
    if (primitives.indices.size() > UINT32_MAX)
        return refuse("allocateVBOStorage", "nIndices <= UINT32_MAX", 1);
    const auto count = static_cast<std::uint32_t>(primitives.indices.size());
    StorageNotices notices;
    bool stored = false;
    {
        std::lock_guard lock(mutex_);
        const StorageBlock* held = findBlock(GAPIObjKind::IdxVBOBlock, hIdxBlock);
        if (!held || held->count != count || held->primType != primType) {
            // A plain list has a single group, from 0 to its end.
            const std::uint32_t fresh = newIdxBlock(count, primType, {0, count}, notices);
            unrefHdlLocked(GAPIObjKind::IdxVBOBlock, hIdxBlock, notices);
            hIdxBlock = fresh;
        }
        const std::uint32_t buffer = hIdxBlock != 0 ? storage_->idxBlocks[hIdxBlock].hVBO : 0;
        handOver(GAPIObjKind::IdxVBO, hIdxVBO, buffer, notices);
        stored = hIdxBlock != 0;
    }
    announce(notices);
    return stored;
}

bool GAPIObjMgr::fillVBOStorage(const JtTopoMesh* mesh, std::uint32_t hIdxBlock,
                                std::uint32_t hVtxBlock, JtRenderContext* context) {
    if (mesh == nullptr || hIdxBlock == 0 || hVtxBlock == 0)
        return false;
    if (context == nullptr)
        return refuse("fillVBOStorage", "pRenderContext", 1);
    BlockPlace vertices;
    BlockPlace indices;
    if (!placeOf(GAPIObjKind::VtxVBOBlock, hVtxBlock, vertices) ||
        !placeOf(GAPIObjKind::IdxVBOBlock, hIdxBlock, indices))
        return false;
    // Filled marks belong to the context, so a block loaded in one may still need loading in
    // another. If both are set, the internals are not acquired.
    const bool verticesDone = context->isVtxVBOFilled(hVtxBlock);
    const bool indicesDone = context->isIdxVBOFilled(hIdxBlock);
    if (verticesDone && indicesDone)
        return true;
    const MeshInternalsLease lease(*mesh);
    if (!lease.acquired())
        return false;
    std::vector<std::uint32_t> segments;
    const std::span<const std::uint32_t> stored =
        storedIndices(lease.internals, isLineMesh(*mesh), segments);
    // A mesh grown since its blocks were made would spill into its neighbours' stretches.
    if (lease.internals.vertices.nRecords != vertices.count || stored.size() != indices.count)
        return refuse("fillVBOStorage", "the mesh fits its blocks", 1);
    if (!verticesDone)
        context->setVtxVBOData(hVtxBlock, vertices.hVBO, vertices.first, lease.internals.vertices);
    if (!indicesDone)
        context->setIdxVBOData(hIdxBlock, indices.hVBO, indices.first,
                               JtTopoMeshConstPrimitives{stored});
    return true;
}

bool GAPIObjMgr::fillVBOStorage(const JtVertexRecordPoolConstInternals& pool,
                                std::uint32_t hVtxBlock, JtRenderContext* context) {
    if (hVtxBlock == 0)
        return false;
    if (context == nullptr)
        return refuse("fillVBOStorage", "pRenderContext", 1);
    if (context->isVtxVBOFilled(hVtxBlock))
        return true;
    const std::string format = vtxFormat(pool);
    BlockPlace place;
    // Passing the format makes a pool with other fields fail even if the record count is the same;
    // in a shared buffer its records would not line up with their neighbours.
    if (!placeOf(GAPIObjKind::VtxVBOBlock, hVtxBlock, place, &format))
        return false;
    if (pool.nRecords != place.count)
        return refuse("fillVBOStorage", "the pool fits its block", 1);
    context->setVtxVBOData(hVtxBlock, place.hVBO, place.first, pool);
    return true;
}

bool GAPIObjMgr::fillVBOStorage(const JtTopoMeshConstPrimitives& primitives,
                                std::uint32_t hIdxBlock, JtRenderContext* context) {
    if (hIdxBlock == 0)
        return false;
    if (context == nullptr)
        return refuse("fillVBOStorage", "pRenderContext", 1);
    if (context->isIdxVBOFilled(hIdxBlock))
        return true;
    BlockPlace place;
    if (!placeOf(GAPIObjKind::IdxVBOBlock, hIdxBlock, place))
        return false;
    // A longer list would run over the indices that follow in a shared buffer, and a shorter one
    // would leave part of the block unwritten.
    if (primitives.indices.size() != place.count)
        return refuse("fillVBOStorage", "the primitives fit their block", 1);
    context->setIdxVBOData(hIdxBlock, place.hVBO, place.first, primitives);
    return true;
}

// Each block found gives the caller a reference on its buffer, also when the other is missing and
// the result is false, so every nonzero buffer handle is to be released with unrefHdl. Handles
// already in metrics are overwritten, not released. The fields of a missing block become 0.
bool GAPIObjMgr::getVBOBlockMetrics(std::uint32_t hVtxBlock, std::uint32_t hIdxBlock,
                                    VBOBlockMetrics& metrics) {
    std::lock_guard lock(mutex_);
    const StorageBlock* vertices = findBlock(GAPIObjKind::VtxVBOBlock, hVtxBlock);
    const StorageBlock* indices = findBlock(GAPIObjKind::IdxVBOBlock, hIdxBlock);
    metrics.hVtxVBO = vertices ? vertices->hVBO : 0;
    metrics.baseVertex = vertices ? vertices->first : 0;
    metrics.nVertices = vertices ? vertices->count : 0;
    metrics.hIdxVBO = indices ? indices->hVBO : 0;
    metrics.firstIndex = indices ? indices->first : 0;
    metrics.nIndices = indices ? indices->count : 0;
    if (indices)
        metrics.groupStarts.assign(indices->groupStarts.begin(), indices->groupStarts.end());
    else
        metrics.groupStarts.clear();
    // The caller's references on the buffers.
    if (vertices)
        ++refCounts_[static_cast<std::size_t>(GAPIObjKind::VtxVBO)][vertices->hVBO];
    if (indices)
        ++refCounts_[static_cast<std::size_t>(GAPIObjKind::IdxVBO)][indices->hVBO];
    return vertices && indices;
}

} // namespace Jt
