/*
 * Translates the toolkit's buffer bits and accumulation operations into GL enumerants with
 * functions that keep no state and make no GL calls. Single-buffer lookups walk a fixed priority,
 * first the sides of the drawable and then the remaining buffers, while clear masks gather the
 * bits of all four buffer kinds. Draw-buffer lists compare whole words instead of testing bits, so
 * a combined word names no attachment there.
 */
#include "Glavern/tables/BufferBits.h"

#include <GL/gl.h>
#include <GL/glext.h>
#include <algorithm>

namespace DaRIR {
namespace {

constexpr std::uint32_t sideBits =
    JT_BUFFER_FRONT | JT_BUFFER_BACK | JT_BUFFER_LEFT | JT_BUFFER_RIGHT;
constexpr int colorAttachments = 8;

// Attachment k of the lowest attachment bit set, -1 when none is.
int lowestAttachment(std::uint32_t buffers) {
    for (int k = 0; k < colorAttachments; ++k)
        if (buffers & (JT_BUFFER_COLOR_ATTACHMENT0 << k))
            return k;
    return -1;
}

// Runs only once the front bit is known to be set. Left and right outrank back, so front, back and
// left together give GL_FRONT_LEFT, while front and back alone give GL_FRONT_AND_BACK.
std::uint32_t frontBuffer(std::uint32_t buffers) {
    if (buffers & JT_BUFFER_LEFT)
        return GL_FRONT_LEFT;
    if (buffers & JT_BUFFER_RIGHT)
        return GL_FRONT_RIGHT;
    if (buffers & JT_BUFFER_BACK)
        return GL_FRONT_AND_BACK;
    const int attachment = lowestAttachment(buffers);
    return attachment >= 0 ? GL_COLOR_ATTACHMENT0 + attachment : GL_FRONT;
}

std::uint32_t backBuffer(std::uint32_t buffers) {
    if (buffers & JT_BUFFER_LEFT)
        return GL_BACK_LEFT;
    if (buffers & JT_BUFFER_RIGHT)
        return GL_BACK_RIGHT;
    return GL_BACK;
}

// The buffers that are no side of the drawable.
std::uint32_t otherBuffer(std::uint32_t buffers) {
    if (buffers & JT_BUFFER_DEPTH)
        return GL_DEPTH;
    if (buffers & JT_BUFFER_STENCIL)
        return GL_STENCIL;
    if (buffers & JT_BUFFER_ACCUM)
        return GL_ACCUM;
    if (buffers & JT_BUFFER_COLOR)
        return GL_COLOR_ATTACHMENT0;
    const int attachment = lowestAttachment(buffers);
    return attachment >= 0 ? GL_COLOR_ATTACHMENT0 + attachment : 0;
}

} // namespace

std::uint32_t bufToOGLBuf(std::uint32_t buffers, bool framebufferObjectBound) {
    if (framebufferObjectBound) {
        if (buffers & sideBits)
            return GL_COLOR_ATTACHMENT0;
    } else if (buffers & JT_BUFFER_FRONT) {
        return frontBuffer(buffers);
    } else if (buffers & JT_BUFFER_BACK) {
        return backBuffer(buffers);
    } else if (buffers & JT_BUFFER_LEFT) {
        return GL_LEFT;
    } else if (buffers & JT_BUFFER_RIGHT) {
        return GL_RIGHT;
    }
    // Both modes get here only when the word has no side bit, since the branches above return for
    // those.
    return otherBuffer(buffers);
}

std::uint32_t clearMaskToOGL(std::uint32_t buffers) {
    std::uint32_t mask = 0;
    if (buffers & JT_BUFFER_COLOR)
        mask |= GL_COLOR_BUFFER_BIT;
    if (buffers & JT_BUFFER_DEPTH)
        mask |= GL_DEPTH_BUFFER_BIT;
    if (buffers & JT_BUFFER_STENCIL)
        mask |= GL_STENCIL_BUFFER_BIT;
    if (buffers & JT_BUFFER_ACCUM)
        mask |= GL_ACCUM_BUFFER_BIT;
    return mask;
}

DrawBufferList drawBuffersToOGL(int count, const std::uint32_t* words) {
    DrawBufferList list;
    // A fresh std::array member holds indeterminate values, so the fill is what gives unmatched
    // words and the entries past count their GL_NONE.
    list.buffers.fill(GL_NONE);
    list.count = words ? std::clamp(count, 0, DrawBufferList::maxBuffers) : 0;
    for (int i = 0; i < list.count; ++i)
        for (int k = 0; k < colorAttachments; ++k)
            if (words[i] == (JT_BUFFER_COLOR_ATTACHMENT0 << k))
                list.buffers[i] = GL_COLOR_ATTACHMENT0 + k;
    return list;
}

std::uint32_t accumOpToOGL(JtAccBuffOp op) {
    constexpr std::array<GLenum, 5> ops = {GL_ACCUM, GL_LOAD, GL_RETURN, GL_ADD, GL_MULT};
    // Operations count from 1, so operation 3 reads ops[2], GL_RETURN. The range test runs first
    // and keeps 0 and 6 from being used as an index.
    return op >= 1 && op <= static_cast<std::int32_t>(ops.size()) ? ops[op - 1] : 0;
}

} // namespace DaRIR
