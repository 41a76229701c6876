// The toolkit's buffer word (JtBufferBits) as the graphics library's buffer enumerants, clear
// bits and draw-buffer lists, and its accumulation operations as GL's.
#pragma once

#include "Glavern/GlavernExport.h"
#include "platform/jt/JtRenderEnums.h"

#include <array>
#include <cstdint>

namespace DaRIR {

// The one buffer a word names, first match winning; 0 when none applies. With a framebuffer
// object bound every side bit means its first colour attachment.
GLAVERN_API std::uint32_t bufToOGLBuf(std::uint32_t buffers, bool framebufferObjectBound);

// GL_COLOR_BUFFER_BIT, GL_DEPTH_BUFFER_BIT, GL_STENCIL_BUFFER_BIT and GL_ACCUM_BUFFER_BIT for
// the colour, depth, stencil and accumulation bits of the word; other bits add nothing.
GLAVERN_API std::uint32_t clearMaskToOGL(std::uint32_t buffers);

// At most 16 draw buffers: a word that is exactly one colour-attachment bit draws to that
// attachment, every other word to none (GL_NONE). A negative count is none.
struct DrawBufferList {
    static constexpr int maxBuffers = 16;
    std::array<std::uint32_t, maxBuffers> buffers;
    int count;
};
GLAVERN_API DrawBufferList drawBuffersToOGL(int count, const std::uint32_t* words);

// GL_ACCUM, GL_LOAD, GL_RETURN, GL_ADD, GL_MULT for 1 to 5; 0 for every other operation.
GLAVERN_API std::uint32_t accumOpToOGL(JtAccBuffOp op);

} // namespace DaRIR
