/*
 * Runs GL contexts and surfaces on the headless EGL display and checks both what they report and
 * what they refuse. A test first has GlConfigChooser turn a GlBufferRequest into a configuration,
 * then makes a GlSurface and a GlContext from it, and makes the context current before calling GL.
 * HeadlessGlContext does these steps in one go where the test is not about them. The current
 * context belongs to the thread and the live counts to the process, so tests here release contexts
 * or let them go out of scope, and compare counts with a starting value.
 */
#include "platform/gl/GlContext.h"

#include "platform/gl/GlConfigChooser.h"
#include "platform/gl/GlDisplay.h"
#include "platform/gl/GlError.h"
#include "platform/gl/GlSurface.h"
#include "tests/support/HeadlessGlContext.h"

#define GL_GLEXT_PROTOTYPES
#include <gtest/gtest.h>

#include <EGL/egl.h>
#include <GL/gl.h>
#include <GL/glext.h>
#include <array>
#include <cstring>
#include <string>

namespace {

std::string glText(GLenum name) {
    const auto* text = reinterpret_cast<const char*>(glGetString(name));
    // glGetString gives null when it fails, and a std::string must not be built from null.
    return text ? text : "";
}

GLint glInteger(GLenum name) {
    // A failed query leaves the variable as it was, so -1 tells a failure from a true answer of 0.
    GLint value = -1;
    glGetIntegerv(name, &value);
    return value;
}

// The pointer versionPrefix decides which half of the test runs. Null means a refusal is expected
// and error must be set. An empty prefix still means success, with whatever version text the
// driver gives.
struct ConfigurationCase {
    const char* name;
    GlBufferRequest buffers;
    GlContextRequest version;
    const char* versionPrefix; // of GL_VERSION; nullptr when the request cannot be met
    const char* error;         // part of the error's text when it cannot
};

// Fields not set here keep the defaults of GlBufferRequest, which the helpers below then change
// one by one.
GlBufferRequest buffers(int alpha, int depth, int stencil, int samples = 0) {
    GlBufferRequest request;
    request.alphaBits = alpha;
    request.depthBits = depth;
    request.stencilBits = stencil;
    request.samples = samples;
    return request;
}

GlBufferRequest withAccumulation() {
    GlBufferRequest request = buffers(0, 24, 8);
    request.accumBits = 16;
    request.accumAlphaBits = 16;
    return request;
}

GlBufferRequest stereo() {
    GlBufferRequest request = buffers(0, 24, 0);
    request.stereo = true;
    request.doubleBuffer = true;
    return request;
}

GlBufferRequest windowOnly() {
    GlBufferRequest request = buffers(0, 24, 0);
    // With pbuffer switched off, a window surface is the sole kind asked for, so the chooser
    // cannot fall back on an offscreen configuration.
    request.pbuffer = false;
    request.window = true;
    return request;
}

GlBufferRequest es() {
    GlBufferRequest request = buffers(8, 24, 8);
    request.api = GlApi::OpenGlEs;
    return request;
}

// The version asked for is a minimum, since a driver may answer with a later compatible one: core
// 3.3 is expected to report 4.5, and the 2.1 case accepts any text. The prefixes therefore depend
// on the driver the tests run with.
const ConfigurationCase configurationCases[] = {
    {"compatibility 4.5, depth and stencil", buffers(0, 24, 8), {}, "4.5", nullptr},
    {"compatibility 4.5 with alpha", buffers(8, 16, 0), {}, "4.5", nullptr},
    {"compatibility 4.5, 4 samples", buffers(0, 24, 8, 4), {}, "4.5", nullptr},
    {"compatibility 2.1", buffers(0, 24, 0), {2, 1, GlProfile::Compatibility, false}, "", nullptr},
    {"core 3.3 with debug output",
     buffers(8, 24, 8),
     {3, 3, GlProfile::Core, true},
     "4.5",
     nullptr},
    {"accumulation asked for", withAccumulation(), {}, "4.5", nullptr},
    {"ES 3.0", es(), {3, 0, GlProfile::Es, false}, "OpenGL ES 3", nullptr},
    {"32 samples", buffers(0, 24, 8, 32), {}, nullptr, "No EGL configuration"},
    {"stereo", stereo(), {}, nullptr, "stereo"},
    {"window surface on the headless display", windowOnly(), {}, nullptr, "window"},
    {"a version the driver lacks",
     buffers(0, 24, 0),
     {9, 0, GlProfile::Compatibility, false},
     nullptr,
     "eglCreateContext (OpenGL 9.0 compatibility) failed: EGL_BAD_MATCH"},
    {"ES context of a desktop configuration",
     buffers(0, 24, 0),
     {3, 0, GlProfile::Es, false},
     nullptr,
     "configuration of its API"},
};

} // namespace

TEST(GlContextTest, ContextsOfConfigurationsAreMadeCurrentOrRefusedClearly) {
    for (const ConfigurationCase& c : configurationCases) {
        SCOPED_TRACE(c.name);
        if (!c.versionPrefix) {
            // Either step may refuse, the choice of a configuration or the making of the context,
            // so both stand in the try block. An exception of another type is not caught here and
            // fails the test.
            try {
                GlConfig config = GlConfigChooser::choose(GlDisplay::headless(), c.buffers);
                GlContext context(config, c.version);
                ADD_FAILURE() << "made a context";
            } catch (const GlError& error) {
                // The search accepts the expected text anywhere in the message, so wording around
                // it may change freely.
                EXPECT_NE(std::string(error.what()).find(c.error), std::string::npos)
                    << error.what();
            }
            continue;
        }
        // Lives for one pass of the loop, so the next case starts after this context and its
        // surface are gone.
        HeadlessGlContext gl(16, 8, c.buffers, c.version);
        EXPECT_TRUE(gl.context().isCurrent());
        // rfind with position 0 can match at the start alone, which makes this a starts-with test.
        // An empty prefix matches any text.
        EXPECT_EQ(glText(GL_VERSION).rfind(c.versionPrefix, 0), 0u) << glText(GL_VERSION);
        const GlConfigBuffers& real = gl.surface().buffers();
        EXPECT_EQ(real.red, 8);
        // Alpha and samples must be exactly what was asked for, while depth and stencil are
        // minimums: a request for 16 depth bits may be met with 24.
        EXPECT_EQ(real.alpha, c.buffers.alphaBits);
        EXPECT_GE(real.depth, c.buffers.depthBits);
        EXPECT_GE(real.stencil, c.buffers.stencilBits);
        EXPECT_EQ(real.samples, c.buffers.samples);
        // The sample count is checked from three sides: the chosen configuration, the surface
        // current on this thread, and GL itself.
        EXPECT_EQ(GlSurface::currentSamples(), c.buffers.samples);
        EXPECT_EQ(glInteger(GL_SAMPLES), c.buffers.samples);
        EXPECT_EQ(gl.surface().width(), 16);
        EXPECT_EQ(gl.surface().height(), 8);
        if (c.version.profile == GlProfile::Core) {
            EXPECT_EQ(glInteger(GL_CONTEXT_PROFILE_MASK), GL_CONTEXT_CORE_PROFILE_BIT);
        }
        // GL knows the profile mask from version 3.2 on, so the 2.1 case is left out.
        if (c.version.profile == GlProfile::Compatibility && c.version.major >= 4) {
            EXPECT_EQ(glInteger(GL_CONTEXT_PROFILE_MASK), GL_CONTEXT_COMPATIBILITY_PROFILE_BIT);
        }
        if (c.version.debug) {
            EXPECT_NE(glInteger(GL_CONTEXT_FLAGS) & GL_CONTEXT_FLAG_DEBUG_BIT, 0);
        }
        if (c.buffers.accumBits > 0) { // EGL has no accumulation buffers
            EXPECT_EQ(glInteger(GL_ACCUM_RED_BITS), 0);
        }
        gl.context().release();
        EXPECT_FALSE(gl.context().isCurrent());
    }
}

TEST(GlContextTest, ContextsAndSurfacesAreCountedUntilEglDestroysThem) {
    // Starting values are taken because the counters are static and may already include objects
    // made elsewhere.
    const int contexts = GlContext::liveContexts();
    const int surfaces = GlSurface::liveSurfaces();
    GlConfig config = GlConfigChooser::choose(GlDisplay::headless(), buffers(0, 24, 0));
    {
        GlSurface surface = GlSurface::pbuffer(config, 4, 4);
        // A move hands over the one EGL surface. The count below must rise by 1 and not 2, and at
        // the end of the block the emptied source must not lower it a second time.
        GlSurface moved(std::move(surface));
        GlContext context(config, {});
        // The context is still current when the block ends. Being declared last it is destroyed
        // first, before the surface it draws to.
        context.makeCurrent(moved);
        EXPECT_EQ(GlContext::liveContexts(), contexts + 1);
        EXPECT_EQ(GlSurface::liveSurfaces(), surfaces + 1);
    }
    EXPECT_EQ(GlContext::liveContexts(), contexts);
    EXPECT_EQ(GlSurface::liveSurfaces(), surfaces);
    EXPECT_THROW(GlSurface::pbuffer(config, 0, 4), GlError);
    // A surface refused for its zero width must not leave a count behind.
    EXPECT_EQ(GlSurface::liveSurfaces(), surfaces);
}

TEST(GlContextTest, MakeCurrentReleaseAndIsCurrentFollowTheThread) {
    GlConfig config = GlConfigChooser::choose(GlDisplay::headless(), buffers(0, 24, 0));
    GlSurface surface = GlSurface::pbuffer(config, 4, 4);
    GlContext first(config, {});
    GlContext second(config, {});
    // Making a context does not make it current; that takes an explicit call.
    EXPECT_FALSE(first.isCurrent());
    first.makeCurrent(surface);
    EXPECT_TRUE(first.isCurrent());
    EXPECT_FALSE(second.isCurrent());
    // A thread has one current context, so this displaces the first without a call to its
    // release().
    second.makeCurrentWithoutSurface();
    EXPECT_FALSE(first.isCurrent());
    EXPECT_TRUE(second.isCurrent());
    // With no surface bound there are no samples to report, and the answer is 0 rather than an
    // error.
    EXPECT_EQ(GlSurface::currentSamples(), 0);
    second.release();
    EXPECT_FALSE(second.isCurrent());
    EXPECT_EQ(eglGetCurrentContext(), EGL_NO_CONTEXT);
    {
        GlContext passing(config, {});
        passing.makeCurrent(surface);
        EXPECT_NE(eglGetCurrentContext(), EGL_NO_CONTEXT);
    }
    EXPECT_EQ(eglGetCurrentContext(), EGL_NO_CONTEXT); // a destroyed context is released
}

TEST(GlContextTest, SharingContextsSeeOneBufferObjectAndOthersDoNot) {
    GlConfig config = GlConfigChooser::choose(GlDisplay::headless(), buffers(0, 24, 0));
    GlSurface surface = GlSurface::pbuffer(config, 4, 4);
    GlContext owner(config, {});
    // The third argument names the context whose objects are shared. It is made after its owner
    // and so destroyed before it.
    GlContext sharing(config, {}, &owner);
    GlContext apart(config, {});

    owner.makeCurrent(surface);
    GLuint buffer = 0;
    glGenBuffers(1, &buffer);
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    const std::array<int, 4> written{7, 11, 13, 17};
    glBufferData(GL_ARRAY_BUFFER, sizeof written, written.data(), GL_STATIC_DRAW);
    // Completes the upload before another context reads the buffer, as commands of different
    // contexts have no order of their own.
    glFinish();

    sharing.makeCurrent(surface);
    // Sharing covers the objects but not the bindings, so the buffer has to be bound again in this
    // context before it is read.
    ASSERT_TRUE(glIsBuffer(buffer));
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    std::array<int, 4> read{};
    glGetBufferSubData(GL_ARRAY_BUFFER, 0, sizeof read, read.data());
    EXPECT_EQ(read, written);

    apart.makeCurrent(surface);
    // This context has its own set of names and generated none, so the number means nothing here.
    EXPECT_FALSE(glIsBuffer(buffer));
    apart.release();
}

TEST(GlContextTest, APbufferReadsBackWhatWasDrawn) {
    HeadlessGlContext gl(8, 4);
    glClearColor(1.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_SCISSOR_TEST);
    // A clear obeys the scissor box. It covers x 2 to 4 and y 1 to 2, so 6 of the 32 pixels turn
    // blue and the rest stay red.
    glScissor(2, 1, 3, 2);
    glClearColor(0.0f, 0.0f, 1.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
    gl.surface().swap(); // no back buffer: the pixels stay

    std::array<unsigned char, 8 * 4 * 4> pixels{};
    // A row is 8 x 4 = 32 bytes, a multiple of GL's default pack alignment of 4, so the rows
    // follow each other without padding.
    glReadPixels(0, 0, 8, 4, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 8; ++x) {
            const bool inside = x >= 2 && x < 5 && y >= 1 && y < 3;
            // Pixel (3, 2) starts at byte (2 * 8 + 3) * 4 = 76. GL counts rows from the bottom, as
            // the scissor box does, so nothing is flipped.
            const unsigned char* pixel = &pixels[static_cast<std::size_t>((y * 8 + x) * 4)];
            EXPECT_EQ(pixel[0], inside ? 0 : 255) << x << "," << y;
            EXPECT_EQ(pixel[2], inside ? 255 : 0) << x << "," << y;
            EXPECT_EQ(pixel[3], 255);
        }
}

TEST(GlContextTest, TheProcedureLookupGivesCallableEntryPoints) {
    // Not named again, but the calls through the pointers below need its context to be current.
    HeadlessGlContext gl;
    auto genBuffers = reinterpret_cast<PFNGLGENBUFFERSPROC>(GlContext::procAddress("glGenBuffers"));
    auto isBuffer = reinterpret_cast<PFNGLISBUFFERPROC>(GlContext::procAddress("glIsBuffer"));
    auto bindBuffer = reinterpret_cast<PFNGLBINDBUFFERPROC>(GlContext::procAddress("glBindBuffer"));
    ASSERT_TRUE(genBuffers && isBuffer && bindBuffer);
    GLuint buffer = 0;
    genBuffers(1, &buffer);
    // glGenBuffers merely reserves a name. It becomes a buffer object when first bound, and
    // glIsBuffer would say false before that.
    bindBuffer(GL_ARRAY_BUFFER, buffer);
    EXPECT_TRUE(isBuffer(buffer));
    EXPECT_NE(GlContext::procAddress("glDebugMessageCallback"), nullptr);
}

TEST(GlContextTest, SurfacesRefuseBadSizesAndMissingWindows) {
    GlConfig config = GlConfigChooser::choose(GlDisplay::headless(), buffers(0, 0, 0));
    EXPECT_THROW(GlSurface::pbuffer(config, 0, 4), GlError);
    EXPECT_THROW(GlSurface::pbuffer(config, 4, -1), GlError);
    EXPECT_THROW(GlSurface::window(config, 0x1234, true), GlError); // no window surfaces here
    EXPECT_THROW(GlDisplay::x11(nullptr), GlError);
}

TEST(GlContextTest, ConfigurationAttributesCarryTheRequest) {
    GlBufferRequest request = buffers(8, 24, 8, 4);
    // Accumulation and double buffering are asked for but add nothing to the expected list, which
    // holds just attributes for choosing an EGL configuration.
    request.accumBits = 16;
    request.doubleBuffer = true;
    // Names and values alternate up to EGL_NONE, and the comparison includes their order. The 4
    // samples give two pairs, one sample buffer and 4 samples in it.
    const std::vector<int> expected{EGL_SURFACE_TYPE,
                                    EGL_PBUFFER_BIT,
                                    EGL_RENDERABLE_TYPE,
                                    EGL_OPENGL_BIT,
                                    EGL_RED_SIZE,
                                    8,
                                    EGL_GREEN_SIZE,
                                    8,
                                    EGL_BLUE_SIZE,
                                    8,
                                    EGL_ALPHA_SIZE,
                                    8,
                                    EGL_DEPTH_SIZE,
                                    24,
                                    EGL_STENCIL_SIZE,
                                    8,
                                    EGL_SAMPLE_BUFFERS,
                                    1,
                                    EGL_SAMPLES,
                                    4,
                                    EGL_NONE};
    EXPECT_EQ(GlConfigChooser::attributes(request), expected);
}

TEST(GlContextTest, EglErrorsAreNamed) {
    const struct {
        int code;
        const char* name;
    } cases[] = {{EGL_BAD_MATCH, "EGL_BAD_MATCH"},
                 {EGL_BAD_ALLOC, "EGL_BAD_ALLOC"},
                 {EGL_CONTEXT_LOST, "EGL_CONTEXT_LOST"},
                 {EGL_SUCCESS, "EGL_SUCCESS"},
                 {0x1234, "EGL error 0x1234"}};
    // A code without a known name is still reported, as its hexadecimal value.
    for (const auto& c : cases)
        EXPECT_EQ(GlError::eglErrorName(c.code), c.name);
}
