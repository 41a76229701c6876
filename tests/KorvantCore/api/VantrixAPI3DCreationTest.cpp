// Objects placed in a 3D view: the core makes them where the 3D click lies, and completes them
// once the 3D view has drawn their curve.
#include "KorvantCore/api/NwArcParam.h"
#include "KorvantCore/api/VantrixAPI3D.h"
#include "KorvantCore/blocks/Drain.h"
#include "KorvantCore/blocks/NW_Way.h"
#include "KorvantCore/blocks/Nw2Way.h"
#include "KorvantCore/blocks/NwConverter.h"
#include "KorvantCore/blocks/NwCrossing.h"
#include "KorvantCore/blocks/NwTurnTable.h"
#include "KorvantCore/blocks/Place.h"
#include "KorvantCore/elements/PE_TurnTableLine.h"
#include "KorvantCore/fluids/NwDePortioner.h"
#include "KorvantCore/fluids/NwMixer.h"
#include "KorvantCore/fluids/NwPortioner.h"
#include "KorvantCore/fluids/NwTank.h"
#include "KorvantCore/frames/NwArc.h"
#include "KorvantCore/graphics/DCoordinate3d.h"
#include "KorvantCore/objects/NwObjFolder.h"
#include "KorvantCore/startup/NwToolbar.h"
#include "KorvantCore/startup/ToolboxChoice.h"
#include "KorvantCore/transport/NwFootPath.h"
#include "KorvantCore/transport/NwWorker.h"
#include "KorvantCore/transport/NwWorkplace.h"
#include "KorvantCore/units/Piece.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

namespace {

// The frame's axes origin at (100, 200) on a scale of 0.05 m per grid unit; a place class
// "Station" in the root folder, chosen in the toolbox.
class CreationFrom3D : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        frame->setAxesOrigin({100, 200});
        station = namedBlock<Place>("Station");
        ASSERT_TRUE(root->adopt(station, false));
        toolbar = new NwToolbar(nullptr, NwObj::modeDerive);
        // The 4 is the length of the name "Stations" in no sense a position: toolbar entries are
        // chosen by the numbers used with choose below, where 1 means the station.
        ASSERT_TRUE(toolbar->setName("Stations", 4));
        ASSERT_TRUE(root->adopt(toolbar, false));
        ASSERT_TRUE(toolbar->addObject(station, 0));
        ToolboxChoice::choose(*toolbar, 1, false);
        ASSERT_EQ(ToolboxChoice::chosenClass(), station);
    }
    void TearDown() override {
        // The choice points to a class in this test's model and outlasts the fixture, so it is
        // taken back before the base class's tear-down.
        ToolboxChoice::resetToArrow(true);
        ModelTest::TearDown();
    }

    Place* station = nullptr;
    NwToolbar* toolbar = nullptr;
};

// With the origin at (100, 200), 1.5 m is 30 units, so x is 130, and -2 m is 40 units down, so y
// is 240: the frame's y grows downwards, the 3D y upwards. For the halves, 0.025 m gives 100.5 and
// 199.5, which become 101 and 200. The height, 0.7 in the first case, has no part in the grid
// position.
TEST_F(CreationFrom3D, AClickInAFrameMakesTheChosenClassAtTheGridPointOfThePosition) {
    struct Case {
        DCoordinate3d position;
        std::int32_t x;
        std::int32_t y;
    };
    // x / scale + origin x and origin y - y / scale, halves away from zero.
    const Case cases[] = {
        {{1.5, -2, 0.7}, 130, 240},
        {{0.025, 0.025, 0}, 101, 200},
        {{-0.025, 1, 0}, 100, 180},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        // Chosen anew in each round, since the click of the round before used the choice up.
        ToolboxChoice::choose(*toolbar, 1, false);
        NwObj* made = VantrixAPI3D::createObject(frame, nullptr, nullptr, &c.position);
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->location(), frame);
        EXPECT_EQ(made->origin(), station);
        EXPECT_EQ(made->positionX(), c.x);
        EXPECT_EQ(made->positionY(), c.y);
        EXPECT_TRUE(made->hasFlag(NwObj::flagSelected));
        // The click used the choice up.
        EXPECT_EQ(ToolboxChoice::chosenClass(), nullptr);
    }
}

// Positions are brought into the frame's range before they become 32-bit integers. Converting 3e9
// first would overflow, as the largest value is 2147483647, and the object could land anywhere.
TEST_F(CreationFrom3D, AClickFarBeyondTheFrameGoesToItsLastPositionThereWithoutWrapping) {
    constexpr std::int32_t last = NwObj::positionLimit - 1;
    struct Case {
        DCoordinate3d position;
        std::int32_t x;
        std::int32_t y;
    };
    // 1.5e8 m is 3e9 grid units, beyond the 32-bit integers; 1500 m is 30000 units, inside. A
    // y of -1: the icon starts at the frame's top edge, as a new icon above it does.
    const Case cases[] = {
        {{1.5e8, 1.5e8, 0}, last, -1},
        {{1e300, -1e300, 0}, last, last},
        {{1500, -1500, 0}, 30100, 30200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.position.x);
        ToolboxChoice::choose(*toolbar, 1, false);
        NwObj* made = VantrixAPI3D::createObject(frame, nullptr, nullptr, &c.position);
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->positionX(), c.x);
        // At the top edge the position depends on where the icon's reference point lies, so the
        // test looks at the upper edge of the icon's rectangle instead of a fixed y.
        if (c.y >= 0) {
            EXPECT_EQ(made->positionY(), c.y);
            continue;
        }
        const std::optional<NwObj::Rect> icon = made->getIconRect(true);
        ASSERT_TRUE(icon.has_value());
        EXPECT_EQ(icon->top, 0);
    }

    const std::int32_t children = frame->childCount();
    // NaN compares false with every bound, so limiting the range cannot catch it; it has to be
    // refused on its own. The class is chosen again first, so that the null comes from the
    // position and not from a missing choice.
    const DCoordinate3d notANumber{std::nan(""), 0, 0};
    ToolboxChoice::choose(*toolbar, 1, false);
    EXPECT_EQ(VantrixAPI3D::createObject(frame, nullptr, nullptr, &notANumber), nullptr);
    EXPECT_EQ(frame->childCount(), children);
}

TEST_F(CreationFrom3D, NothingIsMadeInAFrameWithoutAChoiceOrInALockedFrame) {
    ToolboxChoice::resetToArrow(true);
    const DCoordinate3d position{1, 1, 0};
    const std::int32_t children = frame->childCount();
    EXPECT_EQ(VantrixAPI3D::createObject(frame, station, nullptr, &position), nullptr)
        << "the frame inserts what the toolbox chose, not the class argument";
    // With a class chosen, the lock alone can be the reason for the second refusal. The flag is
    // set back afterwards, and the child count, taken before both attempts, shows that neither
    // left an object behind.
    ToolboxChoice::choose(*toolbar, 1, false);
    frame->setModifyFlag(false);
    EXPECT_EQ(VantrixAPI3D::createObject(frame, station, nullptr, &position), nullptr);
    frame->setModifyFlag(true);
    EXPECT_EQ(frame->childCount(), children);
}

// The third argument is the object that was clicked. A unit goes into that station and not into
// the frame, so the same call without it makes nothing.
TEST_F(CreationFrom3D, AUnitClassGoesOntoTheClickedStationWhileThatHasRoomForIt) {
    Piece* part = namedBlock<Piece>("Part");
    ASSERT_TRUE(root->adopt(part, false));
    // Place 99 lies far past the end of the toolbar; the part simply follows the station and is
    // chosen as number 2.
    ASSERT_TRUE(toolbar->addObject(part, 99));
    auto* press = add<Place>("Press");
    const DCoordinate3d position{1, 1, 0};
    ToolboxChoice::choose(*toolbar, 2, false);
    EXPECT_EQ(VantrixAPI3D::createObject(frame, nullptr, nullptr, &position), nullptr)
        << "the frame takes no unit itself";
    // Chosen again so that this click does not depend on whether the refused one left the choice
    // in place.
    ToolboxChoice::choose(*toolbar, 2, false);
    NwObj* made = VantrixAPI3D::createObject(frame, nullptr, press, &position);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->origin(), part);
    EXPECT_EQ(made->location(), press);
    EXPECT_EQ(ToolboxChoice::chosenClass(), nullptr) << "the click used the choice up";
    // One unit fills the press. The refused second click must neither add a unit nor push out the
    // first, which is why its location is checked once more.
    ToolboxChoice::choose(*toolbar, 2, false);
    EXPECT_EQ(VantrixAPI3D::createObject(frame, nullptr, press, &position), nullptr)
        << "the press is full";
    EXPECT_EQ(made->location(), press);
}

// The facade and the station itself are asked the same question and must agree. The worker is
// refused although the press is still empty, so the refusal comes from its kind and not from lack
// of room. The table has to run before the press gets its unit, as the part would no longer be
// accepted after that.
TEST_F(CreationFrom3D, AStationAdoptsUnitsThatFitButNoWorkersAndNothingElse) {
    auto* press = add<Place>("Press");
    Piece* part = namedBlock<Piece>("Part");
    NwWorker* worker = namedBlock<NwWorker>("Worker");
    ASSERT_TRUE(root->adopt(part, false));
    ASSERT_TRUE(root->adopt(worker, false));
    struct Case {
        NwObj* object;
        bool adopted;
    };
    const Case cases[] = {{part, true}, {worker, false}, {station, false}, {nullptr, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.object ? c.object->getName() : "none");
        EXPECT_EQ(VantrixAPI3D::canAdopt(press, c.object), c.adopted);
        EXPECT_EQ(press->canAdopt(c.object), c.adopted);
    }
    // A station without room adopts nothing more.
    NwObj* unit = NwObj::cloneAndRepair(part, NwObj::modeDerive);
    // A real unit now takes the room. The part accepted in the table above is refused from here
    // on, so the answer of canAdopt follows the station's present content.
    ASSERT_TRUE(press->adopt(unit, true));
    EXPECT_EQ(unit->location(), press);
    EXPECT_FALSE(press->canAdopt(part));
}

// The connector class and the description go in, and only success or failure comes out, so the new
// connector is found through the converter's successors. It lies in the frame of its nodes without
// the caller naming that frame.
TEST_F(CreationFrom3D, AConnectorAsked3DIsMadeInTheFrameMeetingItsNodesAsDescribed) {
    auto* converter = add<NwConverter>("Converter");
    auto* track = add<Nw2Way>("Track");
    auto* drain = add<Drain>("Drain");
    EXPECT_TRUE(VantrixAPI3D::isConnectionAllowed(converter, track));
    EXPECT_FALSE(VantrixAPI3D::isConnectionAllowed(drain, track)) << "a drain starts none";
    EXPECT_FALSE(VantrixAPI3D::isConnectionAllowed(nullptr, track));

    // One flag is set for each end, a vertical start and a flipped finish. The two left alone are
    // checked as well, so that a mix-up of the ends or of the two kinds would show.
    NwArcParam param;
    param.predecessor = converter;
    param.successor = track;
    param.predecessorVertical = true;
    param.successorFlipped = true;
    ASSERT_TRUE(VantrixAPI3D::createNwArc(connectorClass(), param));
    ASSERT_EQ(converter->successors().count(), 1);
    NwArc* made = converter->successors().at(0);
    EXPECT_EQ(made->location(), frame);
    EXPECT_EQ(made->origin(), connectorClass());
    EXPECT_EQ(made->succNode(), track);
    EXPECT_TRUE(made->hasFlag(NwArc::predVertical));
    EXPECT_TRUE(made->hasFlag(NwArc::flipSucc));
    EXPECT_FALSE(made->hasFlag(NwArc::flipPred));
    EXPECT_FALSE(made->hasFlag(NwArc::succVertical));

    // The rules refuse a connector from a drain, and nothing is made outside a frame.
    param.predecessor = drain;
    EXPECT_FALSE(VantrixAPI3D::createNwArc(connectorClass(), param));
    // Loose is never adopted, so it lies in no frame that could hold the connector. For the same
    // reason nothing else clears it away, and the test destroys it itself.
    param.predecessor = namedBlock<Place>("Loose");
    EXPECT_FALSE(VantrixAPI3D::createNwArc(connectorClass(), param));
    param.predecessor->destroyNow();
    // Still just the connector from the converter: neither refused attempt left the track half
    // connected.
    EXPECT_EQ(track->predecessors().count(), 1);
}

// In a folder the class comes from the argument and no position is needed. The fixture's choice of
// the station still stands here, yet a null class makes nothing, so the toolbox is not used as a
// substitute as it is for a frame.
TEST_F(CreationFrom3D, InAFolderAnObjectOfTheClassIsMadeThere) {
    NwObjFolder* parts = folder(root, "Parts");
    NwObj* made = VantrixAPI3D::createObject(parts, station, nullptr, nullptr);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->location(), parts);
    EXPECT_EQ(made->origin(), station);
    EXPECT_EQ(VantrixAPI3D::createObject(parts, nullptr, nullptr, nullptr), nullptr);
    EXPECT_EQ(VantrixAPI3D::createObject(nullptr, station, nullptr, nullptr), nullptr);
}

// The turning point is half the length of the table's line, so a length of 3 gives 1.5. It is set
// on finishing, because only then has the line its drawn length.
TEST_F(CreationFrom3D, FinishingATurnTableTurnsItAboutTheMiddleOfItsLine) {
    auto* table = add<NwTurnTable>("Table");
    ASSERT_NE(table->element(), nullptr);
    table->element()->setLength(3);
    VantrixAPI3D::finishObjectCreation(table);
    EXPECT_DOUBLE_EQ(table->rotationPoint(), 1.5);

    // Within 1e-6 of the middle the point stays as it is.
    auto* near = add<NwTurnTable>("Near");
    // Half of this length is 5e-8 above the default, well inside the 1e-6 allowed. The exact
    // comparison below would notice if the point had been moved by even that little.
    near->element()->setLength(2 * NwTurnTable::defaultRotationPoint + 1e-7);
    VantrixAPI3D::finishObjectCreation(near);
    EXPECT_DOUBLE_EQ(near->rotationPoint(), NwTurnTable::defaultRotationPoint);
    // A null object is accepted and the call simply returns.
    VantrixAPI3D::finishObjectCreation(nullptr);
}

TEST_F(CreationFrom3D, TanksAndMixersAreEnteredAndLeftOnlyVertically) {
    auto* tank = add<NwTank>("Tank");
    auto* mixer = add<NwMixer>("Mixer");
    // The casts give both entries one common pointer type; a braced list of two different pointer
    // types cannot be deduced.
    for (const NwObj* fluid : {static_cast<const NwObj*>(tank), static_cast<const NwObj*>(mixer)}) {
        EXPECT_FALSE(VantrixAPI3D::isHorizontalEntryNwArcAllowed(fluid));
        EXPECT_FALSE(VantrixAPI3D::isHorizontalExitNwArcAllowed(fluid));
    }
    // The station stands for the classes without rules of their own about liquids: horizontal both
    // ways, but no flipped curve.
    EXPECT_TRUE(VantrixAPI3D::isHorizontalEntryNwArcAllowed(station));
    EXPECT_TRUE(VantrixAPI3D::isHorizontalExitNwArcAllowed(station));
    EXPECT_FALSE(VantrixAPI3D::isFlippedNwArcAllowed(station));
}

// The four sides are separate answers, not one property. A portioner is entered vertically and
// left horizontally, a de-portioner the other way round. Flipping does not follow from the sides
// either: the workplace allows all four but no flip, while the foot path allows only the
// horizontal ones and flips.
TEST_F(CreationFrom3D, EachClassLetsCurvesInAndOutThroughTheSidesItsRulesAllow) {
    struct Case {
        NwObj* object;
        bool horizontalEntry, horizontalExit, verticalEntry, verticalExit, flipped;
    };
    // The objects are made in the frame while the table is being built, one of each class, so they
    // all exist before the first question is asked.
    const Case cases[] = {
        {add<Place>("Place"), true, true, false, false, false},
        {add<NwConverter>("Converter"), true, true, true, true, true},
        {add<NwWorkplace>("Workplace"), true, true, true, true, false},
        {add<NwTank>("Tank"), false, false, true, true, false},
        {add<NwMixer>("Mixer"), false, false, true, true, false},
        {add<NwPortioner>("Portioner"), false, true, true, false, false},
        {add<NwDePortioner>("DePortioner"), true, false, false, true, false},
        {add<NwFootPath>("FootPath"), true, true, false, false, true},
        {add<Nw2Way>("TwoWay"), true, true, false, false, true},
        {add<NwCrossing>("Crossing"), true, true, false, false, true},
        {add<NW_Way>("Way"), true, true, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.object->getName());
        EXPECT_EQ(VantrixAPI3D::isHorizontalEntryNwArcAllowed(c.object), c.horizontalEntry);
        EXPECT_EQ(VantrixAPI3D::isHorizontalExitNwArcAllowed(c.object), c.horizontalExit);
        EXPECT_EQ(VantrixAPI3D::isVerticalEntryNwArcAllowed(c.object), c.verticalEntry);
        EXPECT_EQ(VantrixAPI3D::isVerticalExitNwArcAllowed(c.object), c.verticalExit);
        EXPECT_EQ(VantrixAPI3D::isFlippedNwArcAllowed(c.object), c.flipped);
    }
}

} // namespace
