// The render context's fixed-function pipeline state and user clip planes: thin GL calls, most
// behind the base context's cache so that a repeated value makes no call.
#include "Glavern/context/DaRIRRenderContext.h"
#include "platform/jt/JtErrorState.h"

namespace {

using State = JtRenderState;

constexpr const char* className = "DaRIRRenderContext";

// The toolkit's comparison functions 1 to 8.
constexpr GLenum comparisons[] = {GL_NEVER, GL_ALWAYS, GL_LESS,    GL_LEQUAL,
                                  GL_EQUAL, GL_GEQUAL, GL_GREATER, GL_NOTEQUAL};
// The toolkit's stencil operations 1 to 6.
constexpr GLenum stencilOps[] = {GL_KEEP, GL_ZERO, GL_REPLACE, GL_INCR, GL_DECR, GL_INVERT};
// The toolkit's blend factors 1 to 14.
constexpr GLenum blendFactors[] = {GL_ZERO,
                                   GL_ONE,
                                   GL_DST_COLOR,
                                   GL_SRC_COLOR,
                                   GL_DST_ALPHA,
                                   GL_SRC_ALPHA,
                                   GL_ONE_MINUS_DST_COLOR,
                                   GL_ONE_MINUS_SRC_COLOR,
                                   GL_ONE_MINUS_DST_ALPHA,
                                   GL_ONE_MINUS_SRC_ALPHA,
                                   GL_SRC_ALPHA_SATURATE,
                                   GL_CONSTANT_COLOR,
                                   GL_CONSTANT_ALPHA,
                                   GL_ONE_MINUS_CONSTANT_ALPHA};
// The toolkit's cull modes 1 to 3, polygon modes 1 to 3 and winding orders 1 and 2.
constexpr GLenum cullFaces[] = {GL_BACK, GL_FRONT, GL_FRONT_AND_BACK};
constexpr GLenum polygonModes[] = {GL_FILL, GL_LINE, GL_POINT};
constexpr GLenum frontFaces[] = {GL_CW, GL_CCW};
// The number of draw buffers setBlendEnable switches one by one. GL 3.0 guarantees at least this
// many.
constexpr int drawBuffers = 8;

// Entry `value` of a table numbered from 1, or `otherwise` past either end.
template <std::size_t Size>
GLenum numbered(const GLenum (&table)[Size], std::int32_t value, GLenum otherwise) {
    // Value 3 in stencilOps reads entry 2, GL_REPLACE; 0 and 7 give the fallback. The bounds come
    // from the array's own size, so a longer table needs no change here.
    return value >= 1 && value <= static_cast<std::int32_t>(Size) ? table[value - 1] : otherwise;
}

// Guards the direct indexing of the comparisons table, and must keep to that table's length.
bool isComparison(std::int32_t function) {
    return function >= 1 && function <= 8;
}

// Here `bit` is a mask, not a bit number; the other bits of the byte are kept.
void setBit(std::uint8_t& byte, std::uint8_t bit, bool on) {
    byte = on ? byte | bit : byte & ~bit;
}

} // namespace

GLenum DaRIRRenderContext::_JtStencilOpToOGL(JtStencilOp operation) {
    // An unknown operation becomes GL_KEEP, which leaves the stencil value as it is.
    return numbered(stencilOps, operation, GL_KEEP);
}

GLenum DaRIRRenderContext::_JtBlendFuncToOGL(JtBlendFunc factor) {
    return numbered(blendFactors, factor, GL_ZERO);
}

bool DaRIRRenderContext::setColorMask(bool red, bool green, bool blue, bool alpha) {
    State& state = _renderState();
    std::uint8_t writes = 0;
    setBit(writes, State::A_RED_WRITE, red);
    setBit(writes, State::A_GREEN_WRITE, green);
    setBit(writes, State::A_BLUE_WRITE, blue);
    setBit(writes, State::A_ALPHA_WRITE, alpha);
    // Only the four write bits take part in the comparison, since the same byte also holds the
    // depth flags and the flag set below.
    if ((state.byteA & State::A_COLOR_WRITES) == writes)
        return true;
    glColorMask(red, green, blue, alpha);
    state.byteA = static_cast<std::uint8_t>((state.byteA & ~State::A_COLOR_WRITES) | writes);
    const bool writable = writes != 0;
    setBit(state.byteA, State::A_NO_COLOR_WRITABLE, !writable);
    // Transparent drawing needs both transparency and at least one writable channel. With
    // transparency on, masking all four channels clears this flag and unmasking one sets it again.
    // setTransparencyEnable derives the flag by the same rule, so the two may be called in either
    // order.
    setBit(state.transparencyFlags, State::TRANSPARENT_DRAWING,
           writable && state.transparency != 0);
    return true;
}

bool DaRIRRenderContext::setDepthEnable(bool on) {
    State& state = _renderState();
    // The masked bit is reduced to a bool first; compared directly, a mask value other than 1
    // would never equal `on`.
    if (((state.byteA & State::A_DEPTH_TEST) != 0) == on)
        return true;
    on ? glEnable(GL_DEPTH_TEST) : glDisable(GL_DEPTH_TEST);
    setBit(state.byteA, State::A_DEPTH_TEST, on);
    return true;
}

bool DaRIRRenderContext::setDepthFunc(JtDepthFunc function) {
    State& state = _renderState();
    if (state.depthFunc == function)
        return true;
    state.depthFunc = function;
    // Function 3 selects GL_LESS. A value outside 1 to 8 is remembered but makes no call, so GL
    // keeps its former comparison.
    if (isComparison(function))
        glDepthFunc(comparisons[function - 1]);
    return true;
}

bool DaRIRRenderContext::setDepthMask(bool on) {
    State& state = _renderState();
    if (((state.byteA & State::A_DEPTH_WRITE) != 0) == on)
        return true;
    // GL applies this mask to depth clears as well, so a depth clear has no effect while it is
    // off.
    glDepthMask(on);
    setBit(state.byteA, State::A_DEPTH_WRITE, on);
    return true;
}

// Not cached: every call on GL 3.0 or later reaches GL, and on an older version it does nothing.
void DaRIRRenderContext::setRasterizerDiscard(bool on) {
    if (isOGL30())
        on ? glEnable(GL_RASTERIZER_DISCARD) : glDisable(GL_RASTERIZER_DISCARD);
}

bool DaRIRRenderContext::setStencilEnable(bool on) {
    State& state = _renderState();
    if (state.stencilTest == on)
        return true;
    on ? glEnable(GL_STENCIL_TEST) : glDisable(GL_STENCIL_TEST);
    state.stencilTest = on;
    return true;
}

bool DaRIRRenderContext::setStencilFunc(JtStencilFunc function, std::uint32_t reference,
                                        std::uint32_t mask) {
    State& state = _renderState();
    // GL takes the function, reference and mask in one call, so a change in any of them sends all
    // three.
    if (state.stencilFunc == function && state.stencilRef == reference &&
        state.stencilFuncMask == mask)
        return true;
    state.stencilFunc = function;
    state.stencilRef = reference;
    state.stencilFuncMask = mask;
    if (isComparison(function))
        glStencilFunc(comparisons[function - 1], static_cast<GLint>(reference), mask);
    return true;
}

// The mask for writing stencil bits, held apart from the one setStencilFunc uses when comparing.
bool DaRIRRenderContext::setStencilMask(std::uint32_t mask) {
    State& state = _renderState();
    if (state.stencilWriteMask == mask)
        return true;
    glStencilMask(mask);
    state.stencilWriteMask = mask;
    return true;
}

bool DaRIRRenderContext::setStencilClear(std::uint32_t value) {
    State& state = _renderState();
    if (state.stencilClear == value)
        return true;
    glClearStencil(static_cast<GLint>(value));
    state.stencilClear = value;
    return true;
}

bool DaRIRRenderContext::setStencilOp(JtStencilOp fail, JtStencilOp depthFail,
                                      JtStencilOp depthPass) {
    glStencilOp(_JtStencilOpToOGL(fail), _JtStencilOpToOGL(depthFail),
                _JtStencilOpToOGL(depthPass));
    // Recorded as toolkit values, not GL ones, and without a comparison beforehand, so each call
    // reaches GL.
    _renderState().stencilOps = {fail, depthFail, depthPass};
    return true;
}

bool DaRIRRenderContext::setScissorEnable(bool on) {
    State& state = _renderState();
    if (state.scissorTest == on)
        return true;
    on ? glEnable(GL_SCISSOR_TEST) : glDisable(GL_SCISSOR_TEST);
    state.scissorTest = on;
    return true;
}

bool DaRIRRenderContext::setScissorRect(std::int32_t x, std::int32_t y, std::int32_t width,
                                        std::int32_t height) {
    // The rectangle is GL state separate from the scissor test: it can be set while the test is
    // off and takes effect once setScissorEnable turns it on.
    glScissor(x, y, width, height);
    _renderState().scissorRect = {static_cast<std::int16_t>(x), static_cast<std::int16_t>(y),
                                  static_cast<std::int16_t>(width),
                                  static_cast<std::int16_t>(height)};
    return true;
}

bool DaRIRRenderContext::setAlphaEnable(bool on) {
    State& state = _renderState();
    if ((state.alphaTest != 0) == on)
        return true;
    on ? glEnable(GL_ALPHA_TEST) : glDisable(GL_ALPHA_TEST);
    state.alphaTest = on;
    return true;
}

bool DaRIRRenderContext::setAlphaFunc(JtAlphaFunc function, float reference) {
    State& state = _renderState();
    if (state.alphaFunc == function && state.alphaRef == reference)
        return true;
    state.alphaFunc = function;
    state.alphaRef = reference;
    // Function 7 with reference 0.5 keeps fragments whose alpha is above 0.5. The alpha test
    // itself is switched by setAlphaEnable.
    if (isComparison(function))
        glAlphaFunc(comparisons[function - 1], reference);
    return true;
}

bool DaRIRRenderContext::setBlendEnable(const JtBitField<1>& buffers) {
    State& state = _renderState();
    if (state.blendEnable == buffers)
        return true;
    // The plain GL_BLEND switch covers all draw buffers, so one call is enough when every bit is
    // set. Before GL 3.0 there is no switch per buffer, and bit 0 decides for all of them.
    if (buffers.isAllSet() || !isOGL30()) {
        buffers.test(0) ? glEnable(GL_BLEND) : glDisable(GL_BLEND);
    } else {
        // With only bits 0 and 2 set, buffers 0 and 2 are enabled and the other six disabled.
        // Disabling matters as much as enabling, since an earlier call may have left a buffer on.
        for (int i = 0; i < drawBuffers; ++i)
            buffers.test(i) ? glEnablei(GL_BLEND, i) : glDisablei(GL_BLEND, i);
    }
    state.blendEnable = buffers;
    return true;
}

bool DaRIRRenderContext::setBlendEnable(bool on) {
    // On becomes a field with every bit set, which takes the single-call path above; off becomes a
    // default-constructed field.
    return setBlendEnable(on ? JtBitField<1>::allSet() : JtBitField<1>());
}

bool DaRIRRenderContext::setBlendFunc(JtBlendFunc sourceColor, JtBlendFunc destinationColor,
                                      JtBlendFunc sourceAlpha, JtBlendFunc destinationAlpha) {
    State& state = _renderState();
    const std::array<std::int32_t, 4> factors{sourceColor, destinationColor, sourceAlpha,
                                              destinationAlpha};
    // All four factors are compared as toolkit values, before translation.
    if (state.blendFactors == factors)
        return true;
    state.blendFactors = factors;
    // Factors 6 and 10 give GL_SRC_ALPHA and GL_ONE_MINUS_SRC_ALPHA, the usual transparency blend.
    // The check for older GL versions below compares these translated values, so two different
    // unknown factors count as equal, both being GL_ZERO.
    const GLenum srcColor = _JtBlendFuncToOGL(sourceColor);
    const GLenum dstColor = _JtBlendFuncToOGL(destinationColor);
    const GLenum srcAlpha = _JtBlendFuncToOGL(sourceAlpha);
    const GLenum dstAlpha = _JtBlendFuncToOGL(destinationAlpha);
    if (isOGL14()) {
        glBlendFuncSeparate(srcColor, dstColor, srcAlpha, dstAlpha);
        return true;
    }
    // Without separate factors the colour's apply to alpha as well.
    if (srcColor != srcAlpha || dstColor != dstAlpha)
        JtErrorState::throwStdError(className, "setBlendFunc",
                                    "eSrcOGLClr == eSrcOGLAlf && eDstOGLClr == eDstOGLAlf", 5);
    glBlendFunc(srcColor, dstColor);
    return true;
}

bool DaRIRRenderContext::setBlendFunc(JtBlendFunc source, JtBlendFunc destination) {
    // Uses the colour factors for alpha too, so the equality that GL before 1.4 needs holds by
    // construction.
    return setBlendFunc(source, destination, source, destination);
}

bool DaRIRRenderContext::setBlendColor(const Color& color) {
    State& state = _renderState();
    if (state.blendColor == color)
        return true;
    // This colour feeds the toolkit's blend factors 12 to 14, the constant ones. Before GL 1.2 it
    // is only remembered.
    if (isOGL12())
        glBlendColor(color[0], color[1], color[2], color[3]);
    state.blendColor = color;
    return true;
}

bool DaRIRRenderContext::setPolygonOffsetFillEnable(bool on) {
    State& state = _renderState();
    if (state.polygonOffsetFill == on)
        return true;
    on ? glEnable(GL_POLYGON_OFFSET_FILL) : glDisable(GL_POLYGON_OFFSET_FILL);
    state.polygonOffsetFill = on;
    return true;
}

bool DaRIRRenderContext::setPolygonOffsetLineEnable(bool on) {
    // The cached value for lines is a member of this class, whereas the one for fills is in the
    // render state.
    if (_bPolygonOffsetLine == on)
        return true;
    on ? glEnable(GL_POLYGON_OFFSET_LINE) : glDisable(GL_POLYGON_OFFSET_LINE);
    _bPolygonOffsetLine = on;
    return true;
}

bool DaRIRRenderContext::setPolygonOffset(float factor, float units) {
    // The offset has an effect only while the fill or line switch above is on. It is neither
    // compared nor recorded.
    glPolygonOffset(factor, units);
    return true;
}

// Makes no GL call: it only updates the flags in the render state. Blending is switched separately
// through setBlendEnable.
bool DaRIRRenderContext::setTransparencyEnable(bool on) {
    State& state = _renderState();
    if ((state.transparency != 0) == on)
        return true;
    state.transparency = on;
    // The counterpart of the rule in setColorMask: with no colour channel writable, turning
    // transparency on sets TRANSPARENCY_ON but leaves TRANSPARENT_DRAWING clear.
    setBit(state.transparencyFlags, State::TRANSPARENT_DRAWING,
           on && (state.byteA & State::A_NO_COLOR_WRITABLE) == 0);
    setBit(state.transparencyFlags, State::TRANSPARENCY_ON, on);
    return true;
}

bool DaRIRRenderContext::setHwCullEnable(bool on) {
    State& state = _renderState();
    if ((state.cullFace != 0) == on)
        return true;
    on ? glEnable(GL_CULL_FACE) : glDisable(GL_CULL_FACE);
    state.cullFace = on;
    return true;
}

bool DaRIRRenderContext::setHwCullMode(JtHwCullMode mode) {
    State& state = _renderState();
    std::int32_t effective = mode;
    // Exclusive-or with 3 swaps 1 and 2, back and front. Mode 3 culls both faces and has no
    // opposite; it is left out because 3 ^ 3 would give 0.
    if ((state.byteB & State::B_SENSE_REVERSE) != 0 && mode != 3)
        effective ^= 3;
    if (effective == state.cullMode)
        return true;
    if (effective < 1 || effective > 3) {
        JtErrorState::throwStdError(className, "setHwCullMode", "Illegal culling mode", 1);
        return false;
    }
    glCullFace(cullFaces[effective - 1]);
    // The cache holds the mode after reversal, the one GL has, not the one the caller passed.
    state.cullMode = effective;
    return true;
}

bool DaRIRRenderContext::toggleHwCullMode() {
    State& state = _renderState();
    // Only back and front can be swapped. With both faces culled, or no mode set yet, the call
    // succeeds and changes nothing.
    if (state.cullMode != 1 && state.cullMode != 2)
        return true;
    state.cullMode ^= 3;
    glCullFace(cullFaces[state.cullMode - 1]);
    return true;
}

// Works out GL's front face from the stored order and two independent flags, each of which swaps 1
// and 2. Order 2 with one flag set becomes 1, GL_CW; with both set the swaps cancel and it stays
// GL_CCW. An unset order of 0 ends as 0 or 3, and both are refused. `operation` names the calling
// method in the error.
bool DaRIRRenderContext::applyFrontFace(const char* operation) {
    const State& state = _renderState();
    std::int32_t effective = state.windingOrder;
    if ((state.byteB & State::B_SENSE_REVERSE) != 0)
        effective ^= 3;
    if ((state.byteB & State::B_WINDING_TOGGLE) != 0)
        effective ^= 3;
    if (effective != 1 && effective != 2) {
        JtErrorState::throwStdError(className, operation, "Illegal winding order", 1);
        return false;
    }
    glFrontFace(frontFaces[effective - 1]);
    return true;
}

bool DaRIRRenderContext::setWindingOrder(JtWindingOrder order) {
    State& state = _renderState();
    if (state.windingOrder == order)
        return true;
    // Stored as passed, without the flags, because applyFrontFace applies them afresh each time.
    // It has to be stored first, since that method reads it from the state.
    state.windingOrder = order;
    return applyFrontFace("setWindingOrder");
}

bool DaRIRRenderContext::toggleWindingOrder() {
    State& state = _renderState();
    // Flips a flag and leaves the stored order alone, so a second call restores the first front
    // face.
    state.byteB ^= State::B_WINDING_TOGGLE;
    return applyFrontFace("toggleWindingOrder");
}

bool DaRIRRenderContext::setSenseReverse(bool on) {
    State& state = _renderState();
    if (((state.byteB & State::B_SENSE_REVERSE) != 0) == on)
        return true;
    // Must come before the order is set again below, because applyFrontFace reads this flag.
    setBit(state.byteB, State::B_SENSE_REVERSE, on);
    if (const std::int32_t order = state.windingOrder) {
        // Cleared so that setWindingOrder does not take the same order for a repeat and return
        // early; the front face has to be worked out again under the new flag. An order of 0 was
        // never set and is skipped, as it would be refused as illegal.
        state.windingOrder = 0;
        setWindingOrder(JtWindingOrder{order});
    }
    if (const std::int32_t mode = state.cullMode)
        setHwCullMode(JtHwCullMode{mode});
    return true;
}

bool DaRIRRenderContext::setPgonMode(JtPgonMode front, JtPgonMode back) {
    const auto legal = [](std::int32_t mode) { return mode >= 1 && mode <= 3; };
    const auto illegal = [] {
        JtErrorState::throwStdError(className, "setPgonMode", "Illegal polygon mode", 1);
        return false;
    };
    if (front == back) {
        if (!legal(front))
            return illegal();
        // Equal modes go out as one call for both faces, the only face value that core profiles
        // accept.
        glPolygonMode(GL_FRONT_AND_BACK, polygonModes[front - 1]);
    } else {
        if (!legal(front))
            return illegal();
        glPolygonMode(GL_FRONT, polygonModes[front - 1]);
        if (!legal(back))
            return illegal();
        glPolygonMode(GL_BACK, polygonModes[back - 1]);
    }
    // The modes are recorded only once both have proved legal. They are not compared beforehand,
    // so a repeated legal call reaches GL again.
    State& state = _renderState();
    state.frontPgonMode = front;
    state.backPgonMode = back;
    return true;
}

bool DaRIRRenderContext::setSmoothing(std::uint32_t smoothing) {
    State& state = _renderState();
    if (state.smoothing == smoothing)
        return true;
    // All bits of `kind` must be present, not just one. With 0x1003, points and lines are
    // smoothed, but polygons are not, because 0x1003 & 0x1004 leaves only 0x1000. The value 0x0001
    // turns on none of them.
    const auto apply = [this, smoothing](GLenum capability, std::uint32_t kind) {
        (smoothing & kind) == kind ? glEnable(capability) : glDisable(capability);
    };
    apply(GL_POINT_SMOOTH, 0x1001);
    apply(GL_LINE_SMOOTH, 0x1002);
    apply(GL_POLYGON_SMOOTH, 0x1004);
    state.smoothing = smoothing;
    return true;
}

bool DaRIRRenderContext::setPointSize(float size) {
    glPointSize(size);
    return true;
}

bool DaRIRRenderContext::setLineWidth(float width) {
    glLineWidth(width);
    _renderState().lineWidth = width;
    return true;
}

bool DaRIRRenderContext::setLineStipple(std::uint16_t pattern) {
    // A pattern of 0xFFFF has no gaps, so it draws solid lines and needs no stippling. 0x00FF
    // turns stippling on and alternates eight pixels drawn with eight skipped, as the factor of 1
    // makes each bit cover one pixel.
    pattern < 0xFFFF ? glEnable(GL_LINE_STIPPLE) : glDisable(GL_LINE_STIPPLE);
    glLineStipple(1, pattern);
    _renderState().lineStipple = pattern;
    return true;
}

bool DaRIRRenderContext::enableClipPlane(std::int32_t plane, const PlaneEquation& equation,
                                         JtCoordSystem coordSystem) {
    if (coordSystem < JT_COORDSYS_VPCS || coordSystem > JT_COORDSYS_WCS) {
        JtErrorState::throwStdError(className, "enableClipPlane",
                                    "eCoordSys >= JT_COORDSYS_VPCS && eCoordSys <= "
                                    "JT_COORDSYS_WCS",
                                    1);
        return false;
    }
    // GL transforms a plane equation by the inverse of the modelview matrix current at
    // glClipPlane, so the matrix for the equation's coordinate system has to be in place first:
    // the view matrix for world coordinates, identity for JT_COORDSYS_VPCS, and otherwise the
    // current matrix. The push expects GL_MODELVIEW to be the matrix mode.
    glPushMatrix();
    if (coordSystem == JT_COORDSYS_WCS)
        glLoadMatrixf(viewMatrix().elements().data());
    else if (coordSystem == JT_COORDSYS_VPCS)
        glLoadIdentity();
    glClipPlane(GL_CLIP_PLANE0 + plane, equation.data());
    glEnable(GL_CLIP_PLANE0 + plane);
    // GL has already stored the plane in eye coordinates, so bringing back the caller's matrix
    // does not move it.
    glPopMatrix();
    return true;
}

bool DaRIRRenderContext::disableClipPlane(std::int32_t plane) {
    glDisable(GL_CLIP_PLANE0 + plane);
    return true;
}

bool DaRIRRenderContext::disableAllClipPlanes() {
    State& state = _renderState();
    for (std::int32_t plane = 1; plane <= gapiInfo().maxClipPlanes; ++plane)
        if (state.clipPlanes.test(plane)) {
            // Only planes marked in the state are disabled, and each mark is cleared with its
            // plane, so a second call makes no GL calls.
            disableClipPlane(plane);
            state.clipPlanes.clear(plane);
        }
    state.clipPlaneBookkeeping = {0, 1};
    return true;
}
