// The off-screen context's frame-buffer object and its software accumulation buffer.
#include "Fenstrel/contexts/JtOSOGLRenderContext.h"
#include "platform/jt/JtErrorState.h"
#include "platform/jt/JtGAPIObjMgr.h"
#include "platform/jt/JtRenderEnums.h"
#include "platform/jt/JtStdException.h"

#include <GL/gl.h>

namespace {

// Shared by the six checks below as the function text of the exception, whichever of them fails.
constexpr const char* createFBOSignature =
    "void __cdecl JtOSOGLRenderContext::createOffScreenFBO(unsigned int,unsigned int,unsigned "
    "int,unsigned int)";

// One check of createOffScreenFBO with the text and code it raises. `holds` is a plain function
// pointer, so a test captures nothing and gets whatever it looks at as arguments, including
// whether the context already has an object. The order of the rows decides which failure is
// reported: a width of 0 on a context that already has an object raises the size condition with
// code 1, not code 5.
struct FBOPrecondition {
    bool (*holds)(std::uint32_t width, std::uint32_t height, std::uint32_t config, bool hasFBO);
    const char* condition;
    std::int32_t code;
};

// Tested in this order, before anything changes.
constexpr FBOPrecondition fboPreconditions[] = {
    {[](std::uint32_t w, std::uint32_t h, std::uint32_t, bool) { return w > 0 && h > 0; },
     "cWidth > 0 && cHeight > 0", 1},
    {[](std::uint32_t, std::uint32_t, std::uint32_t, bool has) { return !has; },
     "!_hOSFBO.isValid()", 5},
    {[](std::uint32_t, std::uint32_t, std::uint32_t c, bool) {
         // The single and double bits are tested apart, so exactly one combination passes: a
         // configuration with neither bit fails here, one with both fails at the next row. The
         // mono and quad-stereo rows work the same way.
         return (c & JT_BUFFER_CONFIG_SINGLE) != 0;
     },
     "(uBufferConfig & JT_BUFFER_CONFIG_SINGLE) != 0", 1},
    {[](std::uint32_t, std::uint32_t, std::uint32_t c, bool) {
         return (c & JT_BUFFER_CONFIG_DOUBLE) == 0;
     },
     "(uBufferConfig & JT_BUFFER_CONFIG_DOUBLE) == 0", 1},
    {[](std::uint32_t, std::uint32_t, std::uint32_t c, bool) {
         return (c & JT_BUFFER_CONFIG_MONO) != 0;
     },
     "(uBufferConfig & JT_BUFFER_CONFIG_MONO) != 0", 1},
    {[](std::uint32_t, std::uint32_t, std::uint32_t c, bool) {
         return (c & JT_BUFFER_CONFIG_STEREO_QUAD) == 0;
     },
     "(uBufferConfig & JT_BUFFER_CONFIG_STEREO_QUAD) == 0", 1},
};

// Gives back this context's one count on the handle. Zeroing the caller's variable makes a second
// call harmless, since 0 means that no handle is held.
void releaseHandle(Jt::GAPIObjKind kind, std::uint32_t& handle) {
    if (handle != 0)
        Jt::GAPIObjMgr::instance().unrefHdl(kind, handle);
    handle = 0;
}

} // namespace

void JtOSOGLRenderContext::createOffScreenFBO(std::uint32_t width, std::uint32_t height,
                                              std::uint32_t bufferConfig,
                                              std::uint32_t bufferTypes) {
    // These raise outside the try block below, so wrong arguments reach the caller while nothing
    // has been created yet. A Jt::StdException raised later is caught and only leaves the context
    // without an object.
    for (const FBOPrecondition& precondition : fboPreconditions)
        if (!precondition.holds(width, height, bufferConfig, _hOSFBO != 0))
            throw Jt::makeStdException(createFBOSignature, precondition.condition,
                                       precondition.code);
    // The sample count comes from the context's own configuration, not from the argument; `this->`
    // is needed because the parameter hides the method. The shift brings the field down from bit
    // 8, so a field stored as 0x400 gives 4. Colour and depth buffers both get this count, as
    // attachments of one frame-buffer object must agree in it.
    const auto samples =
        static_cast<std::int32_t>((this->bufferConfig() & JT_BUFFER_CONFIG_SAMPLES_MASK) >> 8);
    const JtFixedVec<std::int32_t, 2> size{static_cast<std::int32_t>(width),
                                           static_cast<std::int32_t>(height)};
    Jt::GAPIObjMgr& manager = Jt::GAPIObjMgr::instance();
    try {
        if (_hOSFBO == 0)
            _hOSFBO = manager.createHdl(Jt::GAPIObjKind::FBO);
        // The object is defined before anything is attached to it, and each render buffer gets its
        // storage before it is attached.
        defineFBO(_hOSFBO);
        if (bufferTypes & JT_BUFFER_COLOR) {
            if (_hOSColorRBO == 0)
                _hOSColorRBO = manager.createHdl(Jt::GAPIObjKind::RBO);
            defineRBO(_hOSColorRBO, JtPixelFormat{JT_PXLFMT_RGBA},
                      JtPixelDataType{JT_PXLDATA_TYPE_UNSIGNED_BYTE}, size, samples);
            attachRBOToFBO(_hOSFBO, _hOSColorRBO, JT_BUFFER_COLOR_ATTACHMENT0);
        }
        if (bufferTypes & JT_BUFFER_DEPTH) {
            // Stencil has no buffer of its own: it shares the depth buffer in a combined format,
            // which is then attached at both points. Types that ask for stencil without depth
            // therefore get neither.
            const bool stencil = (bufferTypes & JT_BUFFER_STENCIL) != 0;
            if (_hOSDepthRBO == 0)
                _hOSDepthRBO = manager.createHdl(Jt::GAPIObjKind::RBO);
            defineRBO(
                _hOSDepthRBO,
                JtPixelFormat{stencil ? JT_PXLFMT_DEPTH_AND_STENCIL : JT_PXLFMT_DEPTH_COMPONENT},
                JtPixelDataType{JT_PXLDATA_TYPE_UNSIGNED_INT}, size, samples);
            attachRBOToFBO(_hOSFBO, _hOSDepthRBO, JT_BUFFER_DEPTH);
            if (stencil)
                attachRBOToFBO(_hOSFBO, _hOSDepthRBO, JT_BUFFER_STENCIL);
        }
        // Validation comes once all attachments are in place and before the object becomes the
        // default, so a Jt::StdException raised up to here leaves the previous default frame
        // buffer as it was.
        validateFBO(_hOSFBO);
        setDefaultFBO(_hOSFBO);
        bindFBO(_hOSFBO, {0, 0, size[0], size[1]}, JtFBOTarget{0});
    } catch (const Jt::StdException&) {
        // Without the object the context still renders into its own small buffer.
        _releaseOffScreenFBO();
    }
}

// The count is added before the handle is handed out, so the caller's hold outlasts the one that
// _releaseOffScreenFBO gives back. The colour and depth accessors add no count; their handles are
// only good while this context keeps them.
std::uint32_t JtOSOGLRenderContext::offScreenFBO() const {
    if (_hOSFBO == 0)
        return 0;
    Jt::GAPIObjMgr::instance().addRefHdl(Jt::GAPIObjKind::FBO, _hOSFBO);
    return _hOSFBO;
}

// Also serves as the clean-up of a creation that failed halfway, so any of the three handles may
// be 0 and each is tested on its own. The GL side goes first, as it needs the handles and a
// current context; on an unbound context only the counts are given back.
void JtOSOGLRenderContext::_releaseOffScreenFBO() {
    if (_hOSFBO == 0 && _hOSColorRBO == 0 && _hOSDepthRBO == 0)
        return;
    // The group's tables must forget the GL names, or the handles' next owners could not
    // define theirs.
    if (isBound() && activateContext()) {
        try {
            // The default must be moved off the object before the object is deleted, or later
            // rendering would still be directed at it. The comparison leaves a default that
            // belongs to someone else alone.
            if (defaultFBO() == _hOSFBO)
                setDefaultFBO(0);
            if (_hOSFBO != 0)
                deleteFBO(_hOSFBO);
            for (const std::uint32_t rbo : {_hOSColorRBO, _hOSDepthRBO})
                if (rbo != 0)
                    deleteRBO(rbo);
        } catch (const Jt::StdException&) {
            // Below GL 3.0 there were no GL objects to forget.
        }
    }
    // Reached whether or not the GL deletion went through, so the handles are given back and
    // zeroed in either case.
    releaseHandle(Jt::GAPIObjKind::RBO, _hOSDepthRBO);
    releaseHandle(Jt::GAPIObjKind::RBO, _hOSColorRBO);
    releaseHandle(Jt::GAPIObjKind::FBO, _hOSFBO);
}

// The software path keeps the running sums in _vAccumBuf and uses _vAccumPixels only to carry one
// frame in or out. Operations 1 and 2 read the frame first, 3 computes a frame and draws it, while
// 4 and 5 change the sums without touching the drawable. Other values change no sums and answer
// true.
bool JtOSOGLRenderContext::accum(JtAccBuffOp op, std::uint32_t buffers, float value) {
    if (_bUseGLAccum)
        return DaRIRRenderContext::accum(op, buffers, value);
    // Four channels a pixel: 4 × 4 pixels need 64 values. Starting from std::size_t makes the
    // whole product use that type. While the size stays the same, the resize below keeps the sums
    // of earlier calls.
    const std::size_t count = std::size_t{width()} * height() * 4;
    _vAccumBuf.resize(count);
    const std::int32_t weight = JtSoftAccumBuffer::weight(value);
    const bool readsOrWrites = op == 1 || op == 2 || op == 3;
    // The scratch frame is reused between calls; clearing it keeps bytes of an earlier frame from
    // entering the sums.
    if (readsOrWrites)
        _vAccumPixels.assign(count, 0);
    if (op == 1 || op == 2) {
        // A failed read returns before the sums are changed.
        if (!readPixels(0, 0, static_cast<std::int32_t>(width()),
                        static_cast<std::int32_t>(height()), buffers, JtPixelFormat{JT_PXLFMT_RGBA},
                        JtPixelDataType{JT_PXLDATA_TYPE_UNSIGNED_BYTE}, _vAccumPixels.data(),
                        static_cast<std::int32_t>(count)))
            return false;
    }
    switch (op) {
    case 1:
        _vAccumBuf.accumulate(_vAccumPixels, weight);
        return true;
    case 2:
        _vAccumBuf.load(_vAccumPixels, weight);
        return true;
    case 3:
        _vAccumBuf.returnTo(_vAccumPixels, weight);
        return _writeAccumPixels(buffers);
    case 4:
        _vAccumBuf.add(weight);
        return true;
    case 5:
        _vAccumBuf.multiply(weight);
        return true;
    default:
        return true;
    }
}

// Draws the scratch frame over the whole drawable and puts back the state it changes. With both
// matrices set to identity, the position (-1, -1, -1) is the lower left corner of the view volume,
// which matches rows stored from the bottom.
bool JtOSOGLRenderContext::_writeAccumPixels(std::uint32_t buffers) {
    Jt::OGLFcnPtrs& gl = GAPIPtrs();
    gl.glMatrixMode(GL_PROJECTION);
    gl.glPushMatrix();
    gl.glLoadIdentity();
    gl.glMatrixMode(GL_MODELVIEW);
    gl.glPushMatrix();
    gl.glLoadIdentity();
    // Drawn pixels produce fragments with a depth of their own, which could overwrite the scene's
    // depth values. The mask is switched back on only if it was on before.
    const bool depthWrites = (renderState().byteA & JtRenderState::A_DEPTH_WRITE) != 0;
    if (depthWrites)
        setDepthMask(false);
    const bool written =
        writePixels({-1.0f, -1.0f, -1.0f}, static_cast<std::int32_t>(width()),
                    static_cast<std::int32_t>(height()), buffers, JtPixelFormat{JT_PXLFMT_RGBA},
                    JtPixelDataType{JT_PXLDATA_TYPE_UNSIGNED_BYTE}, _vAccumPixels.data());
    if (depthWrites)
        setDepthMask(true);
    // A pop acts on the stack of the current matrix mode, so each mode is selected again first.
    // The result is returned only after this, so a failed write restores the matrices too.
    gl.glMatrixMode(GL_PROJECTION);
    gl.glPopMatrix();
    gl.glMatrixMode(GL_MODELVIEW);
    gl.glPopMatrix();
    return written;
}
