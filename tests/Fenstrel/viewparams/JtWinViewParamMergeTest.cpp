/*
 * Checks how one view takes over content from another, with nodes paired by identifier and not by
 * position. merge adds the nodes the target lacks and leaves the values of paired nodes alone;
 * sync does the reverse, copying values into paired nodes and adding none. Both walk from the view
 * through pipes and descriptions to channels, and both refuse a null view, differing versions and
 * nodes without an identifier. The tests build two trees, run one operation and compare values or
 * whole snapshots.
 */
#include "Fenstrel/viewparams/JtWinViewParam.h"
#include "tests/Fenstrel/viewparams/ViewParamErrors.h"
#include "tests/Fenstrel/viewparams/ViewParamSnapshot.h"
#include "tests/Fenstrel/viewparams/ViewParamTrees.h"
#include "tests/platform/jt/PlainRenderContext.h"

#include <gtest/gtest.h>

namespace {

using namespace ViewParamTrees;

// Both views start empty and at the same version, which merge and sync require before they look at
// any pipe.
class JtWinViewParamMerge : public ViewParamErrors {
protected:
    JtRef<JtWinViewParam> target = makeJtRef<JtWinViewParam>();
    JtRef<JtWinViewParam> other = makeJtRef<JtWinViewParam>();
};

// The target has pipes 1 and 2, the other 2 and 3. Pipe 2 sits at index 1 in one and at index 0 in
// the other, so pairing by index would give a different result.
TEST_F(JtWinViewParamMerge, AddsWhatTheOtherHasAndTheTargetLacks) {
    addPipe(*target, 1);
    addRC(*target, 0, 11, {111});
    addPipe(*target, 2);
    addRC(*target, 1, 21, {211, 212});
    addPipe(*other, 2);
    addRC(*other, 0, 21, {212, 213});
    addRC(*other, 0, 22, {221});
    addPipe(*other, 3);
    addRC(*other, 1, 31, {311});
    // These changes touch nodes that the target has too, so none of them may show up there after
    // the merge.
    ASSERT_TRUE(other->setViewParam(2, JtString("other")));
    ASSERT_TRUE(other->setPipeParam(10, 0, JtString("renamed")));
    ASSERT_TRUE(other->setRCParam(25, 0, 0, 0x400u));
    ASSERT_TRUE(other->setChannelParam(49, 0, 0, 0, 1.0f));
    const std::string otherBefore = ViewParamSnapshot::of(*other);
    // Pipe 1 has no partner in the other view, and its snapshot must come out of the merge
    // unchanged.
    const std::string firstPipe = ViewParamSnapshot::ofPipe(*target, 0);

    ASSERT_TRUE(target->merge(other.get()));
    expectNoReport();

    std::uint32_t pipes = 0;
    ASSERT_TRUE(target->getViewParam(3, pipes));
    ASSERT_EQ(pipes, 3u);
    EXPECT_EQ(pipeId(*target, 0), 1u);
    EXPECT_EQ(pipeId(*target, 1), 2u);
    EXPECT_EQ(pipeId(*target, 2), 3u);
    EXPECT_EQ(ViewParamSnapshot::ofPipe(*target, 0), firstPipe);
    // Pipe 3 had no partner and arrives with its whole subtree, so its snapshot equals the
    // other's.
    EXPECT_EQ(ViewParamSnapshot::ofPipe(*target, 2), ViewParamSnapshot::ofPipe(*other, 1));

    // Pipe 2 kept its name and description 21 its values, and gained description 22 and
    // channel 213.
    const std::string secondPipe = ViewParamSnapshot::ofPipe(*target, 1);
    // Cutting at the first channel line compares only the pipe and its first description. The name
    // is still pipe2, and key 25 reads 23 without the 0x400 added to the other. The counts have
    // grown: 2 descriptions, and 3 channels from 211 and 212 plus 213.
    EXPECT_EQ(secondPipe.substr(0, secondPipe.find("    channel")),
              " pipe pipe2 11=2 12=2\n"
              "  rc rc21 21=21 22=3 25=23 26=0 27=4294967295 28=1 34=0 32=0 33=0x0 29=0\n");
    EXPECT_EQ(rcId(*target, 1, 1), 22u);
    std::uint32_t channelIds[3] = {};
    float angles[3] = {};
    for (std::uint32_t c = 0; c < 3; ++c) {
        EXPECT_TRUE(target->getChannelParam(42, 1, 0, c, channelIds[c]));
        EXPECT_TRUE(target->getChannelParam(49, 1, 0, c, angles[c]));
    }
    EXPECT_EQ(channelIds[0], 211u);
    EXPECT_EQ(channelIds[1], 212u);
    EXPECT_EQ(channelIds[2], 213u);
    // Channel 212 exists in both trees and keeps the target's angle of 2120, not the 1.0 set in
    // the other. Channel 213 is new and brings its own angle along.
    EXPECT_EQ(angles[1], 2120.0f);
    EXPECT_EQ(angles[2], 2130.0f);
    JtString name;
    EXPECT_TRUE(target->getViewParam(2, name));
    EXPECT_EQ(name, JtString("View"));
    EXPECT_EQ(ViewParamSnapshot::of(*other), otherBefore);

    // The added pipe is a copy, not the other's node.
    ASSERT_TRUE(other->setPipeParam(10, 1, JtString("later")));
    EXPECT_TRUE(target->getPipeParam(10, 2, name));
    EXPECT_EQ(name, JtString("pipe3"));
}

// The views differ only in key 1, 0 against 1, and in their pipes. The version is checked before
// anything is added, so both snapshots stay equal after both operations.
TEST_F(JtWinViewParamMerge, DifferentVersionsAreRefusedAndChangeNothing) {
    addPipe(*target, 1);
    addPipe(*other, 2);
    ASSERT_TRUE(other->setViewParam(1, 1u));
    const std::string targetBefore = ViewParamSnapshot::of(*target);
    const std::string otherBefore = ViewParamSnapshot::of(*other);
    EXPECT_FALSE(target->merge(other.get()));
    expectReport("JtWinViewParam::merge",
                 "Cannot merge different version of JtWinViewParam objects", 5);
    EXPECT_FALSE(target->sync(other.get()));
    expectReport("JtWinViewParam::sync", "Cannot sync different version of JtWinViewParam objects",
                 5);
    EXPECT_EQ(ViewParamSnapshot::of(*target), targetBefore);
    EXPECT_EQ(ViewParamSnapshot::of(*other), otherBefore);
}

// A null view is reported with code 1, while a version mismatch gives code 5. In both cases the
// call answers false.
TEST_F(JtWinViewParamMerge, NoViewToMergeOrSyncIsRefused) {
    EXPECT_FALSE(target->merge(nullptr));
    expectReport("JtWinViewParam::merge", "pWinViewParam != 0", 1);
    EXPECT_FALSE(target->sync(nullptr));
    expectReport("JtWinViewParam::sync", "pWinViewParam != 0", 1);
}

TEST_F(JtWinViewParamMerge, AViewWithoutPipesAddsNothing) {
    addPipe(*target, 1);
    addRC(*target, 0, 11, {111});
    const std::string before = ViewParamSnapshot::of(*target);
    EXPECT_TRUE(target->merge(other.get()));
    EXPECT_EQ(ViewParamSnapshot::of(*target), before);
}

// Merging a view into itself finds every node as its own partner, so nothing is added and the
// lists do not grow while they are being walked.
TEST_F(JtWinViewParamMerge, ItselfAddsNothing) {
    addPipe(*target, 1);
    addRC(*target, 0, 11, {111, 112});
    addPipe(*target, 2);
    addRC(*target, 1, 21, {211});
    const std::string before = ViewParamSnapshot::of(*target);
    EXPECT_TRUE(target->merge(target.get()));
    EXPECT_EQ(ViewParamSnapshot::of(*target), before);
}

// The search for a partner covers only the pipes the target had before the merge. The first added
// pipe 5 therefore does not count as partner of the second, and 1 + 2 = 3 pipes remain.
TEST_F(JtWinViewParamMerge, TwoNewChildrenWithOneIdentifierAreBothAdded) {
    addPipe(*target, 1);
    addPipe(*other, 5);
    addPipe(*other, 5);
    ASSERT_TRUE(target->merge(other.get()));
    std::uint32_t pipes = 0;
    ASSERT_TRUE(target->getViewParam(3, pipes));
    EXPECT_EQ(pipes, 3u);
    EXPECT_EQ(pipeId(*target, 1), 5u);
    EXPECT_EQ(pipeId(*target, 2), 5u);
}

// A tree pair in which one node lacks an identifier, the report of the level that finds it and
// the report of the view at the top.
struct MissingIdentifier {
    // The {} in the texts stands for the operation, so one row serves both merge and sync. The
    // inner pair is the first report, raised where the node is found; the outer message is the one
    // the view gives last.
    const char* what;
    void (*build)(JtWinViewParam& target, JtWinViewParam& other);
    const char* innerFunction;
    const char* innerMessage;
    const char* outerMessage;
};

// Both trees pair pipe 1, description 11 and channel 111.
void pairedTrees(JtWinViewParam& target, JtWinViewParam& other) {
    for (JtWinViewParam* view : {&target, &other}) {
        addPipe(*view, 1);
        addRC(*view, 0, 11, {111});
    }
}

// New nodes come without an identifier, so adding one through key 6, 14 or 23 is enough to make a
// case. The texts are compared character for character and must stay in step with those the view
// reports.
const MissingIdentifier missingIdentifiers[] = {
    {"pipe of the other",
     [](JtWinViewParam& target, JtWinViewParam& other) {
         pairedTrees(target, other);
         ASSERT_TRUE(other.setViewParam(6, 1u));
     },
     "JtWinViewParam::{}", "Cannot {} JtWinViewParam without valud user defined ID",
     "Cannot {} JtWinViewParam without valud user defined ID"},
    {"pipe of the target met before the partner",
     [](JtWinViewParam& target, JtWinViewParam& other) {
         // The pipe without an identifier is added first and lands at index 0, so the search for a
         // partner of pipe 1 meets it before the match.
         ASSERT_TRUE(target.setViewParam(6, 1u));
         pairedTrees(target, other);
     },
     "JtWinViewParam::{}", "Cannot {} JtWinViewParam without valud user defined ID",
     "Cannot {} JtWinViewParam without valud user defined ID"},
    {"description of the other",
     [](JtWinViewParam& target, JtWinViewParam& other) {
         pairedTrees(target, other);
         ASSERT_TRUE(other.setPipeParam(14, 0, 1u));
     },
     "JtWinPipeParam::{}", "Cannot {} JtWinPipeParam without valud user defined ID",
     "Fail to {} JtWinPipParam"},
    {"channel of the other",
     [](JtWinViewParam& target, JtWinViewParam& other) {
         pairedTrees(target, other);
         ASSERT_TRUE(other.setRCParam(23, 0, 0, 1u));
     },
     "JtWinRCParam::{}", "Cannot {} JtWinRCParam without valud user defined ID",
     "Fail to {} JtWinPipParam"},
    {"channel of the target met before the partner",
     [](JtWinViewParam& target, JtWinViewParam& other) {
         pairedTrees(target, other);
         // The added channel lands at index 1. Giving it identifier 111 and taking the one at
         // index 0 away puts the nameless channel ahead of the match, so the search meets it
         // first.
         ASSERT_TRUE(target.setRCParam(23, 0, 0, 1u));
         ASSERT_TRUE(target.setChannelParam(42, 0, 0, 1, 111u));
         ASSERT_TRUE(target.setChannelParam(42, 0, 0, 0, 0xFFFFFFFFu));
     },
     "JtWinRCParam::{}", "Cannot {} JtWinRCParam without valud user defined ID",
     "Fail to {} JtWinPipParam"},
};

// Fills in the operation: "JtWinViewParam::{}" with "sync" becomes "JtWinViewParam::sync". The
// text must contain a {}, since replace throws when find has no position to give.
std::string withOperation(std::string text, const std::string& operation) {
    text.replace(text.find("{}"), 2, operation);
    return text;
}

TEST_F(JtWinViewParamMerge, NodesWithoutIdentifierAreRefusedByTheirLevelAndEachAbove) {
    for (const MissingIdentifier& missing : missingIdentifiers) {
        for (const std::string operation : {"merge", "sync"}) {
            SCOPED_TRACE(std::string(missing.what) + ", " + operation);
            auto run = [&](JtWinViewParam& target, const JtWinViewParam& other) {
                return operation == "merge" ? target.merge(&other) : target.sync(&other);
            };
            auto keptTarget = makeJtRef<JtWinViewParam>();
            auto keptOther = makeJtRef<JtWinViewParam>();
            missing.build(*keptTarget, *keptOther);
            // With errors kept, the failure passes upward and each level adds its report. The one
            // checked here comes from the view at the top, even when the node was found in a pipe
            // or description.
            EXPECT_FALSE(run(*keptTarget, *keptOther));
            expectReport("JtWinViewParam::" + operation,
                         withOperation(missing.outerMessage, operation), 5);

            // Raised, the first report is the one of the level that found the node.
            JtErrorState::setKeepErrors(false);
            // Fresh trees keep this run independent of whatever the failed run before it left
            // behind.
            auto raisedTarget = makeJtRef<JtWinViewParam>();
            auto raisedOther = makeJtRef<JtWinViewParam>();
            missing.build(*raisedTarget, *raisedOther);
            try {
                run(*raisedTarget, *raisedOther);
                // ADD_FAILURE lets the test go on, so the error state is still switched back
                // below. FAIL would return at once and skip that.
                ADD_FAILURE() << "no exception";
            } catch (const Jt::StdException& error) {
                EXPECT_EQ(error.function(), withOperation(missing.innerFunction, operation));
                EXPECT_EQ(error.condition(), withOperation(missing.innerMessage, operation));
                EXPECT_EQ(error.code(), 5);
            }
            // The next round expects a kept report again and would get an exception without this.
            JtErrorState::setKeepErrors(true);
        }
    }
}

// Partners sit at different positions: the target's pipe 0 pairs with the other's pipe 1,
// description 0 with description 1, and channel 112 at index 1 with the one at index 0. Each tree
// also has nodes the other lacks: pipe 4 here, pipe 3, description 12 and channel 113 there.
TEST_F(JtWinViewParamMerge, SyncTakesTheValuesOfPairedNodesAndAddsNothing) {
    auto ownContext = makeJtRef<PlainRenderContext>();
    auto otherContext = makeJtRef<PlainRenderContext>();
    addPipe(*target, 1);
    addRC(*target, 0, 11, {111, 112});
    addPipe(*target, 4);
    addPipe(*other, 3);
    addRC(*other, 0, 31, {311});
    addPipe(*other, 1);
    addRC(*other, 1, 12, {121});
    addRC(*other, 1, 11, {112, 113});
    ASSERT_TRUE(target->setRCParam(29, 0, 0, ownContext.get()));
    ASSERT_TRUE(target->setRCParam(34, 0, 0, 1u));
    ASSERT_TRUE(target->setRCParam(33, 0, 0, JtWinViewParam::Size{5, 5}));
    ASSERT_TRUE(target->setChannelParam(58, 0, 0, 1, JtWinViewParam::Quad{1, 1, 1, 1}));
    ASSERT_TRUE(other->setViewParam(2, JtString("other")));
    ASSERT_TRUE(other->setPipeParam(10, 1, JtString("other pipe")));
    // Changing the option drops a held context, so it comes first.
    ASSERT_TRUE(other->setRCParam(32, 1, 1, true));
    ASSERT_TRUE(other->setRCParam(29, 1, 1, otherContext.get()));
    ASSERT_TRUE(other->setRCParam(20, 1, 1, JtString("other rc")));
    ASSERT_TRUE(other->setRCParam(26, 1, 1, 0x50u));
    ASSERT_TRUE(other->setRCParam(27, 1, 1, 6u));
    // Key 28 also writes 9 to key 53 of the other's channels 112 and 113, which is where the 9
    // expected in the target's channel 112 comes from.
    ASSERT_TRUE(other->setRCParam(28, 1, 1, 9u));
    ASSERT_TRUE(other->setChannelParam(56, 1, 1, 0, JtWinViewParam::Quad{2, 3, 4, 5}));
    ASSERT_TRUE(other->setChannelParam(58, 1, 1, 0, JtWinViewParam::Quad{6, 7, 8, 9}));
    ASSERT_TRUE(other->setChannelParam(43, 1, 1, 0, JtWinViewParam::Pair{0.5f, 0.5f}));
    ASSERT_TRUE(other->setChannelParam(41, 1, 1, 0, JtString("other channel")));
    const std::string secondPipe = ViewParamSnapshot::ofPipe(*target, 1);

    ASSERT_TRUE(target->sync(other.get()));
    expectNoReport();

    std::uint32_t count = 0;
    ASSERT_TRUE(target->getViewParam(3, count));
    // The counts stay at 2 pipes, 1 description and 2 channels: pipe 3, description 12 and channel
    // 113 of the other are passed over.
    EXPECT_EQ(count, 2u);
    ASSERT_TRUE(target->getPipeParam(12, 0, count));
    EXPECT_EQ(count, 1u);
    ASSERT_TRUE(target->getRCParam(22, 0, 0, count));
    EXPECT_EQ(count, 2u);
    EXPECT_EQ(ViewParamSnapshot::ofPipe(*target, 1), secondPipe);
    JtString name;
    EXPECT_TRUE(target->getViewParam(2, name));
    EXPECT_EQ(name, JtString("other"));
    EXPECT_TRUE(target->getPipeParam(10, 0, name));
    EXPECT_EQ(name, JtString("other pipe"));
    EXPECT_EQ(pipeId(*target, 0), 1u);

    // The description takes the context, name, buffer words, pipe number and channel setting,
    // and keeps its identifier, option, size and creation mode.
    JtRenderContext* held = nullptr;
    EXPECT_TRUE(target->getRCParam(29, 0, 0, held));
    EXPECT_EQ(held, otherContext.get());
    EXPECT_EQ(ownContext->useCount(), 1);
    EXPECT_TRUE(target->getRCParam(20, 0, 0, name));
    EXPECT_EQ(name, JtString("other rc"));
    struct Expected {
        std::uint32_t key;
        std::uint32_t value;
    };
    for (const Expected& e : {Expected{21, 11}, Expected{25, 13}, Expected{26, 0x50},
                              Expected{27, 6}, Expected{28, 9}, Expected{34, 1}}) {
        std::uint32_t value = 0;
        EXPECT_TRUE(target->getRCParam(e.key, 0, 0, value));
        EXPECT_EQ(value, e.value) << e.key;
    }
    // The option starts as true so that the false has to come from the getter. The other's option
    // is true, so a false also shows that sync did not copy it.
    bool option = true;
    EXPECT_TRUE(target->getRCParam(32, 0, 0, option));
    EXPECT_FALSE(option);
    JtWinViewParam::Size size{};
    EXPECT_TRUE(target->getRCParam(33, 0, 0, size));
    EXPECT_EQ(size, (JtWinViewParam::Size{5, 5}));

    // Channel 112 takes the other's values but keeps its identifier and second vector; channel
    // 111 has no partner and stays as it was.
    JtWinViewParam::Quad quad{};
    EXPECT_TRUE(target->getChannelParam(56, 0, 0, 1, quad));
    EXPECT_EQ(quad, (JtWinViewParam::Quad{2, 3, 4, 5}));
    EXPECT_TRUE(target->getChannelParam(58, 0, 0, 1, quad));
    EXPECT_EQ(quad, (JtWinViewParam::Quad{1, 1, 1, 1}));
    JtWinViewParam::Pair corner{};
    EXPECT_TRUE(target->getChannelParam(43, 0, 0, 1, corner));
    EXPECT_EQ(corner, (JtWinViewParam::Pair{0.5f, 0.5f}));
    EXPECT_TRUE(target->getChannelParam(41, 0, 0, 1, name));
    EXPECT_EQ(name, JtString("other channel"));
    std::uint32_t value = 0;
    EXPECT_TRUE(target->getChannelParam(53, 0, 0, 1, value));
    EXPECT_EQ(value, 9u);
    EXPECT_TRUE(target->getChannelParam(42, 0, 0, 1, value));
    EXPECT_EQ(value, 112u);
    float angle = 0;
    EXPECT_TRUE(target->getChannelParam(49, 0, 0, 1, angle));
    EXPECT_EQ(angle, 1120.0f);
    // The description's setting is taken as a value: its channels keep their own.
    EXPECT_TRUE(target->getChannelParam(53, 0, 0, 0, value));
    EXPECT_EQ(value, 1u);
    EXPECT_TRUE(target->getChannelParam(49, 0, 0, 0, angle));
    EXPECT_EQ(angle, 1110.0f);
    EXPECT_TRUE(target->getChannelParam(41, 0, 0, 0, name));
    EXPECT_EQ(name, JtString("Channel"));
}

// Having no pipes to pair is no failure. The view's own name is still taken over, and the target's
// pipe 1 is simply left without a partner.
TEST_F(JtWinViewParamMerge, SyncWithAViewWithoutPipesTakesItsName) {
    addPipe(*target, 1);
    ASSERT_TRUE(other->setViewParam(2, JtString("other")));
    ASSERT_TRUE(target->sync(other.get()));
    JtString name;
    EXPECT_TRUE(target->getViewParam(2, name));
    EXPECT_EQ(name, JtString("other"));
}

// The failure lies at the bottom, in a channel without an identifier, while the names at the top
// differ as well. The view and the pipe take their own values only after their children have
// succeeded, so both names are still the target's.
TEST_F(JtWinViewParamMerge, FailedSyncLeavesTheFieldsOfTheNodesAbove) {
    pairedTrees(*target, *other);
    ASSERT_TRUE(other->setViewParam(2, JtString("other")));
    ASSERT_TRUE(other->setPipeParam(10, 0, JtString("other pipe")));
    ASSERT_TRUE(other->setRCParam(23, 0, 0, 1u));
    EXPECT_FALSE(target->sync(other.get()));
    JtString name;
    EXPECT_TRUE(target->getViewParam(2, name));
    EXPECT_EQ(name, JtString("View"));
    EXPECT_TRUE(target->getPipeParam(10, 0, name));
    EXPECT_EQ(name, JtString("pipe1"));
}

} // namespace
