/*
 * Exercises an off-screen render context against a live GL driver: it is bound to a pbuffer of a
 * given size, drawn into, shared between contexts, unbound and destroyed. The fixture starts the
 * library before a test and ends it afterwards, and a context from its helper must be bound before
 * any GL call or query about the surface. Which context is current, what the object manager has
 * registered and whether errors are kept is state beyond the single context, so tests that change
 * it put it back. The pbuffer switch is tested without the fixture, in child processes that report
 * their result through the exit status.
 */
#include "Fenstrel/contexts/JtOSOGLRenderContext.h"

#include "Fenstrel/contexts/DuVarOviLib.h"
#include "platform/gl/GlContext.h"
#include "platform/gl/GlSurface.h"
#include "platform/jt/JtErrorState.h"
#include "platform/jt/JtGAPIObjMgr.h"
#include "platform/jt/JtRenderEnums.h"
#include "tests/support/ScopedEnvironmentVariable.h"

#include <gtest/gtest.h>

#include <GL/gl.h>
#include <GL/glext.h>
#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

class JtOSOGLRenderContextTest : public ::testing::Test {
protected:
    void SetUp() override { DuVarOviLib::init(); }
    // Runs even when an ASSERT ended the test early, so kept errors never leak into the next test.
    // The JtRef locals of the test body are already gone here, which means their contexts are
    // released before the library ends.
    void TearDown() override {
        JtErrorState::setKeepErrors(false);
        DuVarOviLib::fini();
    }

    // The context comes back unbound: a size has to be given to bind() before there is a surface
    // or a GL context.
    static JtRef<JtOSOGLRenderContext> make() {
        return JtRef<JtOSOGLRenderContext>(
            new JtOSOGLRenderContext(5, JT_BUFFER_COLOR | JT_BUFFER_DEPTH, 0));
    }
};

TEST_F(JtOSOGLRenderContextTest, ABoundContextIsCurrentAndDrawsIntoItsBufferOfTheSizeAsked) {
    JtRef<JtOSOGLRenderContext> context = make();
    ASSERT_TRUE(context->bind(64, 48));
    EXPECT_TRUE(context->isPBuffer());
    EXPECT_TRUE(context->isContextActive());
    EXPECT_TRUE(context->isConfigured());
    EXPECT_TRUE(JtOSOGLRenderContext::isTestForPbuffer());
    ASSERT_NE(context->surface(), nullptr);
    EXPECT_EQ(context->surface()->width(), 64);
    EXPECT_EQ(context->surface()->height(), 48);
    // What the pbuffer has: single-buffered, colour and depth, a pbuffer drawable.
    EXPECT_EQ(context->bufferConfig() & 0xF, 5u);
    EXPECT_EQ(context->bufferTypes() & (JT_BUFFER_COLOR | JT_BUFFER_DEPTH | JT_BUFFER_PBUFFER),
              std::uint32_t{JT_BUFFER_COLOR | JT_BUFFER_DEPTH | JT_BUFFER_PBUFFER});

    // Magenta needs both full and zero components, so neither a buffer of zeros nor one of all 255
    // could pass for the cleared image.
    glClearColor(1.0f, 0.0f, 1.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    std::vector<unsigned char> pixels(64 * 48 * 4);
    glReadPixels(0, 0, 64, 48, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // The first and last pixel of the first and last row: indices 0, 63, 64 × 47 = 3008 and 64 ×
    // 48 - 1 = 3071. Together they show that the clear reached the whole 64 by 48 area.
    for (std::size_t corner :
         {std::size_t{0}, std::size_t{63}, std::size_t{64 * 47}, std::size_t{64 * 48 - 1}}) {
        SCOPED_TRACE(corner);
        EXPECT_EQ(pixels[corner * 4 + 0], 255);
        EXPECT_EQ(pixels[corner * 4 + 1], 0);
        EXPECT_EQ(pixels[corner * 4 + 2], 255);
    }
    // Single-buffered: swapping finishes the frame and succeeds.
    EXPECT_TRUE(context->swapBuffers());
    EXPECT_EQ(context->numCurrentMultisamples(), 0u);
}

TEST_F(JtOSOGLRenderContextTest, TheContextsOfAPipeShareTheirObjects) {
    JtRef<JtOSOGLRenderContext> first = make();
    ASSERT_TRUE(first->bind(8, 8));
    GLuint buffer = 0;
    glGenBuffers(1, &buffer);
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glBufferData(GL_ARRAY_BUFFER, 96, nullptr, GL_STATIC_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    // Completes the buffer's creation and sizing in this context before another context looks at
    // the object.
    glFinish();

    JtRef<JtOSOGLRenderContext> second = make();
    ASSERT_TRUE(second->bind(8, 8));
    EXPECT_TRUE(second->isContextActive());
    EXPECT_FALSE(first->isContextActive());
    EXPECT_EQ(second->pipeID(), first->pipeID());
    EXPECT_EQ(second->sharedGAPIData(), first->sharedGAPIData());
    EXPECT_EQ(second->dispName(), "Headless");
    GLint size = 0;
    // The name was generated while the first context was current. Reading back 96 bytes under the
    // second one proves that both see the same buffer object and not just equal names.
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glGetBufferParameteriv(GL_ARRAY_BUFFER, GL_BUFFER_SIZE, &size);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    EXPECT_EQ(size, 96);

    // A context pushed aside by another becomes current again without a new bind, and can delete
    // the shared object.
    ASSERT_TRUE(first->activateContext());
    glDeleteBuffers(1, &buffer);
}

TEST_F(JtOSOGLRenderContextTest, UnbindingTwiceEndsTheBindingOnce) {
    JtRef<JtOSOGLRenderContext> context = make();
    ASSERT_TRUE(context->bind(16, 16));
    EXPECT_TRUE(Jt::GAPIObjMgr::instance().isRegistered(context.get()));
    context->unbind();
    EXPECT_FALSE(context->isBound());
    EXPECT_EQ(context->OGLContext(), nullptr);
    EXPECT_EQ(context->surface(), nullptr);
    EXPECT_FALSE(Jt::GAPIObjMgr::instance().isRegistered(context.get()));
    // The second call finds the binding already ended and has to leave the state as it is.
    context->unbind();
    EXPECT_FALSE(context->isBound());
    // Bound again, it draws again.
    ASSERT_TRUE(context->bind(16, 16));
    EXPECT_TRUE(context->isContextActive());
}

TEST_F(JtOSOGLRenderContextTest, ADestroyedBoundContextLeavesNothingCurrentOrRegistered) {
    JtRef<JtOSOGLRenderContext> context = make();
    ASSERT_TRUE(context->bind(16, 16));
    // Kept only as a key for the lookup below. Once the reference is dropped, this pointer must
    // not be dereferenced.
    const JtRenderContext* address = context.get();
    context = nullptr;
    EXPECT_FALSE(Jt::GAPIObjMgr::instance().isRegistered(address));
    EXPECT_EQ(GlSurface::currentSamples(), 0);
}

TEST_F(JtOSOGLRenderContextTest, BindingWithoutASizeIsRefused) {
    JtRef<JtOSOGLRenderContext> context = make();
    JtErrorState::setKeepErrors(true);
    DaRIRWin32RenderContext& onScreen = *context;
    // The window handle is made up, so the refusal has to come before anything tries to use it.
    // The kept error then shows which condition refused it.
    EXPECT_FALSE(onScreen.bind(JtNativeWindow{reinterpret_cast<void*>(1), 1}));
    const auto error = JtErrorState::takeLastError();
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->condition(), "You cannot bind() a JtOSOGLRenderContext");
    EXPECT_EQ(error->code(), 5);
    EXPECT_FALSE(context->isBound());
}

TEST_F(JtOSOGLRenderContextTest, TheOffScreenContextIsAlwaysSingleBufferedOnAPbuffer) {
    // 1030 is (4 << 8) + 6 and 1029 is (4 << 8) + 5: the sample field survives and only the low
    // bits are forced. The pbuffer bit is added to the types asked for. Both hold straight after
    // construction, without a bind.
    JtRef<JtOSOGLRenderContext> context(new JtOSOGLRenderContext(1030, 976, 0));
    EXPECT_EQ(context->bufferConfig(), 1029u);
    EXPECT_EQ(context->bufferTypes(), 976u | JT_BUFFER_PBUFFER);
    EXPECT_FALSE(context->wantsProtoOffscreen());
}

TEST_F(JtOSOGLRenderContextTest, TheLibrarysEndTakesContextsStillBoundOutOfTheManager) {
    // Starts are counted. With the fixture's own start this makes two, so the first fini() below
    // changes nothing for the bound context and the second one really ends the library.
    DuVarOviLib::init();
    JtRef<JtOSOGLRenderContext> context = make();
    ASSERT_TRUE(context->bind(4, 4));
    DuVarOviLib::fini();
    EXPECT_TRUE(Jt::GAPIObjMgr::instance().isRegistered(context.get()));
    DuVarOviLib::fini();
    EXPECT_FALSE(Jt::GAPIObjMgr::instance().isRegistered(context.get()));
    // Gives TearDown a start to end, as both earlier ones are used up.
    DuVarOviLib::init();
}

TEST_F(JtOSOGLRenderContextTest, TheSamplesNotedAreTheSamplesTheBufferHas) {
    JtRef<JtOSOGLRenderContext> context(
        new JtOSOGLRenderContext(JT_BUFFER_CONFIG_MONO | JT_BUFFER_CONFIG_SAMPLES_4,
                                 JT_BUFFER_COLOR | JT_BUFFER_MULTISAMPLE, 0));
    ASSERT_TRUE(context->bind(8, 8));
    // The driver may grant another count than the 4 requested, or none. Everything is therefore
    // compared with what the current buffer reports, and the test holds on drivers without
    // multisampling too.
    const int samples = GlSurface::currentSamples();
    EXPECT_EQ(context->isMultisampleCapable(), samples > 0);
    EXPECT_EQ(context->numCurrentMultisamples(), static_cast<std::uint32_t>(samples));
    EXPECT_EQ((context->bufferTypes() & JT_BUFFER_MULTISAMPLE) != 0, samples > 0);
    // The count was read while the context was current, so it can still serve as the expected
    // value afterwards.
    ASSERT_TRUE(context->deactivateContext());
    // Not current: the samples of the configuration.
    EXPECT_EQ(context->numCurrentMultisamples(), static_cast<std::uint32_t>(samples));
}

TEST_F(JtOSOGLRenderContextTest, TheSampleCountsOfferedAreThoseAContextCanBeMadeWith) {
    JtRef<JtOSOGLRenderContext> probe = make();
    // The 99 is a leftover the query has to replace: counts appended behind it, as in 99, 2, 4,
    // would fail the check for ascending order.
    std::vector<int> counts{99};
    ASSERT_TRUE(probe->queryMultisampleSupport(JT_BUFFER_COLOR | JT_BUFFER_DEPTH, 5, counts));
    EXPECT_TRUE(std::is_sorted(counts.begin(), counts.end()));
    for (const int samples : {2, 4, 8, 16}) {
        SCOPED_TRACE(samples);
        const bool offered = std::find(counts.begin(), counts.end(), samples) != counts.end();
        // The count goes into the configuration from bit 8 upwards, so 8 samples become 8 << 8 =
        // 2048.
        JtRef<JtOSOGLRenderContext> context(new JtOSOGLRenderContext(
            JT_BUFFER_CONFIG_MONO | (static_cast<std::uint32_t>(samples) << 8),
            JT_BUFFER_COLOR | JT_BUFFER_DEPTH | JT_BUFFER_MULTISAMPLE, 0));
        ASSERT_TRUE(context->bind(4, 4));
        // Works in both directions: an offered count must be delivered exactly, and one not
        // offered must give a buffer with some other count. The bind has to succeed either way.
        EXPECT_EQ(GlSurface::currentSamples() == samples, offered);
    }
}

TEST_F(JtOSOGLRenderContextTest, JtOpenGlEsAsksForAnEsContextOfItsVersion) {
    // Must be set before the context is bound, since the request made there carries the version:
    // "3.1" becomes major 3 and minor 1.
    ScopedEnvironmentVariable es("JT_OPENGL_ES", "3.1");
    JtRef<JtOSOGLRenderContext> context = make();
    ASSERT_TRUE(context->bind(8, 8));
    EXPECT_TRUE(context->isOpenGLES());
    const GlContextRequest& request = context->OGLContext()->request();
    EXPECT_EQ(request.profile, GlProfile::Es);
    EXPECT_EQ(request.major, 3);
    EXPECT_EQ(request.minor, 1);
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    ASSERT_NE(version, nullptr);
    // rfind with position 0 tests for a prefix. The minor version stays open because a driver may
    // answer a 3.1 request with a later compatible one, such as 3.2.
    EXPECT_EQ(std::string(version).rfind("OpenGL ES 3.", 0), 0u) << version;
}

TEST_F(JtOSOGLRenderContextTest, WithoutJtOpenGlEsTheEsModeAsksForVersionThreeNought) {
    // Holds as long as the environment leaves JT_OPENGL_ES unset. The mode is chosen before the
    // bind, which is when the GL context is requested.
    JtRef<JtOSOGLRenderContext> context = make();
    context->setOpenGLESMode(true);
    ASSERT_TRUE(context->bind(8, 8));
    const GlContextRequest& request = context->OGLContext()->request();
    EXPECT_EQ(request.profile, GlProfile::Es);
    EXPECT_EQ(request.major, 3);
    EXPECT_EQ(request.minor, 0);
}

// Pbuffers are switched off for the rest of a process, so each case runs in a process of its
// own, which starts the library (and with it the factory's first pbuffer) only once the
// variable is set.
int bindFirstPbufferWith(const char* disable) {
    // The last argument makes setenv replace a value inherited from the parent process.
    setenv("JT_PBUFFER_DISABLE", disable, 1);
    DuVarOviLib::init();
    JtErrorState::setKeepErrors(true);
    JtRef<JtOSOGLRenderContext> context(new JtOSOGLRenderContext(5, 80, 0));
    const bool first = context->bind(8, 8);
    // A second context shows that the outcome of the first bind also holds for later ones.
    JtRef<JtOSOGLRenderContext> later(new JtOSOGLRenderContext(5, 80, 0));
    const bool second = later->bind(8, 8);
    const auto error = JtErrorState::takeLastError();
    const bool reported = error && error->condition() == "bCreate";
    // Packs three answers into one exit status: 1 for the first bind, 2 for the second, 4 for a
    // reported "bCreate". Both bound without an error gives 1 + 2 = 3; neither bound with the
    // error gives 4.
    return (first ? 1 : 0) + (second ? 2 : 0) + (reported ? 4 : 0);
}

TEST(JtOSOGLRenderContextPbufferSwitch, OnlyTheExactTextTrueSwitchesPbuffersOff) {
    // The threadsafe style runs the test binary afresh for the child, so no library state from
    // earlier tests is carried into it.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // _Exit hands the status over without running static destructors or exit handlers. Only this
    // spelling yields 4; a lower-case first letter or a trailing space leaves pbuffers on and
    // yields 3.
    EXPECT_EXIT(std::_Exit(bindFirstPbufferWith("True")), ::testing::ExitedWithCode(4), "");
    EXPECT_EXIT(std::_Exit(bindFirstPbufferWith("true")), ::testing::ExitedWithCode(3), "");
    EXPECT_EXIT(std::_Exit(bindFirstPbufferWith("True ")), ::testing::ExitedWithCode(3), "");
}

} // namespace
