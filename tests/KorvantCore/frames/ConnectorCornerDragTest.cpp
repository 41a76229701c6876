/*
 * Drags the corner of a connector with simulated mouse input and checks where it lands, what is
 * painted on the way, and when the drag is refused or cut short. The base fixture gives the plant
 * one connector bent at a single corner; dragTo presses and moves without letting go, so a test
 * ends the drag itself with a release or Escape. InheritedCornersTest builds on that set-up with a
 * derived frame and checks when its connector shares the origin's corner list and when it owns
 * one.
 */
#include "KorvantCore/frames/ConnectorCornerDrag.h"

#include "tests/KorvantCore/frames/NetworkEditingFixture.h"

namespace {

using Pair = NwObj::Pair;

class ConnectorCornerDragTest : public NetworkEditingTest {
protected:
    void SetUp() override {
        NetworkEditingTest::SetUp();
        // The grid flag is cleared so that a corner lands on the exact release point; the case
        // that wants rounding sets the flag itself.
        plant->setNetworkFlags((plant->networkFlags() | Network::connectorsShownFlag) &
                               ~Network::gridShownFlag);
        connector = connect(plant, first, second, "Between");
        connector->setCornerPoints({corner});
    }
    // Needs a connector that has corners: cornerPoints() can be null, and front() of an empty list
    // is undefined.
    Pair cornerNow() const { return connector->cornerPoints()->front(); }

    const Pair corner{200, 250};
    NwArc* connector = nullptr;
};

TEST_F(ConnectorCornerDragTest, ADragFromACornerPutsItWhereTheMouseWasLast) {
    // The record is shared and taken by reference, so the grid size set here would carry over into
    // later tests if the copy were not written back at the end.
    PredestSettings& settings = Preferences::record();
    const PredestSettings before = settings;
    settings.gridX = 10;
    settings.gridY = 10;
    struct Case {
        const char* what;
        Pair from;
        bool grid;
        bool escape;
        Pair to;
        Pair expected;
    };
    const Pair start = connector->startPoint();
    // Halfway along the first segment, a press hits the connector but not its corner. The
    // assertion below proves the hit, so an unmoved corner in that case cannot come from a press
    // on empty ground.
    const Pair alongTheLine{(start.first + corner.first) / 2, (start.second + corner.second) / 2};
    ASSERT_EQ(plant->objectAt(alongTheLine.first, alongTheLine.second, false, false, nullptr),
              connector);
    // With a grid of 10, (243, 268) becomes (240, 270): each coordinate goes to the nearest grid
    // line, not always down. Escape ends the drag at the last mouse position instead of restoring
    // (200, 250).
    const std::vector<Case> cases{
        {"released at the point", corner, false, false, {243, 268}, {243, 268}},
        {"a press a little off the corner", {202, 249}, false, false, {243, 268}, {243, 268}},
        {"on the grid while it shows", corner, true, false, {243, 268}, {240, 270}},
        {"Escape keeps the last point", corner, false, true, {243, 268}, {243, 268}},
        {"a press on the line away from the corner",
         alongTheLine,
         false,
         false,
         {243, 268},
         corner},
    };
    for (const Case& c : cases) {
        // The case before may have moved the corner; without this the next press at (200, 250)
        // would miss it.
        connector->setCornerPoints({corner});
        const std::uint32_t flags = plant->networkFlags() & ~Network::gridShownFlag;
        plant->setNetworkFlags(c.grid ? flags | Network::gridShownFlag : flags);
        dragTo(c.from.first, c.from.second, c.to.first, c.to.second);
        if (c.escape)
            key(WindowMessage::escapeKey);
        else
            releaseAt(c.to.first, c.to.second);
        EXPECT_EQ(cornerNow(), c.expected) << c.what;
        EXPECT_EQ(MouseGrab::current(), nullptr) << c.what;
        EXPECT_TRUE(view->dragged.empty()) << c.what << ": a connector is not dragged out";
        // The source node must stay put, since only the corner is meant to move.
        EXPECT_EQ(first->positionX(), 100) << c.what;
    }
    settings = before;
}

TEST_F(ConnectorCornerDragTest, TheSegmentsAtTheCornerFollowTheMouseOverTheWindow) {
    dragTo(corner.first, corner.second, 260, 60);
    ASSERT_NE(MouseGrab::current(), nullptr);
    DeviceContext pixels(400, 300, 0xFFFFFF);
    MouseGrab::paintOverWindow(view, pixels);
    // The segment to the end point runs from (260, 60) to the second node.
    const Pair end = connector->endPoint();
    // The bitmap starts out white, so a black pixel halfway between (260, 60) and the end point
    // must come from the segment painted for the drag.
    EXPECT_EQ(pixels.pixel((260 + end.first) / 2, (60 + end.second) / 2), 0x000000u);
    EXPECT_EQ(pixels.pixel(corner.first, corner.second), 0xFFFFFFu) << "not at the old corner";
    EXPECT_EQ(cornerNow(), corner) << "the corner moves on the release";
    releaseAt(260, 60);
}

TEST_F(ConnectorCornerDragTest, ALockedFrameKeepsItsCornersAndSaysSo) {
    plant->setModifyFlag(false);
    // Emptied first, so that the message found below was written by this drag.
    console.output.clear();
    dragTo(corner.first, corner.second, 243, 268);
    releaseAt(243, 268);
    EXPECT_EQ(cornerNow(), corner);
    EXPECT_NE(console.output.find("The structure of the Frame is currently locked."),
              std::string::npos);
}

TEST_F(ConnectorCornerDragTest, AConnectorDeletedDuringTheDragEndsIt) {
    dragTo(corner.first, corner.second, 243, 268);
    ASSERT_NE(MouseGrab::current(), nullptr);
    // The grab is still active here. The later checks go through the grab and the source node, no
    // longer through the connector.
    connector->deleteObject();
    releaseAt(243, 268);
    EXPECT_EQ(MouseGrab::current(), nullptr);
    EXPECT_EQ(first->successors().count(), 0);
}

} // namespace

namespace {

// A frame derived from the plant, with its own window; its connector starts out sharing the
// plant connector's corners.
class InheritedCornersTest : public ConnectorCornerDragTest {
protected:
    void SetUp() override {
        // Has to run before the copy, so that the plant already holds the connector and its corner
        // when the frame is derived.
        ConnectorCornerDragTest::SetUp();
        derived = copy(plant, NwObj::modeDerive, root, "Derived");
        ASSERT_TRUE(derived->openDialog(false));
        // The window just opened is the last in the list, so this must follow openDialog directly.
        derivedView = windows.views.back().get();
        derivedArc = static_cast<NwArc*>(derivedIn(derived, connector));
        ASSERT_NE(derivedArc, nullptr);
        // A derived frame starts locked, which refuses the command.
        ASSERT_FALSE(derived->modifyFlag());
        derived->setModifyFlag(true);
        // Compares the pointers: both connectors use one and the same list, not two lists with
        // equal points.
        ASSERT_EQ(derivedArc->cornerPoints(), connector->cornerPoints());
    }
    // The ribbon's Inherit Position on the derived frame's selection.
    void inheritPosition() { derived->onNetworkCommand(34176, false, false, false); }

    Network* derived = nullptr;
    RecordingView* derivedView = nullptr;
    NwArc* derivedArc = nullptr;
};

TEST_F(InheritedCornersTest, InheritPositionGivesADerivedConnectorItsOriginsCornersBack) {
    struct Case {
        const char* what;
        bool selected;
        bool locked;
        bool inheritsAfter;
    };
    const Case cases[] = {
        {"selected", true, false, true},
        {"not selected", false, false, false},
        {"in a locked frame", true, true, false},
    };
    const Pair own{320, 40};
    for (const Case& c : cases) {
        // Gives the connector a list of its own again, since the selected case hands it back to
        // the origin's.
        derivedArc->setCornerPoints({own, {330, 60}});
        derivedArc->setFlag(NwObj::flagSelected, c.selected);
        derived->setModifyFlag(!c.locked);
        console.output.clear();
        inheritPosition();
        if (c.inheritsAfter) {
            EXPECT_EQ(derivedArc->cornerPoints(), connector->cornerPoints()) << c.what;
            EXPECT_FALSE(derivedArc->hasFlag(NwArc::ownCornerPoints)) << c.what;
        } else {
            ASSERT_NE(derivedArc->cornerPoints(), nullptr) << c.what;
            EXPECT_EQ(derivedArc->cornerPoints()->front(), own) << c.what;
            EXPECT_TRUE(derivedArc->hasFlag(NwArc::ownCornerPoints)) << c.what;
        }
        // Only the locked case reports anything; an unselected connector is passed over silently.
        EXPECT_EQ(console.output.find("currently locked") != std::string::npos, c.locked) << c.what;
    }
}

TEST_F(InheritedCornersTest, ConnectorsTakingTheCornersBackFollowTheOriginsLaterMoves) {
    derivedArc->setCornerPoints({{320, 40}});
    derivedArc->setFlag(NwObj::flagSelected, true);
    inheritPosition();
    // Tells sharing from copying: had the command copied the points, the derived corner would
    // still be at (200, 250).
    connector->moveCorner(0, {210, 280});
    ASSERT_NE(derivedArc->cornerPoints(), nullptr);
    EXPECT_EQ(derivedArc->cornerPoints()->front(), (Pair{210, 280}));
}

TEST_F(InheritedCornersTest, AConnectorWithoutOriginKeepsItsCorners) {
    // Selected, so that the missing origin is the reason left for keeping the corners.
    connector->setFlag(NwObj::flagSelected, true);
    plant->onNetworkCommand(34176, false, false, false);
    EXPECT_EQ(cornerNow(), corner);
    EXPECT_TRUE(connector->hasFlag(NwArc::ownCornerPoints));
}

} // namespace
