/*
 * Checks how a NodeSegmentsOwner links the segments table to one NwPolyNode: which rules the
 * object's kind sets, what the table is shown, and how typed segments travel back into the curve.
 * CurveNode is a plain node that can be cloned, and RecordingDialogs is installed in place of the
 * real dialogs so that the menu command's result can be examined. Nodes made with new are ended by
 * destroyNow, while the others are locals of their test.
 */
#include "KorvantCore/graphics/NodeSegmentsOwner.h"

#include "KorvantCore/blocks/NwConverter.h"
#include "KorvantCore/blocks/NwCorner.h"
#include "KorvantCore/blocks/NwTurnplate.h"
#include "KorvantCore/graphics/CurveMath.h"
#include "KorvantCore/graphics/GraphicDialogs.h"
#include "KorvantCore/graphics/NwPolyNode.h"
#include "KorvantCore/graphics/PolyCurve.h"
#include "KorvantCore/graphics/PolycurveData.h"
#include "KorvantCore/objects/ObjCommand.h"
#include "tests/KorvantCore/objects/ObjectModelFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace node_segments_owner_test {

class CurveNode : public NwPolyNode {
public:
    CurveNode(CurveNode* templateObject, int mode) : NwPolyNode(templateObject, mode) {}
    NwObj* cloneObject(int mode) override { return new CurveNode(this, mode); }
};

// Keeps the owner of the segments table the kernel asks to open.
class RecordingDialogs : public GraphicDialogs {
public:
    bool editAttributes(GraphicAttributes&, bool) override { return false; }
    std::optional<std::u16string> askLayer(const std::u16string&) override { return {}; }
    void openPolyCurveDefaults(double, int, double, bool, int) override {}
    void closePolyCurveDefaults() override {}
    void takePolyCurveDefaults() override {}
    void showPolyCurveSegment(double, double, double, double, ArcEditingState) override {}
    void preparePolyCurveFields(ArcEditingState, int, bool) override {}
    void fixPolyCurveCornerLine() override {}
    // Takes over the owner, so it outlives executeCommand and the test can still ask it for its
    // node.
    void openCurveSegments(std::unique_ptr<NodeSegmentsOwner> owner) override {
        opened = std::move(owner);
    }

    std::unique_ptr<NodeSegmentsOwner> opened;
};

class NodeSegmentsOwnerTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        // With the test\'s own classes, which the program\'s other tests derive from.
        startObjectModel();
    }
    // The installed dialogs are a local of the test body, so the pointer must be cleared before
    // another test runs.
    void TearDown() override { GraphicDialogs::install(nullptr); }
};

TEST_F(NodeSegmentsOwnerTest, TheTableRulesFollowTheObjectsKind) {
    struct Case {
        const char* what;
        NwPolyNode* node;
        int count;
        // Compared only where count is 3, so the -1 in the other rows is never checked.
        double thirdTurn;
        bool arcs;
    };
    // The nodes are created with the table and ended one by one in the loop. The checks there are
    // EXPECT, not ASSERT, so a failing row does not keep later nodes from being destroyed.
    const Case cases[] = {
        {"a corner", new NwCorner(nullptr, NwObj::modeNewClass), 3, CurveMath::pi / 2, false},
        {"a converter", new NwConverter(nullptr, NwObj::modeNewClass), 2, -1, false},
        {"a turnplate", new NwTurnplate(nullptr, NwObj::modeNewClass), 2, -1, false},
        {"any other object", new CurveNode(nullptr, NwObj::modeNewClass), -1, -1, true},
    };
    for (const Case& c : cases) {
        const PolyCurveSegmentRows::Rules rules = NodeSegmentsOwner::rulesFor(*c.node);
        EXPECT_EQ(rules.requiredCount, c.count) << c.what;
        if (c.count == 3)
            EXPECT_DOUBLE_EQ(rules.requiredThirdTurn, c.thirdTurn) << c.what;
        EXPECT_EQ(rules.arcsAllowed, c.arcs) << c.what;
        EXPECT_GT(rules.metresPerUnit, 0) << c.what;
        c.node->destroyNow();
    }
}

TEST_F(NodeSegmentsOwnerTest, TheTableStartsWhereTheObjectStandsAndShowsItsSegments) {
    CurveNode node(nullptr, NwObj::modeNewClass);
    node.setCurveActive(true);
    node.setSegments(PolycurveData({{}, {0, 0, 4, 0.5}, {0.25, 0, 3, 0}}));
    node.setCoordinates(10, 20, 3);
    node.curve()->setBaseHeight(1.5);
    node.curve()->setObjectAngle(0.75);
    node.curve()->setSwitch(PolyCurve::objectMirrored, true);

    NodeSegmentsOwner owner(node);
    std::vector<PolycurveSegment> segments;
    PolyCurveSegmentRows::Placement placement;
    ASSERT_TRUE(owner.currentSegments(segments, nullptr, placement));
    EXPECT_EQ(segments, node.curve()->segments()->segments());
    EXPECT_EQ(placement.origin, (DCoordinate3d{10, 20, 3}));
    EXPECT_DOUBLE_EQ(placement.startHeight, 1.5);
    EXPECT_DOUBLE_EQ(placement.angle, 0.75);
    // Mirroring the object shows up as an axis pointing down; scale and mirror keep their neutral
    // 1.
    EXPECT_EQ(placement.axis, (DCoordinate3d{0, 0, -1}));
    EXPECT_EQ(placement.scale, (DCoordinate3d{1, 1, 1}));
    EXPECT_EQ(placement.mirror, 1);

    // An object not placed in a frame starts its table at 0.
    node.setCoordinates(NwObj::unsetCoordinate, NwObj::unsetCoordinate, NwObj::unsetCoordinate);
    // The same owner and the same placement variable are used again: the origin has to be read
    // from the node at each call, and the zeros have to overwrite the 10, 20, 3 left from before.
    ASSERT_TRUE(owner.currentSegments(segments, nullptr, placement));
    EXPECT_EQ(placement.origin, (DCoordinate3d{0, 0, 0}));
}

TEST_F(NodeSegmentsOwnerTest, TheTablesSegmentsBecomeTheCurvesOwnAndReachItsDerivedObjects) {
    CurveNode origin(nullptr, NwObj::modeNewClass);
    origin.setCurveActive(true);
    auto* derived = new CurveNode(&origin, NwObj::modeDerive);
    derived->registerWithOrigin();
    // The origin's curve was made active before the derivation, so the derived node has a curve
    // before any segments are typed.
    ASSERT_NE(derived->curve(), nullptr);

    NodeSegmentsOwner owner(origin);
    const std::vector<PolycurveSegment> typed = {{}, {0, 0, 7, 0}, {0.5, 0.25, -2, 0}};
    owner.takeSegments(typed, nullptr, true);
    EXPECT_EQ(origin.curve()->segments()->segments(), typed);
    // The derived curve must refer to the very segments of its origin, not to equal ones, and its
    // points must have been worked out again from them.
    EXPECT_TRUE(derived->curve()->sharesSegmentsWith(*origin.curve()));
    EXPECT_EQ(derived->curve()->points(), origin.curve()->points());
    derived->destroyNow();
}

TEST_F(NodeSegmentsOwnerTest, ATableLeftOpenOnADeletedObjectHandsNothingBack) {
    auto* node = new CurveNode(nullptr, NwObj::modeNewClass);
    node->setCurveActive(true);
    NodeSegmentsOwner owner(*node);
    // The owner outlives its node here. From now on it has to answer null and false instead of
    // reaching into the destroyed object.
    node->destroyNow();
    EXPECT_EQ(owner.node(), nullptr);
    std::vector<PolycurveSegment> segments;
    PolyCurveSegmentRows::Placement placement;
    EXPECT_FALSE(owner.currentSegments(segments, nullptr, placement));
    // No result to compare: the call passes if it returns without touching the node.
    owner.takeSegments({{}, {0, 0, 1, 0}}, nullptr, true);
}

TEST_F(NodeSegmentsOwnerTest, EditSegmentsOfTheContextMenuOpensTheTableOfThatObject) {
    RecordingDialogs dialogs;
    GraphicDialogs::install(&dialogs);
    CurveNode node(nullptr, NwObj::modeNewClass);

    ObjCommand command;
    command.kind = NwPolyNode::editSegmentsCommand;
    node.executeCommand(command);
    EXPECT_EQ(dialogs.opened, nullptr) << "an object without a curve has no segments to edit";

    node.setCurveActive(true);
    // Set again because executeCommand changes the command: the last check expects a handled
    // command to come back with kind 0.
    command.kind = NwPolyNode::editSegmentsCommand;
    node.executeCommand(command);
    ASSERT_NE(dialogs.opened, nullptr);
    EXPECT_EQ(dialogs.opened->node(), &node);
    EXPECT_EQ(command.kind, 0);
}

} // namespace node_segments_owner_test
