// The buffers of the drawable by the toolkit's buffer word: which are drawn to and read from,
// clearing them, and moving pixels between memory and the framebuffer or between framebuffers.
#include "Glavern/context/DaRIRRenderContext.h"
#include "Glavern/context/SharedGroupGAPIData.h"
#include "Glavern/tables/BufferBits.h"
#include "Glavern/tables/PixelConversion.h"
#include "platform/jt/JtErrorState.h"

namespace {

constexpr const char* pixelsClassName = "DaRIRRenderContext";
// The four side bits a buffer word can carry; setDrawBuffer and setReadBuffer use them to tell the
// side part of a word from the rest.
constexpr std::uint32_t sideBits =
    JT_BUFFER_FRONT | JT_BUFFER_BACK | JT_BUFFER_LEFT | JT_BUFFER_RIGHT;
constexpr std::uint32_t blitBits = JT_BUFFER_COLOR | JT_BUFFER_DEPTH | JT_BUFFER_STENCIL;

// The caller's pixels are tightly packed rows: GL would pad each row to the pack or unpack
// alignment (GL_PACK_ALIGNMENT, GL_UNPACK_ALIGNMENT), which is 1 for the transfer and as it
// was afterwards.
class TightPixelRows {
public:
    TightPixelRows(Jt::OGLFcnPtrs& gl, GLenum alignment) : gl_(gl), alignment_(alignment) {
        // The old alignment has to be read before it is set to 1, or the destructor would restore
        // 1. At an alignment of 4, a row of three RGB byte pixels takes 12 bytes instead of 9, so
        // rows after the first would be misplaced in the caller's memory.
        gl_.glGetIntegerv(alignment_, &saved_);
        gl_.glPixelStorei(alignment_, 1);
    }
    // A copy would restore the alignment a second time, possibly after someone else had changed
    // it, so each guard stays with the scope that made it.
    TightPixelRows(const TightPixelRows&) = delete;
    TightPixelRows& operator=(const TightPixelRows&) = delete;
    ~TightPixelRows() { gl_.glPixelStorei(alignment_, saved_); }

private:
    Jt::OGLFcnPtrs& gl_;
    GLenum alignment_;
    // 4 is GL's initial value for both alignments, so the destructor has a valid value to set even
    // if the query writes nothing.
    GLint saved_ = 4;
};

// The read-buffer check the drawable's configuration asks for; null when the side bits fit.
const char* readBufferMismatch(std::uint32_t config, std::uint32_t sides) {
    const bool doubled = (config & JT_BUFFER_CONFIG_DOUBLE) != 0;
    const bool stereo = (config & JT_BUFFER_CONFIG_STEREO_QUAD) != 0;
    // Compares for equality rather than testing for contained bits: FRONT with LEFT passes, FRONT
    // with LEFT and RIGHT does not.
    const auto is = [sides](std::uint32_t a, std::uint32_t b) { return sides == (a | b); };
    const bool frontStereo =
        is(JT_BUFFER_FRONT, JT_BUFFER_LEFT) || is(JT_BUFFER_FRONT, JT_BUFFER_RIGHT);
    const bool backStereo =
        is(JT_BUFFER_BACK, JT_BUFFER_LEFT) || is(JT_BUFFER_BACK, JT_BUFFER_RIGHT);
    // The combined case has to be tested first, as either single test below would also accept it
    // and apply a narrower rule.
    if (doubled && stereo)
        return frontStereo || backStereo
                   ? nullptr
                   : "(uBuffers0 == (JT_BUFFER_FRONT | JT_BUFFER_LEFT )) || (uBuffers0 == "
                     "(JT_BUFFER_FRONT | JT_BUFFER_RIGHT)) || (uBuffers0 == (JT_BUFFER_BACK | "
                     "JT_BUFFER_LEFT )) || (uBuffers0 == (JT_BUFFER_BACK | JT_BUFFER_RIGHT))";
    if (doubled)
        return sides == JT_BUFFER_FRONT || sides == JT_BUFFER_BACK
                   ? nullptr
                   : "(uBuffers0 == JT_BUFFER_FRONT) || (uBuffers0 == JT_BUFFER_BACK )";
    if (stereo)
        return frontStereo ? nullptr
                           : "(uBuffers0 == (JT_BUFFER_FRONT | JT_BUFFER_LEFT )) || (uBuffers0 "
                             "== (JT_BUFFER_FRONT | JT_BUFFER_RIGHT))";
    // A single-buffered mono drawable has just the front buffer, so BACK is refused here although
    // a doubled configuration accepts it.
    return sides == JT_BUFFER_FRONT ? nullptr : "uBuffers0 == JT_BUFFER_FRONT";
}

// Elements of the data type that w × h pixels of the format need at least.
bool readCapacityFits(JtPixelFormat format, std::int64_t pixels, std::int64_t capacity) {
    // Formats not named below count as one element per pixel. For 100 × 50 pixels, RGBA needs
    // 20000 elements, RGB 15000, LUMA 10000 and the others 5000.
    std::int64_t perPixel = 1;
    if (format == JT_PXLFMT_RGB)
        perPixel = 3;
    else if (format == JT_PXLFMT_RGBA)
        perPixel = 4;
    else if (format == JT_PXLFMT_LUMA)
        perPixel = 2;
    // The product is taken in 64 bits: 65536 × 65536 pixels would already overflow a 32-bit count
    // and could let a small buffer through.
    return capacity >= pixels * perPixel;
}

// Returns false in every case, so that a caller can report and leave in a single return statement.
bool reportPixels(const char* function, const char* condition, std::int32_t code) {
    JtErrorState::throwStdError(pixelsClassName, function, condition, code);
    return false;
}

} // namespace

std::uint32_t DaRIRRenderContext::_JtBufToOGLBuf(std::uint32_t buffers) const {
    // The name depends on what is bound at the time of the call: GL names the colour buffers of a
    // framebuffer object by attachment, and those of the window by front, back, left and right.
    return DaRIR::bufToOGLBuf(buffers, boundFBO() != 0);
}

bool DaRIRRenderContext::setDrawBuffer(std::uint32_t buffers) {
    if (buffers == _uDrawBuffers)
        return true;
    // GL is called only for a word that has a colour bit and nothing beyond colour and side bits.
    // Other words, such as one for depth alone, are remembered without touching GL's draw buffer.
    const bool onlyColorAndSides = (buffers & ~(JT_BUFFER_COLOR_MASK | sideBits)) == 0;
    if (onlyColorAndSides && (buffers & JT_BUFFER_COLOR_MASK) != 0)
        glDrawBuffer(_JtBufToOGLBuf(buffers));
    _uDrawBuffers = buffers;
    return true;
}

bool DaRIRRenderContext::setDrawBuffers(std::int32_t count, const std::uint32_t* buffers) {
    // Several draw buffers at once need GL 2.0; on older contexts the request is dropped and still
    // counts as success.
    if (!isOGL20())
        return true;
    const DaRIR::DrawBufferList list = DaRIR::drawBuffersToOGL(count, buffers);
    glDrawBuffers(list.count, list.buffers.data());
    return true;
}

bool DaRIRRenderContext::setReadBuffer(std::uint32_t buffers) {
    if (buffers == _uReadBuffers)
        return true;
    if ((buffers & JT_BUFFER_COLOR_MASK) != 0) {
        // Everything that is not colour counts as a side here, so a colour word that also carries
        // a depth bit fails the check below.
        const std::uint32_t sides = buffers & ~JT_BUFFER_COLOR_MASK;
        if (const char* mismatch = readBufferMismatch(bufferConfig(), sides))
            return reportPixels("setReadBuffer", mismatch, 1);
        glReadBuffer(_JtBufToOGLBuf(buffers));
    } else if ((buffers & sideBits) != 0) {
        // A side without a colour bit selects nothing and is an error. Words with neither, such as
        // depth alone, pass and are just remembered.
        return reportPixels("setReadBuffer",
                            "(uBuffers & (JT_BUFFER_FRONT | JT_BUFFER_BACK | JT_BUFFER_LEFT | "
                            "JT_BUFFER_RIGHT )) == 0",
                            1);
    }
    // Reached only when no check failed, so a refused word leaves the remembered one as it was and
    // the same request is checked again next time.
    _uReadBuffers = buffers;
    return true;
}

bool DaRIRRenderContext::setDepthClearValue(float depth) {
    glClearDepth(depth);
    return true;
}

bool DaRIRRenderContext::clearBuffers(std::uint32_t buffers, const JtFixedVec<float, 4>& color) {
    glClearColor(color[0], color[1], color[2], color[3]);
    // glClear obeys the write masks, so a colour or depth mask closed by earlier drawing would
    // keep the old contents. The masks are opened for the buffers being cleared and stay open
    // afterwards.
    if ((buffers & JT_BUFFER_COLOR) != 0)
        setColorMask(true, true, true, true);
    if ((buffers & JT_BUFFER_DEPTH) != 0)
        setDepthMask(true);
    if ((buffers & JT_BUFFER_STENCIL) != 0)
        setStencilMask(1);
    const GLbitfield mask = DaRIR::clearMaskToOGL(buffers);
    if (mask != 0)
        glClear(mask);
    // glClearColor was called directly above, so the clear colour that GL holds may no longer be
    // the one the context set elsewhere; the mark tells the context to send its own again.
    markClearColorUnsent();
    return true;
}

// All arguments are checked before any GL state changes. A read comes from one side at most, so
// front with back, or left with right, is refused, while front with left is allowed.
bool DaRIRRenderContext::readPixels(std::int32_t x, std::int32_t y, std::int32_t width,
                                    std::int32_t height, std::uint32_t buffers,
                                    JtPixelFormat format, JtPixelDataType type, void* pixels,
                                    std::int32_t capacity) {
    constexpr const char* function = "readPixels";
    if (pixels == nullptr)
        return reportPixels(function, "pImage != 0", 5);
    if ((buffers & (JT_BUFFER_FRONT | JT_BUFFER_BACK)) == (JT_BUFFER_FRONT | JT_BUFFER_BACK))
        return reportPixels(function,
                            "(uBufferType & (JT_BUFFER_FRONT | JT_BUFFER_BACK)) != "
                            "(JT_BUFFER_FRONT | JT_BUFFER_BACK)",
                            1);
    if ((buffers & (JT_BUFFER_LEFT | JT_BUFFER_RIGHT)) == (JT_BUFFER_LEFT | JT_BUFFER_RIGHT))
        return reportPixels(function,
                            "(uBufferType & (JT_BUFFER_RIGHT | JT_BUFFER_LEFT)) != "
                            "(JT_BUFFER_RIGHT | JT_BUFFER_LEFT)",
                            1);
    if ((buffers &
         (JT_BUFFER_COLOR_MASK | JT_BUFFER_DEPTH | JT_BUFFER_STENCIL | JT_BUFFER_ACCUM)) == 0)
        return reportPixels(function,
                            "(uBufferType & (JT_BUFFER_COLOR_MASK | JT_BUFFER_DEPTH | "
                            "JT_BUFFER_STENCIL | JT_BUFFER_ACCUM)) != 0",
                            1);
    const GLenum glFormat = DaRIR::pixFmtToOGL(format, type, static_cast<int>(_iOGLVersion));
    if (glFormat == GL_INVALID_ENUM)
        return reportPixels(function, "GLpixelFormat != 0x0500", 5);
    // Negative sizes would pass the capacity check with a negative pixel count.
    if (width < 0 || height < 0 ||
        !readCapacityFits(format, std::int64_t{width} * height, capacity))
        return reportPixels(function,
                            "( uPixelFormat!=JT_PXLFMT_RGB || cImageBufferSize>=nPixels*3 ) && ( "
                            "uPixelFormat!=JT_PXLFMT_RGBA || cImageBufferSize>=nPixels*4 ) && ( "
                            "uPixelFormat!=JT_PXLFMT_LUMA || cImageBufferSize>=nPixels*2 ) && ( "
                            "cImageBufferSize>=nPixels )",
                            5);
    const GLenum glType = DaRIR::dataTypeToOGL(type);
    if (glType == GL_INVALID_ENUM)
        return reportPixels(function, "GLpixelDataType != 0x0500", 5);
    if ((buffers & JT_BUFFER_COLOR_MASK) != 0)
        setReadBuffer(buffers);
    // The capacity counts tightly packed rows.
    const TightPixelRows rows(GAPIPtrs(), GL_PACK_ALIGNMENT);
    glReadPixels(x, y, width, height, glFormat, glType, pixels);
    return true;
}

// There is no capacity argument as in readPixels: the source must hold at least width × height
// pixels of the given format and type.
bool DaRIRRenderContext::writePixels(const JtFixedVec<float, 3>& rasterPos, std::int32_t width,
                                     std::int32_t height, std::uint32_t buffers,
                                     JtPixelFormat format, JtPixelDataType type,
                                     const void* pixels) {
    constexpr const char* function = "writePixels";
    if (pixels == nullptr)
        return reportPixels(function, "pImage != 0", 5);
    const GLenum glFormat = DaRIR::pixFmtToOGL(format, type, static_cast<int>(_iOGLVersion));
    if (glFormat == GL_INVALID_ENUM)
        return reportPixels(function, "GLpixelFormat != 0x0500", 5);
    const GLenum glType = DaRIR::dataTypeToOGL(type);
    if (glType == GL_INVALID_ENUM)
        return reportPixels(function, "GLpixelDataType != 0x0500", 5);
    if ((buffers & JT_BUFFER_COLOR_MASK) != 0)
        setDrawBuffer(buffers);
    // The position goes through the current modelview and projection matrices. If it is clipped,
    // GL marks the raster position invalid and glDrawPixels draws nothing.
    glRasterPos3fv(rasterPos.data());
    // Whatever alignment a texture upload left behind, the source is read no further than
    // width × height pixels.
    const TightPixelRows rows(GAPIPtrs(), GL_UNPACK_ALIGNMENT);
    glDrawPixels(width, height, glFormat, glType, pixels);
    return true;
}

bool DaRIRRenderContext::copyPixels(std::int32_t destinationX, std::int32_t destinationY,
                                    std::int32_t sourceX, std::int32_t sourceY, std::int32_t width,
                                    std::int32_t height, std::uint32_t buffers) {
    GLenum copied = 0;
    if (buffers == JT_BUFFER_COLOR)
        copied = GL_COLOR;
    else if (buffers == JT_BUFFER_DEPTH)
        copied = GL_DEPTH;
    else if (buffers == JT_BUFFER_STENCIL)
        copied = GL_STENCIL;
    // Both matrices are saved and replaced so that one unit equals one pixel and the destination
    // can be given in window coordinates. In an 800 × 600 drawable, destination (10, 20) lands on
    // pixel (10, 20).
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    // What gluOrtho2D loads.
    glOrtho(0, this->width(), 0, this->height(), -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glRasterPos2i(destinationX, destinationY);
    // A zoom left by earlier drawing would scale the copy; it remains 1 afterwards.
    glPixelZoom(1, 1);
    glCopyPixels(sourceX, sourceY, width, height, copied);
    // Each matrix has its own stack, so the mode is switched before each pop. The matrix mode is
    // left at modelview, whatever it was on entry.
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    return true;
}

bool DaRIRRenderContext::blitPixels(std::int32_t destinationX, std::int32_t destinationY,
                                    std::int32_t destinationWidth, std::int32_t destinationHeight,
                                    std::int32_t sourceX, std::int32_t sourceY,
                                    std::int32_t sourceWidth, std::int32_t sourceHeight,
                                    std::uint32_t buffers) {
    if ((buffers & ~blitBits) != 0)
        return reportPixels("blitPixels", "(uBufferType & ~uSupportedTypes) == 0", 1);
    if ((buffers & blitBits) == 0)
        return reportPixels("blitPixels", "(uBufferType & uSupportedTypes) != 0", 1);
    // GL takes opposite corners, not sizes: a source at x 10 with width 100 is passed as 10 to
    // 110, the far edge being excluded. Differing sizes scale the image, and GL accepts no filter
    // but GL_NEAREST once depth or stencil is in the mask.
    glBlitFramebuffer(sourceX, sourceY, sourceX + sourceWidth, sourceY + sourceHeight, destinationX,
                      destinationY, destinationX + destinationWidth,
                      destinationY + destinationHeight, DaRIR::clearMaskToOGL(buffers), GL_NEAREST);
    return true;
}

bool DaRIRRenderContext::accum(JtAccBuffOp op, std::uint32_t buffers, float value) {
    const GLenum glOp = DaRIR::accumOpToOGL(op);
    switch (glOp) {
    // Accumulating and loading take their values from the colour buffer being read, so that one is
    // selected first; returning writes to the draw buffer instead. Multiplying and adding touch
    // the accumulation buffer alone and need no selection.
    case GL_ACCUM:
    case GL_LOAD:
        if (!setReadBuffer(buffers)) {
            // The error that setReadBuffer left behind is taken and raised again, so the caller of
            // accum still finds it.
            if (auto error = JtErrorState::takeLastError())
                JtErrorState::rethrowError(*error);
            return false;
        }
        break;
    case GL_RETURN:
        if (!setDrawBuffer(buffers)) {
            if (auto error = JtErrorState::takeLastError())
                JtErrorState::rethrowError(*error);
            return false;
        }
        break;
    case GL_MULT:
        // Both ends are allowed: -1 and 1 pass, 1.5 is reported and nothing is multiplied.
        if (value < -1.0f || value > 1.0f)
            return reportPixels("accum", "fParam >= -1.0f && fParam <= 1.0f", 1);
        break;
    case GL_ADD:
        break;
    default:
        // An operation with no GL counterpart is ignored and counts as success.
        return true;
    }
    glAccum(glOp, value);
    return true;
}

// The lock sits in the shared group data, so contexts holding the same data go through the same
// object. Nothing releases it at the end of a scope: the caller has to pair it with
// unlockSGDRender on every path.
void DaRIRRenderContext::lockSGDRender() {
    _pSGD->lockRender();
}

void DaRIRRenderContext::unlockSGDRender() {
    _pSGD->unlockRender();
}
