/*
 * Follows a render context through its life: start values, configuring, extension flags,
 * registration with Jt::GAPIObjMgr, copying and destruction. The thread through it is the
 * reference-counted group of GL data: a context starts with one of its own, setPipeMaster or
 * _updatePipeID can exchange it for the master's, and the use counts show who still holds it. The
 * tests drive TestRenderContext, whose fields decide whether it claims to be current, can be
 * activated and has a prototype to offer. State outside the contexts, such as the render option,
 * the keeping of errors and the multi-draw switch, is put back or confined to a child process.
 */
#include "Glavern/context/DaRIRRenderContext.h"

#include "Glavern/context/DaRIRLib.h"
#include "Glavern/context/SharedGroupGAPIData.h"
#include "platform/environment/Environment.h"
#include "platform/jt/JtErrorState.h"
#include "platform/jt/JtGAPIObjMgr.h"
#include "platform/jt/JtPlatform.h"
#include "tests/Glavern/context/TestRenderContext.h"
#include "tests/platform/jt/PlainRenderContext.h"
#include "tests/support/HeadlessGlContext.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace {

// Configuring reads the driver of the GL context current on the thread.
class RenderContext : public HeadlessGlTest {
protected:
    // The library starts after the base fixture and ends before it, so both steps run while the
    // base fixture's set-up is in place.
    void SetUp() override {
        HeadlessGlTest::SetUp();
        DaRIR::DaRIRLib::init();
    }
    void TearDown() override {
        DaRIR::DaRIRLib::fini();
        HeadlessGlTest::TearDown();
    }
};

// The error that the operation raised, none when it raised nothing.
template <class Operation> std::optional<Jt::StdException> raised(Operation operation) {
    try {
        operation();
    } catch (const Jt::StdException& error) {
        // The error is copied into the optional because the caught object ends with the handler,
        // while the tests read its function, condition and code afterwards.
        return error;
    }
    return std::nullopt;
}

TEST_F(RenderContext, StartsWithoutPipeAtTheDefaultTextureSizeAndWithoutName) {
    auto context = makeJtRef<TestRenderContext>();
    EXPECT_EQ(context->pipeID(), -1);
    EXPECT_EQ(context->maxTextureSize(), 2048);
    EXPECT_TRUE(context->dispName().isEmpty());
    EXPECT_TRUE(context->isDirect());
    EXPECT_TRUE(context->_isPipeMaster());
    EXPECT_EQ(context->bufferConfig(), 1030u);
    EXPECT_EQ(context->bufferTypes(), 976u);
    EXPECT_TRUE(context->isA(JtRenderContext::classType()));
    EXPECT_TRUE(context->isA(DaRIRRenderContext::classType()));
    EXPECT_NE(context->sharedGAPIData(), nullptr);
    // OGLEXT_LAST_EXT is the exclusive end of the tags, the same bound that setGAPIExtension
    // enforces.
    for (std::uint32_t tag = 0; tag < Jt::OGLEXT_LAST_EXT; ++tag)
        EXPECT_FALSE(context->gapiExtension(static_cast<Jt::OpenGLExtTag>(tag)));
}

TEST_F(RenderContext, EachNewContextHasAGroupOfItsOwn) {
    auto first = makeJtRef<TestRenderContext>();
    auto second = makeJtRef<TestRenderContext>();
    EXPECT_NE(first->sharedGAPIData(), second->sharedGAPIData());
    // The accessor returns a plain pointer and adds nothing to the count, so 1 means that the
    // context is the sole owner.
    EXPECT_EQ(first->sharedGAPIData()->useCount(), 1);
}

TEST_F(RenderContext, ConfiguringRaisesExactlyWhenTheContextIsNotCurrent) {
    struct Case {
        bool current;
        bool activates;
        const char* condition;
    };
    // A null condition marks the case that must succeed. In the first case activation would work,
    // yet the context is refused for not being current, so configuring does not make a context
    // current to help itself.
    const Case cases[] = {{false, true, "isContextActive()"},
                          {true, false, "activateContext()"},
                          {true, true, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.condition ? c.condition : "current");
        auto context = makeJtRef<TestRenderContext>();
        context->current = c.current;
        context->activates = c.activates;
        auto error = raised([&] { context->_configureCtxImpl(); });
        if (!c.condition) {
            EXPECT_FALSE(error);
            EXPECT_TRUE(context->renderFlag());
            continue;
        }
        ASSERT_TRUE(error);
        EXPECT_EQ(error->function(), "void __cdecl DaRIRRenderContext::_configureCtxImpl(void)");
        EXPECT_EQ(error->condition(), c.condition);
        EXPECT_EQ(error->code(), 5);
    }
}

TEST_F(RenderContext, AContextThatIsNotCurrentStaysUnconfigured) {
    auto context = makeJtRef<TestRenderContext>();
    context->bind();
    EXPECT_THROW(context->_configureCtx(), Jt::StdException);
    EXPECT_FALSE(context->isConfigured());
    EXPECT_FALSE(context->renderFlag());
    // The failed attempt must leave nothing behind that blocks another: once the context is
    // current, the same call on the same object succeeds.
    context->current = true;
    context->_configureCtx();
    EXPECT_TRUE(context->isConfigured());
}

TEST_F(RenderContext, ConfiguringTakesThePlatformsRenderOption) {
    JtPlatform::setRenderOption(7, -300);
    auto context = makeJtRef<TestRenderContext>();
    context->current = true;
    context->_configureCtxImpl();
    // The option belongs to the platform and would reach later tests. Clearing it before the
    // checks also shows that the context answers from what it took while configuring, not from the
    // platform.
    JtPlatform::clearRenderOption();
    EXPECT_EQ(context->renderOpt(7), -300);
    EXPECT_EQ(context->renderOpt(6), 0);
}

TEST_F(RenderContext, ConfiguringKeepsOnePrototypeWhenTheContextAsksForIt) {
    auto context = makeJtRef<TestRenderContext>();
    auto prototype = makeJtRef<TestRenderContext>();
    context->prototype = prototype;
    context->current = true;
    context->_configureCtxImpl();
    // Offering a prototype is not enough: until the context asks for one, configuring makes no
    // request.
    EXPECT_EQ(context->protoRequests, 0);

    context->askForPrototype();
    context->_configureCtxImpl();
    context->_configureCtxImpl();
    // The second configuring finds the prototype already kept, so one request serves both calls.
    EXPECT_EQ(context->protoRequests, 1);
    EXPECT_EQ(context->protoSize, (std::array<std::uint32_t, 2>{4, 4}));
    // With the field cleared, two references remain: the local variable and the one the context
    // keeps for itself. Clearing the default prototype releases the latter and leaves 1.
    context->prototype = nullptr;
    EXPECT_EQ(prototype->useCount(), 2);

    context->clearDefaultProtoOffScreen();
    EXPECT_EQ(prototype->useCount(), 1);
}

TEST_F(RenderContext, APlainOpenGLContextMakesNoPrototype) {
    auto context = makeJtRef<TestRenderContext>();
    // The qualified name turns off virtual dispatch, so the version in DaRIRRenderContext runs and
    // not an override in the test class.
    EXPECT_FALSE(context->DaRIRRenderContext::_createProtoOffscreenRC(4, 4));
}

TEST_F(RenderContext, ExtensionTagsPastTheLastRaise) {
    auto context = makeJtRef<TestRenderContext>();
    context->setGAPIExtension(static_cast<Jt::OpenGLExtTag>(15), true);
    EXPECT_TRUE(context->gapiExtension(static_cast<Jt::OpenGLExtTag>(15)));
    context->setGAPIExtension(static_cast<Jt::OpenGLExtTag>(15), false);
    EXPECT_FALSE(context->gapiExtension(static_cast<Jt::OpenGLExtTag>(15)));

    // The bound is exclusive, so the end marker itself is the first tag refused. The code is 1
    // here, unlike the 5 that configuring and the pipe update raise.
    auto error = raised([&] { context->setGAPIExtension(Jt::OGLEXT_LAST_EXT, true); });
    ASSERT_TRUE(error);
    EXPECT_EQ(error->function(),
              "void __cdecl DaRIRRenderContext::setGAPIExtension(enum Jt::OpenGLExtTag,bool)");
    EXPECT_EQ(error->condition(), "JtSize(eExtTag) < JtSize(OGLEXT_LAST_EXT)");
    EXPECT_EQ(error->code(), 1);
}

TEST_F(RenderContext, APipeMasterSharesItsGroupAndTheOldOneIsReleased) {
    auto master = makeJtRef<TestRenderContext>();
    auto other = makeJtRef<TestRenderContext>();
    // This extra reference keeps the old group alive after other lets go of it, so its count can
    // still be read: 2 now, for other and this variable, and 1 after the switch.
    JtRef<DaRIRRenderContext::SharedGroupGAPIData> oldGroup(other->sharedGAPIData());
    ASSERT_EQ(oldGroup->useCount(), 2);

    EXPECT_TRUE(other->setPipeMaster(master.get()));
    EXPECT_EQ(other->sharedGAPIData(), master->sharedGAPIData());
    EXPECT_EQ(master->sharedGAPIData()->useCount(), 2);
    EXPECT_EQ(oldGroup->useCount(), 1);
    EXPECT_FALSE(other->_isPipeMaster());
    EXPECT_TRUE(master->_isPipeMaster());

    // Already sharing: the counts stay.
    EXPECT_TRUE(other->setPipeMaster(master.get()));
    EXPECT_EQ(master->sharedGAPIData()->useCount(), 2);

    // Destroying the follower gives back its hold on the shared group, so the count falls from 2
    // to the master's own 1.
    other = nullptr;
    EXPECT_EQ(master->sharedGAPIData()->useCount(), 1);
}

TEST_F(RenderContext, AMasterOfAnotherClassIsNone) {
    auto context = makeJtRef<TestRenderContext>();
    auto foreign = makeJtRef<PlainRenderContext>();
    // A master of an unrelated class counts as no master, like null: the call still returns true,
    // and the context stays its own master with the group it had.
    auto* group = context->sharedGAPIData();
    EXPECT_TRUE(context->setPipeMaster(foreign.get()));
    EXPECT_TRUE(context->_isPipeMaster());
    EXPECT_EQ(context->sharedGAPIData(), group);
    EXPECT_TRUE(context->setPipeMaster(nullptr));
    EXPECT_EQ(context->sharedGAPIData(), group);
}

TEST_F(RenderContext, ItsOwnMasterIsPipeMaster) {
    auto master = makeJtRef<TestRenderContext>();
    auto context = makeJtRef<TestRenderContext>();
    context->setPipeMaster(master.get());
    // The first call made context a follower of master. Naming itself has to undo that, so the
    // self case cannot be treated as nothing to do.
    context->setPipeMaster(context.get());
    EXPECT_TRUE(context->_isPipeMaster());
}

TEST_F(RenderContext, ASecondPipeUpdateIsRefusedAndKeepsTheFirstPipe) {
    auto context = makeJtRef<TestRenderContext>();
    context->setDispName("glcore:second-update");
    ASSERT_TRUE(context->_updatePipeID());
    const std::int32_t pipe = context->pipeID();
    EXPECT_GE(pipe, 0);

    // While errors are kept, the failure is stored and the call returns false; otherwise the same
    // failure is thrown, as the last check of this test shows. The setting is static, so it is
    // switched back before the assertion below can leave the test early.
    JtErrorState::setKeepErrors(true);
    EXPECT_FALSE(context->_updatePipeID());
    JtErrorState::setKeepErrors(false);
    auto error = JtErrorState::takeLastError();
    ASSERT_TRUE(error);
    EXPECT_EQ(error->function(), "DaRIRRenderContext::_updatePipeID");
    EXPECT_EQ(error->condition(), "-1 == _iPipeID");
    EXPECT_EQ(error->code(), 5);
    // The refused update leaves the pipe number as the first one set it.
    EXPECT_EQ(context->pipeID(), pipe);

    EXPECT_THROW(context->_updatePipeID(), Jt::StdException);
}

TEST_F(RenderContext, BoundContextsOfOneDisplayShareTheFirstOnesGroup) {
    auto first = makeJtRef<TestRenderContext>();
    auto second = makeJtRef<TestRenderContext>();
    auto elsewhere = makeJtRef<TestRenderContext>();
    first->setDispName("glcore:display-a");
    second->setDispName("glcore:display-a");
    elsewhere->setDispName("glcore:display-b");
    // The order counts: first is bound and has its pipe before second asks, so first becomes the
    // master of that pipe and second takes over its group. The pipe follows from the display name,
    // so elsewhere gets another number and keeps its own group.
    for (TestRenderContext* context : {first.get(), second.get(), elsewhere.get()}) {
        context->bind();
        ASSERT_TRUE(context->_updatePipeID());
    }
    EXPECT_EQ(first->pipeID(), second->pipeID());
    EXPECT_NE(first->pipeID(), elsewhere->pipeID());
    EXPECT_EQ(second->sharedGAPIData(), first->sharedGAPIData());
    EXPECT_NE(elsewhere->sharedGAPIData(), first->sharedGAPIData());
    EXPECT_TRUE(first->_isPipeMaster());
    EXPECT_FALSE(second->_isPipeMaster());
    EXPECT_EQ(Jt::GAPIObjMgr::instance().pipeMaster(first->pipeID()), first.get());
}

TEST_F(RenderContext, AMasterThatDiesLeavesItsPipeWithoutOneAndItsGroupToTheOthers) {
    auto master = makeJtRef<TestRenderContext>();
    auto other = makeJtRef<TestRenderContext>();
    for (TestRenderContext* context : {master.get(), other.get()}) {
        context->setDispName("glcore:master-dies");
        context->bind();
        ASSERT_TRUE(context->_updatePipeID());
    }
    ASSERT_FALSE(other->_isPipeMaster());
    // A reference of the test's own, so the comparisons after the master's death do not depend on
    // the contexts keeping the group alive.
    JtRef<DaRIRRenderContext::SharedGroupGAPIData> group(master->sharedGAPIData());
    const std::int32_t pipe = other->pipeID();

    // The last reference to the master goes here, which means that other pointed at it without
    // owning it. The link has to be cut on destruction, or other would be left with a dangling
    // pointer. From then on other reports itself as master, while the manager has none for the
    // pipe until another context updates.
    master = nullptr;
    EXPECT_TRUE(other->_isPipeMaster()) << "still points at the destroyed master";
    EXPECT_EQ(other->sharedGAPIData(), group.get());
    EXPECT_EQ(Jt::GAPIObjMgr::instance().pipeMaster(pipe), nullptr);
    // The next context of the pipe makes the one left the master of both.
    auto next = makeJtRef<TestRenderContext>();
    next->setDispName("glcore:master-dies");
    next->bind();
    ASSERT_TRUE(next->_updatePipeID());
    EXPECT_EQ(Jt::GAPIObjMgr::instance().pipeMaster(pipe), other.get());
    EXPECT_EQ(next->sharedGAPIData(), group.get());
    EXPECT_FALSE(next->_isPipeMaster());
}

TEST_F(RenderContext, UnbindingLeavesTheManagerAndTheMaster) {
    auto context = makeJtRef<TestRenderContext>();
    auto prototype = makeJtRef<TestRenderContext>();
    context->prototype = prototype;
    context->askForPrototype();
    context->current = true;
    context->bind();
    context->_configureCtx();
    // With the field cleared, the count of 2 stands for the local variable and the context's own
    // default prototype, the one that unbinding must release.
    context->prototype = nullptr;
    ASSERT_EQ(prototype->useCount(), 2);
    ASSERT_TRUE(Jt::GAPIObjMgr::instance().isRegistered(context.get()));

    // Unbinding undoes the registration, the kept prototype and the configured state together.
    context->unbind();
    EXPECT_FALSE(Jt::GAPIObjMgr::instance().isRegistered(context.get()));
    EXPECT_EQ(prototype->useCount(), 1);
    EXPECT_FALSE(context->isConfigured());
    // The context keeps its group until it dies.
    EXPECT_EQ(context->sharedGAPIData()->useCount(), 1);
}

TEST_F(RenderContext, DestroyingABoundContextUnregistersIt) {
    auto context = makeJtRef<TestRenderContext>();
    context->bind();
    // Kept as a mere value for the lookup. The object is destroyed by the next statement, so the
    // pointer must not be dereferenced after it.
    const TestRenderContext* address = context.get();
    context = nullptr;
    EXPECT_FALSE(Jt::GAPIObjMgr::instance().isRegistered(address));
}

TEST_F(RenderContext, TheLastContextOfAGroupTakesTheGroupAlong) {
    // Taken before the inner scope, so a group or context that outlives the scope shows up as a
    // difference in the count.
    const std::int64_t before = JtRefCounted::liveObjects();
    {
        auto master = makeJtRef<TestRenderContext>();
        auto context = makeJtRef<TestRenderContext>();
        context->setPipeMaster(master.get());
        // The master goes first. The group must survive it, held by context alone, and then go
        // with context at the end of the scope.
        master = nullptr;
        EXPECT_EQ(context->sharedGAPIData()->useCount(), 1);
    }
    EXPECT_EQ(JtRefCounted::liveObjects(), before);
}

TEST_F(RenderContext, ACopyStartsFreshWithAGroupOfItsOwn) {
    auto original = makeJtRef<TestRenderContext>();
    // The original gets a name, an extension flag, a pipe, a binding and loaded GL functions, so
    // anything carried over to the copy differs from the start values checked below.
    original->setDispName("glcore:copied");
    original->setGAPIExtension(static_cast<Jt::OpenGLExtTag>(3), true);
    original->current = true;
    original->bind();
    original->_configureCtx();
    ASSERT_TRUE(original->_updatePipeID());

    auto copy = original->copy();
    EXPECT_NE(copy->sharedGAPIData(), original->sharedGAPIData());
    EXPECT_EQ(copy->pipeID(), -1);
    EXPECT_TRUE(copy->dispName().isEmpty());
    EXPECT_FALSE(copy->gapiExtension(static_cast<Jt::OpenGLExtTag>(3)));
    // Guards the next check: a null pointer in the copy says something only if the original has
    // loaded this function.
    ASSERT_NE(original->GAPIPtrs().glEnable, nullptr);
    EXPECT_EQ(copy->GAPIPtrs().glEnable, nullptr);
    EXPECT_EQ(copy->GAPIPtrs()._iOGLVersion, 0u);
    EXPECT_FALSE(copy->isConfigured());
    EXPECT_FALSE(copy->isBound());
    EXPECT_EQ(copy->bufferConfig(), original->bufferConfig());
    EXPECT_TRUE(copy->_isPipeMaster());
}

TEST_F(RenderContext, AssigningAContextChangesNothing) {
    auto target = makeJtRef<TestRenderContext>();
    auto source = makeJtRef<TestRenderContext>();
    // The source is made to differ from the target in name and flag, and has another group, so
    // anything assigned across would show.
    source->setDispName("glcore:source");
    source->setGAPIExtension(static_cast<Jt::OpenGLExtTag>(4), true);
    auto* group = target->sharedGAPIData();
    target->assignFrom(*source);
    EXPECT_TRUE(target->dispName().isEmpty());
    EXPECT_FALSE(target->gapiExtension(static_cast<Jt::OpenGLExtTag>(4)));
    EXPECT_EQ(target->sharedGAPIData(), group);
}

// Once off, a switch stays off for the process: the test runs in a child process of its own, so
// that the multi-draw tests after it still draw.
bool onlyTheExactTextTrueSwitchesMultiDrawIndirectOff() {
    auto earlier = makeJtRef<TestRenderContext>();
    // The comparison is exact: lower case, a number and a trailing space must all leave the switch
    // on. The variable is read when a context is constructed, so each value needs a new context,
    // which is dropped at once.
    for (const char* notQuite : {"true", "1", "True "}) {
        Environment::set("JT_DISABLE_MDEI", notQuite);
        makeJtRef<TestRenderContext>();
        if (!DaRIRRenderContext::isMDEIAllowed())
            return false;
    }
    Environment::set("JT_DISABLE_MDEI", "True");
    makeJtRef<TestRenderContext>();
    if (DaRIRRenderContext::isMDEIAllowed())
        return false;
    // A copy does not read the environment, and nothing switches it on again.
    earlier->copy();
    return !DaRIRRenderContext::isMDEIAllowed();
}

TEST(RenderContextDeathTest, OnlyTheExactTextTrueSwitchesMultiDrawIndirectOffForEveryContext) {
    // EXPECT_EXIT runs the statement in a child process, where the changed environment and the
    // switch end with it. _Exit skips static destructors and exit handlers, so the status depends
    // on the returned value alone.
    EXPECT_EXIT(std::_Exit(onlyTheExactTextTrueSwitchesMultiDrawIndirectOff() ? 0 : 1),
                testing::ExitedWithCode(0), "");
}

} // namespace
