/*
 * Translates between the toolkit's bit flags and plain buffer figures, in both directions and
 * without any state. One function turns the bits asked for into sizes to request; the other turns
 * the figures of a chosen configuration back into bits. The two are not inverses, since the noted
 * bits describe what was obtained rather than what was asked.
 */
#include "Fenstrel/contexts/JtGlBufferRequest.h"

#include "platform/jt/JtRenderEnums.h"

namespace JtGlBufferRequest {

std::optional<GlBufferRequest> fromBits(std::uint32_t bufferConfig, std::uint32_t bufferTypes) {
    GlBufferRequest request;
    // Pbuffer and window are exclusive: the one type bit decides both fields.
    const bool pbuffer = (bufferTypes & JT_BUFFER_PBUFFER) != 0;
    request.pbuffer = pbuffer;
    request.window = !pbuffer;
    request.doubleBuffer = (bufferConfig & JT_BUFFER_CONFIG_DOUBLE) != 0;
    request.stereo = (bufferConfig & JT_BUFFER_CONFIG_STEREO_QUAD) != 0;
    request.colourBits = (bufferTypes & JT_BUFFER_COLOR) ? 24 : 0;
    // Least sizes: EGL gives the next deeper buffer it has.
    request.depthBits = (bufferTypes & JT_BUFFER_DEPTH) ? 24 : 0;
    request.stencilBits = (bufferTypes & JT_BUFFER_STENCIL) ? 1 : 0;
    request.alphaBits = (bufferTypes & JT_BUFFER_ALPHA) ? 8 : 0;
    if (bufferTypes & JT_BUFFER_ACCUM) {
        request.accumBits = 16;
        request.accumAlphaBits = (bufferTypes & JT_BUFFER_ALPHA) ? 16 : 0;
    }
    // Without the multisample type, sample flags in the configuration are ignored and the request
    // keeps its default count.
    if (bufferTypes & JT_BUFFER_MULTISAMPLE) {
        constexpr std::uint32_t sampleFlags =
            JT_BUFFER_CONFIG_SAMPLES_2 | JT_BUFFER_CONFIG_SAMPLES_4 | JT_BUFFER_CONFIG_SAMPLES_8 |
            JT_BUFFER_CONFIG_SAMPLES_16 | JT_BUFFER_CONFIG_SAMPLES_32 | JT_BUFFER_CONFIG_SAMPLES_64;
        if ((bufferConfig & sampleFlags) == 0)
            return std::nullopt;
        request.samples = static_cast<int>((bufferConfig & JT_BUFFER_CONFIG_SAMPLES_MASK) >> 8);
    }
    return request;
}

NotedBits noteConfig(const GlConfigBuffers& buffers, const JtGlDrawable& drawable,
                     std::uint32_t oldTypes) {
    std::uint32_t config = JT_BUFFER_CONFIG_MONO;
    config |= drawable.doubleBuffered ? JT_BUFFER_CONFIG_DOUBLE : JT_BUFFER_CONFIG_SINGLE;
    // The count sits as a plain number from bit 8 up: 4 samples give 0x400, which fromBits shifts
    // back down to 4.
    if (buffers.samples > 0)
        config |= static_cast<std::uint32_t>(buffers.samples & 0xFF) << 8;
    // The remaining type bits are rebuilt from the figures, so a depth buffer that was asked for
    // but not obtained is not noted.
    std::uint32_t types = oldTypes & 0x0FF00000u;
    if (buffers.red + buffers.green + buffers.blue > 0)
        types |= JT_BUFFER_COLOR;
    if (buffers.depth > 0)
        types |= JT_BUFFER_DEPTH;
    if (buffers.stencil > 0)
        types |= JT_BUFFER_STENCIL;
    if (buffers.alpha > 0)
        types |= JT_BUFFER_ALPHA;
    if (drawable.pbuffer)
        types |= JT_BUFFER_PBUFFER;
    if (buffers.samples > 0)
        types |= JT_BUFFER_MULTISAMPLE;
    return {config, types};
}

} // namespace JtGlBufferRequest
