// The buffers a render context asks of its drawable, as the toolkit's buffer configuration and
// buffer types describe them; sizes are the least acceptable, 0 asks for none.
#pragma once

enum class GlApi { OpenGl, OpenGlEs };

struct GlBufferRequest {
    bool doubleBuffer = false;
    bool stereo = false;
    int samples = 0;
    int colourBits = 24; // red, green and blue together
    int alphaBits = 0;
    int depthBits = 0;
    int stencilBits = 0;
    int accumBits = 0; // red, green and blue each
    int accumAlphaBits = 0;
    bool pbuffer = true;
    bool window = false;
    GlApi api = GlApi::OpenGl;
};
