// Putting topology meshes and prepared geometry on the screen: from a mesh's client arrays
// every strip in one multi-draw, from a geometry state's buffers one ranged draw.
#include "Glavern/context/DaRIRRenderContext.h"
#include "Glavern/context/ScratchMeshLease.h"
#include "platform/jt/JtErrorState.h"
#include "platform/jt/JtGeomState.h"
#include "platform/jt/JtLineStripTopoMesh.h"
#include "platform/jt/JtTriStripTopoMesh.h"

#include <array>

namespace {

constexpr const char* meshClass = "DaRIRRenderContext";

// Indexed by primitive code, so the order is fixed: code 3 must stay GL_LINE_STRIP and code 5
// GL_TRIANGLE_STRIP, which the strip handling below passes as plain numbers.
constexpr std::array<GLenum, 8> glPrimitiveModes{GL_POINTS,     GL_LINES,     GL_LINE_LOOP,
                                                 GL_LINE_STRIP, GL_TRIANGLES, GL_TRIANGLE_STRIP,
                                                 GL_QUADS,      GL_POLYGON};

// The smoothing word's bits each primitive code takes: points, lines, areas, polygons.
constexpr std::array<std::uint32_t, 10> primitiveSmoothing{0x1001, 0x1002, 0x1002, 0x1002, 0x1000,
                                                           0x1000, 0x1000, 0x1000, 0x1000, 0x1004};

} // namespace

// Turns a primitive code into a GL mode: 5 gives GL_TRIANGLE_STRIP, while 8 or more reports an
// error under the caller's function name and leaves mode untouched. Callers must not draw after a
// false result.
bool DaRIRRenderContext::_glMeshMode(std::uint8_t primitive, const char* function, GLenum& mode) {
    if (primitive >= glPrimitiveModes.size()) {
        JtErrorState::throwStdError(meshClass, function, "uPrimType < 8", 1);
        return false;
    }
    mode = glPrimitiveModes[primitive];
    return true;
}

// Draws indices first to first + count - 1 from the index buffer that is already bound;
// bindVBOVertexAttrs must have succeeded before. Below GL 3.2 the draw call cannot take
// baseVertex, which the callers also hand to bindVBOVertexAttrs.
void DaRIRRenderContext::drawBoundRange(GLenum mode, std::uint32_t vertexCount, std::uint32_t first,
                                        std::uint32_t count, std::uint32_t baseVertex) {
    // The highest index the draw may use, before the base vertex is added. Without the test a
    // vertexCount of 0 would wrap to the largest unsigned value.
    const GLuint last = vertexCount == 0 ? 0 : vertexCount - 1;
    // With a buffer bound GL takes this pointer as a byte offset, at 4 bytes per index: first 6
    // becomes 24. Widening before the multiplication keeps a large first from overflowing 32 bits
    // where pointers are 64 bits wide.
    const void* offset = reinterpret_cast<const void*>(std::uintptr_t{first} * 4);
    if (isOGL32())
        glDrawRangeElementsBaseVertex(mode, 0, last, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
                                      offset, static_cast<GLint>(baseVertex));
    else
        glDrawRangeElements(mode, 0, last, static_cast<GLsizei>(count), GL_UNSIGNED_INT, offset);
}

// Draws count primitives of _scratchMesh, starting with primitive first. The caller must hold the
// lease that filled _scratchMesh and have bound its vertex arrays. The length of primitive p is
// primStarts[p + 1] - primStarts[p], so starts of 0, 4, 9 mean strips of 4 and 5 indices.
void DaRIRRenderContext::drawScratchPrimitives(GLenum mode, std::uint32_t first,
                                               std::uint32_t count) {
    const JtTopoMeshConstInternals& mesh = _scratchMesh;
    // Leaves before primIndices is touched, because the callers let a null primIndices through for
    // a mesh without primitives.
    if (count == 0)
        return;
    // glMultiDrawElements came with GL 1.4; below it each primitive takes its own draw call.
    if (!isOGL14()) {
        for (std::uint32_t p = first; p < first + count; ++p)
            glDrawElements(mode, static_cast<GLsizei>(mesh.primStarts[p + 1] - mesh.primStarts[p]),
                           GL_UNSIGNED_INT, mesh.primIndices[p]);
        return;
    }
    // A member rather than a local vector, so its storage is reused from one draw to the next.
    _vScratchCounts.resize(count);
    for (std::uint32_t i = 0; i < count; ++i)
        _vScratchCounts[i] =
            static_cast<GLsizei>(mesh.primStarts[first + i + 1] - mesh.primStarts[first + i]);
    glMultiDrawElements(mode, _vScratchCounts.data(), GL_UNSIGNED_INT,
                        reinterpret_cast<const void* const*>(mesh.primIndices + first),
                        static_cast<GLsizei>(count));
}

// Draws the mesh's whole triangle list in one call from client memory. The primitive code is
// ignored, as the mode is fixed to GL_TRIANGLES.
bool DaRIRRenderContext::_renderOpenGLTriangles(std::uint8_t, unsigned char, const JtTopoMesh* mesh,
                                                const JtState*) {
    if (mesh == nullptr)
        return true;
    // The lease is held to the end of the function because GL reads the client arrays while the
    // draw call runs.
    const ScratchMeshLease lease(*mesh, _scratchMesh);
    if (!lease.acquired() || _scratchMesh.nTriIndices == 0)
        return true;
    bindFFPVertexAttrs(&_scratchMesh, _vbImmediateAttribMask);
    const auto count = static_cast<GLsizei>(_scratchMesh.nTriIndices);
    if (isOGL12())
        glDrawRangeElements(GL_TRIANGLES, 0, mesh->numVtxRecs() - 1, count, GL_UNSIGNED_INT,
                            _scratchMesh.triIndices);
    else
        glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT, _scratchMesh.triIndices);
    return true;
}

// Draws all primitives of the mesh from client arrays. Code 4 (triangles) is drawn as 5 (triangle
// strip) and code 1 (lines) as 3 (line strip); other codes pass unchanged.
bool DaRIRRenderContext::_renderOpenGLIndexed(std::uint8_t primitive, unsigned char,
                                              const JtTopoMesh* mesh,
                                              const JtBitField<2>& attribMask) {
    if (mesh == nullptr)
        return true;
    // A mesh's primitives are strips.
    const std::uint8_t stripPrimitive = primitive == 4 ? 5 : primitive == 1 ? 3 : primitive;
    GLenum mode = 0;
    if (!_glMeshMode(stripPrimitive, "_renderOpenGLIndexed", mode))
        return true;
    const ScratchMeshLease lease(*mesh, _scratchMesh);
    // Missing index pointers are accepted only when there are no primitives to draw with them.
    if (!lease.acquired() || (_scratchMesh.primIndices == nullptr && _scratchMesh.nPrimitives != 0))
        return true;
    bindFFPVertexAttrs(&_scratchMesh, attribMask);
    drawScratchPrimitives(mode, 0, _scratchMesh.nPrimitives);
    return true;
}

// Draws one group of the mesh, or all primitives for allGroups. Unlike the overload without a
// group, it uses the primitive code as given, so the caller must already pass a strip code for
// strips.
bool DaRIRRenderContext::_renderOpenGLIndexed(std::uint8_t primitive, unsigned char,
                                              const JtTopoMesh* mesh,
                                              const JtBitField<2>& attribMask,
                                              std::uint32_t group) {
    if (mesh == nullptr)
        return true;
    GLenum mode = 0;
    if (!_glMeshMode(primitive, "_renderOpenGLIndexed", mode))
        return true;
    const ScratchMeshLease lease(*mesh, _scratchMesh);
    if (!lease.acquired() || (_scratchMesh.primIndices == nullptr && _scratchMesh.nPrimitives != 0))
        return true;
    std::uint32_t first = 0;
    std::uint32_t count = _scratchMesh.nPrimitives;
    if (group != allGroups) {
        if (group >= _scratchMesh.nGroups)
            return true;
        // Groups are runs of primitives, and the start of the next group ends this one: starts of
        // 0, 3, 7 give group 1 first 3 and count 4. The last group therefore needs an entry after
        // it.
        first = _scratchMesh.groupStarts[group];
        count = _scratchMesh.groupStarts[group + 1] - first;
    }
    bindFFPVertexAttrs(&_scratchMesh, attribMask);
    drawScratchPrimitives(mode, first, count);
    return true;
}

// Draws the groups that share at least one bit with each of the two masks, each in its own colour.
// With maskA 6, a group mask of 4 passes the first test and one of 1 fails it.
bool DaRIRRenderContext::_renderOpenGLIndexed(std::uint8_t primitive, const JtTopoMesh* mesh,
                                              std::uint64_t maskA,
                                              const std::vector<std::uint64_t>& groupMasksA,
                                              std::uint64_t maskB,
                                              const std::vector<std::uint64_t>& groupMasksB,
                                              const std::vector<float>& groupColors) {
    if (mesh == nullptr)
        return true;
    GLenum mode = 0;
    if (!_glMeshMode(primitive, "_renderOpenGLIndexed", mode))
        return true;
    const ScratchMeshLease lease(*mesh, _scratchMesh);
    if (!lease.acquired())
        return true;
    bindFFPVertexAttrs(&_scratchMesh, _vbImmediateAttribMask);
    bool colored = false;
    for (std::uint32_t g = 0; g < _scratchMesh.nGroups; ++g) {
        // A group without masks or colour is not drawn rather than read past the vectors.
        if (g >= groupMasksA.size() || g >= groupMasksB.size() ||
            groupColors.size() < std::size_t{4} * g + 4)
            break;
        if ((groupMasksA[g] & maskA) == 0 || (groupMasksB[g] & maskB) == 0)
            continue;
        // Colours are packed four floats to a group, so group 2 reads elements 8 to 11.
        const float* color = groupColors.data() + std::size_t{4} * g;
        // Both are set because fixed-function GL takes the diffuse material when lighting is on
        // and the current colour when it is off.
        glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, color);
        glColor4fv(color);
        colored = true;
        const std::uint32_t first = _scratchMesh.groupStarts[g];
        drawScratchPrimitives(mode, first, _scratchMesh.groupStarts[g + 1] - first);
    }
    // The diffuse colour GL holds is no longer the one the render state remembers.
    if (colored)
        forgetMaterial(JtMtlComponent{2});
    return true;
}

// Picks the drawing path by render mode: stored buffers through _renderOpenGLVCO, which itself
// falls back to client arrays when it cannot bind them, or client arrays directly.
bool DaRIRRenderContext::renderIndexed(std::uint8_t primitive, unsigned char flags,
                                       const JtTopoMesh* mesh, const JtState* state) {
    if (_uMeshRenderMode == cMeshRenderModeVBO)
        return _renderOpenGLVCO(primitive, flags, mesh, state);
    return _renderOpenGLIndexed(primitive, flags, mesh, _vbImmediateAttribMask);
}

bool DaRIRRenderContext::renderIndexedOpt(std::uint8_t primitive, unsigned char flags,
                                          const JtTopoMesh* mesh, const JtState* state) {
    // The qualified name calls this class's own renderIndexed, even if a derived class overrides
    // it.
    return DaRIRRenderContext::renderIndexed(primitive, flags, mesh, state);
}

// Draws with blending and an alpha test switched on when smoothing applies to this kind of
// primitive. The table entry is masked with the state's smoothing word: a word of 2 leaves 2 for
// code 1 (0x1002), which turns them on, but 0 for code 4 (0x1000), which draws plainly.
bool DaRIRRenderContext::renderSmoothIndexed(std::uint8_t primitive, unsigned char flags,
                                             const JtTopoMesh* mesh, const JtState* state) {
    if (mesh == nullptr)
        return true;
    const std::uint32_t smoothing =
        (primitive < primitiveSmoothing.size() ? primitiveSmoothing[primitive] : 0) &
        renderState().smoothing;
    // Both are read before the setters below run, so that the enables found on entry can be put
    // back after the draw.
    const bool blended = !renderState().blendEnable.none();
    const bool alphaTested = renderState().alphaTest != 0;
    if (smoothing != 0) {
        setBlendEnable(true);
        setBlendFunc(JtBlendFunc{6}, JtBlendFunc{10});
        setAlphaEnable(true);
        setAlphaFunc(JtAlphaFunc{7}, 0.1f);
        glHint(GL_POINT_SMOOTH_HINT, GL_NICEST);
    }
    if ((flags & 1u) != 0)
        renderIndexed(primitive, flags, mesh, state);
    else
        renderIndexedOpt(primitive, flags, mesh, state);
    if (smoothing != 0) {
        setBlendEnable(blended);
        setAlphaEnable(alphaTested);
    }
    return true;
}

// Draws a prepared geometry state from its buffers, or from its mesh's client arrays when it has
// no primitive code or its buffers cannot be bound. An error found after binding ends the draw
// without trying the mesh.
bool DaRIRRenderContext::render(const Jt::GeomState* state, const JtBitField<2>& attribMask) {
    if (state == nullptr || state->indexCount() == 0)
        return true;
    if (state->primitive() < Jt::GeomState::noPrimitive &&
        bindVBOVertexAttrs(state->idxVBO(), state->vtxVBO(), attribMask, state->baseVertex())) {
        GLenum mode = 0;
        if (!_glMeshMode(state->primitive(), "render", mode))
            return true;
        // Indices past the list's buffer would be read from beyond it.
        if (std::uint64_t{state->firstIndex()} + state->indexCount() >
            _boundIdxHandles.nIdxCapacity) {
            // The sum is taken in 64 bits: in 32 bits, a first index of 0xFFFFFFFF plus a count of
            // 2 would wrap to 1 and pass the test.
            JtErrorState::throwStdError(meshClass, "render", "uFirstIdx + nIdx <= nIdxCapacity", 1);
            return true;
        }
        drawBoundRange(mode, state->vertexCount(), state->firstIndex(), state->indexCount(),
                       state->baseVertex());
        ++_nDrawCalls;
        _nDrawnIndices += state->indexCount();
        return true;
    }
    const JtTopoMesh* mesh = state->mesh();
    if (mesh == nullptr)
        return true;
    // For strip meshes the class of the mesh decides the code, because the state's own code may be
    // the one that means no primitive.
    std::uint8_t primitive = state->primitive();
    if (mesh->isA(JtTriStripTopoMesh::classType()))
        primitive = 5;
    else if (mesh->isA(JtLineStripTopoMesh::classType()))
        primitive = 3;
    return _renderOpenGLIndexed(primitive, 0, mesh, attribMask);
}

bool DaRIRRenderContext::render(std::uint8_t primitive, unsigned char flags, const JtTopoMesh* mesh,
                                const JtBitField<2>& attribMask, std::uint32_t group) {
    if (_uMeshRenderMode == cMeshRenderModeVBO)
        return _renderOpenGLVCO(primitive, flags, mesh, attribMask, group);
    return _renderOpenGLIndexed(primitive, flags, mesh, attribMask, group);
}
