/*
 * Tests what an off-screen context offers beyond its own small drawable: a framebuffer object of a
 * requested size, and a software accumulation buffer for when GL supplies none. The tests bind a
 * context, create the object or accumulate, then ask GL itself about attachments and pixels, so
 * they depend on that context being current. Handles come from a manager that counts holders, and
 * asking a context for its object adds one that the caller must give back.
 */
#include "Fenstrel/contexts/DuVarOviLib.h"
#include "Fenstrel/contexts/JtOSOGLRenderContext.h"
#include "platform/jt/JtErrorState.h"
#include "platform/jt/JtGAPIObjMgr.h"
#include "platform/jt/JtRenderEnums.h"

#include <gtest/gtest.h>

#include <GL/gl.h>
#include <GL/glext.h>
#include <array>
#include <string>
#include <vector>

namespace {

// Built up step by step, so the tests differ in the stencil bit alone.
constexpr std::uint32_t colorDepth = JT_BUFFER_COLOR | JT_BUFFER_DEPTH;
constexpr std::uint32_t colorDepthStencil = colorDepth | JT_BUFFER_STENCIL;
constexpr std::uint32_t frontColor = JT_BUFFER_COLOR | JT_BUFFER_FRONT;

class JtOSOGLRenderContextFBOTest : public ::testing::Test {
protected:
    void SetUp() override { DuVarOviLib::init(); }
    void TearDown() override {
        JtErrorState::setKeepErrors(false);
        DuVarOviLib::fini();
    }

    // Uses EXPECT because ASSERT cannot leave a function that returns a value; a failed bind is
    // reported, and the context is returned all the same.
    static JtRef<JtOSOGLRenderContext> bound(int width, int height,
                                             std::uint32_t types = colorDepth) {
        JtRef<JtOSOGLRenderContext> context(new JtOSOGLRenderContext(5, types, 0));
        EXPECT_TRUE(context->bind(width, height));
        return context;
    }

    // Asks about the framebuffer bound at the moment, so it relies on createOffScreenFBO leaving
    // its object bound. Zero means that nothing is attached.
    static GLint attachmentName(GLenum attachment) {
        GLint name = 0;
        glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, attachment,
                                              GL_FRAMEBUFFER_ATTACHMENT_OBJECT_NAME, &name);
        return name;
    }

    static std::array<unsigned char, 4> pixel(int x, int y) {
        std::array<unsigned char, 4> rgba{};
        glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        return rgba;
    }
};

TEST_F(JtOSOGLRenderContextFBOTest, AContextOnOnePixelRendersIntoAnObjectOfTheSizeAsked) {
    JtRef<JtOSOGLRenderContext> context = bound(1, 1);
    context->createOffScreenFBO(640, 480, 5, colorDepthStencil);
    const std::uint32_t handle = context->offScreenFBO();
    ASSERT_NE(handle, 0u);
    // Asking for the handle added a holder, given back at once. The number stays good for the
    // comparison below because the context still holds the object.
    Jt::GAPIObjMgr::instance().unrefHdl(Jt::GAPIObjKind::FBO, handle);
    EXPECT_EQ(context->width(), 640u);
    EXPECT_EQ(context->height(), 480u);
    EXPECT_EQ(context->viewport(), (JtRenderContext::Viewport{0, 0, 640, 480}));
    EXPECT_EQ(context->defaultFBO(), handle);
    GLint bound = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    // Zero would be the drawable's own framebuffer, which is a single pixel here.
    EXPECT_NE(bound, 0);
    EXPECT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), GLenum{GL_FRAMEBUFFER_COMPLETE});
    // One depth-and-stencil buffer attached twice.
    EXPECT_NE(attachmentName(GL_DEPTH_ATTACHMENT), 0);
    EXPECT_EQ(attachmentName(GL_STENCIL_ATTACHMENT), attachmentName(GL_DEPTH_ATTACHMENT));
    GLint stencilBits = 0;
    glGetIntegerv(GL_STENCIL_BITS, &stencilBits);
    EXPECT_EQ(stencilBits, 8);

    glClearColor(0.0f, 1.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    // Both far corners and the middle lie in the object's storage; all but the first lie outside
    // the 1 × 1 drawable.
    for (const auto& [x, y] : {std::pair{0, 0}, std::pair{639, 479}, std::pair{320, 240}}) {
        SCOPED_TRACE(x);
        EXPECT_EQ(pixel(x, y), (std::array<unsigned char, 4>{0, 255, 0, 255}));
    }
}

TEST_F(JtOSOGLRenderContextFBOTest, ADepthBufferWithoutStencilIsAttachedOnlyAsDepth) {
    JtRef<JtOSOGLRenderContext> context = bound(1, 1);
    context->createOffScreenFBO(32, 16, 5, colorDepth);
    ASSERT_NE(context->offScreenDepthRBO(), 0u);
    EXPECT_NE(attachmentName(GL_DEPTH_ATTACHMENT), 0);
    EXPECT_EQ(attachmentName(GL_STENCIL_ATTACHMENT), 0);
    GLint depthBits = 0;
    glGetIntegerv(GL_DEPTH_BITS, &depthBits);
    // A lower bound, as GL may choose a deeper buffer than the one asked for.
    EXPECT_GE(depthBits, 24);
}

TEST_F(JtOSOGLRenderContextFBOTest, AStencilBitWithoutDepthGivesNoDepthOrStencilBuffer) {
    JtRef<JtOSOGLRenderContext> context = bound(1, 1);
    // Stencil comes only together with depth, in one shared buffer. Alone it is dropped without an
    // error.
    context->createOffScreenFBO(8, 8, 5, JT_BUFFER_COLOR | JT_BUFFER_STENCIL);
    EXPECT_NE(context->offScreenColorRBO(), 0u);
    EXPECT_EQ(context->offScreenDepthRBO(), 0u);
    EXPECT_EQ(attachmentName(GL_STENCIL_ATTACHMENT), 0);
}

TEST_F(JtOSOGLRenderContextFBOTest, WrongRequestsRaiseAndChangeNothing) {
    struct Case {
        std::uint32_t width, height, config;
        const char* condition;
        int code;
    };
    // The accepted value 5 is 1 for single plus 4 for mono. 4 lacks single, 7 adds 2 for double, 1
    // lacks mono, and 13 adds 8 for stereo, so each row breaks exactly one condition.
    const Case cases[] = {
        {0, 8, 5, "cWidth > 0 && cHeight > 0", 1},
        {8, 0, 5, "cWidth > 0 && cHeight > 0", 1},
        {8, 8, 4, "(uBufferConfig & JT_BUFFER_CONFIG_SINGLE) != 0", 1},
        {8, 8, 7, "(uBufferConfig & JT_BUFFER_CONFIG_DOUBLE) == 0", 1},
        {8, 8, 1, "(uBufferConfig & JT_BUFFER_CONFIG_MONO) != 0", 1},
        {8, 8, 13, "(uBufferConfig & JT_BUFFER_CONFIG_STEREO_QUAD) == 0", 1},
    };
    JtRef<JtOSOGLRenderContext> context = bound(1, 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.condition);
        try {
            context->createOffScreenFBO(c.width, c.height, c.config, colorDepth);
            ADD_FAILURE() << "no exception";
        } catch (const Jt::StdException& e) {
            EXPECT_EQ(e.condition(), c.condition);
            EXPECT_EQ(e.code(), c.code);
        }
        // Zero also means that no holder was added, so there is nothing to give back.
        EXPECT_EQ(context->offScreenFBO(), 0u);
        EXPECT_EQ(context->width(), 1u);
    }
    // The same valid request twice: the second is refused for the state of the context, with code
    // 5, and not for its arguments, with code 1.
    context->createOffScreenFBO(8, 8, 5, colorDepth);
    try {
        context->createOffScreenFBO(8, 8, 5, colorDepth);
        ADD_FAILURE() << "no exception";
    } catch (const Jt::StdException& e) {
        EXPECT_EQ(e.condition(), "!_hOSFBO.isValid()");
        EXPECT_EQ(e.code(), 5);
    }
}

TEST_F(JtOSOGLRenderContextFBOTest, EachAskForTheObjectAddsAHolder) {
    JtRef<JtOSOGLRenderContext> context = bound(1, 1);
    EXPECT_EQ(context->offScreenFBO(), 0u);
    context->createOffScreenFBO(8, 8, 5, colorDepth);
    Jt::GAPIObjMgr& manager = Jt::GAPIObjMgr::instance();
    const std::uint32_t first = context->offScreenFBO();
    const std::uint32_t second = context->offScreenFBO();
    EXPECT_EQ(first, second);
    // One holder is the context itself, and the two asks above add the others.
    EXPECT_EQ(manager.hdlRefCount(Jt::GAPIObjKind::FBO, first), 3);
    manager.unrefHdl(Jt::GAPIObjKind::FBO, first);
    manager.unrefHdl(Jt::GAPIObjKind::FBO, second);
}

TEST_F(JtOSOGLRenderContextFBOTest, TheHandlesOfADestroyedContextServeTheNextContextOfThePipe) {
    // The master keeps the pipe's shared tables alive across the two contexts.
    JtRef<JtOSOGLRenderContext> master = bound(1, 1);
    JtRef<JtOSOGLRenderContext> first = bound(1, 1);
    first->createOffScreenFBO(8, 8, 5, colorDepth);
    // Contexts of one pipe share their tables, so the second context below works with the tables
    // the first one used.
    ASSERT_EQ(first->sharedGAPIData(), master->sharedGAPIData());
    const std::uint32_t handle = first->offScreenFBO();
    ASSERT_NE(handle, 0u);
    // Without this the test would still hold the object, and the handle would stay valid after the
    // context is gone.
    Jt::GAPIObjMgr::instance().unrefHdl(Jt::GAPIObjKind::FBO, handle);
    first = nullptr;
    EXPECT_FALSE(Jt::GAPIObjMgr::instance().isValidHdl(Jt::GAPIObjKind::FBO, handle));

    JtRef<JtOSOGLRenderContext> second = bound(1, 1);
    second->createOffScreenFBO(16, 16, 5, colorDepth);
    const std::uint32_t again = second->offScreenFBO();
    // Only a usable handle is asked for; whether the old number comes back is left open.
    EXPECT_NE(again, 0u);
    EXPECT_EQ(second->width(), 16u);
    Jt::GAPIObjMgr::instance().unrefHdl(Jt::GAPIObjKind::FBO, again);
}

TEST_F(JtOSOGLRenderContextFBOTest, WithoutAnAccumulationBufferTheSoftwareBufferAverages) {
    JtRef<JtOSOGLRenderContext> context = bound(4, 2, colorDepth | JT_BUFFER_ACCUM);
    // Stops here if GL does have an accumulation buffer, since the software values checked below
    // would then not be the ones in use.
    ASSERT_FALSE(context->usesGLAccum());
    const JtAccBuffOp accumulate{1};
    const JtAccBuffOp ret{3};
    // Four frames: red 255 in all, green 255 in two of them.
    for (int frame = 0; frame < 4; ++frame) {
        glClearColor(1.0f, frame % 2 ? 1.0f : 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        ASSERT_TRUE(context->accum(accumulate, frontColor, 0.25f));
    }
    ASSERT_EQ(context->softAccumBuffer().size(), 4u * 2u * 4u);
    // Values are kept at 32 times the colour. Each frame adds 255 × 0.25 × 32 = 2040, so red
    // reaches 8160 after four frames and green 4080 after two. A full sum returns as 8160 × 32 >>
    // 10 = 255.
    EXPECT_EQ(context->softAccumBuffer().values()[0], 8160);
    EXPECT_EQ(context->softAccumBuffer().values()[1], 4080);
    // Blue and a zero alpha are painted first, so the returned pixels show that every component
    // was replaced and nothing was blended.
    glClearColor(0.0f, 0.0f, 1.0f, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    ASSERT_TRUE(context->accum(ret, frontColor, 1.0f));
    // 4080 × 32 >> 10 = 127; blue was never accumulated.
    for (const auto& [x, y] : {std::pair{0, 0}, std::pair{3, 1}}) {
        SCOPED_TRACE(x);
        EXPECT_EQ(pixel(x, y), (std::array<unsigned char, 4>{255, 127, 0, 255}));
    }
    // The return step leaves the depth mask and the matrices as they were.
    GLboolean depthMask = GL_FALSE;
    glGetBooleanv(GL_DEPTH_WRITEMASK, &depthMask);
    EXPECT_EQ(depthMask, GL_TRUE);
    // A depth of 1 is the bottom of the stack, so whatever was pushed has been popped.
    GLint projectionDepth = 0;
    glGetIntegerv(GL_PROJECTION_STACK_DEPTH, &projectionDepth);
    EXPECT_EQ(projectionDepth, 1);
}

TEST_F(JtOSOGLRenderContextFBOTest, UnknownOperationsTouchNeitherPixelsNorValues) {
    JtRef<JtOSOGLRenderContext> context = bound(2, 2);
    // Operation 4 adds the value to every component: 0.5 × 32 = 16, in all 2 × 2 × 4 = 16 of them.
    // The buffer thus holds something that a stray operation would visibly change.
    ASSERT_TRUE(context->accum(JtAccBuffOp{4}, JT_BUFFER_COLOR, 0.5f));
    glClearColor(0.2f, 0.4f, 0.6f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    const std::array<unsigned char, 4> before = pixel(1, 1);
    // An unknown operation counts as done, so it answers true and raises nothing.
    for (const int op : {0, 6}) {
        SCOPED_TRACE(op);
        EXPECT_TRUE(context->accum(JtAccBuffOp{op}, JT_BUFFER_COLOR, 1.0f));
        EXPECT_EQ(pixel(1, 1), before);
        EXPECT_EQ(context->softAccumBuffer().values(), std::vector<std::int16_t>(16, 16));
    }
}

TEST_F(JtOSOGLRenderContextFBOTest, AFailedReadIsReportedAndAccumulatesNothing) {
    JtRef<JtOSOGLRenderContext> context = bound(2, 2);
    // Makes the failure come back as false with a stored error; otherwise it would be thrown.
    JtErrorState::setKeepErrors(true);
    EXPECT_FALSE(context->accum(JtAccBuffOp{1}, JT_BUFFER_FRONT | JT_BUFFER_BACK, 1.0f));
    const auto error = JtErrorState::takeLastError();
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->code(), 1);
    // The buffer already has its full size of 16 values, but all are zero, so the failed read
    // added nothing.
    EXPECT_EQ(context->softAccumBuffer().values(), std::vector<std::int16_t>(16, 0));
}

} // namespace
