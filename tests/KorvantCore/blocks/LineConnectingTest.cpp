// A line drawn along its curve joins its free ends to the objects of its frame whose matching
// ends lie within 11 pixels (0.55 m at 0.05 m per pixel): its entry to an object's exit, its
// exit to an object's entry. The line stands at (100, 100) with the default curve, 40 pixels
// (2 m) east, so its entry is at (100, 100) and its exit at (140, 100).
#include "KorvantCore/blocks/Line.h"
#include "KorvantCore/blocks/Place.h"
#include "KorvantCore/frames/Network.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"

#include <gtest/gtest.h>

namespace {

// Each test sets objects at chosen pixel distances from the ends of one line, calls
// connectFreeEnds and checks the returned number of new connectors against the neighbours the line
// then reports. SetUp creates that line anew for every test, and the two helpers place the other
// objects in the same frame. The first test runs a table of distances, the second covers occupied
// ends and competing objects, and the third asks the frame's search directly.
class LineConnectingTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        line = curveLineAt("Line", 100, 100);
    }
    // The exit follows from x: a line placed at x = 50 ends at 90, which is 10 pixels before the
    // fixture line's entry at 100.
    Line* curveLineAt(const char* name, std::int32_t x, std::int32_t y) {
        auto* made = add<Line>(name);
        made->setPosition(x, y, false, true);
        made->setCurveActive(true);
        return made;
    }
    Place* placeAt(const char* name, std::int32_t x, std::int32_t y) {
        auto* made = add<Place>(name);
        made->setPosition(x, y, false, true);
        return made;
    }

    Line* line = nullptr;
};

struct FreeEndCase {
    const char* what;
    bool curve;
    std::int32_t x;
    std::int32_t y;
    // Whether the other object is expected as predecessor; after says the same for the successor.
    // Their sum is the expected return value.
    bool before;
    bool after;
};

TEST_F(LineConnectingTest, FreeEndsJoinTheObjectsWhoseMatchingEndsLieWithinReach) {
    const FreeEndCase cases[] = {
        {"a line whose exit lies 10 pixels before the entry", true, 50, 100, true, false},
        {"a line whose exit lies 11 pixels off, at the edge of reach", true, 49, 100, true, false},
        {"a line whose exit lies 12 pixels off", true, 48, 100, false, false},
        {"a line whose exit lies 8 and 8 pixels off, 11.3 pixels", true, 52, 108, false, false},
        {"a line whose entry lies 3 pixels past the exit", true, 143, 100, false, true},
        {"a line alongside, entry by entry and exit by exit", true, 100, 105, false, false},
        {"a place 5 and 2 pixels from the exit", false, 145, 98, false, true},
        {"a place 7 pixels from the entry", false, 93, 100, true, false},
    };
    for (const FreeEndCase& c : cases) {
        SCOPED_TRACE(c.what);
        const std::int32_t children = frame->childCount();
        // The casts give both branches one type, since Line* and Place* do not convert to each
        // other.
        BaseNode* other = c.curve ? static_cast<BaseNode*>(curveLineAt("Other", c.x, c.y))
                                  : static_cast<BaseNode*>(placeAt("Other", c.x, c.y));
        EXPECT_EQ(line->connectFreeEnds(connectorClass()), int(c.before) + int(c.after));
        EXPECT_EQ(line->getPredecessor(1), c.before ? other : nullptr);
        EXPECT_EQ(line->getSuccessor(1, nullptr), c.after ? other : nullptr);
        EXPECT_EQ(frame->childCount(), children + 1 + int(c.before) + int(c.after))
            << "the connectors lie in the frame";
        // Deleting the other object frees the line's ends again, so that the next case starts with
        // the same line unconnected.
        other->deleteObject();
        ASSERT_EQ(frame->childCount(), children) << "the other object went with its connectors";
    }
}

TEST_F(LineConnectingTest, AnEndAlreadyJoinedStaysAndTheNearerObjectIsTaken) {
    Place* before = placeAt("Before", 96, 100);
    connect(placeAt("Source", 20, 20), line);
    // Created before Nearer, so taking the first match would fail: its entry is 9 pixels from the
    // exit at (140, 100), Nearer's about 5.1.
    Line* farther = curveLineAt("Farther", 149, 100);
    Line* nearer = curveLineAt("Nearer", 145, 101);
    EXPECT_EQ(line->connectFreeEnds(connectorClass()), 1);
    EXPECT_EQ(line->predecessors().count(), 1);
    EXPECT_EQ(before->successors().count(), 0) << "the entry had a connector already";
    EXPECT_EQ(line->getSuccessor(1, nullptr), nearer);
    EXPECT_EQ(farther->predecessors().count(), 0);
    // Before and Farther still lie within reach, but both ends are now occupied.
    EXPECT_EQ(line->connectFreeEnds(connectorClass()), 0) << "nothing is free any more";
}

TEST_F(LineConnectingTest, TheSearchPassesOverTheAskingNodeAndANodeOutsideAFrameJoinsNothing) {
    Line* other = curveLineAt("Other", 50, 100);
    EXPECT_EQ(frame->nodeWithConnectorEndNear({90, 100}, 2, nullptr), other);
    // The same point finds nothing once Other, whose exit lies exactly there, is passed as the
    // node to skip.
    EXPECT_EQ(frame->nodeWithConnectorEndNear({90, 100}, 2, other), nullptr);
    // Created with a null parent, the line belongs to no frame, so the test destroys it itself.
    auto* loose = new Line(nullptr, NwObj::modeDerive);
    loose->setPosition(90, 100, false, true);
    EXPECT_EQ(loose->connectFreeEnds(connectorClass()), 0);
    loose->destroyNow();
}

} // namespace
