/*
 * Checks how JtWinViewParam::configure carries a tree over to a view: contexts are created first,
 * then the tree's channels are numbered through and their values, matrices and contexts are handed
 * to the view and its camera. Most tests hand plain contexts to the descriptions, so no real
 * rendering is involved, and compare the camera with a second one set up by hand. Others cover a
 * view without a camera, a repeated run, a tree that shrinks, and a failure that must leave the
 * view untouched.
 */
#include "Fenstrel/factory/JtRenderContextFactory.h"
#include "Fenstrel/viewparams/JtWinViewChannels.h"
#include "Fenstrel/viewparams/JtWinViewParam.h"
#include "platform/jt/JtAsyncView.h"
#include "platform/jt/JtModelContext.h"
#include "platform/jt/JtOrthographicPinholeCamera.h"
#include "tests/Fenstrel/viewparams/ViewParamErrors.h"
#include "tests/platform/jt/RecordingRenderContext.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>

namespace {

using Matrix = JtViewingPlatform::Matrix;

// Keys that add children to what is there already, unlike the count keys 3, 12 and 22, which set
// the total. Repeated calls with an adding key therefore accumulate.
constexpr std::uint32_t addPipesKey = 6;
constexpr std::uint32_t addRCsKey = 14;
constexpr std::uint32_t addChannelsKey = 23;
constexpr std::uint32_t contextKey = 29;

// Trees whose descriptions hold contexts handed in, which configure binds as they are.
class JtWinViewParamConfigureTest : public ViewParamErrors {
protected:
    void SetUp() override {
        // The base fixture is set up first, since the tests rely on its error reports; after that
        // the tree has exactly one pipe, number 0.
        ViewParamErrors::SetUp();
        ASSERT_TRUE(tree_->setViewParam(addPipesKey, 1u));
    }

    // A description at the end of the pipe holding the context, with the channels; its number.
    std::uint32_t addRC(JtRenderContext* context, std::uint32_t channels, std::uint32_t pipe = 0) {
        // The count before adding is the index of the new description: with two there already, rc
        // is 2. Reading it after the addition would give an index one too high.
        std::uint32_t rc = 0;
        EXPECT_TRUE(tree_->getPipeParam(12, pipe, rc));
        EXPECT_TRUE(tree_->setPipeParam(addRCsKey, pipe, 1u));
        // A null context is accepted here and leaves the description without one, which a test
        // below uses.
        EXPECT_TRUE(tree_->setRCParam(contextKey, pipe, rc, context));
        EXPECT_TRUE(tree_->setRCParam(addChannelsKey, pipe, rc, channels));
        return rc;
    }

    // A parallel camera looking from (0, 0, 15) at the origin.
    static JtRef<JtOrthographicPinholeCamera> camera() {
        auto made = makeJtRef<JtOrthographicPinholeCamera>();
        auto point = makeJtRef<JtViewpoint>();
        point->setUpVecLock(true);
        point->setLookFrom({0, 0, 15});
        point->setLookAt({0, 0, 0});
        made->setViewpoint(point);
        return made;
    }

    // Compares what the cameras compute rather than the values they were given, so a value passed
    // on in the wrong place shows up as a different view or projection matrix.
    static void expectSameMatrices(const JtViewingPlatform& actual,
                                   const JtViewingPlatform& expected, int channel) {
        Matrix actualView;
        Matrix expectedView;
        Matrix actualProjection;
        Matrix expectedProjection;
        ASSERT_TRUE(actual.viewMatrix(channel, actualView));
        ASSERT_TRUE(expected.viewMatrix(channel, expectedView));
        ASSERT_TRUE(actual.projectionMatrix(channel, actualProjection));
        ASSERT_TRUE(expected.projectionMatrix(channel, expectedProjection));
        EXPECT_EQ(actualView, expectedView);
        EXPECT_EQ(actualProjection, expectedProjection);
    }

    JtRef<JtWinViewParam> tree_ = makeJtRef<JtWinViewParam>();
    JtRef<JtAsyncView> view_ = makeJtRef<JtAsyncView>();
};

TEST_F(JtWinViewParamConfigureTest, ANullViewOrTreeIsRefused) {
    // The other argument is valid in both calls, so each report can only come from the null one.
    EXPECT_FALSE(JtWinViewParam::configure(nullptr, tree_.get()));
    expectReport("JtWinViewParam::configure", "pView != 0", 1);
    EXPECT_FALSE(JtWinViewParam::configure(view_.get(), nullptr));
    expectReport("JtWinViewParam::configure", "pWinViewParam != 0", 1);
}

TEST_F(JtWinViewParamConfigureTest, TheCamerasChannelsTakeTheValuesAndMatricesOfTheTreesChannels) {
    auto context = makeJtRef<PlainRenderContext>();
    addRC(context.get(), 2);
    // Channel 0 shows the left half of the image through a matrix of its own; channel 1 the
    // right half, turned about y, with an eye offset and a lens.
    Matrix shift;
    shift(3, 0) = 0.5f;
    // The quad reaches the camera in the same order, with the offset of key 48 behind it. Channel
    // 0 sets no offset, so {-1, 0, -1, 1} becomes -1, 0, -1, 1, 0 in the expected camera below.
    ASSERT_TRUE(tree_->setChannelParam(47, 0, 0, 0, JtWinViewParam::Quad{-1, 0, -1, 1}));
    ASSERT_TRUE(tree_->setChannelParam(55, 0, 0, 0, shift));
    ASSERT_TRUE(tree_->setChannelParam(47, 0, 0, 1, JtWinViewParam::Quad{0, 1, -1, 1}));
    ASSERT_TRUE(tree_->setChannelParam(48, 0, 0, 1, 0.25f));
    // The two angles travel separately: 30 arrives as the channel's rotation about y and 10, from
    // key 52, as its z rotation.
    ASSERT_TRUE(tree_->setChannelParam(49, 0, 0, 1, 30.0f));
    ASSERT_TRUE(tree_->setChannelParam(52, 0, 0, 1, 10.0f));
    ASSERT_TRUE(tree_->setChannelParam(56, 0, 0, 1, JtWinViewParam::Quad{2, 1, 0.5f, 0}));
    ASSERT_TRUE(tree_->setChannelParam(57, 0, 0, 1, JtWinViewParam::Pair{0.1f, 0}));
    ASSERT_TRUE(tree_->setChannelParam(58, 0, 0, 1, JtWinViewParam::Quad{0, 1, 0, 0}));
    auto configured = camera();
    ASSERT_TRUE(view_->bindViewingPlatform(configured));

    ASSERT_TRUE(JtWinViewParam::configure(view_.get(), tree_.get()));
    expectNoReport();
    ASSERT_EQ(view_->viewingPlatform(), configured.get());
    ASSERT_EQ(configured->numChannels(), 2);
    for (int g = 0; g < 2; ++g) {
        EXPECT_EQ(view_->renderContext(g), context.get()) << g;
        EXPECT_EQ(view_->renderContextPipe(g), 0) << g;
    }

    // A second camera from the same helper starts out equal to the first, so a difference after
    // this point comes from configure. Its channel count is raised first because a new camera has
    // a single channel and channel 1 must exist before it takes values.
    auto expected = camera();
    ASSERT_TRUE(expected->setNumChannels(2));
    ASSERT_TRUE(expected->setChannelValues(0, -1, 0, -1, 1, 0));
    ASSERT_TRUE(expected->setChannelMatrices(0, shift, Matrix()));
    ASSERT_TRUE(expected->setChannelValues(1, 0, 1, -1, 1, 0.25f));
    ASSERT_TRUE(expected->setChannelRotation(1, JtWinViewChannels::rotation(0, 1, 0, 30)));
    ASSERT_TRUE(expected->setChannelZRotation(1, JtWinViewChannels::rotation(0, 0, 1, 10)));
    ASSERT_TRUE(expected->setChannelVectors(1, {2, 1, 0.5f, 0}, {0, 1, 0, 0}, {0.1f, 0}));
    for (int g = 0; g < 2; ++g) {
        SCOPED_TRACE(g);
        expectSameMatrices(*configured, *expected, g);
    }
    // The two channels show different halves.
    Matrix left;
    Matrix right;
    ASSERT_TRUE(configured->projectionMatrix(0, left));
    ASSERT_TRUE(configured->projectionMatrix(1, right));
    // Without this the loop above could also pass if the values had no effect on either camera.
    EXPECT_NE(left, right);
}

TEST_F(JtWinViewParamConfigureTest, WithoutACameraOnlyTheBackgroundCornersReachTheView) {
    // A context that takes a view's drawing.
    auto context = makeJtRef<RecordingRenderContext>();
    addRC(context.get(), 1);
    // The pair turns up as the third of the four background corners; the other three come out as
    // (1, 1), (0, 1) and (0, 0).
    ASSERT_TRUE(tree_->setChannelParam(44, 0, 0, 0, JtWinViewParam::Pair{0.5f, 0}));
    ASSERT_TRUE(JtWinViewParam::configure(view_.get(), tree_.get()));
    EXPECT_EQ(view_->viewingPlatform(), nullptr);
    // The description does hold a context, yet configure binds none while there is no camera.
    EXPECT_EQ(view_->renderContext(0), nullptr);
    // The corners wait in the view for the channel's context.
    ASSERT_TRUE(view_->bindRenderContext(0, context, 0));
    ASSERT_TRUE(view_->bindViewingPlatform(camera()));
    ASSERT_TRUE(view_->redraw());
    JtRenderContext::RampColors colors{};
    JtRenderContext::RampCoords coords{};
    JtRenderContext::AttributeList attributes;
    context->getBackgroundRamp(colors, coords, attributes);
    EXPECT_EQ(coords, (JtRenderContext::RampCoords{{{1, 1}, {0, 1}, {0.5f, 0}, {0, 0}}}));
}

TEST_F(JtWinViewParamConfigureTest, ANewChannelCountSpreadsChannelZerosBackgroundAndOnlyThen) {
    auto first = makeJtRef<PlainRenderContext>();
    auto second = makeJtRef<PlainRenderContext>();
    addRC(first.get(), 1);
    addRC(second.get(), 1);
    const JtRenderContext::Color red{1, 0, 0, 1};
    const JtRenderContext::RampColors ramp{
        {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}, {1, 1, 0, 1}}};
    const JtRenderContext::RampCoords coords{{{1, 1}, {0, 1}, {1, 0}, {0, 0}}};
    ASSERT_TRUE(first->setBackgroundColor(red));
    first->setBackgroundRampEnable(true);
    ASSERT_TRUE(first->setBackgroundRamp(ramp, coords, {}));
    // The camera arrives with one channel and the tree has two, so the first configure changes the
    // count and triggers the spreading.
    ASSERT_TRUE(view_->bindViewingPlatform(camera()));

    // Channel 0 is bound to the first context, so its colour, ramp switch, ramp colours and
    // corners are what the second context receives.
    ASSERT_TRUE(JtWinViewParam::configure(view_.get(), tree_.get()));
    EXPECT_EQ(view_->renderContext(1), second.get());
    EXPECT_EQ(second->backgroundColor(), red);
    EXPECT_TRUE(second->getBackgroundRampEnable());
    JtRenderContext::RampColors spreadColors{};
    JtRenderContext::RampCoords spreadCoords{};
    JtRenderContext::AttributeList attributes;
    second->getBackgroundRamp(spreadColors, spreadCoords, attributes);
    EXPECT_EQ(spreadColors, ramp);
    EXPECT_EQ(spreadCoords, coords);

    // Same count again: nothing spreads, and a channel bound to its description's context is
    // not bound again (its pipe stays as set by hand); one bound elsewhere is.
    ASSERT_TRUE(first->setBackgroundColor({0, 0, 1, 1}));
    // Pipe 7 does not occur in the tree and so marks a binding made by hand. Channel 0 already has
    // the right context and keeps the 7; channel 1 has the wrong one and is bound afresh with pipe
    // 0.
    ASSERT_TRUE(view_->bindRenderContext(0, first, 7));
    ASSERT_TRUE(view_->bindRenderContext(1, first, 7));
    ASSERT_TRUE(JtWinViewParam::configure(view_.get(), tree_.get()));
    EXPECT_EQ(second->backgroundColor(), red);
    EXPECT_EQ(view_->renderContextPipe(0), 7);
    EXPECT_EQ(view_->renderContext(1), second.get());
    EXPECT_EQ(view_->renderContextPipe(1), 0);
}

TEST_F(JtWinViewParamConfigureTest, ChannelsWithoutAContextTakeNoBackground) {
    auto first = makeJtRef<PlainRenderContext>();
    addRC(first.get(), 1);
    // The count grows from 1 to 2 here, so channel 0's background is due to spread, and the
    // channel without a context has to be passed over.
    addRC(nullptr, 1);
    ASSERT_TRUE(first->setBackgroundColor({0, 1, 0, 1}));
    ASSERT_TRUE(view_->bindViewingPlatform(camera()));
    ASSERT_TRUE(JtWinViewParam::configure(view_.get(), tree_.get()));
    EXPECT_EQ(view_->renderContext(1), nullptr);
    EXPECT_EQ(view_->viewingPlatform()->numChannels(), 2);
}

TEST_F(JtWinViewParamConfigureTest, ViewChannelsAreNumberedAcrossThePipesAndBoundWithTheirPipe) {
    // A second pipe beside the one from SetUp. View channels count through pipes, then
    // descriptions, then channels: pipe 0 gives channels 0 and 1, and the three channels of pipe 1
    // become 2, 3 and 4.
    ASSERT_TRUE(tree_->setViewParam(addPipesKey, 1u));
    auto first = makeJtRef<PlainRenderContext>();
    auto second = makeJtRef<PlainRenderContext>();
    auto third = makeJtRef<PlainRenderContext>();
    addRC(first.get(), 1, 0);
    addRC(second.get(), 1, 0);
    addRC(third.get(), 3, 1);
    for (const bool withCamera : {false, true}) {
        SCOPED_TRACE(withCamera ? "with a camera" : "without a camera");
        // A fresh view for each round, so that no camera or binding carries over; the tree is the
        // same in both.
        view_ = makeJtRef<JtAsyncView>();
        if (withCamera)
            ASSERT_TRUE(view_->bindViewingPlatform(camera()));
        ASSERT_TRUE(JtWinViewParam::configure(view_.get(), tree_.get()));
        // Each description learns its pipe, whether or not the view has a camera.
        const std::array<std::array<std::uint32_t, 2>, 3> descriptions{{{0, 0}, {0, 1}, {1, 0}}};
        for (const auto& [pipe, rc] : descriptions) {
            // No pipe has the number 99, so a getter that wrote nothing would be noticed.
            std::uint32_t pipeNumber = 99;
            ASSERT_TRUE(tree_->getRCParam(27, pipe, rc, pipeNumber));
            EXPECT_EQ(pipeNumber, pipe) << rc;
        }
        const JtRenderContext* contexts[] = {first.get(), second.get(), third.get(), third.get(),
                                             third.get()};
        const int pipes[] = {0, 0, 1, 1, 1};
        for (int g = 0; g < 5; ++g) {
            EXPECT_EQ(view_->renderContext(g), withCamera ? contexts[g] : nullptr) << g;
            // Without a camera no channel is bound, and the view answers -1 for the pipe.
            EXPECT_EQ(view_->renderContextPipe(g), withCamera ? pipes[g] : -1) << g;
        }
        if (withCamera)
            EXPECT_EQ(view_->viewingPlatform()->numChannels(), 5);
    }
}

TEST_F(JtWinViewParamConfigureTest, RotationsArePassedAlwaysTheRestOnlyWhenTheTreeSetsIt) {
    auto context = makeJtRef<PlainRenderContext>();
    addRC(context.get(), 1);
    // What the camera's channel held before: all of it set by hand.
    Matrix shift;
    shift(3, 1) = 0.25f;
    // Sets up a camera's channel by hand. The rotations are optional because the expected camera
    // must lack them: configure overwrites them with the identity, while the other values have to
    // survive.
    const auto handSet = [&](JtViewingPlatform& camera, bool withRotations) {
        ASSERT_TRUE(camera.setChannelValues(0, 0, 1, -1, 0, 0.5f));
        ASSERT_TRUE(camera.setChannelMatrices(0, shift, Matrix()));
        ASSERT_TRUE(camera.setChannelVectors(0, {1, 2, 0, 0.5f}, {0, 0, 1, 0}, {0, 0.1f}));
        if (withRotations) {
            ASSERT_TRUE(camera.setChannelRotation(0, JtWinViewChannels::rotation(1, 0, 0, 20)));
            ASSERT_TRUE(camera.setChannelZRotation(0, JtWinViewChannels::rotation(0, 0, 1, 5)));
        }
    };
    auto configured = camera();
    handSet(*configured, true);
    ASSERT_TRUE(view_->bindViewingPlatform(configured));
    ASSERT_TRUE(JtWinViewParam::configure(view_.get(), tree_.get()));
    // The tree's channel is untouched: its rotations, the identity, replace those set by hand;
    // the values, matrix and vectors it never set stay as they were.
    auto expected = camera();
    handSet(*expected, false);
    // Equal matrices prove both halves at once: a rotation left over from before or a value reset
    // by the untouched tree would make them differ.
    expectSameMatrices(*configured, *expected, 0);
}

TEST_F(JtWinViewParamConfigureTest, ContextsThatCannotBeMadeLeaveTheViewAsItWas) {
    // An off-screen description while the library's factory is not there.
    ASSERT_TRUE(tree_->setPipeParam(addRCsKey, 0, 1u));
    ASSERT_TRUE(tree_->setRCParam(25, 0, 0, 5u));
    ASSERT_TRUE(tree_->setRCParam(26, 0, 0, 80u));
    ASSERT_TRUE(tree_->setRCParam(34, 0, 0, 1u));
    ASSERT_TRUE(tree_->setRCParam(addChannelsKey, 0, 0, 2u));
    auto configured = camera();
    ASSERT_TRUE(view_->bindViewingPlatform(configured));
    // Holds a reference of its own, so the factory outlives the time during which the singleton
    // does not refer to it.
    JtRef<JtRenderContextFactory> factory(JtRenderContextFactorySingleton::Instance());
    JtRenderContextFactorySingleton::setInstance(nullptr);
    const bool done = JtWinViewParam::configure(view_.get(), tree_.get());
    // Put back before the checks, so that a failing assertion cannot leave later tests without the
    // factory.
    JtRenderContextFactorySingleton::setInstance(factory.get());
    EXPECT_FALSE(done);
    expectReport("JtWinViewParam::configure", "Fail in creating render contexts", 5);
    // The tree asks for two channels; the camera still having one shows that the contexts are
    // created before anything in the view is changed.
    EXPECT_EQ(configured->numChannels(), 1);
    EXPECT_EQ(view_->renderContext(0), nullptr);
    // Nor was the tree walked: the description has no pipe number yet.
    std::uint32_t pipeNumber = 0;
    ASSERT_TRUE(tree_->getRCParam(27, 0, 0, pipeNumber));
    // This is the value a description answers until configure has given it a pipe number. The
    // variable starts at 0, so the getter must really have written it.
    EXPECT_EQ(pipeNumber, 0xFFFFFFFFu);
}

TEST_F(JtWinViewParamConfigureTest, ATreeOfFewerChannelsLetsGoOfTheOnesItNoLongerHas) {
    auto context = makeJtRef<RecordingRenderContext>();
    auto other = makeJtRef<RecordingRenderContext>();
    addRC(context.get(), 1);
    // One channel from the first description and two from the second make three, so view channel 2
    // belongs to the second context.
    addRC(other.get(), 2);
    ASSERT_TRUE(view_->bindViewingPlatform(camera()));
    ASSERT_TRUE(JtWinViewParam::configure(view_.get(), tree_.get()));
    ASSERT_EQ(view_->renderContext(2), other.get());
    // Draws with three channels first, so the view has already used the channel that is about to
    // go.
    ASSERT_TRUE(view_->redraw());

    // The second description keeps one channel: the third is gone from the camera and the view.
    ASSERT_TRUE(tree_->setRCParam(22, 0, 1, 1u));
    ASSERT_TRUE(JtWinViewParam::configure(view_.get(), tree_.get()));
    EXPECT_EQ(view_->viewingPlatform()->numChannels(), 2);
    EXPECT_EQ(view_->renderContext(1), other.get());
    EXPECT_EQ(view_->renderContext(2), nullptr);
    // Drawing must still succeed after the third channel has been let go.
    EXPECT_TRUE(view_->redraw());
}

} // namespace
