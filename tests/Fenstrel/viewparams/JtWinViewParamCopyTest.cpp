/*
 * Checks the ways to duplicate a view parameter tree and what the result shares with its source.
 * The copy constructor, clone and _clone duplicate the nodes but share the render contexts,
 * whereas assignment shares the pipes themselves. Most comparisons go through a text snapshot of a
 * whole tree, taken before or after one side is changed. Use counts and the number of live objects
 * show that nodes and contexts are let go again.
 */
#include "Fenstrel/viewparams/JtWinViewParam.h"
#include "tests/Fenstrel/viewparams/ViewParamSnapshot.h"
#include "tests/Fenstrel/viewparams/ViewParamTrees.h"
#include "tests/platform/jt/PlainRenderContext.h"

#include <gtest/gtest.h>

namespace {

using namespace ViewParamTrees;

class JtWinViewParamCopy : public ::testing::Test {
protected:
    // The source is uneven on purpose of coverage: pipe 0 has one description with two channels,
    // pipe 1 has one description with a channel and one with none. Values are set at several
    // levels, so a copy that skipped a level or an empty list would give another snapshot.
    void SetUp() override {
        ASSERT_TRUE(source->setViewParam(1, 3u));
        ASSERT_TRUE(source->setViewParam(2, JtString("Wall")));
        addPipe(*source, 1);
        addRC(*source, 0, 11, {111, 112});
        addPipe(*source, 2);
        addRC(*source, 1, 21, {211});
        addRC(*source, 1, 22, {});
        ASSERT_TRUE(source->setRCParam(29, 1, 0, context.get()));
        ASSERT_TRUE(source->setRCParam(33, 1, 1, JtWinViewParam::Size{32, 16}));
        ASSERT_TRUE(source->setRCParam(32, 0, 0, true));
        JtWinViewParam::Matrix matrix;
        matrix(1, 2) = 4;
        ASSERT_TRUE(source->setChannelParam(55, 0, 0, 1, matrix));
        ASSERT_TRUE(source->setChannelParam(58, 1, 0, 0, JtWinViewParam::Quad{1, 2, 3, 4}));
        ASSERT_TRUE(source->setChannelParam(54, 1, 0, 0, JtWinViewParam::IntQuad{5, 6, 7, 8}));
    }

    JtRef<PlainRenderContext> context = makeJtRef<PlainRenderContext>();
    JtRef<JtWinViewParam> source = makeJtRef<JtWinViewParam>();
};

// Reading the context leaves no extra reference behind, so use counts can be checked after a call.
JtRenderContext* heldContext(const JtWinViewParam& view, std::uint32_t pipe, std::uint32_t rc) {
    JtRenderContext* held = nullptr;
    EXPECT_TRUE(view.getRCParam(29, pipe, rc, held));
    return held;
}

TEST_F(JtWinViewParamCopy, CopyAnswersAsTheSourceAndSharesItsContexts) {
    const std::string original = ViewParamSnapshot::of(*source);
    auto copy = makeJtRef<JtWinViewParam>(*source);
    EXPECT_EQ(ViewParamSnapshot::of(*copy), original);
    EXPECT_EQ(heldContext(*copy, 1, 0), context.get());
    // Three holders: the fixture, the source and the copy. A context is shared, not duplicated.
    EXPECT_EQ(context->useCount(), 3);
}

TEST_F(JtWinViewParamCopy, CopyIsIndependentOfTheSource) {
    auto copy = makeJtRef<JtWinViewParam>(*source);
    const std::string copied = ViewParamSnapshot::of(*copy);
    // One change at each level, from channel to view, so that a node shared by mistake at any of
    // them would alter the copy's snapshot.
    ASSERT_TRUE(source->setChannelParam(49, 1, 0, 0, 45.0f));
    ASSERT_TRUE(source->setRCParam(21, 0, 0, 99u));
    ASSERT_TRUE(source->setPipeParam(10, 1, JtString("changed")));
    ASSERT_TRUE(source->setViewParam(7, 0u));
    EXPECT_EQ(ViewParamSnapshot::of(*copy), copied);

    // The other direction: a change to the copy must not reach the source.
    ASSERT_TRUE(copy->setChannelParam(41, 0, 0, 0, JtString("copy only")));
    JtString name;
    EXPECT_TRUE(source->getChannelParam(41, 0, 0, 0, name));
    EXPECT_EQ(name, JtString("Channel"));
}

TEST_F(JtWinViewParamCopy, CloneHandsOverAnUnheldDeepCopy) {
    JtWinViewParam* cloned = nullptr;
    ASSERT_TRUE(source->clone(cloned));
    ASSERT_NE(cloned, nullptr);
    // The clone arrives with no holder, so the caller has to take it into a JtRef, as the next
    // line does, for it to be released.
    EXPECT_EQ(cloned->useCount(), 0);
    JtRef<JtWinViewParam> held(cloned);
    EXPECT_EQ(ViewParamSnapshot::of(*held), ViewParamSnapshot::of(*source));
    EXPECT_EQ(heldContext(*held, 1, 0), context.get());
    // Takes the channels away from the source's first description; the clone has its own nodes and
    // keeps them, so the snapshots part.
    ASSERT_TRUE(source->setRCParam(22, 0, 0, 0u));
    EXPECT_NE(ViewParamSnapshot::of(*held), ViewParamSnapshot::of(*source));
}

TEST_F(JtWinViewParamCopy, VirtualCloneIsADeepCopyOfTheView) {
    JtRef<JtWinViewParam> cloned = source->_clone();
    ASSERT_TRUE(cloned);
    EXPECT_NE(cloned.get(), source.get());
    // The result is a complete view, not an object of a base type.
    EXPECT_EQ(cloned->type(), JtWinViewParam::classType());
    EXPECT_EQ(ViewParamSnapshot::of(*cloned), ViewParamSnapshot::of(*source));
    ASSERT_TRUE(source->setViewParam(3, 0u));
    EXPECT_NE(ViewParamSnapshot::of(*cloned), ViewParamSnapshot::of(*source));
}

TEST_F(JtWinViewParamCopy, AssignedViewSharesThePipesOfTheSource) {
    auto assigned = makeJtRef<JtWinViewParam>();
    // Gives the target a tree of its own first, so the assignment has existing pipes to replace.
    ASSERT_TRUE(assigned->setDefaultParam());
    // A real copy taken beforehand serves as contrast: it must not see the changes made through
    // the assigned view.
    auto copy = makeJtRef<JtWinViewParam>(*source);
    *assigned = *source;
    EXPECT_EQ(ViewParamSnapshot::of(*assigned), ViewParamSnapshot::of(*source));

    // Written through the assigned view and read through the source: both refer to the same pipe,
    // and so to the same channel below it.
    ASSERT_TRUE(assigned->setPipeParam(10, 0, JtString("through A")));
    ASSERT_TRUE(assigned->setChannelParam(50, 1, 0, 0, 12.0f));
    JtString name;
    EXPECT_TRUE(source->getPipeParam(10, 0, name));
    EXPECT_EQ(name, JtString("through A"));
    float angle = 0;
    EXPECT_TRUE(source->getChannelParam(50, 1, 0, 0, angle));
    EXPECT_EQ(angle, 12.0f);
    EXPECT_TRUE(copy->getPipeParam(10, 0, name));
    EXPECT_EQ(name, JtString("pipe1"));

    // The version and name are the view's own, and the pipe list too.
    ASSERT_TRUE(assigned->setViewParam(2, JtString("A")));
    // The assigned view's list now has three pipes while the source still has two: the pipes are
    // shared, but not the list that holds them.
    ASSERT_TRUE(assigned->setViewParam(6, 1u));
    EXPECT_TRUE(source->getViewParam(2, name));
    EXPECT_EQ(name, JtString("Wall"));
    std::uint32_t pipes = 0;
    EXPECT_TRUE(source->getViewParam(3, pipes));
    EXPECT_EQ(pipes, 2u);
}

TEST_F(JtWinViewParamCopy, ReleasingATreeReleasesItsNodesAndContexts) {
    // Counted while the source and its context are alive, so the number is reached again only if
    // the copy releases each node it made.
    const std::int64_t before = JtRefCounted::liveObjects();
    {
        auto copy = makeJtRef<JtWinViewParam>(*source);
        EXPECT_EQ(context->useCount(), 3);
        EXPECT_GT(JtRefCounted::liveObjects(), before);
    }
    EXPECT_EQ(JtRefCounted::liveObjects(), before);
    source = nullptr;
    // Only the fixture's own reference is left once the source has gone.
    EXPECT_EQ(context->useCount(), 1);
}

} // namespace
