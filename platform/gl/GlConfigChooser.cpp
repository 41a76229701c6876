/*
 * Translates a buffer request into an EGL attribute list, has EGL list the matching configurations
 * and picks one by its exact colour and alpha sizes. The result carries the buffers read back from
 * the chosen configuration, which can be larger than those asked for. A request that cannot be met
 * ends in a GlError, not in a lesser configuration.
 */
#include "platform/gl/GlConfigChooser.h"

#include "platform/gl/GlDisplay.h"
#include "platform/gl/GlError.h"

#include <EGL/egl.h>

namespace {

EGLint attribute(EGLDisplay display, EGLConfig config, EGLint name) {
    EGLint value = 0;
    // A failed query leaves value at 0, so the attribute reads as absent.
    eglGetConfigAttrib(display, config, name, &value);
    return value;
}

GlConfigBuffers buffersOf(EGLDisplay display, EGLConfig config) {
    const EGLint surfaces = attribute(display, config, EGL_SURFACE_TYPE);
    return {attribute(display, config, EGL_RED_SIZE),
            attribute(display, config, EGL_GREEN_SIZE),
            attribute(display, config, EGL_BLUE_SIZE),
            attribute(display, config, EGL_ALPHA_SIZE),
            attribute(display, config, EGL_DEPTH_SIZE),
            attribute(display, config, EGL_STENCIL_SIZE),
            attribute(display, config, EGL_SAMPLES),
            (surfaces & EGL_PBUFFER_BIT) != 0,
            (surfaces & EGL_WINDOW_BIT) != 0};
}

} // namespace

std::vector<int> GlConfigChooser::attributes(const GlBufferRequest& request) {
    if (request.stereo)
        throw GlError("EGL has no stereo buffers: a stereo configuration cannot be made");
    // The request counts the three channels together: 24 gives 8 for each. The division drops a
    // remainder, so 16 asks for 5 each.
    const int channel = request.colourBits / 3;
    EGLint surfaces = 0;
    if (request.pbuffer)
        surfaces |= EGL_PBUFFER_BIT;
    if (request.window)
        surfaces |= EGL_WINDOW_BIT;
    std::vector<int> list{
        EGL_SURFACE_TYPE,    surfaces,
        EGL_RENDERABLE_TYPE, request.api == GlApi::OpenGl ? EGL_OPENGL_BIT : EGL_OPENGL_ES3_BIT,
        EGL_RED_SIZE,        channel,
        EGL_GREEN_SIZE,      channel,
        EGL_BLUE_SIZE,       channel,
        EGL_ALPHA_SIZE,      request.alphaBits,
        EGL_DEPTH_SIZE,      request.depthBits,
        EGL_STENCIL_SIZE,    request.stencilBits};
    // Without these pairs EGL's default minimum of 0 applies, so a multisampled configuration can
    // still match a request for no samples.
    if (request.samples > 0)
        list.insert(list.end(), {EGL_SAMPLE_BUFFERS, 1, EGL_SAMPLES, request.samples});
    list.push_back(EGL_NONE);
    return list;
}

GlConfig GlConfigChooser::choose(const GlDisplay& display, const GlBufferRequest& request) {
    if (request.window && !display.hasWindows())
        throw GlError("A window surface needs a display of a window system, not a headless one");
    const std::vector<int> list = attributes(request);
    EGLDisplay handle = display.handle();
    EGLint count = 0;
    // With no output array EGL only counts the matches; the count sizes the vector for the second
    // call.
    if (!eglChooseConfig(handle, list.data(), nullptr, 0, &count))
        throw GlError::fromEgl("eglChooseConfig");
    if (count == 0)
        throw GlError("No EGL configuration has the buffers asked for (" +
                      std::to_string(request.colourBits) + " colour, " +
                      std::to_string(request.alphaBits) + " alpha, " +
                      std::to_string(request.depthBits) + " depth, " +
                      std::to_string(request.stencilBits) + " stencil bits, " +
                      std::to_string(request.samples) + " samples)");
    std::vector<EGLConfig> configs(static_cast<std::size_t>(count));
    if (!eglChooseConfig(handle, list.data(), configs.data(), count, &count))
        throw GlError::fromEgl("eglChooseConfig");
    configs.resize(static_cast<std::size_t>(count));

    const int channel = request.colourBits / 3;
    EGLConfig chosen = configs.front();
    for (EGLConfig config : configs) {
        const GlConfigBuffers buffers = buffersOf(handle, config);
        // The sizes in the list are minimums, so the exact ones are looked for here. Alpha counts
        // too: for 8, 8, 8 and alpha 0, a configuration with alpha 8 is passed over unless it is
        // the first and nothing fits exactly.
        if (buffers.red == channel && buffers.green == channel && buffers.blue == channel &&
            buffers.alpha == request.alphaBits) {
            chosen = config;
            break;
        }
    }
    return {handle, chosen, request.api, buffersOf(handle, chosen)};
}
