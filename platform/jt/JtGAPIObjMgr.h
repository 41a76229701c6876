// The toolkit's graphics object manager, one per process: it hands out the small handles by which
// the renderer names graphics objects (display lists, textures, shaders, buffers, ...), counts
// their holders per kind, and groups the bound render contexts into pipes by display name, each
// pipe with a master whose shared objects the others of the pipe use.
#pragma once

#include "platform/jt/JtExport.h"
#include "platform/jt/JtString.h"
#include "platform/jt/JtType.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class JtRenderContext;
class JtTopoMesh;
class JtVertexRecordPoolConstInternals;
struct JtTopoMeshConstPrimitives;

namespace Jt {

class RangeSuballocator;

enum class GAPIObjKind : std::uint8_t {
    DspList,
    TexObj,
    Shader,
    VtxVBO,
    IdxVBO,
    VtxVBOBlock,
    IdxVBOBlock,
    BufObj,
    FBO,
    RBO,
    QueryObj,
};
constexpr std::size_t gapiObjKindCount = static_cast<std::size_t>(GAPIObjKind::QueryObj) + 1;

// A vertex field beyond the fixed ones of a vertex record pool: the identifier pools name it
// by, the attribute name shaders know it by, where it binds and its values' layout.
struct AuxVtxField {
    JtString name;
    // The vertex attribute location is its low four bits.
    std::uint8_t bindPoint = 0;
    JtTypeId guid;
    // Jt::State::DataType codes of the shader's and of the stored values.
    std::uint8_t targetType = 2;
    std::uint8_t nativeType = 2;
    std::uint8_t comps = 1;
};

// How vertex buffers hold the fields of vertex record pools: 0 one buffer per field; 1 the core
// fields interleaved in a buffer per pool; 2 the core fields interleaved in a backing buffer
// that several pools share. The other fields have buffers of their own in 1 and 2.
enum VBOStorageLayout : std::uint32_t {
    VBO_LAYOUT_SEPARATE = 0,
    VBO_LAYOUT_INTERLEAVED = 1,
    VBO_LAYOUT_INTERLEAVED_SHARED = 2,
};

class JT_API GAPIObjMgr {
public:
    static GAPIObjMgr& instance();

    // A handle of that kind held once: the lowest one nobody holds (never 0).
    std::uint32_t createHdl(GAPIObjKind kind);
    // False for handle 0 and for a handle nobody holds.
    bool addRefHdl(GAPIObjKind kind, std::uint32_t handle);
    // The handle is free again when its last holder lets go.
    bool unrefHdl(GAPIObjKind kind, std::uint32_t handle);
    std::int32_t hdlRefCount(GAPIObjKind kind, std::uint32_t handle) const;
    bool isValidHdl(GAPIObjKind kind, std::uint32_t handle) const {
        return hdlRefCount(kind, handle) > 0;
    }

    std::uint32_t createLQZShaderObjHdl() { return createHdl(GAPIObjKind::Shader); }
    bool unrefLQZShaderObjHdl(std::uint32_t h) { return unrefHdl(GAPIObjKind::Shader, h); }
    bool unrefLQZVtxVBOHdl(std::uint32_t h) { return unrefHdl(GAPIObjKind::VtxVBO, h); }
    bool unrefLQZIdxVBOHdl(std::uint32_t h) { return unrefHdl(GAPIObjKind::IdxVBO, h); }
    bool unrefLQZVtxVBOBlockHdl(std::uint32_t h) { return unrefHdl(GAPIObjKind::VtxVBOBlock, h); }
    bool unrefLQZIdxVBOBlockHdl(std::uint32_t h) { return unrefHdl(GAPIObjKind::IdxVBOBlock, h); }
    bool isValidBufObjHdl(std::uint32_t h) const { return isValidHdl(GAPIObjKind::BufObj, h); }
    bool isValidQueryObjHdl(std::uint32_t h) const { return isValidHdl(GAPIObjKind::QueryObj, h); }

    // The pipe of a display name: the same number for the same name, the next free number
    // (from 0) for a new one.
    std::int32_t pipeID(const JtString& displayName);
    // Makes the first bound context of the pipe its master if it has none, and gives every
    // context of the pipe that master; false when no bound context is in the pipe. The
    // contexts' setPipeMaster runs under the manager's lock and must not call the manager.
    bool updatePipeMaster(std::int32_t pipe);
    JtRenderContext* pipeMaster(std::int32_t pipe) const;

    // Bound contexts; a removed master leaves its pipe without one until the next update, and
    // the pipe's other contexts are told they have none.
    void addRenderContext(JtRenderContext* context);
    void removeRenderContext(JtRenderContext* context);
    bool isRegistered(const JtRenderContext* context) const;
    // The bound contexts in the order they were added.
    std::vector<JtRenderContext*> renderContexts() const;

    // The auxiliary vertex fields in the order of registration; a shader program binds each
    // one's attribute name to its location before linking.
    void registerAuxVtxField(const AuxVtxField& field);
    std::vector<AuxVtxField> auxVtxFields() const;

    // The layout of every vertex buffer of the process.
    VBOStorageLayout vboStorageLayout() const;
    void setVBOStorageLayout(VBOStorageLayout layout);
    // The bytes of the backing buffer that holds a vertex or index block; 0 for a block of
    // none.
    std::uint32_t backingVtxVBOSize(std::uint32_t hVtxBlock) const;
    std::uint32_t backingIdxVBOSize(std::uint32_t hIdxBlock) const;
    void setBackingVtxVBOSize(std::uint32_t hVtxBlock, std::uint32_t bytes);
    void setBackingIdxVBOSize(std::uint32_t hIdxBlock, std::uint32_t bytes);

    // Buffer storage. A block is the stretch of a vertex or an index buffer that holds one
    // vertex record pool or one index list. Index blocks share buffers, and so do the vertex
    // blocks of pools with the same fields in the shared interleaved layout; every other vertex
    // block has a buffer of its own. Each block and buffer handle handed out carries one
    // reference for the receiver: a block's last reference gives its stretch back, a shared
    // buffer whose stretches are all back lets go of its handle, and a buffer handle's last
    // reference has every bound context delete its buffers.
    struct VBOBlockMetrics {
        std::uint32_t hVtxVBO = 0;
        std::uint32_t hIdxVBO = 0;
        std::uint32_t baseVertex = 0;
        std::uint32_t nVertices = 0;
        std::uint32_t firstIndex = 0;
        std::uint32_t nIndices = 0;
        // Where the indices of each group start, from firstIndex on; groups + 1 entries.
        std::vector<std::uint32_t> groupStarts;
    };
    // The records and indices a shared buffer holds; a larger block gets a buffer of its own.
    static constexpr std::uint32_t cVtxBackingRecords = 65536;
    static constexpr std::uint32_t cIdxBackingIndices = 262144;

    bool addRefLQZVtxVBOHdl(std::uint32_t h) { return addRefHdl(GAPIObjKind::VtxVBO, h); }
    bool addRefLQZIdxVBOHdl(std::uint32_t h) { return addRefHdl(GAPIObjKind::IdxVBO, h); }
    bool addRefLQZVtxVBOBlockHdl(std::uint32_t h) { return addRefHdl(GAPIObjKind::VtxVBOBlock, h); }
    bool addRefLQZIdxVBOBlockHdl(std::uint32_t h) { return addRefHdl(GAPIObjKind::IdxVBOBlock, h); }
    // Texture handles: the last reference has every bound context delete the texture.
    std::uint32_t createLQZTexObjHdl() { return createHdl(GAPIObjKind::TexObj); }
    bool addRefLQZTexObjHdl(std::uint32_t h) { return addRefHdl(GAPIObjKind::TexObj, h); }
    bool unrefLQZTexObjHdl(std::uint32_t h) { return unrefHdl(GAPIObjKind::TexObj, h); }
    // The mesh's block of that kind (VtxVBOBlock or IdxVBOBlock), 0 for none.
    std::uint32_t vboBlockHdl(const JtTopoMesh* mesh, GAPIObjKind kind) const;
    // A mesh's strips are stored for one draw: a triangle mesh as a triangle list (4), a line
    // mesh as line pairs (1).
    static std::uint8_t s_VBOMeshPrimType(const JtTopoMesh* mesh);
    // The handles passed in are the caller's, each holding a reference (0: none). A block that
    // still fits stays; otherwise the caller's references go and new storage comes with one.
    // False, with the handles 0, when there is nothing to store: no records, no indices.
    // Topology form: the mesh keeps its blocks (and a reference on each) until it goes.
    bool allocateVBOStorage(const JtTopoMesh* mesh, std::uint32_t& hIdxBlock,
                            std::uint32_t& hVtxBlock);
    // Vertex-pool and primitives forms: the caller alone holds the block, and also gets its
    // buffer's handle with a reference.
    bool allocateVBOStorage(const JtVertexRecordPoolConstInternals& pool, std::uint32_t& hVtxBlock,
                            std::uint32_t& hVtxVBO);
    bool allocateVBOStorage(const JtTopoMeshConstPrimitives& primitives, std::uint8_t primType,
                            std::uint32_t& hIdxBlock, std::uint32_t& hIdxVBO);
    // Uploads through the context's setVtxVBOData and setIdxVBOData what it has not filled
    // yet; block 0 is skipped. False, with the error raised or kept, for a handle naming no
    // block or data that no longer fit their block.
    bool fillVBOStorage(const JtTopoMesh* mesh, std::uint32_t hIdxBlock, std::uint32_t hVtxBlock,
                        JtRenderContext* context);
    bool fillVBOStorage(const JtVertexRecordPoolConstInternals& pool, std::uint32_t hVtxBlock,
                        JtRenderContext* context);
    bool fillVBOStorage(const JtTopoMeshConstPrimitives& primitives, std::uint32_t hIdxBlock,
                        JtRenderContext* context);
    // Where the blocks lie; the buffer handles come with a reference each. Zeros for an
    // unknown block; false unless both are known.
    bool getVBOBlockMetrics(std::uint32_t hVtxBlock, std::uint32_t hIdxBlock,
                            VBOBlockMetrics& metrics);

private:
    GAPIObjMgr();
    ~GAPIObjMgr();

    // Buffer storage and the free handles, apart so that the manager's users need not see
    // their containers.
    struct Storage;
    struct StorageBlock;
    struct StorageNotices;
    struct BlockPlace;
    std::unique_ptr<Storage> storage_;
    std::uint32_t createHdlLocked(GAPIObjKind kind);
    bool unrefHdlLocked(GAPIObjKind kind, std::uint32_t handle, StorageNotices& notices);
    void announce(const StorageNotices& notices);
    const StorageBlock* findBlock(GAPIObjKind kind, std::uint32_t hBlock) const;
    // The blocks the mesh keeps still hold what it has now.
    bool meshStorageFits(const JtTopoMesh& mesh) const;
    // Where a block lies; false (raised or kept) for a handle naming no block, or, with a
    // format, a vertex block of other fields.
    bool placeOf(GAPIObjKind kind, std::uint32_t hBlock, BlockPlace& place,
                 const std::string* format = nullptr) const;
    void releaseBlock(GAPIObjKind kind, std::uint32_t hBlock, StorageNotices& notices);
    // A new block of count records (indices) in a shared buffer of the family, or in a buffer
    // of its own; 0 for count 0.
    std::uint32_t newBlock(GAPIObjKind kind, std::uint32_t count, std::uint32_t recordBytes,
                           RangeSuballocator* family, StorageNotices& notices);
    std::uint32_t newVtxBlock(const JtVertexRecordPoolConstInternals& pool,
                              StorageNotices& notices);
    std::uint32_t newIdxBlock(std::uint32_t count, std::uint8_t primType,
                              std::vector<std::uint32_t> groupStarts, StorageNotices& notices);
    // The caller's handle becomes the new one, its reference moving along.
    void handOver(GAPIObjKind kind, std::uint32_t& held, std::uint32_t fresh,
                  StorageNotices& notices);

    mutable std::mutex mutex_;
    // Holder counts by handle per kind; entry 0 stays unused.
    std::array<std::vector<std::int32_t>, gapiObjKindCount> refCounts_;
    std::vector<JtString> pipeNames_;
    std::vector<JtRenderContext*> pipeMasters_;
    std::vector<JtRenderContext*> contexts_;
    std::vector<AuxVtxField> auxVtxFields_;
    VBOStorageLayout vboStorageLayout_ = VBO_LAYOUT_INTERLEAVED;
    std::vector<std::uint32_t> backingVtxVBOSizes_;
    std::vector<std::uint32_t> backingIdxVBOSizes_;
};

} // namespace Jt
