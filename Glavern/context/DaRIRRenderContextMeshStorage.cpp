// Drawing meshes from the object manager's buffers: a mesh's blocks are made and filled on its
// first draw, then each draw is one ranged draw of its block. Skinned meshes add their bone
// indices and weights; multi-render lists draw a group of indirect commands at once.
#include "Glavern/context/DaRIRRenderContext.h"
#include "Glavern/context/ScratchMeshLease.h"
#include "platform/jt/JtGAPIObjMgr.h"
#include "platform/jt/JtGeomState.h"
#include "platform/jt/JtMultiRenderList.h"

namespace {

constexpr GLuint skinIndexAttrib = 5;
constexpr GLuint skinWeightAttrib = 6;
constexpr GLuint instanceAttrib = 1;

// The manager's handles a draw from storage holds: its block references and the buffer
// references the metrics come with, let go of on every way out.
class StorageDrawHold {
public:
    StorageDrawHold(Jt::GAPIObjMgr& manager, const JtTopoMesh& mesh,
                    const Jt::GAPIObjMgr::VBOBlockMetrics& metrics)
        : manager_(manager), metrics_(metrics) {
        hIdxBlock = held(Jt::GAPIObjKind::IdxVBOBlock, mesh);
        hVtxBlock = held(Jt::GAPIObjKind::VtxVBOBlock, mesh);
    }
    StorageDrawHold(const StorageDrawHold&) = delete;
    StorageDrawHold& operator=(const StorageDrawHold&) = delete;
    ~StorageDrawHold() {
        manager_.unrefLQZIdxVBOHdl(metrics_.hIdxVBO);
        manager_.unrefLQZVtxVBOHdl(metrics_.hVtxVBO);
        manager_.unrefLQZVtxVBOBlockHdl(hVtxBlock);
        manager_.unrefLQZIdxVBOBlockHdl(hIdxBlock);
    }

    std::uint32_t hIdxBlock = 0;
    std::uint32_t hVtxBlock = 0;

private:
    std::uint32_t held(Jt::GAPIObjKind kind, const JtTopoMesh& mesh) {
        const std::uint32_t block = manager_.vboBlockHdl(&mesh, kind);
        return manager_.addRefHdl(kind, block) ? block : 0;
    }
    Jt::GAPIObjMgr& manager_;
    const Jt::GAPIObjMgr::VBOBlockMetrics& metrics_;
};

// The skin's generic attribute arrays, switched on for one draw. Only an array with data is
// switched on: an enabled one without would be read from address 0 by the draw.
class SkinAttribsOn {
public:
    SkinAttribsOn(Jt::OGLFcnPtrs& gl, const void* bones, const void* weights)
        : gl_(gl), bones_(bones != nullptr), weights_(weights != nullptr) {
        if (bones_) {
            gl_.glEnableVertexAttribArray(skinIndexAttrib);
            gl_.glVertexAttribPointer(skinIndexAttrib, 4, GL_INT, GL_FALSE, 0, bones);
        }
        if (weights_) {
            gl_.glEnableVertexAttribArray(skinWeightAttrib);
            gl_.glVertexAttribPointer(skinWeightAttrib, 4, GL_FLOAT, GL_FALSE, 0, weights);
        }
    }
    SkinAttribsOn(const SkinAttribsOn&) = delete;
    SkinAttribsOn& operator=(const SkinAttribsOn&) = delete;
    ~SkinAttribsOn() {
        if (weights_)
            gl_.glDisableVertexAttribArray(skinWeightAttrib);
        if (bones_)
            gl_.glDisableVertexAttribArray(skinIndexAttrib);
    }

private:
    Jt::OGLFcnPtrs& gl_;
    bool bones_;
    bool weights_;
};

const void* skinField(const JtVertexRecordPoolConstInternals& pool, const JtGUID& guid) {
    const JtVertexRecordPoolConstInternals::AuxField* field = pool.auxField(guid);
    return field != nullptr ? field->data : nullptr;
}

} // namespace

void DaRIRRenderContext::drawFromStorage(std::uint8_t primitive, unsigned char flags,
                                         const JtTopoMesh& mesh, const JtBitField<2>& attribMask,
                                         std::uint32_t group, bool grouped) {
    Jt::GAPIObjMgr& manager = Jt::GAPIObjMgr::instance();
    _vboMetrics.hIdxVBO = _vboMetrics.hVtxVBO = 0;
    StorageDrawHold hold(manager, mesh, _vboMetrics);
    // Without buffers the context could only refuse the upload; the mesh is drawn from client
    // memory instead.
    if (isVBOCapable() && manager.allocateVBOStorage(&mesh, hold.hIdxBlock, hold.hVtxBlock))
        manager.fillVBOStorage(&mesh, hold.hIdxBlock, hold.hVtxBlock, this);
    manager.getVBOBlockMetrics(hold.hVtxBlock, hold.hIdxBlock, _vboMetrics);
    const Jt::GAPIObjMgr::VBOBlockMetrics& m = _vboMetrics;
    if (primitive != Jt::GeomState::noPrimitive && m.nIndices > 0 &&
        bindVBOVertexAttrs(m.hIdxVBO, m.hVtxVBO, attribMask, m.baseVertex)) {
        GLenum mode = 0;
        if (!_glMeshMode(Jt::GAPIObjMgr::s_VBOMeshPrimType(&mesh), "_renderOpenGLVCO", mode))
            return;
        if (!grouped || group == allGroups) {
            drawBoundRange(mode, m.nVertices, m.firstIndex, m.nIndices, m.baseVertex);
        } else if (std::size_t{group} + 1 < m.groupStarts.size()) {
            const std::uint32_t start = m.groupStarts[group];
            drawBoundRange(mode, m.nVertices, m.firstIndex + start,
                           m.groupStarts[group + 1] - start, m.baseVertex);
        }
        return;
    }
    if (grouped)
        _renderOpenGLIndexed(primitive, flags, &mesh, attribMask, group);
    else
        _renderOpenGLIndexed(primitive, flags, &mesh, _vbImmediateAttribMask);
}

bool DaRIRRenderContext::_renderOpenGLVCO(std::uint8_t primitive, unsigned char flags,
                                          const JtTopoMesh* mesh, const JtState*) {
    if (mesh != nullptr)
        drawFromStorage(primitive, flags, *mesh, _vbImmediateAttribMask, allGroups, false);
    return true;
}

bool DaRIRRenderContext::_renderOpenGLVCO(std::uint8_t primitive, unsigned char flags,
                                          const JtTopoMesh* mesh, const JtBitField<2>& attribMask,
                                          std::uint32_t group) {
    if (mesh != nullptr)
        drawFromStorage(primitive, flags, *mesh, attribMask, group, true);
    return true;
}

bool DaRIRRenderContext::renderTriangles(std::uint8_t primitive, unsigned char flags,
                                         const JtTopoMesh* mesh, const JtState* state) {
    if (isVBOCapable())
        return _renderOpenGLVCO(primitive, flags, mesh, state);
    return _renderOpenGLTriangles(primitive, flags, mesh, state);
}

bool DaRIRRenderContext::renderSkin(std::uint8_t primitive, unsigned char flags,
                                    const JtTopoMesh* mesh, const JtState* state) {
    if (mesh == nullptr || state == nullptr)
        return true;
    const ScratchMeshLease lease(*mesh, _skinScratch);
    const JtVertexRecordPoolConstInternals& pool = _skinScratch.vertices;
    // Generic attribute arrays come with GL 2.0: below it the mesh is drawn unskinned.
    const bool skinnable = lease.acquired() && isOGL20();
    const void* bones = skinnable ? skinField(pool, Jt::g_AUXFIELD_JT_SKIN_INDICES) : nullptr;
    const void* weights = skinnable ? skinField(pool, Jt::g_AUXFIELD_JT_SKIN_WEIGHTS) : nullptr;
    // The pointers are client memory: with a vertex buffer bound they would be read as offsets
    // into it.
    if (isVBOCapable() && (bones != nullptr || weights != nullptr)) {
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        _hBoundVtxVBO = 0;
    }
    const SkinAttribsOn skin(GAPIPtrs(), bones, weights);
    return _renderOpenGLVCO(primitive, flags, mesh, state);
}

bool DaRIRRenderContext::render(const Jt::GeomState* state, const JtRef<Jt::MultiRenderList>& list,
                                std::uint32_t group, const JtBitField<2>& attribMask) {
    // The indirect multi-draw and the instance divisor exist only with multi-draw-indirect.
    if (state == nullptr || list == nullptr || !isMDEICapable())
        return true;
    if (!bindVBOVertexAttrs(state->idxVBO(), state->vtxVBO(), attribMask, 0))
        return true;
    GLenum mode = 0;
    if (!_glMeshMode(state->primitive(), "render", mode))
        return true;
    if (!_vbEnabledVtxAttribs.test(instanceAttrib)) {
        glEnableVertexAttribArray(instanceAttrib);
        _vbEnabledVtxAttribs.set(instanceAttrib);
    }
    if (list->instanceBufObj != _hInstanceBufObj) {
        bindBuffer(list->instanceBufObj, JT_BUFOBJTYPE_ARRAY, instanceAttrib, 0, 0);
        glVertexAttribPointer(instanceAttrib, 1, GL_FLOAT, GL_FALSE, 0, nullptr);
        glVertexAttribDivisor(instanceAttrib, 1);
        _hInstanceBufObj = list->instanceBufObj;
    }
    const Jt::MDEIGroup& commands = list->group(group);
    glMultiDrawElementsIndirect(
        mode, GL_UNSIGNED_INT,
        reinterpret_cast<const void*>(std::uintptr_t{commands.firstCommand} *
                                      Jt::MDEIGroup::cCommandBytes),
        static_cast<GLsizei>(commands.commandCount), Jt::MDEIGroup::cCommandBytes);
    ++_nDrawCalls;
    _nDrawnIndices += commands.indexCount;
    return true;
}
