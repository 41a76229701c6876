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
#include <mutex>
#include <vector>

class JtRenderContext;

namespace Jt {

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

private:
    GAPIObjMgr() = default;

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
