/*
 * Follows off-screen contexts from the request to the caller: the factory makes them either on a
 * pbuffer of the requested size or on a one-pixel pbuffer with a framebuffer object, and returns
 * them bound and current on the calling thread. It also follows the singleton that owns the
 * factory through library starts and ends, replacement and a failed creation. The fixture starts
 * the library, which creates the factory the tests then use. The instance, the kept errors and the
 * registered contexts outlive a single call, so tests that disturb the instance restore it before
 * teardown.
 */
#include "Fenstrel/factory/JtRenderContextFactory.h"

#include "Fenstrel/contexts/DuVarOviLib.h"
#include "Fenstrel/contexts/EncOSOGLRenderContext.h"
#include "platform/gl/GlSurface.h"
#include "platform/jt/JtErrorState.h"
#include "platform/jt/JtGAPIObjMgr.h"
#include "platform/jt/JtRenderEnums.h"
#include "tests/support/FailingAllocation.h"

#include <gtest/gtest.h>

#include <GL/gl.h>
#include <GL/glext.h>
#include <new>
#include <thread>
#include <vector>

namespace {

constexpr std::uint32_t singleMono = JT_BUFFER_CONFIG_SINGLE | JT_BUFFER_CONFIG_MONO;
constexpr std::uint32_t colorDepthStencil = JT_BUFFER_COLOR | JT_BUFFER_DEPTH | JT_BUFFER_STENCIL;

class JtRenderContextFactoryTest : public ::testing::Test {
protected:
    void SetUp() override { DuVarOviLib::init(); }
    void TearDown() override {
        JtErrorState::setKeepErrors(false);
        DuVarOviLib::fini();
    }

    // Usable only while the library is started, because it dereferences the global pointer. The
    // reference returned does not hold the factory alive.
    static JtRenderContextFactory& factory() {
        EXPECT_NE(g_pInstanceJtRenderContextFactory, nullptr);
        return *g_pInstanceJtRenderContextFactory;
    }

    // Checks the run-time type before the static_cast and gives null for an empty reference or
    // another type. The pointer is borrowed: it is good only as long as the caller keeps the
    // context.
    static Jt::EncOSOGLRenderContext* encoding(const JtRef<JtRenderContext>& context) {
        if (!context || !context->type()->isA(Jt::EncOSOGLRenderContext::classType()))
            return nullptr;
        return static_cast<Jt::EncOSOGLRenderContext*>(context.get());
    }
};

TEST_F(JtRenderContextFactoryTest, TheLibraryHoldsOneFactoryWhileItIsStarted) {
    JtRenderContextFactory* instance = JtRenderContextFactorySingleton::Instance();
    ASSERT_NE(instance, nullptr);
    EXPECT_EQ(instance, g_pInstanceJtRenderContextFactory);
    // Only the singleton counts as a holder; the raw pointers compared above take no reference.
    EXPECT_EQ(instance->useCount(), 1);
    // A second start keeps it; ensuring an instance that exists changes nothing.
    DuVarOviLib::init();
    JtRenderContextFactorySingleton::EnsureInstance();
    EXPECT_EQ(JtRenderContextFactorySingleton::Instance(), instance);
    // Two starts are open at this point. The first end leaves one and keeps the factory, the
    // second removes it.
    DuVarOviLib::fini();
    EXPECT_EQ(JtRenderContextFactorySingleton::Instance(), instance);
    DuVarOviLib::fini();
    EXPECT_EQ(JtRenderContextFactorySingleton::Instance(), nullptr);
    // The fixture's start was used up above, so TearDown needs a new one to end.
    DuVarOviLib::init();
    EXPECT_NE(JtRenderContextFactorySingleton::Instance(), nullptr);
}

TEST_F(JtRenderContextFactoryTest, ACreationThatRaisedDoesNotKeepTheNextOneFromStarting) {
    // SetUp has already made an instance, and with one present EnsureInstance() would return
    // without allocating anything.
    JtRenderContextFactorySingleton::setInstance(nullptr);
    // Aimed at the factory's own size, so that the creation itself is what fails.
    FailingAllocation::refuseOnce(sizeof(JtRenderContextFactory), 0);
    EXPECT_THROW(JtRenderContextFactorySingleton::EnsureInstance(), std::bad_alloc);
    FailingAllocation::allowAll();
    EXPECT_EQ(JtRenderContextFactorySingleton::Instance(), nullptr);
    // The entry count has to return to zero even when the creation throws; otherwise the next call
    // could not start one.
    EXPECT_EQ(JtRenderContextFactorySingleton::_nEntries, 0);
    JtRenderContextFactorySingleton::EnsureInstance();
    EXPECT_NE(JtRenderContextFactorySingleton::Instance(), nullptr);
}

TEST_F(JtRenderContextFactoryTest, SettingTheInstanceCountsItsHolders) {
    // Wrapping the raw pointer takes a second reference next to the singleton's, hence 2.
    JtRef<JtRenderContextFactory> held(JtRenderContextFactorySingleton::Instance());
    EXPECT_EQ(held->useCount(), 2);
    // Setting the instance it already holds must leave the count balanced, neither gaining nor
    // losing a holder.
    EXPECT_TRUE(JtRenderContextFactorySingleton::setInstance(held.get()));
    EXPECT_EQ(held->useCount(), 2);
    // The singleton gives up its reference, and the local one alone keeps the factory alive, so
    // the count can still be read.
    EXPECT_TRUE(JtRenderContextFactorySingleton::setInstance(nullptr));
    EXPECT_EQ(JtRenderContextFactorySingleton::Instance(), nullptr);
    EXPECT_EQ(held->useCount(), 1);
    // The library's end finds none to release.
    JtRenderContextFactorySingleton::setInstance(held.get());
}

TEST_F(JtRenderContextFactoryTest, ARequestWithoutAnObjectGetsACurrentPbufferOfItsSize) {
    JtRef<JtRenderContext> context = factory().createOffScreenRC(512, 512, 5, 208, nullptr, false);
    Jt::EncOSOGLRenderContext* made = encoding(context);
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(made->isBound());
    EXPECT_TRUE(made->isContextActive());
    ASSERT_NE(made->surface(), nullptr);
    EXPECT_EQ(made->surface()->width(), 512);
    EXPECT_EQ(made->surface()->height(), 512);
    EXPECT_EQ(made->offScreenFBO(), 0u);
    EXPECT_EQ(made->encodingParams().eEncFmt, Jt::EncOSOGLRenderContext::None);
    // What the swept-volume slices need of it.
    GLint depth = 0;
    GLint stencil = 0;
    // These queries rely on the factory leaving the new context current. Depth may exceed 24 bits,
    // while stencil must be exactly 8.
    glGetIntegerv(GL_DEPTH_BITS, &depth);
    glGetIntegerv(GL_STENCIL_BITS, &stencil);
    EXPECT_GE(depth, 24);
    EXPECT_EQ(stencil, 8);
}

TEST_F(JtRenderContextFactoryTest, ARequestWithAnObjectRendersIntoTheObjectOnAOnePixelBuffer) {
    JtRef<JtRenderContext> context =
        factory().createOffScreenRC(300, 200, singleMono, colorDepthStencil, nullptr, true);
    Jt::EncOSOGLRenderContext* made = encoding(context);
    ASSERT_NE(made, nullptr);
    ASSERT_NE(made->surface(), nullptr);
    // The pbuffer only serves to make the context current; the requested 300 by 200 shows up as
    // the context's own size, further down.
    EXPECT_EQ(made->surface()->width(), 1);
    const std::uint32_t fbo = made->offScreenFBO();
    EXPECT_NE(fbo, 0u);
    // Gives back the reference that goes with the handle. The object must survive this: deleting a
    // bound framebuffer would put the binding read below back to 0.
    Jt::GAPIObjMgr::instance().unrefHdl(Jt::GAPIObjKind::FBO, fbo);
    EXPECT_EQ(made->width(), 300u);
    EXPECT_EQ(made->height(), 200u);
    GLint bound = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    EXPECT_NE(bound, 0);
}

TEST_F(JtRenderContextFactoryTest, AnObjectForAConfigurationWithoutMonoIsRefused) {
    // A hand-written try block, because the condition text and the code of the exception are
    // checked and not just its type.
    try {
        factory().createOffScreenRC(64, 64, JT_BUFFER_CONFIG_SINGLE, JT_BUFFER_COLOR, nullptr,
                                    true);
        ADD_FAILURE() << "no exception";
    } catch (const Jt::StdException& e) {
        EXPECT_EQ(e.condition(), "(uBufferConfig & JT_BUFFER_CONFIG_MONO) != 0");
        EXPECT_EQ(e.code(), 1);
    }
    // The lock was let go on the way out.
    EXPECT_TRUE(factory().createOffScreenRC(8, 8, singleMono, JT_BUFFER_COLOR, nullptr, false));
}

TEST_F(JtRenderContextFactoryTest, ANamedContextTakesThePipeOfItsName) {
    JtRef<JtRenderContext> plain = factory().createOffScreenRC(8, 8, 5, 80, nullptr, false);
    JtRef<JtRenderContext> first = factory().createOffScreenRC(8, 8, 5, 80, "slices", false);
    JtRef<JtRenderContext> second = factory().createOffScreenRC(8, 8, 5, 80, "slices", false);
    // The calls below dereference the result of encoding(), which is null for an empty reference.
    ASSERT_TRUE(plain && first && second);
    EXPECT_EQ(encoding(first)->dispName(), "slices");
    EXPECT_EQ(first->pipeID(), second->pipeID());
    EXPECT_NE(first->pipeID(), plain->pipeID());
    EXPECT_EQ(encoding(plain)->dispName(), "Headless");
}

TEST_F(JtRenderContextFactoryTest, AContextThatCannotBeBoundIsNotHandedOut) {
    JtErrorState::setKeepErrors(true);
    // Multisampling without a sample count has no configuration.
    JtRef<JtRenderContext> context = factory().createOffScreenRC(
        8, 8, singleMono, JT_BUFFER_COLOR | JT_BUFFER_MULTISAMPLE, nullptr, false);
    EXPECT_FALSE(context);
    const auto error = JtErrorState::takeLastError();
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->code(), 5);
    // The failed context must also have left the manager, not merely be withheld from the caller.
    EXPECT_TRUE(Jt::GAPIObjMgr::instance().renderContexts().empty());
}

TEST_F(JtRenderContextFactoryTest, ThreadsGetTheirContextsOneAtATime) {
    // Sized up front so that each thread writes only its own element and the vector never
    // reallocates; no lock is needed, and the elements are read only after the joins.
    std::vector<JtRef<JtRenderContext>> contexts(4);
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < contexts.size(); ++i)
        threads.emplace_back([&contexts, i] {
            JtRef<JtRenderContext> made =
                g_pInstanceJtRenderContextFactory->createOffScreenRC(16, 16, 5, 80, nullptr, false);
            // Current on the thread that asked.
            if (made && made->isContextActive()) {
                // A GL context can be current on only one thread at a time, so it is let go here
                // before the main thread takes over its last reference.
                made->deactivateContext();
                contexts[i] = made;
            }
        });
    for (std::thread& thread : threads)
        thread.join();
    // An element stays empty if the creation failed or the context was not current on its thread,
    // so this one check covers both.
    for (const JtRef<JtRenderContext>& context : contexts)
        EXPECT_TRUE(context);
}

} // namespace
