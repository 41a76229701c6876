/*
 * Drags the ends of a selected connector onto nodes, frames, tracks and empty space, and checks
 * which node each end is attached to afterwards. Most tests run a whole drag through dragEnd and
 * then compare the connector's own view of its ends with the successor and predecessor lists of
 * the nodes, which have to agree. Two tests use dragTo alone, to look at the painting or delete
 * the connector while the mouse is still grabbed.
 */
#include "KorvantCore/frames/ConnectorEndDrag.h"

#include "KorvantCore/blocks/Interface.h"
#include "KorvantCore/blocks/Nw2Way.h"
#include "KorvantCore/events/ObjectSeed.h"
#include "tests/KorvantCore/frames/NetworkEditingFixture.h"

namespace {

using Pair = NwObj::Pair;

class ConnectorEndDragTest : public NetworkEditingTest {
protected:
    void SetUp() override {
        NetworkEditingTest::SetUp();
        plant->setNetworkFlags((plant->networkFlags() | Network::connectorsShownFlag) &
                               ~Network::gridShownFlag);
        // Stays unconnected, so its link counts start at zero and a wrong drop on it shows at
        // once.
        third = placed("Third", 200, 300);
        connector = connect(plant, first, second, "Between");
        // The end of an unselected connector cannot be dragged, so each test starts with it
        // selected.
        connector->setFlag(NwObj::flagSelected, true);
    }
    // The interface takes an object seed; later tests count seeds from where they were.
    void TearDown() override {
        NetworkEditingTest::TearDown();
        ObjectSeed::seedCounter = seedBefore;
    }
    // A frame child with one interface not yet decided.
    Network* hallWithInterface() {
        Network* hall = frame(plant, "Hall");
        hall->setPosition(350, 300, false, true);
        auto* made = new Interface(nullptr, NwObj::modeDerive);
        made->setName("Gate", 4);
        // A fatal ASSERT needs a function returning void, so this helper can only use EXPECT.
        EXPECT_TRUE(hall->insertChild(made, false));
        return hall;
    }
    // With escape set no release follows, so the key alone has to end the drag and free the grab.
    void dragEnd(Pair from, Pair to, bool escape) {
        dragTo(from.first, from.second, to.first, to.second);
        if (escape)
            key(WindowMessage::escapeKey);
        else
            releaseAt(to.first, to.second);
    }

    // Initialised when the fixture is constructed, before SetUp creates any object, so it holds
    // the count from before the test.
    const std::uint32_t seedBefore = ObjectSeed::seedCounter;
    TestNode* third = nullptr;
    NwArc* connector = nullptr;
};

TEST_F(ConnectorEndDragTest, AnEndDroppedOnANodeMovesThereAndNowhereElse) {
    struct Case {
        const char* what;
        bool fromTarget;
        bool toThird;
        bool escape;
        BaseNode* source;
        BaseNode* target;
    };
    const std::vector<Case> cases{
        {"the target end onto a node", true, true, false, first, third},
        {"the source end onto a node", false, true, false, third, second},
        {"the target end onto empty space", true, false, false, first, second},
        {"Escape keeps the target end", true, true, true, first, second},
    };
    const Pair empty{380, 20};
    for (const Case& c : cases) {
        // Asked for anew in each case, because the ends are reconnected after every drop.
        const Pair from = c.fromTarget ? connector->endPoint() : connector->startPoint();
        dragEnd(from, c.toThird ? inside(*third) : empty, c.escape);
        EXPECT_EQ(MouseGrab::current(), nullptr) << c.what;
        EXPECT_TRUE(view->dragged.empty()) << c.what << ": no node is dragged out";
        EXPECT_EQ(connector->predNode(), c.source) << c.what;
        // For a plain node the drawn end and the attached end are the same; they differ when the
        // end lies on a frame, where the interface inside is attached and the frame is drawn.
        EXPECT_EQ(connector->drawPredNode(), c.source) << c.what;
        EXPECT_EQ(connector->succNode(), c.target) << c.what;
        EXPECT_EQ(connector->drawSuccNode(), c.target) << c.what;
        // Exactly one link: zero would mean the node was not told, two that it was entered twice.
        // The loop below checks that the nodes left behind have dropped theirs.
        EXPECT_EQ(c.source->successors().count(), 1) << c.what;
        EXPECT_EQ(c.target->predecessors().count(), 1) << c.what;
        // The casts give the braced list a single element type, which the loop needs.
        for (BaseNode* other : {static_cast<BaseNode*>(first), static_cast<BaseNode*>(second),
                                static_cast<BaseNode*>(third)}) {
            if (other != c.source) {
                EXPECT_EQ(other->successors().count(), 0) << c.what << ": " << other->getName();
            }
            if (other != c.target) {
                EXPECT_EQ(other->predecessors().count(), 0) << c.what << ": " << other->getName();
            }
        }
        // Back to where each case starts.
        connector->reconnectPred(first, first, false, false, -1);
        connector->reconnectSucc(second, second, false, false, -1);
    }
}

TEST_F(ConnectorEndDragTest, OnlyASelectedConnectorToAnUnselectedNodeHasItsEndDragged) {
    struct Case {
        const char* what;
        bool connectorSelected;
        bool nodeSelected;
    };
    const std::vector<Case> cases{
        {"an unselected connector", false, false},
        {"a selected node at the end", true, true},
    };
    const Pair end = connector->endPoint();
    for (const Case& c : cases) {
        connector->setFlag(NwObj::flagSelected, c.connectorSelected);
        second->setFlag(NwObj::flagSelected, c.nodeSelected);
        // Makes sure the press still hits the connector, so that the refusal comes from the
        // selection and not from a miss.
        ASSERT_EQ(plant->objectAt(end.first, end.second, false, false, nullptr), connector)
            << c.what;
        dragEnd(end, inside(*third), false);
        EXPECT_EQ(connector->succNode(), second) << c.what;
        EXPECT_EQ(third->predecessors().count(), 0) << c.what;
    }
}

TEST_F(ConnectorEndDragTest, ATargetEndOnAFrameMeetsItsInterface) {
    Network* hall = hallWithInterface();
    // Relies on the interface inserted by hallWithInterface being the frame's first child.
    auto* gate = static_cast<Interface*>(hall->childAt(0));
    dragEnd(connector->endPoint(), inside(*hall), false);
    EXPECT_EQ(connector->drawSuccNode(), hall);
    EXPECT_EQ(connector->succNode(), gate);
    // The interface was undecided until now; receiving a target end makes it an entrance.
    EXPECT_EQ(gate->kind(), Interface::entrance);
    EXPECT_EQ(second->predecessors().count(), 0);
}

TEST_F(ConnectorEndDragTest, AFrameWithoutInterfacesLeavesTheEndAndSaysWhy) {
    Network* hall = frame(plant, "Hall");
    hall->setPosition(350, 300, false, true);
    // Emptied so that the reason found below belongs to this drop.
    console.output.clear();
    dragEnd(connector->endPoint(), inside(*hall), false);
    EXPECT_EQ(connector->succNode(), second);
    EXPECT_EQ(second->predecessors().count(), 1);
    EXPECT_NE(console.output.find("The frame does not have a suitable interface."),
              std::string::npos);
}

TEST_F(ConnectorEndDragTest, TheLineFromTheFixedPointFollowsTheMouse) {
    const Pair start = connector->startPoint();
    // Keeping the x of the start makes the line vertical, so its middle is at that x and at y
    // (start.second + 280) / 2, where the pixel is read below.
    dragTo(connector->endPoint().first, connector->endPoint().second, start.first, 280);
    ASSERT_NE(MouseGrab::current(), nullptr);
    DeviceContext pixels(400, 400, 0xFFFFFF);
    MouseGrab::paintOverWindow(view, pixels);
    EXPECT_EQ(pixels.pixel(start.first, (start.second + 280) / 2), 0x000000u);
    EXPECT_EQ(connector->succNode(), second) << "the end moves on the release";
    // Ends the drag without a drop, so that no grab is left for the next test.
    key(WindowMessage::escapeKey);
}

// A two-way track laid 40 pixels east from (100, 200): its entry on the left, its exit on the
// right.
TEST_F(ConnectorEndDragTest, AnEndDroppedOnATwoWayTrackTakesTheSideItLandsOn) {
    auto* track = new Nw2Way(nullptr, NwObj::modeDerive);
    track->setName("Track", 4);
    ASSERT_TRUE(plant->insertChild(track, false));
    track->setPosition(100, 200, false, true);
    track->setCurveActive(true);
    track->updateCurveGeometry();
    struct Case {
        const char* what;
        Pair drop;
        bool flipped;
    };
    // The track runs from x 100 to 140, so the drops lie 4 pixels inside either end. The second
    // and third drop move an end already on the track, which shows that the side is decided anew
    // each time: the flag is set, cleared and set again.
    for (const Case& c :
         {Case{"at the exit", {136, 200}, true}, Case{"at the entry", {104, 200}, false},
          Case{"at the exit again", {136, 200}, true}}) {
        dragEnd(connector->endPoint(), c.drop, false);
        ASSERT_EQ(connector->succNode(), track) << c.what;
        EXPECT_EQ(connector->hasFlag(NwArc::flipSucc), c.flipped) << c.what;
        EXPECT_FALSE(connector->hasFlag(NwArc::succVertical)) << c.what;
    }
}

TEST_F(ConnectorEndDragTest, AnEndBroughtBackOntoItsOwnTrackWithoutCornersStaysWhereItWas) {
    auto* track = new Nw2Way(nullptr, NwObj::modeDerive);
    track->setName("Track", 4);
    ASSERT_TRUE(plant->insertChild(track, false));
    track->setPosition(100, 200, false, true);
    track->setCurveActive(true);
    track->updateCurveGeometry();
    // Leaves the new connector as the selected one, so the drags below concern it alone.
    connector->setFlag(NwObj::flagSelected, false);
    NwArc* back = connect(plant, track, third, "Back");
    back->setFlag(NwObj::flagSelected, true);
    // The connector already starts at this track, so the drop would put both of its ends there.
    dragEnd(back->endPoint(), {136, 200}, false);
    EXPECT_EQ(back->succNode(), third) << "at the exit it would need a way round";
    EXPECT_EQ(track->predecessors().count(), 0);
    // Shows that only that drop was refused and the end can still be dragged.
    dragEnd(back->endPoint(), inside(*second), false);
    EXPECT_EQ(back->succNode(), second) << "elsewhere the end moves";
}

TEST_F(ConnectorEndDragTest, AConnectorDeletedDuringTheDragEndsIt) {
    dragTo(connector->endPoint().first, connector->endPoint().second, 250, 300);
    ASSERT_NE(MouseGrab::current(), nullptr);
    connector->deleteObject();
    // Released over a node that would otherwise take the end, so its empty predecessor list proves
    // that nothing was connected.
    releaseAt(inside(*third).first, inside(*third).second);
    EXPECT_EQ(MouseGrab::current(), nullptr);
    EXPECT_EQ(third->predecessors().count(), 0);
}

} // namespace
