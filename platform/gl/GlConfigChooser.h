// Turns a buffer request into an EGL configuration. EGL has no stereo buffers (a stereo request
// fails) and no accumulation buffers (the chosen configuration has none; the toolkit keeps a
// software one); double buffering belongs to a window surface, not to a configuration, and a
// pbuffer always has one colour buffer.
#pragma once

#include "platform/gl/GlConfig.h"
#include "platform/gl/GlExport.h"

#include <vector>

class GlDisplay;

class KORVANT_GL_API GlConfigChooser {
public:
    // The attribute list for eglChooseConfig, pairs ending in EGL_NONE.
    static std::vector<int> attributes(const GlBufferRequest& request);
    // Of the configurations EGL finds, the first whose colour channels have the asked size
    // (EGL sorts deeper colour first), else EGL's first; GlError when none matches.
    static GlConfig choose(const GlDisplay& display, const GlBufferRequest& request);
};
