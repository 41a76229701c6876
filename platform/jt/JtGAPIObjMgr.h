// The toolkit's graphics object manager, one per process: it hands out the small handles by which
// the renderer names graphics objects (display lists, textures, shaders, buffers, ...), counts
// their holders per kind, and groups the bound render contexts into pipes by display name, each
// pipe with a master whose shared objects the others of the pipe use.
#pragma once

#include "platform/jt/JtExport.h"
#include "platform/jt/JtString.h"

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

    // Bound contexts; a removed master leaves its pipe without one until the next update.
    void addRenderContext(JtRenderContext* context);
    void removeRenderContext(JtRenderContext* context);
    bool isRegistered(const JtRenderContext* context) const;
    // The bound contexts in the order they were added.
    std::vector<JtRenderContext*> renderContexts() const;

private:
    GAPIObjMgr() = default;

    mutable std::mutex mutex_;
    // Holder counts by handle per kind; entry 0 stays unused.
    std::array<std::vector<std::int32_t>, gapiObjKindCount> refCounts_;
    std::vector<JtString> pipeNames_;
    std::vector<JtRenderContext*> pipeMasters_;
    std::vector<JtRenderContext*> contexts_;
};

} // namespace Jt
