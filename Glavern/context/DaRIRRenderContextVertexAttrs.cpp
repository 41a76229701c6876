// Attaching a mesh's vertex data to the pipeline: client arrays while no shader is active,
// generic attributes while one is. The enabled arrays and the buffers bound last are tracked so
// that a bind sends only what changed.
#include "Glavern/context/DaRIRRenderContext.h"
#include "platform/jt/JtErrorState.h"
#include "platform/jt/JtTopoMeshConstInternals.h"

#include <algorithm>
#include <array>

namespace {

constexpr const char* vtxAttrsClass = "DaRIRRenderContext";
// _eVtxAttribMode holds one of these two values, or 0 when all arrays have been switched off and
// neither kind is in force.
constexpr std::uint32_t genericMode = 1;
constexpr std::uint32_t clientArrayMode = 2;
constexpr std::size_t bindPointCount = JtBitField<2>::bitCount;
// The largest 32-bit index, so no vertex can be addressed by it while primitive restart is on.
constexpr GLuint primRestartIndex = 0xFFFFFFFFu;

// The wrap keeps the result in 0 to 15, the sixteen locations every GL 2.0 context offers: binding
// point 18 goes to location 2.
GLuint genericLocation(unsigned bindPoint) {
    return bindPoint % 16;
}

// How an attribute of c components spreads over consecutive generic locations.
struct LocationSplit {
    unsigned compsPerLocation;
    unsigned locations;
};

// One generic location holds at most four components, so larger values are cut up: 9 becomes three
// locations of three, 12 three of four. A count that is not listed, such as 5, is read as four
// components in one location.
LocationSplit splitComponents(unsigned comps) {
    switch (comps) {
    case 1:
    case 2:
    case 3:
    case 4:
        return {comps, 1};
    case 6:
        return {3, 2};
    case 9:
        return {3, 3};
    case 12:
        return {4, 3};
    case 16:
        return {4, 4};
    default:
        return {4, 1};
    }
}

// GL types of the stored data type codes: none, half, float, double, byte, unsigned byte,
// short, unsigned short, int, unsigned int.
constexpr std::array<GLenum, 10> glVtxDataTypes{
    0,        GL_HALF_FLOAT,     GL_FLOAT, GL_DOUBLE,      GL_BYTE, GL_UNSIGNED_BYTE,
    GL_SHORT, GL_UNSIGNED_SHORT, GL_INT,   GL_UNSIGNED_INT};

// A field of the mesh by binding point; null data for a binding point without one.
JtVertexRecordPoolConstInternals::Field meshField(const JtVertexRecordPoolConstInternals& pool,
                                                  unsigned bindPoint) {
    switch (bindPoint) {
    case 0:
        return pool.position;
    case 2:
        return pool.normal;
    case 3:
        return pool.color;
    default:
        // Texture coordinate set n has binding point 12 + n, so 14 reads texCoords[2]. The upper
        // bound keeps the index inside the pool's sets.
        if (bindPoint >= 12 && bindPoint < 12 + pool.texCoords.size())
            return pool.texCoords[bindPoint - 12];
        return {};
    }
}

// While a buffer is bound to GL_ARRAY_BUFFER, GL takes the pointer argument of the array calls as
// a byte offset into that buffer.
const void* bufferOffset(std::uint64_t bytes) {
    return reinterpret_cast<const void*>(static_cast<std::uintptr_t>(bytes));
}

} // namespace

// The pointer is a client address when bindFFPVertexAttrs calls and a buffer offset when
// bindVBOAttribs does; which one GL sees depends on the buffer bound at that moment. Binding
// points without a fixed-function array are ignored.
void DaRIRRenderContext::enableClientArray(unsigned bindPoint, GLint comps, GLsizei stride,
                                           const void* pointer) {
    switch (bindPoint) {
    case 0:
        glEnableClientState(GL_VERTEX_ARRAY);
        glVertexPointer(comps, GL_FLOAT, stride, pointer);
        return;
    case 2:
        glEnableClientState(GL_NORMAL_ARRAY);
        glNormalPointer(GL_FLOAT, stride, pointer);
        return;
    case 3:
        // Colours go with three components also when they hold four; the stride skips alpha.
        glEnableClientState(GL_COLOR_ARRAY);
        glColorPointer(3, GL_FLOAT, stride, pointer);
        setMtlTracksVtxColor(true);
        return;
    default:
        if (bindPoint < 12 || bindPoint > 15)
            return;
        // The texture coordinate calls act on the client unit selected last, so the unit comes
        // first: binding point 14 selects GL_TEXTURE2.
        if (isOGL13())
            glClientActiveTexture(GL_TEXTURE0 + bindPoint - 12);
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        glTexCoordPointer(comps, GL_FLOAT, stride, pointer);
    }
}

void DaRIRRenderContext::disableClientArray(unsigned bindPoint) {
    switch (bindPoint) {
    case 0:
        glDisableClientState(GL_VERTEX_ARRAY);
        return;
    case 2:
        glDisableClientState(GL_NORMAL_ARRAY);
        return;
    case 3:
        glDisableClientState(GL_COLOR_ARRAY);
        return;
    default:
        if (bindPoint < 12 || bindPoint > 15)
            return;
        // Before GL 1.3 there is a single texture coordinate array, which belongs to binding point
        // 12. Letting 13 to 15 through would switch off the array that 12 uses.
        if (isOGL13()) {
            glClientActiveTexture(GL_TEXTURE0 + bindPoint - 12);
            glDisableClientState(GL_TEXTURE_COORD_ARRAY);
        } else if (bindPoint == 12) {
            glDisableClientState(GL_TEXTURE_COORD_ARRAY);
        }
    }
}

// The kind of array to switch off follows from _eVtxAttribMode, so a caller must have that field
// describe the arrays now enabled before it calls.
void DaRIRRenderContext::disableVtxAttrib(unsigned bindPoint) {
    if (_eVtxAttribMode == genericMode) {
        glDisableVertexAttribArray(genericLocation(bindPoint));
        return;
    }
    disableClientArray(bindPoint);
    // Nothing says which kind a reset finds enabled: both go.
    if (_eVtxAttribMode == 0 && bindPoint < 16 && isOGL20())
        glDisableVertexAttribArray(genericLocation(bindPoint));
}

// Runs before the default object's arrays are touched: enables and pointers set while another
// object is bound would be recorded in that object instead.
void DaRIRRenderContext::unbindVAO() {
    if (_uBoundVAO == 0)
        return;
    glBindVertexArray(0);
    _uBoundVAO = 0;
    // The element buffer was the object's; the default one must be bound again.
    _hBoundIdxVBO = 0;
}

// Does nothing below GL 3.1, where glPrimitiveRestartIndex is not part of the core.
void DaRIRRenderContext::enablePrimRestart(bool on) {
    if (!isPrimRestartAllowed() || !isOGL31())
        return;
    if (on) {
        glEnable(GL_PRIMITIVE_RESTART);
        glPrimitiveRestartIndex(primRestartIndex);
    } else {
        glDisable(GL_PRIMITIVE_RESTART);
    }
}

// Picks the kind of array for this bind and clears the other kind first, because the enabled mask
// does not say which kind a bit stands for. The new mode is only returned: callers store it in
// _eVtxAttribMode themselves, and bindVBOVertexAttrs first compares it with the old one to see
// whether everything must be sent again.
std::uint32_t DaRIRRenderContext::beginVtxAttribBind() {
    const std::uint32_t newMode = _uActShader != 0 ? genericMode : clientArrayMode;
    if (_bResetVtxAttribs || (_eVtxAttribMode != 0 && _eVtxAttribMode != newMode))
        _disableAllVertexAttrs();
    return newMode;
}

// Points GL at the mesh's own memory. The pointers are sent on every call, without comparing them
// with the last bind; only the enables are tracked. A null mesh changes nothing and counts as
// success.
bool DaRIRRenderContext::bindFFPVertexAttrs(const JtTopoMeshConstInternals* mesh,
                                            const JtBitField<2>& enableMask) {
    if (mesh == nullptr)
        return true;
    unbindVAO();
    // Coming from buffer drawing, both buffer targets must go back to 0, or GL would read the
    // client addresses below as offsets into the buffer still bound.
    if (_bVBOAttribMode) {
        forgetIndexArrays();
        _bVBOAttribMode = false;
        enablePrimRestart(false);
        if (isOGL15()) {
            glBindBuffer(GL_ARRAY_BUFFER, 0);
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
        }
    }
    const JtVertexRecordPoolConstInternals& pool = mesh->vertices;
    // Position, normal, colour and four texture coordinate sets: never more than a vertex
    // record holds.
    std::array<unsigned, 7> listed{};
    unsigned nAttribs = 0;
    const auto list = [&](unsigned bindPoint) { listed[nAttribs++] = bindPoint; };
    for (unsigned bindPoint : {0u, 2u, 3u, 12u}) {
        if (meshField(pool, bindPoint).present())
            list(bindPoint);
    }
    // Further sets need a client texture unit each, which the core has from GL 1.3.
    if (isOGL13()) {
        for (unsigned set = 1; set < pool.texCoords.size(); ++set) {
            if (pool.texCoords[set].present())
                list(12 + set);
        }
    }
    const std::uint32_t newMode = beginVtxAttribBind();
    JtBitField<2> enabledHere;
    for (unsigned i = 0; i < nAttribs; ++i) {
        const unsigned bindPoint = listed[i];
        // An attribute masked out here stays out of enabledHere, so the last loop switches its
        // array off if an earlier bind left it on.
        if (!enableMask.test(bindPoint))
            continue;
        const auto field = meshField(pool, bindPoint);
        const bool isColor = bindPoint == 3;
        // Stride 0 tells GL the values are tightly packed. Colours need a real one since only
        // three components are read: with four floats stored it is 16 bytes, of which the first 12
        // are used.
        const GLsizei stride = isColor ? static_cast<GLsizei>(field.comps * 4) : 0;
        if (newMode == clientArrayMode) {
            enableClientArray(bindPoint, field.comps, stride, field.data);
        } else {
            if (!_vbEnabledVtxAttribs.test(bindPoint)) {
                glEnableVertexAttribArray(genericLocation(bindPoint));
                _vbEnabledVtxAttribs.set(bindPoint);
            }
            glVertexAttribPointer(genericLocation(bindPoint), isColor ? 3 : field.comps, GL_FLOAT,
                                  GL_FALSE, stride, field.data);
        }
        _vbEnabledVtxAttribs.set(bindPoint);
        enabledHere.set(bindPoint);
    }
    // Must come before the loop below, since disableVtxAttrib chooses the GL call by this field.
    _eVtxAttribMode = newMode;
    for (unsigned bindPoint = 0; bindPoint < bindPointCount; ++bindPoint) {
        if (_vbEnabledVtxAttribs.test(bindPoint) && !enabledHere.test(bindPoint)) {
            disableVtxAttrib(bindPoint);
            _vbEnabledVtxAttribs.clear(bindPoint);
        }
    }
    return true;
}

// The GL name comes from _boundIdxHandles, not from the argument, which is only remembered.
// fetchBoundHandles must therefore have run for this same handle.
void DaRIRRenderContext::bindIdxVBO(std::uint32_t hIdxVBO) {
    ++_nIdxRebinds;
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _boundIdxHandles.hIdxVBO);
    _hBoundIdxVBO = hIdxVBO;
}

// Sends the attributes of _boundVtxHandles, which fetchBoundHandles must have filled. The mask
// behind enabled follows the default object's arrays; a null one means a vertex array object is
// bound that keeps its own enables, so every location is enabled and none is switched off.
bool DaRIRRenderContext::bindVBOAttribs(std::uint32_t newMode, const JtBitField<2>& enableMask,
                                        std::uint32_t baseVertex, JtBitField<2>* enabled) {
    const Jt::OGLVtxVBOHandles& record = _boundVtxHandles;
    // From GL 3.2 the base vertex goes to the draw call.
    const std::uint32_t shiftedRecords = isOGL32() ? 0 : baseVertex;
    JtBitField<2> enabledHere;
    if (newMode == clientArrayMode)
        setMtlTracksVtxColor(false);
    for (unsigned i = 0; i < record.nAttribs; ++i) {
        const unsigned bindPoint = record.aeAttribBindPoint[i];
        if (!enableMask.test(bindPoint))
            continue;
        const GLsizei stride = record.auAttribStride[i];
        // Without a base vertex in the draw call, the start of the data moves instead: offset 12,
        // stride 24 and base vertex 100 give 12 + 2400 = 2412. The product is formed in 64 bits so
        // that a large base vertex cannot overflow it.
        const std::uint64_t offset =
            record.aiAttribOffset[i] + std::uint64_t{record.auAttribStride[i]} * shiftedRecords;
        // Comes before the pointer call, which captures the buffer bound to GL_ARRAY_BUFFER at
        // that moment. Each attribute may name a different buffer.
        glBindBuffer(GL_ARRAY_BUFFER, record.ahVtxAttribs[i]);
        // The packed type keeps components modulo 16: 0 is a 16-component attribute.
        const unsigned comps = record.attribComps(i) == 0 ? 16 : record.attribComps(i);
        if (newMode == clientArrayMode) {
            enableClientArray(bindPoint, static_cast<GLint>(comps), stride, bufferOffset(offset));
            enabledHere.set(bindPoint);
            if (enabled)
                enabled->set(bindPoint);
            continue;
        }
        const LocationSplit split = splitComponents(comps);
        const std::uint8_t target = record.attribTargetType(i);
        const std::uint8_t native = record.attribNativeType(i);
        // The packed type leaves four bits for the native code, so values up to 15 can arrive
        // while the tables end at 9. Those become 0 and are refused below, which also keeps the
        // later lookup in vtxDataTypeSizes in range.
        const GLenum glType = native < glVtxDataTypes.size() ? glVtxDataTypes[native] : 0;
        // The target type decides how the shader receives the value. Floating targets are
        // converted without normalisation, so a stored byte of 255 arrives as 255.0; integer and
        // double targets keep their kind, but need GL 3.0 and 4.1 and are refused below that.
        const bool floating = target == 1 || target == 2;
        const bool integer = target >= 4 && target <= 9 && isOGL30();
        const bool doubles = target == 3 && isOGL41();
        if (glType == 0 || !(floating || integer || doubles)) {
            JtErrorState::throwStdError(vtxAttrsClass, "bindVBOVertexAttrs",
                                        "Unsupported data type", 1);
            return false;
        }
        // Read once before the loop, because the loop sets this very bit for its first location.
        const bool wasEnabled = enabled && enabled->test(bindPoint);
        for (unsigned j = 0; j < split.locations; ++j) {
            const GLuint location = genericLocation(bindPoint + j);
            if (!wasEnabled) {
                glEnableVertexAttribArray(location);
                if (enabled)
                    enabled->set(bindPoint + j);
            }
            enabledHere.set(bindPoint + j);
            // Each location starts where the previous one's components end. Sixteen floats at
            // binding point 4 fill locations 4 to 7, at 0, 16, 32 and 48 bytes from the
            // attribute's offset.
            const void* pointer = bufferOffset(offset + std::uint64_t{j} * split.compsPerLocation *
                                                            Jt::vtxDataTypeSizes[native]);
            const auto perLocation = static_cast<GLint>(split.compsPerLocation);
            if (floating)
                glVertexAttribPointer(location, perLocation, glType, GL_FALSE, stride, pointer);
            else if (integer)
                glVertexAttribIPointer(location, perLocation, glType, stride, pointer);
            else
                glVertexAttribLPointer(location, perLocation, glType, stride, pointer);
        }
    }
    if (enabled == nullptr)
        return true;
    // Arrays left on by an earlier bind but not supplied by this one are switched off; otherwise
    // the draw would go on reading their old buffers.
    for (unsigned bindPoint = 0; bindPoint < bindPointCount; ++bindPoint) {
        if (enabled->test(bindPoint) && !enabledHere.test(bindPoint)) {
            if (newMode == genericMode)
                glDisableVertexAttribArray(genericLocation(bindPoint));
            else
                disableClientArray(bindPoint);
            enabled->clear(bindPoint);
        }
    }
    return true;
}

// Looks up both GL records in one call and answers false when either has nothing to draw from: no
// attributes, no index buffer name or no index capacity.
bool DaRIRRenderContext::fetchBoundHandles(std::uint32_t hIdxVBO, std::uint32_t hVtxVBO) {
    getOGLVBOHandle(hVtxVBO, hIdxVBO, _boundVtxHandles, _boundIdxHandles);
    return _boundVtxHandles.nAttribs != 0 && _boundIdxHandles.hIdxVBO != 0 &&
           _boundIdxHandles.nIdxCapacity != 0;
}

// Compares the request with what was bound last and sends the attributes, the index buffer, both
// or neither. The remembered values change only after the GL side was set, so a bind that fails on
// its handles is tried again next time.
bool DaRIRRenderContext::bindVBOVertexAttrs(std::uint32_t hIdxVBO, std::uint32_t hVtxVBO,
                                            const JtBitField<2>& enableMask,
                                            std::uint32_t baseVertex) {
    if (!isOGL15())
        return false;
    unbindVAO();
    // A binding point below 16 and the one 16 above it share one generic location.
    for (unsigned bindPoint = 0; bindPoint < 16; ++bindPoint) {
        if (enableMask.test(bindPoint) && enableMask.test(bindPoint + 16)) {
            JtErrorState::throwStdError(vtxAttrsClass, "bindVBOVertexAttrs", "Bind point collision",
                                        1);
            return false;
        }
    }
    if (!_bVBOAttribMode) {
        forgetIndexArrays();
        enablePrimRestart(true);
        _bVBOAttribMode = true;
    }
    const std::uint32_t newMode = beginVtxAttribBind();
    const bool modeChanged = newMode != _eVtxAttribMode;
    // Below GL 3.2 the base vertex is part of the pointers, so a new one means pointing every
    // attribute again. From 3.2 on it does not matter here.
    const bool attribsNeeded = modeChanged || (baseVertex != _uBoundBaseVertex && !isOGL32()) ||
                               enableMask != _vbBoundAttribMask || hVtxVBO != _hBoundVtxVBO;
    const bool indexNeeded = modeChanged || hIdxVBO != _hBoundIdxVBO;
    if (!attribsNeeded && !indexNeeded)
        return true;
    if (!fetchBoundHandles(hIdxVBO, hVtxVBO))
        return false;
    // Only the index buffer differs, so the attribute pointers stay as they are.
    if (!attribsNeeded) {
        bindIdxVBO(hIdxVBO);
        _eVtxAttribMode = newMode;
        return true;
    }
    ++_nAttribRebinds;
    if (!bindVBOAttribs(newMode, enableMask, baseVertex, &_vbEnabledVtxAttribs))
        return false;
    _uBoundBaseVertex = baseVertex;
    _eVtxAttribMode = newMode;
    _vbBoundAttribMask = enableMask;
    _hBoundVtxVBO = hVtxVBO;
    if (indexNeeded)
        bindIdxVBO(hIdxVBO);
    return true;
}

// Keeps one vertex array object per vertex buffer handle, so that later draws replace all
// attribute calls with one bind. Without an active shader it falls back to bindVBOVertexAttrs,
// since the objects are filled with generic attributes only.
bool DaRIRRenderContext::bindVAOVertexAttrs(std::uint32_t hIdxVBO, std::uint32_t hVtxVBO,
                                            const JtBitField<2>& enableMask,
                                            std::uint32_t baseVertex) {
    if (!isOGL30())
        return false;
    if (_uActShader == 0)
        return bindVBOVertexAttrs(hIdxVBO, hVtxVBO, enableMask, baseVertex);
    if (const std::uint32_t vao = vaoOf(hVtxVBO); vao != 0) {
        // The index buffer is compared too: one object serves its vertex buffer with whatever
        // index buffer is drawn.
        if (vao == _uBoundVAO && hIdxVBO == _hBoundIdxVBO)
            return true;
        glBindVertexArray(vao);
        _uBoundVAO = vao;
        std::uint32_t indexName = 0;
        getOGLVBOHandle(hIdxVBO, indexName);
        // The element buffer binding is part of the vertex array object, so it is set after the
        // object is bound.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexName);
        _hBoundIdxVBO = hIdxVBO;
        enablePrimRestart(true);
        return true;
    }
    // An object is only kept once it holds the buffers' attributes: an empty one would be
    // reused and draw nothing.
    if (!fetchBoundHandles(hIdxVBO, hVtxVBO))
        return false;
    GLuint vao = 0;
    glGenVertexArrays(1, &vao);
    // The table is indexed by handle and 0 means no object yet: handle 7 on a table of four
    // entries grows it to eight, the new ones 0.
    if (hVtxVBO >= _vVAOByVtxVBO.size())
        _vVAOByVtxVBO.resize(std::size_t{hVtxVBO} + 1, 0);
    _vVAOByVtxVBO[hVtxVBO] = vao;
    glBindVertexArray(vao);
    _uBoundVAO = vao;
    // The object starts with every array disabled; what it enables is its own, not the
    // default object's that the enabled mask tracks.
    if (!bindVBOAttribs(genericMode, enableMask, baseVertex, nullptr))
        return false;
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _boundIdxHandles.hIdxVBO);
    _hBoundIdxVBO = hIdxVBO;
    enablePrimRestart(true);
    return true;
}

bool DaRIRRenderContext::bindBindlessVertexAttrs(std::uint32_t hIdxVBO, std::uint32_t hVtxVBO,
                                                 const JtBitField<2>& enableMask,
                                                 std::int32_t recordOffset) {
    constexpr const char* function = "bindBindlessVertexAttrs";
    if (hIdxVBO == 0 || hVtxVBO == 0) {
        JtErrorState::throwStdError(vtxAttrsClass, function,
                                    "JtUInt32(hLQZIdxVBO) != 0 && JtUInt32(hLQZVtxVBO) != 0", 5);
        return false;
    }
    if (enableMask.none()) {
        JtErrorState::throwStdError(vtxAttrsClass, function, "vbAttrEnableMask.anyBitSet()", 5);
        return false;
    }
    if (recordOffset == -1) {
        JtErrorState::throwStdError(vtxAttrsClass, function, "iVtxRecOff != -1", 5);
        return false;
    }
    return true;
}

// Switches off the tracked arrays, or every one when a reset is pending and the tracked state
// cannot be relied on. Clearing the remembered mask and base vertex as well makes the next
// bindVBOVertexAttrs send its attributes again.
bool DaRIRRenderContext::_disableAllVertexAttrs() {
    unbindVAO();
    if (!_bResetVtxAttribs && _vbEnabledVtxAttribs.none())
        return true;
    for (unsigned bindPoint = 0; bindPoint < bindPointCount; ++bindPoint) {
        if (_bResetVtxAttribs || _vbEnabledVtxAttribs.test(bindPoint)) {
            disableVtxAttrib(bindPoint);
            _vbEnabledVtxAttribs.clear(bindPoint);
        }
    }
    // Only after the loop, in which disableVtxAttrib still needs the old mode.
    _eVtxAttribMode = 0;
    _bResetVtxAttribs = false;
    if (_hBoundIdxVBO != 0)
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    if (_hBoundVtxVBO != 0)
        glBindBuffer(GL_ARRAY_BUFFER, 0);
    forgetIndexArrays();
    _uBoundBaseVertex = 0;
    _vbBoundAttribMask = JtBitField<2>();
    return true;
}

bool DaRIRRenderContext::disableAllVertexAttrs() {
    // Read beforehand, because unbindVAO inside the next call may already clear _hBoundIdxVBO.
    const bool hadBuffers = _hBoundVtxVBO != 0 || _hBoundIdxVBO != 0;
    _disableAllVertexAttrs();
    if (hadBuffers)
        enablePrimRestart(false);
    _bVBOAttribMode = false;
    return true;
}

// byteB mirrors the GL capability, so GL is called only on a change. Switching the capability
// elsewhere without updating the bit would make a later call here skip a switch that is needed.
bool DaRIRRenderContext::switchStateBit(std::uint8_t bit, GLenum capability, bool on) {
    JtRenderState& state = _renderState();
    if (((state.byteB & bit) != 0) == on)
        return true;
    state.byteB = static_cast<std::uint8_t>(on ? state.byteB | bit : state.byteB & ~bit);
    if (on)
        glEnable(capability);
    else
        glDisable(capability);
    return true;
}

bool DaRIRRenderContext::setNormalizeEnable(bool on) {
    return switchStateBit(JtRenderState::B_NORMALIZE, GL_NORMALIZE, on);
}

// A uniform scale changes all normals by one factor, which GL_RESCALE_NORMAL undoes more cheaply
// than full normalisation. Scaled and uniform gives rescaling alone, scaled but not uniform gives
// normalisation alone; before GL 1.2 any scaling normalises.
bool DaRIRRenderContext::setScaling(bool scaled, bool uniformlyScaled) {
    if (!isOGL12())
        return setNormalizeEnable(scaled);
    switchStateBit(JtRenderState::B_RESCALE_NORMALS, GL_RESCALE_NORMAL, uniformlyScaled);
    return setNormalizeEnable(scaled && !uniformlyScaled);
}

void DaRIRRenderContext::deleteVAO(std::uint32_t hVtxVBO) {
    const std::uint32_t vao = vaoOf(hVtxVBO);
    if (vao == 0)
        return;
    // The name is only queued here, with no GL call. Clearing the table entry makes the next
    // bindVAOVertexAttrs for this handle build a new object.
    _vVAOsToDelete.push_back(vao);
    _vVAOByVtxVBO[hVtxVBO] = 0;
}
