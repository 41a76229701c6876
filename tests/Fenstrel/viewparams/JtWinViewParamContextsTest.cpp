/*
 * Checks which contexts createRenderContexts makes for the descriptions of a tree. The buffer
 * configuration, the buffer types and the mode decide whether a description gets no context, an
 * on-screen window context or an off-screen one, and a context that is already held stays.
 * Off-screen contexts come through the factory singleton, which two tests take away to see where
 * creation stops and how the failure is reported. The library must be up while the tree holds
 * contexts.
 */
#include "Fenstrel/contexts/DuVarOviLib.h"
#include "Fenstrel/contexts/JtOSOGLRenderContext.h"
#include "Fenstrel/factory/JtRenderContextFactory.h"
#include "Fenstrel/viewparams/JtWinViewParam.h"
#include "platform/gl/GlSurface.h"
#include "platform/jt/JtErrorState.h"
#include "platform/jt/JtGAPIObjMgr.h"
#include "platform/jt/JtRenderEnums.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

// Keys of the tree's setters and getters used below. The first two add children; the others
// address a value of a pipe or description that exists already.
constexpr std::uint32_t addPipesKey = 6;
constexpr std::uint32_t addRCsKey = 14;
constexpr std::uint32_t pipeIdKey = 11;
constexpr std::uint32_t orConfigKey = 25;
constexpr std::uint32_t orTypeKey = 26;
constexpr std::uint32_t contextKey = 29;
constexpr std::uint32_t sizeKey = 33;
constexpr std::uint32_t modeKey = 34;

class JtWinViewParamContextsTest : public ::testing::Test {
protected:
    void SetUp() override {
        DuVarOviLib::init();
        ASSERT_TRUE(tree_->setViewParam(addPipesKey, 1u));
    }
    // The order matters: the tree goes first, so that its contexts are released while the library
    // is still up. Keeping errors is switched off here as well, because a test that turned it on
    // may end early at a failed assertion.
    void TearDown() override {
        tree_ = nullptr;
        JtErrorState::setKeepErrors(false);
        DuVarOviLib::fini();
    }

    // A description at the end of the pipe; its number.
    std::uint32_t addRC(std::uint32_t pipe, std::uint32_t config, std::uint32_t types,
                        std::uint32_t mode) {
        // Read before the addition, the count is the index the new description will have.
        std::uint32_t rc = 0;
        EXPECT_TRUE(tree_->getPipeParam(12, pipe, rc));
        EXPECT_TRUE(tree_->setPipeParam(addRCsKey, pipe, 1u));
        EXPECT_TRUE(tree_->setRCParam(orConfigKey, pipe, rc, config));
        EXPECT_TRUE(tree_->setRCParam(orTypeKey, pipe, rc, types));
        EXPECT_TRUE(tree_->setRCParam(modeKey, pipe, rc, mode));
        return rc;
    }
    // Returns the context without handing over a reference; the pointer is good while something,
    // here normally the tree, still holds the context.
    JtRenderContext* contextOf(std::uint32_t pipe, std::uint32_t rc) const {
        JtRenderContext* context = nullptr;
        EXPECT_TRUE(tree_->getRCParam(contextKey, pipe, rc, context));
        return context;
    }
    static const JtOSOGLRenderContext* offScreen(const JtRenderContext* context) {
        // The type is checked before the cast, so a null result means either no context or one of
        // another kind.
        if (!context || !context->type()->isA(JtOSOGLRenderContext::classType()))
            return nullptr;
        return static_cast<const JtOSOGLRenderContext*>(context);
    }

    JtRef<JtWinViewParam> tree_{new JtWinViewParam};
};

TEST_F(JtWinViewParamContextsTest, DescriptionsWithoutBuffersGetNoContext) {
    // One lacks a buffer configuration, the other buffer types; either is enough to go without a
    // context. That is not a failure, so creation still returns true.
    addRC(0, 0, JT_BUFFER_COLOR, 1);
    addRC(0, 5, 0, 0);
    EXPECT_TRUE(tree_->createRenderContexts());
    for (std::uint32_t rc = 0; rc < 2; ++rc) {
        SCOPED_TRACE(rc);
        EXPECT_EQ(contextOf(0, rc), nullptr);
    }
}

TEST_F(JtWinViewParamContextsTest, AnOffScreenDescriptionWithoutASizeGetsTenByTen) {
    addRC(0, 5, 80, 1);
    ASSERT_TRUE(tree_->createRenderContexts());
    // The default is written back to the description, not just used for the new context, so the
    // size can be read from the tree afterwards.
    JtWinViewParam::Size size{};
    ASSERT_TRUE(tree_->getRCParam(sizeKey, 0, 0, size));
    EXPECT_EQ(size, (JtWinViewParam::Size{10, 10}));
    const JtOSOGLRenderContext* context = offScreen(contextOf(0, 0));
    ASSERT_NE(context, nullptr);
    ASSERT_NE(context->surface(), nullptr);
    EXPECT_EQ(context->surface()->width(), 10);
    EXPECT_EQ(context->width(), 10u);
}

TEST_F(JtWinViewParamContextsTest, OnlyModeTwoAsksForAFrameBufferObject) {
    struct Case {
        std::uint32_t mode;
        bool object;
    };
    // Mode 7 behaves like mode 1: it gives an off-screen context without a frame buffer object.
    const Case cases[] = {{1, false}, {2, true}, {7, false}};
    for (const Case& c : cases) {
        // The pipe starts without descriptions, so the description's number equals the index of
        // its case, which the loop below relies on.
        const std::uint32_t rc = addRC(0, 5, 80, c.mode);
        ASSERT_TRUE(tree_->setRCParam(sizeKey, 0, rc, JtWinViewParam::Size{40, 30}));
    }
    ASSERT_TRUE(tree_->createRenderContexts());
    for (std::uint32_t rc = 0; rc < 3; ++rc) {
        SCOPED_TRACE(cases[rc].mode);
        const JtOSOGLRenderContext* context = offScreen(contextOf(0, rc));
        ASSERT_NE(context, nullptr);
        const std::uint32_t fbo = context->offScreenFBO();
        EXPECT_EQ(fbo != 0, cases[rc].object);
        // The handle is released through the object manager after the check; 0 stands for no
        // object and must not be released.
        if (fbo != 0)
            Jt::GAPIObjMgr::instance().unrefHdl(Jt::GAPIObjKind::FBO, fbo);
        // With a frame buffer object the surface is a single pixel wide, yet the context still
        // reports the 40 of the description.
        EXPECT_EQ(context->surface()->width(), cases[rc].object ? 1 : 40);
        EXPECT_EQ(context->width(), 40u);
    }
}

TEST_F(JtWinViewParamContextsTest, AnOnScreenDescriptionGetsAnUnboundWindowContext) {
    // Mode 0 together with buffers to draw into selects a window context.
    addRC(0, JT_BUFFER_CONFIG_DOUBLE | JT_BUFFER_CONFIG_MONO, JT_BUFFER_COLOR | JT_BUFFER_DEPTH, 0);
    ASSERT_TRUE(tree_->createRenderContexts());
    JtRenderContext* context = contextOf(0, 0);
    ASSERT_NE(context, nullptr);
    EXPECT_EQ(context->type(), DaRIRWin32RenderContext::classType());
    // The context is made without being bound to anything yet.
    EXPECT_FALSE(context->isBound());
    EXPECT_EQ(context->bufferConfig(), JT_BUFFER_CONFIG_DOUBLE | JT_BUFFER_CONFIG_MONO);
}

TEST_F(JtWinViewParamContextsTest, ContextsHeldAlreadyAreKept) {
    addRC(0, 5, 80, 1);
    addRC(0, 5, 80, 1);
    // A window context on a description whose mode asks for an off-screen one: what is held
    // counts, and it is not replaced for not matching.
    JtRef<JtRenderContext> handedIn(new DaRIRWin32RenderContext(5, 80, 0));
    ASSERT_TRUE(tree_->setRCParam(contextKey, 0, 1, handedIn.get()));
    ASSERT_TRUE(tree_->createRenderContexts());
    JtRenderContext* made = contextOf(0, 0);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(contextOf(0, 1), handedIn.get());
    // Made once: a second run leaves every description as it was.
    ASSERT_TRUE(tree_->createRenderContexts());
    EXPECT_EQ(contextOf(0, 0), made);
    EXPECT_EQ(contextOf(0, 1), handedIn.get());
}

TEST_F(JtWinViewParamContextsTest, WithoutTheFactoryCreationStopsAtTheFirstOffScreenDescription) {
    ASSERT_TRUE(tree_->setViewParam(addPipesKey, 1u));
    // The id does not change how the pipe is addressed; its context is still found under index 0.
    ASSERT_TRUE(tree_->setPipeParam(pipeIdKey, 0, 3u));
    // Pipe 0 needs no factory and succeeds. Pipe 1 starts with an off-screen description, which
    // fails, so the window description behind it is never reached although it could have been
    // made.
    addRC(0, 5, 80, 0);
    addRC(1, 5, 80, 1);
    addRC(1, 5, 80, 0);
    JtRef<JtRenderContextFactory> factory(JtRenderContextFactorySingleton::Instance());
    JtRenderContextFactorySingleton::setInstance(nullptr);
    // With errors kept, the failure is recorded and the call returns false instead of throwing.
    JtErrorState::setKeepErrors(true);
    EXPECT_FALSE(tree_->createRenderContexts());
    // The last error is the tree's own; the pipe's refusal, checked in the next test, was raised
    // before it.
    const auto error = JtErrorState::takeLastError();
    JtRenderContextFactorySingleton::setInstance(factory.get());
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->condition(), "Error in creating render contexts");
    EXPECT_EQ(error->code(), 5);
    // The first pipe's context stays; nothing after the failure was made.
    EXPECT_NE(contextOf(0, 0), nullptr);
    EXPECT_EQ(contextOf(1, 0), nullptr);
    EXPECT_EQ(contextOf(1, 1), nullptr);
    // With the factory back, the rest is made.
    JtErrorState::setKeepErrors(false);
    // The call can be repeated after a failure: descriptions that have a context keep it, and the
    // missing ones are filled in.
    EXPECT_TRUE(tree_->createRenderContexts());
    EXPECT_NE(offScreen(contextOf(1, 0)), nullptr);
    EXPECT_NE(contextOf(1, 1), nullptr);
}

TEST_F(JtWinViewParamContextsTest, TheRefusalOfThePipeComesFirst) {
    addRC(0, 5, 80, 1);
    JtRef<JtRenderContextFactory> factory(JtRenderContextFactorySingleton::Instance());
    JtRenderContextFactorySingleton::setInstance(nullptr);
    // Errors are not kept here, so the first report leaves the call as an exception. It carries
    // the pipe's condition, and the tree's own message is never reached.
    try {
        tree_->createRenderContexts();
        ADD_FAILURE() << "no exception";
    } catch (const Jt::StdException& e) {
        EXPECT_EQ(e.condition(), "pRenderContext");
        EXPECT_EQ(e.code(), 5);
    }
    JtRenderContextFactorySingleton::setInstance(factory.get());
}

} // namespace
