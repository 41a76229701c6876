// A configuration of an EGL display that a context and its surfaces are made from, with the
// buffers it really has.
#pragma once

#include "platform/gl/GlBufferRequest.h"

struct GlConfigBuffers {
    int red = 0;
    int green = 0;
    int blue = 0;
    int alpha = 0;
    int depth = 0;
    int stencil = 0;
    int samples = 0;
    bool pbuffer = false;
    bool window = false;
};

struct GlConfig {
    void* display = nullptr;
    void* config = nullptr;
    GlApi api = GlApi::OpenGl;
    GlConfigBuffers buffers;
};
