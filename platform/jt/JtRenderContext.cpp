/*
 * Holds the settings and bookkeeping of a graphics context and gives do-nothing answers to the
 * drawing calls. A context goes through a cycle: _registerGOM enters it with the object manager,
 * _configureCtx sets it up once, and unbind withdraws it and clears the flags so that the cycle
 * can start again. The setters here record values for later reading and send nothing themselves.
 * Clearing by buffer bits and drawing the background run replaceable function pointers, with
 * defaults kept beside them. The background ramp is blended into its vertex grid when it is set,
 * not when it is read.
 */
#include "platform/jt/JtRenderContext.h"

#include "platform/jt/JtErrorState.h"
#include "platform/jt/JtGAPIObjMgr.h"

#include <algorithm>
#include <cstddef>

// The type record is a function-local static, built on the first call after the base's record it
// refers to, and every later call returns the same address.
const JtType* JtRenderContext::classType() {
    // Abstract: the factory makes no render context.
    static const JtType type(Jt::toolkitTypeId(61), "JtRenderContext", JtBase::classType(),
                             sizeof(JtRenderContext), nullptr);
    return &type;
}

JtRenderContext::JtRenderContext(std::uint32_t bufferConfig, std::uint32_t bufferTypes)
    : bufferConfig_(bufferConfig), bufferTypes_(bufferTypes) {}

// What belongs to the original's own graphics context is left at its initial value: the bound,
// configured and render flags, the sent mark of the clear colour, the interface information, the
// model matrix, the texture bindings and the filled marks of the blocks. The user data pointers
// are copied as they stand, so both contexts hand the same data to their actions.
JtRenderContext::JtRenderContext(const JtRenderContext& other)
    : JtBase(other), bufferConfig_(other.bufferConfig_), bufferTypes_(other.bufferTypes_),
      wantsProtoOffscreen_(other.wantsProtoOffscreen_), clearAction_(other.clearAction_),
      clearData_(other.clearData_), backgroundAction_(other.backgroundAction_),
      backgroundData_(other.backgroundData_), defaultClearAction_(other.defaultClearAction_),
      defaultBackgroundAction_(other.defaultBackgroundAction_), ambientLight_(other.ambientLight_),
      background_(other.background_), renderOpts_(other.renderOpts_), eyeType_(other.eyeType_),
      viewport_(other.viewport_), width_(other.width_), height_(other.height_),
      viewMatrix_(other.viewMatrix_), projectionMatrix_(other.projectionMatrix_),
      multiSampleAA_(other.multiSampleAA_), rampEnabled_(other.rampEnabled_),
      rampColors_(other.rampColors_), rampCoords_(other.rampCoords_),
      rampGridColors_(other.rampGridColors_), rampGridCoords_(other.rampGridCoords_),
      backgroundAttributes_(other.backgroundAttributes_) {}

JtRenderContext::~JtRenderContext() {
    // A derived class that left its context bound must not leave the manager a dangling entry.
    if (bound_)
        Jt::GAPIObjMgr::instance().removeRenderContext(this);
}

JtRef<JtBase> JtRenderContext::_virtualClone() const {
    return nullptr;
}

void JtRenderContext::unbind() {
    if (!bound_)
        return;
    // Runs while the context is still registered and marked bound. If it raises, the flags below
    // stay set and a later unbind tries again.
    _unbindImpl();
    Jt::GAPIObjMgr::instance().removeRenderContext(this);
    bound_ = false;
    // Without this the next binding would find the context configured, and _configureCtx would
    // return without doing anything.
    configured_ = false;
    renderFlag_ = false;
}

void JtRenderContext::_configureCtx() {
    if (configured_)
        return;
    _configureCtxImpl();
    // Set only after the implementation has returned, so a nested call made during configuration
    // would not be stopped by the check above.
    configured_ = true;
}

void JtRenderContext::_registerGOM(bool registering) {
    if (registering)
        Jt::GAPIObjMgr::instance().addRenderContext(this);
    else
        Jt::GAPIObjMgr::instance().removeRenderContext(this);
    // The mark decides who withdraws the context later: after a call with false, both unbind and
    // the destructor leave the manager alone.
    bound_ = registering;
}

bool JtRenderContext::setClearBufferAction(ClearBufferAction action, void* userData) {
    // With a null action the user data is dropped as well, so the default runs with null data
    // whatever the caller passed. If no default was recorded the action stays null, and
    // clearBuffers reports the error.
    clearAction_ = action ? action : defaultClearAction_;
    clearData_ = action ? userData : nullptr;
    return true;
}

bool JtRenderContext::setDrawBackgroundAction(DrawBackgroundAction action, void* userData) {
    backgroundAction_ = action ? action : defaultBackgroundAction_;
    backgroundData_ = action ? userData : nullptr;
    return true;
}

// Call this after the actions are installed: it captures the function pointers current at that
// moment, without their user data. A second call replaces the earlier defaults.
void JtRenderContext::_recordDefaultActions() {
    defaultClearAction_ = clearAction_;
    defaultBackgroundAction_ = backgroundAction_;
}

bool JtRenderContext::clearBuffers(std::uint32_t bufferBits) {
    if (!clearAction_) {
        JtErrorState::throwStdError("JtRenderContext", "clearBuffers", "_pfnClearAction != 0", 5);
        return false;
    }
    return clearAction_(*this, bufferBits, clearData_);
}

bool JtRenderContext::drawBackground() {
    if (!backgroundAction_) {
        JtErrorState::throwStdError("JtRenderContext", "drawBackground",
                                    "_pfnBackgroundAction != 0", 5);
        return false;
    }
    return backgroundAction_(*this, backgroundData_);
}

bool JtRenderContext::setRenderOpt(std::uint8_t option, std::int32_t value) {
    // No range check is needed: an 8-bit option is at most 255, and the table has 256 entries.
    renderOpts_[option] = value;
    return true;
}

bool JtRenderContext::setAmbientLightColor(const Color& color) {
    ambientLight_ = color;
    return true;
}

bool JtRenderContext::setBackgroundColor(const Color& color) {
    // Setting the same colour again keeps the sent mark, which spares a needless resend. The
    // comparison is exact, so the smallest change in one component counts as a new colour.
    if (color != background_) {
        background_ = color;
        clearColorSent_ = false;
    }
    return true;
}

// Only marks the state as stale; the colour and the attribute reset take effect when later calls
// look at these flags.
void JtRenderContext::forgetGAPIState() {
    clearColorSent_ = false;
    _bResetVtxAttribs = true;
}

bool JtRenderContext::setEyeType(JtEyeType eyeType) {
    eyeType_ = eyeType;
    return true;
}

bool JtRenderContext::setViewport(const Viewport& viewport) {
    viewport_ = viewport;
    return true;
}

bool JtRenderContext::setSize(std::uint32_t width, std::uint32_t height) {
    width_ = width;
    height_ = height;
    return true;
}

bool JtRenderContext::setViewMatrix(const JtSquareMatrix<float, 4>& matrix) {
    viewMatrix_ = matrix;
    return true;
}

bool JtRenderContext::setProjectionMatrix(const JtSquareMatrix<float, 4>& matrix) {
    projectionMatrix_ = matrix;
    return true;
}

void JtRenderContext::bindTexObj(std::uint32_t unit, std::uint32_t hTexObj, JtTexType) {
    if (unit < cTexUnits)
        boundTexObjs_[unit] = hTexObj;
}

void JtRenderContext::bindImageTexture(std::uint32_t unit, std::uint32_t hTexObj, JtPixelFormat,
                                       JtPixelDataType, Jt::AccessMode) {
    if (unit < cTexUnits)
        boundImageTextures_[unit] = hTexObj;
}

void JtRenderContext::_forgetTexObj(std::uint32_t hTexObj) {
    // One texture may sit on several units, so the whole table is searched: with handle 7 deleted,
    // units holding 7, 3, 7 become 0, 3, 0.
    std::replace(boundTexObjs_.begin(), boundTexObjs_.end(), hTexObj, 0u);
}

void JtRenderContext::forgetIndexArrays() {
    _hBoundVtxVBO = 0;
    _hBoundIdxVBO = 0;
}

// What a view's redraw asks of the context: the base has nothing to send for the baseline
// state, tracks the model matrix, and cannot draw.
bool JtRenderContext::setLQZInitialGAPIState() {
    return true;
}

bool JtRenderContext::restoreLQZGAPIState() {
    return true;
}

bool JtRenderContext::loadIdentity() {
    // Relies on a default-constructed matrix being the identity.
    modelMatrix_ = JtSquareMatrix<double, 4>();
    return true;
}

// As GL's own multiplication: with row vectors the argument acts before what the matrix held,
// so a path multiplied from the root down applies each node's transform before its parent's.
bool JtRenderContext::multMatrix(const JtSquareMatrix<double, 4>& matrix) {
    // Starting from the identity, a root transform A and then a child transform B leave B·A, so a
    // point p becomes p·B·A.
    modelMatrix_ = matrix.mult(modelMatrix_);
    return true;
}

// Unlike the overload that takes only buffer bits, this one does not run the installed clear
// action.
bool JtRenderContext::clearBuffers(std::uint32_t, const JtFixedVec<float, 4>&) {
    return false;
}

bool JtRenderContext::readPixels(std::int32_t, std::int32_t, std::int32_t, std::int32_t,
                                 std::uint32_t, JtPixelFormat, JtPixelDataType, void*,
                                 std::int32_t) {
    return false;
}

bool JtRenderContext::setPgonMode(JtPgonMode, JtPgonMode) {
    return false;
}

bool JtRenderContext::setDepthEnable(bool) {
    return false;
}

bool JtRenderContext::setDepthMask(bool) {
    return false;
}

bool JtRenderContext::setBlendEnable(bool) {
    return false;
}

bool JtRenderContext::setBlendFunc(JtBlendFunc, JtBlendFunc) {
    return false;
}

bool JtRenderContext::setLightingEnable(bool) {
    return false;
}

bool JtRenderContext::setLightEnable(std::int32_t, bool) {
    return false;
}

bool JtRenderContext::defineDirectionalLight(std::int32_t, JtCoordSystem,
                                             const JtSquareMatrix<double, 4>*,
                                             const std::array<float, 3>&, const Color&,
                                             const Color&, const Color&, float) {
    return false;
}

bool JtRenderContext::definePositionalLight(std::int32_t, JtCoordSystem,
                                            const JtSquareMatrix<double, 4>*, const Color&,
                                            const std::array<float, 3>&, const Color&, const Color&,
                                            const Color&, float, float, float, float, float,
                                            std::int32_t) {
    return false;
}

bool JtRenderContext::setMaterial(JtMtlComponent, JtMtlMode, const Color&) {
    return false;
}

bool JtRenderContext::render(std::uint8_t, unsigned char, const JtTopoMesh*, const JtBitField<2>&,
                             std::uint32_t) {
    return false;
}

// Succeeds even without a graphics interface, because the switch is only recorded.
bool JtRenderContext::setMultiSampleAAEnable(bool enable, bool) {
    multiSampleAA_ = enable;
    return true;
}

namespace {

// The corner values blended over the grid: west to east along each row, south to north down
// the rows (the top row is north). Corners come north-east, north-west, south-east, south-west.
template <std::size_t N>
std::array<JtFixedVec<float, N>, JtRenderContext::cRampGridVertices>
blendRampCorners(const std::array<JtFixedVec<float, N>, 4>& corners) {
    // The names follow the fixed order of the corners; a caller passing another order gets a
    // mirrored or turned ramp.
    const auto& [northEast, northWest, southEast, southWest] = corners;
    std::array<JtFixedVec<float, N>, JtRenderContext::cRampGridVertices> grid{};
    for (std::size_t row = 0; row < 3; ++row) {
        // Rows 0, 1 and 2 give 1, 0.5 and 0, the weight of the northern edge; columns give 0, 0.5
        // and 1 towards the east.
        const float north = 1.0f - 0.5f * static_cast<float>(row);
        for (std::size_t column = 0; column < 3; ++column) {
            const float east = 0.5f * static_cast<float>(column);
            for (std::size_t c = 0; c < N; ++c) {
                const float south = southWest[c] + east * (southEast[c] - southWest[c]);
                const float top = northWest[c] + east * (northEast[c] - northWest[c]);
                // Blends along the southern and northern edges first, then between them. With 1 in
                // the north-east corner and 0 in the others, the centre (row 1, column 1) has
                // south 0 and top 0.5, so entry 4 becomes 0.25. The factor 3 and both loop bounds
                // must agree with cRampGridVertices.
                grid[3 * row + column][c] = south + north * (top - south);
            }
        }
    }
    return grid;
}

void markBlock(std::vector<bool>& marks, std::uint32_t hBlock, bool filled) {
    if (hBlock >= marks.size()) {
        // A handle past the end already reads as not filled, so clearing its mark need not grow
        // the vector.
        if (!filled)
            return;
        // Marking block 5 in a vector of two entries grows it to six, with 2 to 4 not filled. The
        // sum is made in size_t so that, where that is wider than 32 bits, the largest handle does
        // not wrap to 0.
        marks.resize(std::size_t{hBlock} + 1, false);
    }
    marks[hBlock] = filled;
}

} // namespace

bool JtRenderContext::setBackgroundRamp(const RampColors& colors, const RampCoords& coords,
                                        const AttributeList& attributes) {
    rampColors_ = colors;
    rampCoords_ = coords;
    // The grids must be rebuilt whenever the corners change, since rampGridColors and
    // rampGridCoords return them without blending. Setting a ramp does not switch it on;
    // setBackgroundRampEnable does that.
    rampGridColors_ = blendRampCorners(colors);
    rampGridCoords_ = blendRampCorners(coords);
    // The list holds references, so the attributes live at least until the next ramp replaces them
    // or the context goes.
    backgroundAttributes_ = attributes;
    return true;
}

// Gives back the four corners as they were set, not the blended grid.
void JtRenderContext::getBackgroundRamp(RampColors& colors, RampCoords& coords,
                                        AttributeList& attributes) const {
    colors = rampColors_;
    coords = rampCoords_;
    attributes = backgroundAttributes_;
}

bool JtRenderContext::setFont(const JtString&, std::uint32_t, bool, bool) {
    return false;
}

void JtRenderContext::_markVtxVBOFilled(std::uint32_t hVtxBlock, bool filled) {
    markBlock(_vbVtxVBOFilled, hVtxBlock, filled);
}

void JtRenderContext::_markIdxVBOFilled(std::uint32_t hIdxBlock, bool filled) {
    markBlock(_vbIdxVBOFilled, hIdxBlock, filled);
}
