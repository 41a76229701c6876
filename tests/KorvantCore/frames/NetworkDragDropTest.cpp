/*
 * Plays out what dragging and dropping does in a frame's window and checks the model afterwards.
 * Some tests go through the mouse, where dragAndDrop installs a callback on the view that calls
 * dropObjects while the drag is still running; others build the dragged data with dragOf and call
 * the drop or hint methods themselves, so that no start of a drag is known. The later fixtures
 * build on the first and add classes to drop on objects or connectors. Settings shared by the
 * process, such as the message-box switch, are changed around a drop and set again after it.
 */
#include "KorvantCore/attributes/FreeAttr.h"
#include "KorvantCore/blocks/Interface.h"
#include "KorvantCore/blocks/Line.h"
#include "KorvantCore/blocks/NwRoboter.h"
#include "KorvantCore/blocks/Place.h"
#include "KorvantCore/carriers/MatCarrier.h"
#include "KorvantCore/displays/NwChart.h"
#include "KorvantCore/elements/PE_Line.h"
#include "KorvantCore/elements/Sensor.h"
#include "KorvantCore/elements/SensorList.h"
#include "KorvantCore/infoflow/NwLockoutZone.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/registry/ZYQ_TableString.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/startup/CommandLineOptions.h"
#include "KorvantCore/startup/NwFileLink.h"
#include "KorvantCore/startup/SimulationPump.h"
#include "KorvantCore/util/MsgArg.h"
#include "KorvantCore/util/ResMessage.h"
#include "tests/KorvantCore/events/MemberRequest.h"
#include "tests/KorvantCore/frames/NetworkEditingFixture.h"
#include "tests/KorvantCore/util/AnsweringChoice.h"
#include "tests/support/QtTestSupport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <utility>

namespace {

using Names = std::vector<std::string>;
using Pair = NwObj::Pair;

// Works with two frames under the root: the plant, with First at (100, 100) and Second at (300,
// 100), and the empty hall. The grid is switched off in both, so that a drop lands on the exact
// coordinates a test gives.
class NetworkDragDropTest : public NetworkEditingTest {
protected:
    void SetUp() override {
        NetworkEditingTest::SetUp();
        plant->setNetworkFlags(plant->networkFlags() & ~Network::gridShownFlag);
        hall = frame(root, "Hall");
        ASSERT_TRUE(hall->openDialog(false));
        hall->setNetworkFlags(hall->networkFlags() & ~Network::gridShownFlag);
    }
    static Names childNames(const Network& frame) {
        Names names;
        for (std::int32_t i = 0; i < frame.childCount(); ++i)
            names.push_back(frame.childAt(i)->getName());
        return names;
    }
    static Names pathsOf(std::initializer_list<const NwObj*> objects) {
        Names paths;
        for (const NwObj* object : objects)
            paths.push_back(object->getPath().value());
        return paths;
    }
    // A drag from the object, which the user drops on the target at the offset from the
    // drag's start with the effect.
    void dragAndDrop(const NwObj& from, Network& target, Pair offset, DropEffect effect) {
        const Pair start = inside(from);
        // The view calls this while the drag runs, with the data the drag carries, so the drop
        // point depends on the offset alone. The 100 units the mouse moves below just get the drag
        // going: with the offset {53, 21} the drop is made 53 to the right of the start and 21
        // below it.
        view->dropWhileDragging = [&target, start, offset, effect](const CDragDropData& data) {
            target.dropObjects(data, start.first + offset.first, start.second + offset.second,
                               effect);
            return effect;
        };
        dragTo(start.first, start.second, start.first + 100, start.second + 100);
        releaseAt(start.first + 100, start.second + 100);
        // The callback refers to this target and this start, so it must not stay behind for the
        // next drag.
        view->dropWhileDragging = nullptr;
    }
    static Pair positionOf(const NwObj& object) { return {object.positionX(), object.positionY()}; }
    // Looks just at the direct children and gives the first of that name, or null. Tests find an
    // object again this way after a drop that may have put another object in its place.
    NwObj* childNamed(const Network& frame, const std::string& name) const {
        for (std::int32_t i = 0; i < frame.childCount(); ++i)
            if (frame.childAt(i)->getName() == name)
                return frame.childAt(i);
        return nullptr;
    }

    Network* hall = nullptr;
};

TEST_F(NetworkDragDropTest, ADragFromAnObjectCarriesTheSelectionOrThatObjectAlone) {
    struct Case {
        const char* what;
        std::vector<NwObj*> selectedBefore;
        Names dragged;
    };
    // Pressing on First decides what is carried. If First belongs to the selection, the whole
    // selection goes; if not, First goes alone, even while Second is selected.
    const std::vector<Case> cases{
        {"the object is one of those selected", {first, second}, pathsOf({first, second})},
        {"another one is selected", {second}, pathsOf({first})},
        {"nothing is selected", {}, pathsOf({first})},
    };
    for (const Case& c : cases) {
        plant->deselectAll();
        for (NwObj* object : c.selectedBefore)
            object->setFlag(NwObj::flagSelected, true);
        // The view keeps the paths of past drags, so they are cleared first; one entry then means
        // one drag in this case.
        view->dragged.clear();
        const Pair start = inside(*first);
        dragTo(start.first, start.second, start.first + 60, start.second + 60);
        releaseAt(start.first + 60, start.second + 60);
        ASSERT_EQ(view->dragged.size(), 1u) << c.what;
        EXPECT_EQ(view->dragged.front(), c.dragged) << c.what;
        EXPECT_EQ(positionOf(*first), (Pair{100, 100})) << c.what << ": nothing was dropped";
    }
}

TEST_F(NetworkDragDropTest, WhileObjectsAreDraggedTheSimulationMakesNoStep) {
    std::uint32_t passesWhileDragging = 0;
    // Starts as true, so that the check after the drag also fails if the callback never ran.
    bool passedWhileDragging = true;
    view->dropWhileDragging = [&](const CDragDropData&) {
        passesWhileDragging = SimulationPump::passCount();
        // A pass asked for in the middle of the drag must answer false and leave the count as it
        // was, which the next line compares with the value taken just before.
        passedWhileDragging = SimulationPump::pass();
        EXPECT_EQ(SimulationPump::passCount(), passesWhileDragging);
        return DropEffect::none;
    };
    const Pair start = inside(*first);
    dragTo(start.first, start.second, start.first + 60, start.second + 60);
    releaseAt(start.first + 60, start.second + 60);
    ASSERT_EQ(view->dragged.size(), 1u);
    EXPECT_FALSE(passedWhileDragging);
    SimulationPump::pass();
    EXPECT_GT(SimulationPump::passCount(), passesWhileDragging) << "the pump runs once it ended";
}

TEST_F(NetworkDragDropTest, ObjectsDroppedInTheirOwnFrameMoveByTheWayFromTheDragsStart) {
    // The preferences are one record shared by the process. The copy is written back at the end,
    // or later tests would run with a grid of 10; the loop uses EXPECT and not ASSERT, so the
    // write-back is reached after a failed check too.
    PredestSettings& settings = Preferences::record();
    const PredestSettings before = settings;
    settings.gridX = 10;
    settings.gridY = 10;
    struct Case {
        const char* what;
        bool grid;
        Pair secondAt;
        Pair dropOffset;
        Pair moved;
    };
    // On the grid, First would go from (100, 100) to (147, 122) and lands on (150, 120), a way of
    // {50, 20}. At an edge the way along that axis is given up for the whole group and not
    // shortened: Second at 31950 cannot go 60 to the right, so First does not either, while both
    // still go 20 down.
    const std::vector<Case> cases{
        {"by the way dragged", false, {300, 100}, {53, 21}, {53, 21}},
        {"on the grid while it shows", true, {300, 100}, {47, 22}, {50, 20}},
        {"not across the frame's right edge", false, {31950, 100}, {60, 20}, {0, 20}},
        {"not across its top edge", false, {300, 100}, {60, -200}, {60, 0}},
    };
    for (const Case& c : cases) {
        // The drop of the case before moved both objects, so they are put back before the next
        // one.
        first->setPosition(100, 100, false, true);
        second->setPosition(c.secondAt.first, c.secondAt.second, false, true);
        const std::uint32_t flags = plant->networkFlags() & ~Network::gridShownFlag;
        plant->setNetworkFlags(c.grid ? flags | Network::gridShownFlag : flags);
        plant->deselectAll();
        first->setFlag(NwObj::flagSelected, true);
        second->setFlag(NwObj::flagSelected, true);
        dragAndDrop(*first, *plant, c.dropOffset, DropEffect::move);
        EXPECT_EQ(positionOf(*first), (Pair{100 + c.moved.first, 100 + c.moved.second})) << c.what;
        EXPECT_EQ(positionOf(*second),
                  (Pair{c.secondAt.first + c.moved.first, c.secondAt.second + c.moved.second}))
            << c.what;
        EXPECT_EQ(childNames(*plant), (Names{"First", "Second"})) << c.what;
    }
    settings = before;
}

TEST_F(NetworkDragDropTest, ObjectsDroppedInAnotherFrameArriveThereAsSelectedCopies) {
    TestNode* third = placed("Third", 500, 300);
    NwArc* between = connect(plant, first, second, "Between");
    connect(plant, second, third, "ToThird");
    struct Case {
        DropEffect effect;
        Names plantAfter;
    };
    // ToThird is not selected. A copy leaves the plant as it was; a move takes First, Second and
    // Between away, and ToThird goes too because it started at Second, so Third alone is left.
    const std::vector<Case> cases{
        {DropEffect::copy, {"First", "Second", "Third", "Between", "ToThird"}},
        {DropEffect::move, {"Third"}},
    };
    for (const Case& c : cases) {
        // The originals again, since a move takes them away.
        if (!childNamed(*plant, "First")) {
            first = placed("First", 100, 100);
            second = placed("Second", 300, 100);
            between = connect(plant, first, second, "Between");
            connect(plant, second, third, "ToThird");
        }
        // Goes from the last child and reads the count anew each time, because a node that goes
        // can take its connectors along.
        while (hall->childCount() > 0)
            hall->childAt(hall->childCount() - 1)->destroyNow();
        plant->deselectAll();
        for (NwObj* dragged : std::initializer_list<NwObj*>{first, second, between})
            dragged->setFlag(NwObj::flagSelected, true);
        const auto effect = static_cast<int>(c.effect);

        // Both nodes go by the same way, First from (100, 100) to (130, 140) and Second from (300,
        // 100) to (330, 140), so their arrangement carries over into the other frame.
        dragAndDrop(*first, *hall, {30, 40}, c.effect);

        EXPECT_EQ(childNames(*hall), (Names{"First", "Second", "Between"}))
            << effect << ": the connector between two dragged nodes goes along, the other not";
        for (const char* name : {"First", "Second", "Between"}) {
            ASSERT_NE(childNamed(*hall, name), nullptr) << effect << " " << name;
            EXPECT_TRUE(childNamed(*hall, name)->hasFlag(NwObj::flagSelected))
                << effect << " " << name;
        }
        EXPECT_EQ(positionOf(*childNamed(*hall, "First")), (Pair{130, 140})) << effect;
        EXPECT_EQ(positionOf(*childNamed(*hall, "Second")), (Pair{330, 140})) << effect;
        EXPECT_EQ(childNames(*plant), c.plantAfter) << effect;
        // After a copy Third keeps its one predecessor, the original Second; the copy of Second in
        // the hall gets no connector to it.
        EXPECT_EQ(third->predecessors().count(), c.effect == DropEffect::copy ? 1 : 0)
            << effect << ": a moved node's connector to one left behind goes";
    }
}

TEST_F(NetworkDragDropTest, OneObjectDroppedFromElsewhereLandsOnThePointAndIsAnswered) {
    // No drag of a frame window began: the model tree, for one, drags it.
    NwObj* made = hall->dropObjects(dragOf({first}), 250, 60, DropEffect::copy);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->location(), hall);
    // Without a known start there is no way to add to the old position, so the point itself
    // becomes the position, wherever First stands in the plant.
    EXPECT_EQ(positionOf(*made), (Pair{250, 60}));
    EXPECT_EQ(hall->dropObjects(dragOf({first, second}), 250, 60, DropEffect::copy), nullptr)
        << "two copies: none is the answer";
    // One child came from the first drop and two from the second: a null answer does not mean that
    // nothing was made.
    EXPECT_EQ(hall->childCount(), 3);
    EXPECT_EQ(hall->dropObjects(CDragDropData{}, 250, 60, DropEffect::copy), nullptr);
    EXPECT_EQ(hall->childCount(), 3) << "an empty drag inserts nothing";
}

// A station of the robot's frame dropped on the robot enters its tables once and stays where it
// was; two objects, or an object of another frame, are not the robot's to take.
TEST_F(NetworkDragDropTest, AStationDroppedOnARobotEntersItsTablesAndStaysWhereItWas) {
    auto* robot = new NwRoboter(nullptr, NwObj::modeDerive);
    robot->setName("Robot", 4);
    ASSERT_TRUE(plant->insertChild(robot, false));
    robot->setPosition(200, 300, false, true);
    TestNode* elsewhere = node(hall, "Elsewhere");
    const Pair onRobot = inside(*robot);
    // The answer is null although a single object is dropped, because the robot takes it and no
    // object is made. The second round has to find the station in the table already.
    for (int drops = 0; drops < 2; ++drops)
        EXPECT_EQ(
            plant->dropObjects(dragOf({first}), onRobot.first, onRobot.second, DropEffect::move),
            nullptr);
    ASSERT_NE(robot->angleTable(), nullptr);
    EXPECT_EQ(robot->angleTable()->count(), 1) << "dropped twice, added once";
    EXPECT_EQ(robot->indexOf(first), 0);
    EXPECT_EQ(positionOf(*first), (Pair{100, 100})) << "the robot took the drop";
    EXPECT_EQ(plant->childCount(), 3);

    // Two objects together are left to the frame, which moves them. The changed position of First
    // is what tells this outcome from a drop the robot took.
    plant->dropObjects(dragOf({first, second}), onRobot.first, onRobot.second, DropEffect::move);
    EXPECT_EQ(robot->indexOf(second), -1) << "two objects are not taken";
    EXPECT_NE(positionOf(*first), (Pair{100, 100})) << "the frame moved them";
    plant->dropObjects(dragOf({elsewhere}), onRobot.first, onRobot.second, DropEffect::copy);
    EXPECT_EQ(robot->angleTable()->count(), 1) << "an object of another frame is not taken";
}

// Stations dropped on a lockout zone become its members, and the drag says so while it hovers;
// the zone takes the drop, so the stations stay where they were.
TEST_F(NetworkDragDropTest, StationsDroppedOnALockoutZoneBecomeItsMembers) {
    auto* zone = new NwLockoutZone(nullptr, NwObj::modeDerive);
    zone->setName("LZ", 2);
    ASSERT_TRUE(plant->insertChild(zone, false));
    zone->setPosition(400, 300, false, true);
    std::vector<NwObj*> stations;
    for (const char* name : {"A", "B"}) {
        auto* station = new Place(nullptr, NwObj::modeDerive);
        station->setName(name, 1);
        ASSERT_TRUE(plant->insertChild(station, false));
        // The number of stations so far gives the place: A goes to (100, 300) and B to (200, 300).
        station->setPosition(100 + 100 * static_cast<std::int32_t>(stations.size()), 300, false,
                             true);
        stations.push_back(station);
    }
    const Pair onZone = inside(*zone);
    // The expected hints are built from the message resources, one with the name of the station
    // and one with the number of stations, so the test does not fix their wording.
    const std::string one =
        ResMessage::loadUtf8With2(NwLockoutZone::addsObjectHint, MsgArg::fromString("A"),
                                  MsgArg::fromString("LZ"))
            .formatUtf8();
    const std::string both = ResMessage::loadUtf8With2(NwLockoutZone::addsObjectsHint,
                                                       MsgArg::fromInt(2), MsgArg::fromString("LZ"))
                                 .formatUtf8();
    EXPECT_EQ(plant->dropHintAt({stations[0]}, onZone.first, onZone.second), one);
    EXPECT_EQ(plant->dropHintAt(stations, onZone.first, onZone.second), both);
    // None of the objects lies at (5, 5), and with nothing there to take the stations the hint is
    // an empty text.
    EXPECT_EQ(plant->dropHintAt(stations, 5, 5), "") << "nothing under the point";
    EXPECT_EQ(plant->dropObjects(dragOf(stations), onZone.first, onZone.second, DropEffect::move),
              nullptr);
    EXPECT_EQ(zone->memberCount(), 2u);
    EXPECT_EQ(positionOf(*stations[1]), (Pair{200, 300})) << "the zone took the drop";
    plant->dropObjects(dragOf({stations[0]}), onZone.first, onZone.second, DropEffect::move);
    EXPECT_EQ(zone->memberCount(), 2u) << "a member is not added twice";
}

// A robot dropped on a conveyor asks which operation to set up there, picking preselected;
// without boxes picking is taken, a cancelled choice sets nothing up, and a copy of the robot
// is no such gesture.
TEST_F(NetworkDragDropTest, ARobotDroppedOnAConveyorSetsUpTheChosenOperation) {
    auto* robot = new NwRoboter(nullptr, NwObj::modeDerive);
    robot->setName("Robot", 4);
    ASSERT_TRUE(plant->insertChild(robot, false));
    robot->setPosition(300, 300, false, true);
    auto* line = new Line(nullptr, NwObj::modeDerive);
    line->setName("Conveyor", 4);
    ASSERT_TRUE(plant->insertChild(line, false));
    line->setPosition(100, 400, false, true);
    // The curve is switched on and its geometry computed before the drops, which aim at (130,
    // 400), 30 to the right of the conveyor's position.
    line->setCurveActive(true);
    line->updateCurveGeometry();
    // Held by reference across the cases, so it shows the conveyor's sensors as they add up.
    SensorList& sensors =
        static_cast<PE_Line*>(MatCarrier::carrierOf(line)->getElement())->sensors();
    // An attribute of that name is not enough; it must hold a method. The name is interned first
    // because findAttribute is given the table's entry and not a plain string.
    const auto hasMethod = [line](const char* name) {
        ZYQ_TableString interned(name);
        FreeAttr* attribute = line->findAttribute(interned.getEntry());
        return attribute && attribute->method();
    };
    struct Case {
        const char* what;
        bool boxesOff;
        int row; // answered from 0; -1 cancels
        // Counts the sensors of the cases so far together, not those this case adds. A null method
        // below leaves the check for a method out.
        std::int32_t sensorsAfter;
        const char* method;
        const char* selectionAfter;
    };
    // The cases share one robot and one conveyor, so their order matters. The first creates
    // OnSensor, and the last therefore has to use another name, OnSensor1. Placing, row 2 of the
    // list, switches TargetSelection from Successor to SensorPosition, and the picking after it
    // leaves it there. The sensors go 1, 1, 2, 3, as the cancelled case adds none.
    for (const Case& c : {Case{"without boxes", true, 0, 1, "OnSensor", "Successor"},
                          Case{"cancelled", false, -1, 1, nullptr, "Successor"},
                          Case{"placing chosen", false, 2, 2, nullptr, "SensorPosition"},
                          Case{"picking kept", false, 0, 3, "OnSensor1", "SensorPosition"}}) {
        // With boxes off the choice is not shown: asked stays 0, the row plays no part, and
        // picking is taken without an answer.
        CommandLineOptions::setNoMessageBox(c.boxesOff);
        AnsweringChoice choice;
        choice.row = c.row;
        EXPECT_EQ(plant->dropObjects(dragOf({robot}), 130, 400, DropEffect::move), nullptr)
            << c.what;
        CommandLineOptions::setNoMessageBox(false);
        EXPECT_EQ(choice.asked, c.boxesOff ? 0 : 1) << c.what;
        if (choice.asked) {
            EXPECT_EQ(choice.title, robot->getPath().value() + " / " + line->getPath().value());
            EXPECT_EQ(choice.offered, (std::vector<std::string>{"Pick part", "Unload part",
                                                                "Place part", "Load part"}));
            EXPECT_EQ(choice.preselected, "Pick part") << "picking is preselected";
        }
        EXPECT_EQ(positionOf(*robot), (Pair{300, 300})) << c.what << ": the robot stays";
        EXPECT_EQ(sensors.count(), c.sensorsAfter) << c.what;
        if (c.method) {
            EXPECT_TRUE(hasMethod(c.method)) << c.what;
        }
        EXPECT_STREQ(Request("TargetSelection").call(*robot).getString(), c.selectionAfter)
            << c.what;
    }
    ASSERT_EQ(sensors.count(), 3);
    EXPECT_TRUE(sensors.at(1)->hasFlag(Sensor::rear)) << "the placing sensor reacts to rears";
    // The robot still aims at the placing sensor, although a picking sensor was set up after it.
    EXPECT_EQ(Request("TargetSensorID").call(*robot).getInteger(), sensors.at(1)->id());
    EXPECT_EQ(robot->indexOf(line), 0);

    // With boxes off a set-up would go ahead unasked and add a fourth sensor, so the unchanged
    // count of 3 shows that the copy did not start one.
    CommandLineOptions::setNoMessageBox(true);
    plant->dropObjects(dragOf({robot}), 130, 400, DropEffect::copy);
    CommandLineOptions::setNoMessageBox(false);
    EXPECT_EQ(sensors.count(), 3) << "a copy dropped on the conveyor sets up nothing";
}

// A station moved onto a chart becomes the chart's channels and stays where it was; a copy
// goes into the frame instead, as a copy may set nothing on the object under it.
TEST_F(NetworkDragDropTest, AStationDroppedOnAChartBecomesItsChannels) {
    auto* chart = new NwChart(nullptr, NwObj::modeDerive);
    chart->setName("Chart", 2);
    ASSERT_TRUE(plant->insertChild(chart, false));
    chart->setPosition(400, 300, false, true);
    auto* lathe = new Place(nullptr, NwObj::modeDerive);
    lathe->setName("Lathe", 1);
    ASSERT_TRUE(plant->insertChild(lathe, false));
    lathe->setPosition(200, 300, false, true);
    MatCarrier::carrierOf(lathe)->setStatistics(true, true);
    const Pair onChart = inside(*chart);
    // Fetches the cell anew at each call and gives an empty text unless the cell holds a string,
    // so a chart without channels fails the comparison instead of being read as text.
    auto header = [chart] {
        TransientObject value;
        chart->inputChannels()->getCell(1, 0, value);
        return value.getKind() == TransientObject::kindString ? std::string(value.getString())
                                                              : std::string();
    };

    EXPECT_EQ(plant->dropHintAt({lathe}, onChart.first, onChart.second),
              "Adds the object to the channels to display");
    EXPECT_EQ(plant->dropObjects(dragOf({lathe}), onChart.first, onChart.second, DropEffect::move),
              nullptr);
    EXPECT_EQ(header(), "Lathe");
    // A single station brings nine channels. The same number after the copy further down shows
    // that the chart was left alone.
    EXPECT_EQ(chart->channelCount(), 9);
    EXPECT_EQ(positionOf(*lathe), (Pair{200, 300})) << "the chart took the drop";

    // Taken before the copy, so that the one child more can be put down to it.
    const std::int32_t children = plant->childCount();
    plant->dropObjects(dragOf({lathe}), onChart.first, onChart.second, DropEffect::copy);
    EXPECT_EQ(chart->channelCount(), 9) << "a copy is not offered to the chart";
    EXPECT_EQ(plant->childCount(), children + 1);
}

TEST_F(NetworkDragDropTest, ALockedFrameGivesNothingAwayByAMoveAndTakesNothingIn) {
    struct Case {
        const char* what;
        bool plantLocked;
        bool hallLocked;
        DropEffect effect;
        Names plantAfter;
        Names hallAfter;
    };
    // A lock on the source matters for a move, which takes the object out of it, but not for a
    // copy. A locked target refuses the drop, and then the move must leave First in the plant and
    // not lose it on the way.
    const std::vector<Case> cases{
        {"a move out of a locked frame", true, false, DropEffect::move, {"First", "Second"}, {}},
        {"a copy out of a locked frame",
         true,
         false,
         DropEffect::copy,
         {"First", "Second"},
         {"First"}},
        {"a drop into a locked frame", false, true, DropEffect::move, {"First", "Second"}, {}},
    };
    for (const Case& c : cases) {
        while (hall->childCount() > 0)
            hall->childAt(hall->childCount() - 1)->destroyNow();
        // setModifyFlag(true) means unlocked, hence the negations. Both frames are set in each
        // case, which also lifts the locks left by the case before.
        plant->setModifyFlag(!c.plantLocked);
        hall->setModifyFlag(!c.hallLocked);
        // Cleared so that the message of an earlier refusal is not taken for one from this case.
        console.output.clear();
        hall->dropObjects(dragOf({first}), 250, 60, c.effect);
        EXPECT_EQ(childNames(*plant), c.plantAfter) << c.what;
        EXPECT_EQ(childNames(*hall), c.hallAfter) << c.what;
        // In these cases an empty hall afterwards means a refusal, so the message is expected
        // exactly then and must be missing after the copy.
        const bool refused = c.hallAfter.empty();
        EXPECT_EQ(console.output.find("The structure of the Frame is currently locked.") !=
                      std::string::npos,
                  refused)
            << c.what;
    }
}

TEST_F(NetworkDragDropTest, AFrameMovedIntoItselfStaysWhereItWasWhileTheOthersMove) {
    Network* bay = frame(plant, "Bay");
    bay->setPosition(200, 200, false, true);
    ASSERT_TRUE(bay->openDialog(false));
    console.output.clear();
    // Both objects come from the plant. Bay cannot become its own child, but its refusal neither
    // keeps First from going into Bay nor takes Bay out of the plant.
    bay->dropObjects(dragOf({first, bay}), 50, 50, DropEffect::move);
    EXPECT_NE(console.output.find("Cannot insert Frame recursively."), std::string::npos);
    ASSERT_EQ(childNames(*plant), (Names{"Second", "Bay"})) << "the frame is not lost";
    EXPECT_EQ(childNames(*bay), (Names{"First"}));
}

TEST_F(NetworkDragDropTest, ADroppedFileBecomesALinkThatEmbedsItWhenTheAnswerIsYes) {
    // dropFile makes the link as an instance of this class in the root, which the check of the
    // origin relies on; without such a class it makes nothing.
    auto* linkClass = new NwFileLink(nullptr, NwObj::modeDerive);
    linkClass->setClass(true);
    linkClass->setName("FileLink", 4);
    ASSERT_TRUE(root->adopt(linkClass, false));
    const struct {
        QMessageBox::StandardButton answer;
        bool made;
        bool embedded;
    } cases[] = {
        {QMessageBox::Yes, true, true},
        {QMessageBox::No, true, false},
        {QMessageBox::Cancel, false, false},
    };
    for (const auto& c : cases) {
        CommandLineOptions::setNoMessageBox(false);
        bool asked = false;
        // dropFile does not return while its question is open, so the click is queued beforehand
        // and runs in the event loop of the box. If the box lacks the button it is rejected, since
        // the test would otherwise hang.
        QTimer::singleShot(0, [&] {
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                auto* box = qobject_cast<QMessageBox*>(widget);
                if (!box || !box->isVisible())
                    continue;
                asked = true;
                if (QAbstractButton* button = box->button(c.answer))
                    button->click();
                else
                    box->reject();
            }
        });
        // Links made by earlier cases stay in the plant, so the count is compared with the one
        // just before this drop and not with a fixed number.
        const std::int32_t before = plant->childCount();
        auto* made = dynamic_cast<NwFileLink*>(plant->dropFile("/data/plan.pdf", 500, 300));
        CommandLineOptions::setNoMessageBox(true);
        EXPECT_TRUE(asked) << c.answer;
        EXPECT_EQ(made != nullptr, c.made) << c.answer;
        EXPECT_EQ(plant->childCount(), before + (c.made ? 1 : 0)) << c.answer;
        if (!made)
            continue;
        EXPECT_EQ(made->origin(), linkClass);
        EXPECT_EQ(made->fileName(), "/data/plan.pdf");
        EXPECT_TRUE(made->ownsFileName());
        // Asserted before the comparison, because building a string from a null pointer is
        // undefined behaviour.
        ASSERT_NE(made->label(), nullptr);
        EXPECT_EQ(std::u16string(made->label()), u"/data/plan.pdf");
        EXPECT_EQ(made->embeds(), c.embedded) << c.answer;
    }
}

// While the frame's window takes clicks for something else, a dropped file makes no link, and
// the file-link class keeps its own file name.
TEST_F(NetworkDragDropTest, AFileDroppedWhileTheGraphicsAreEditedMakesNoLink) {
    auto* linkClass = new NwFileLink(nullptr, NwObj::modeDerive);
    linkClass->setClass(true);
    linkClass->setName("FileLink", 4);
    ASSERT_TRUE(root->adopt(linkClass, false));
    plant->setGraphicsEditing(true);
    CommandLineOptions::setNoMessageBox(false);
    // Should the question come up all the same, Yes is clicked, the answer that would make a link.
    // The checks below then fail and the test does not wait on an open box.
    QTimer::singleShot(0, [] {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<QMessageBox*>(widget); box && box->isVisible())
                box->button(QMessageBox::Yes)->click();
    });
    const std::int32_t before = plant->childCount();
    EXPECT_EQ(plant->dropFile("/data/plan.pdf", 500, 300), nullptr);
    CommandLineOptions::setNoMessageBox(true);
    plant->setGraphicsEditing(false);
    EXPECT_EQ(plant->childCount(), before);
    EXPECT_EQ(linkClass->fileName(), "");
}

TEST_F(NetworkDragDropTest, AFileDropWithoutAFileLinkClassMakesNothing) {
    // The root holds no file-link class here, so the drop has nothing to make an instance of, and
    // the plant keeps just First and Second.
    EXPECT_EQ(plant->dropFile("/data/plan.pdf", 500, 300), nullptr);
    EXPECT_EQ(plant->childCount(), 2);
}

// The plant also holds the frame "Bay", its objects being instances; the root holds the node
// class "Drill" labelled "Bit" and the frame class "Cell".
class ReplacingDropTest : public NetworkDragDropTest {
protected:
    void SetUp() override {
        NetworkDragDropTest::SetUp();
        bay = frame(plant, "Bay");
        bay->setPosition(500, 300, false, true);
        drill = new TestNode("Drill");
        drill->setClass(true);
        ASSERT_TRUE(root->adopt(drill, false));
        label(*drill, "Bit");
        cellClass = frame(root, "Cell");
        cellClass->setClass(true);
        // Instances, as a model's objects are.
        for (NwObj* instance :
             {static_cast<NwObj*>(first), static_cast<NwObj*>(second), static_cast<NwObj*>(bay)})
            instance->setClass(false);
        // First and Bay get a label of their own and Second gets none, so the label after a
        // replacement tells where it came from: "Kept" from the replaced object, "Bit" from the
        // class Drill.
        label(*first, "Kept");
        label(*bay, "Kept");
    }
    static void label(NwObj& object, const char* text) {
        // The assignment answers with a value that carries an error number; 0 means that the label
        // was accepted.
        ASSERT_EQ(Request("Label").text(text).assign(object).getErrorNumber(), 0u);
    }
    static std::string labelOf(NwObj& object) { return Request("Label").call(object).getString(); }
    // The drop with the replace key held, every box answered with the button; the texts of
    // the boxes shown.
    std::vector<std::string> dropReplacing(NwObj& dropped, Pair at,
                                           QMessageBox::StandardButton answer) {
        CommandLineOptions::setNoMessageBox(false);
        std::vector<std::string> texts;
        {
            // The answering ends with this block, so the texts are copied out before it closes.
            // Boxes are switched on just around the drop and off again after it.
            BoxAnswers boxes({answer});
            plant->dropReplacing(dragOf({&dropped}), at.first, at.second);
            texts = boxes.texts;
        }
        CommandLineOptions::setNoMessageBox(true);
        return texts;
    }

    Network* bay = nullptr;
    TestNode* drill = nullptr;
    Network* cellClass = nullptr;
};

TEST_F(ReplacingDropTest, AClassDroppedWithTheReplaceKeyReplacesTheObjectAfterTheQuestion) {
    struct Case {
        const char* what;
        NwObj* target;
        NwObj* objectClass;
        QMessageBox::StandardButton answer;
        const char* question;
        const char* labelAfter;
    };
    // Each target is replaced once, so no case builds on another. The question names the object
    // and the class by their paths, and speaks of a frame where a frame is replaced.
    const Case cases[] = {
        {"Yes copies the object's attributes", first, drill, QMessageBox::Yes,
         "The object '.Plant.First' will be replaced by an instance of the class '.Drill'.\n"
         "Do you want to copy all attributes of the object?",
         "Kept"},
        {"No takes the class's", second, drill, QMessageBox::No,
         "The object '.Plant.Second' will be replaced by an instance of the class '.Drill'.\n"
         "Do you want to copy all attributes of the object?",
         "Bit"},
        {"a frame, Yes", bay, cellClass, QMessageBox::Yes,
         "The frame '.Plant.Bay' will be replaced by an instance of the class '.Cell'.\n"
         "Do you want to copy all attributes of the frame?",
         "Kept"},
    };
    for (const Case& c : cases) {
        // Read before the drop, as the target may be gone after it. From then on c.target is
        // compared as an address and no longer followed.
        const std::string name = c.target->getName();
        const std::vector<std::string> asked =
            dropReplacing(*c.objectClass, inside(*c.target), c.answer);
        EXPECT_EQ(asked, (Names{c.question})) << c.what;
        NwObj* made = childNamed(*plant, name);
        ASSERT_NE(made, nullptr) << c.what;
        EXPECT_NE(made, c.target) << c.what;
        EXPECT_EQ(made->origin(), c.objectClass) << c.what;
        EXPECT_EQ(labelOf(*made), c.labelAfter) << c.what;
    }
    // A replacement takes over the name and also the place among the children, so the list reads
    // as it did before the three drops.
    EXPECT_EQ(childNames(*plant), (Names{"First", "Second", "Bay"}));
}

TEST_F(ReplacingDropTest, CancelARefusalOrALockedFrameKeepTheObject) {
    // A single text means that the question was shown and that the cancel ended the matter there,
    // with no further box.
    EXPECT_EQ(dropReplacing(*drill, inside(*first), QMessageBox::Cancel).size(), 1u);
    EXPECT_EQ(childNamed(*plant, "First"), first) << "cancelled";
    // The frame class holding the object cannot take its place.
    const std::vector<std::string> refused =
        dropReplacing(*plant, inside(*first), QMessageBox::Yes);
    ASSERT_EQ(refused.size(), 2u) << "asked, then told why";
    EXPECT_EQ(refused.back(), "Cannot insert Frame recursively.");
    EXPECT_EQ(childNamed(*plant, "First"), first) << "refused";
    // On a locked plant the lock is reported in place of the question, and the Yes given to that
    // box replaces nothing. The rfind from position 0 checks that the text begins with the
    // message, whatever follows it.
    plant->setModifyFlag(false);
    const std::vector<std::string> shown = dropReplacing(*drill, inside(*first), QMessageBox::Yes);
    ASSERT_EQ(shown.size(), 1u) << "the lock is told, nothing asked";
    EXPECT_EQ(shown.front().rfind("The structure of the Frame is currently locked.", 0), 0u)
        << shown.front();
    EXPECT_EQ(childNamed(*plant, "First"), first) << "locked";
    // An instance of Drill would have Drill as its origin; First still has none.
    EXPECT_EQ(first->origin(), nullptr);
}

// What goes while the question is open, the object or the class, is replaced by nothing.
TEST_F(ReplacingDropTest, NothingIsReplacedOnceTheObjectOrTheClassWentDuringTheQuestion) {
    struct Case {
        const char* what;
        bool classGoes;
    };
    for (const Case& c : {Case{"the object", false}, Case{"the class", true}}) {
        SCOPED_TRACE(c.what);
        auto* objectClass = new TestNode("Saw");
        objectClass->setClass(true);
        ASSERT_TRUE(root->adopt(objectClass, false));
        auto* target = new TestNode("Third");
        ASSERT_TRUE(plant->adopt(target, false));
        target->setClass(false);
        target->setPosition(400, 400, false, true);
        const Pair at = inside(*target);
        NwObj* going = c.classGoes ? static_cast<NwObj*>(objectClass) : target;
        CommandLineOptions::setNoMessageBox(false);
        // The object or the class is destroyed while the question is open, and Yes is answered
        // after that. dropReplacing therefore must not rely on pointers it took before asking.
        whenBoxShows([going](QMessageBox& box) {
            going->destroyNow();
            box.button(QMessageBox::Yes)->click();
        });
        plant->dropReplacing(dragOf({objectClass}), at.first, at.second);
        CommandLineOptions::setNoMessageBox(true);
        EXPECT_EQ(childNamed(*plant, "Third") != nullptr, c.classGoes);
        // First, Second and Bay make three. Third is the fourth where the class went and the
        // target was kept.
        EXPECT_EQ(childNames(*plant).size(), c.classGoes ? 4u : 3u);
        // Removes what this case left over, the class Saw or the node Third, so that the next case
        // starts from the same root and plant.
        if (!c.classGoes)
            objectClass->destroyNow();
        else if (NwObj* kept = childNamed(*plant, "Third"))
            kept->destroyNow();
    }
}

TEST_F(ReplacingDropTest, TheReplaceKeyTellsWhatADroppedClassWouldReplace) {
    const std::string replaces = "Replaces the object with an instance of the dropped class";
    struct Case {
        const char* what;
        std::vector<NwObj*> dragged;
        Pair at;
        bool replacing;
        std::string hint;
    };
    // The hint needs several things at once: the key held, a single object dragged, that object a
    // class, and under the point an object that is no class. Each case with an empty hint breaks
    // one of these.
    const Case cases[] = {
        {"a class over an object", {drill}, inside(*first), true, replaces},
        {"a frame class over a frame", {cellClass}, inside(*bay), true, replaces},
        {"without the key", {drill}, inside(*first), false, ""},
        {"an object that is no class", {second}, inside(*first), true, ""},
        {"two classes", {drill, cellClass}, inside(*first), true, ""},
        {"over a class", {cellClass}, inside(*bay), true, ""},
        {"nothing under the point", {drill}, {5, 5}, true, ""},
    };
    for (const Case& c : cases) {
        // Bay is a class just in the case with this text, so rewording that case changes the
        // set-up. The string_view compares the characters, where two char pointers would compare
        // addresses.
        bay->setClass(std::string_view(c.what) == "over a class");

        EXPECT_EQ(plant->dropHintAt(c.dragged, c.at.first, c.at.second, c.replacing), c.hint)
            << c.what;
    }
}

// In the hall, the node "A" at (100, 100) leads to "B" at (300, 100) through the corners below
// them at (100, 250) and (300, 250); the root holds the node class "Drill".
class ConnectorDropTest : public NetworkDragDropTest {
protected:
    void SetUp() override {
        NetworkDragDropTest::SetUp();
        // The drops below aim at the line of a connector, so connectors are shown in the hall.
        hall->setNetworkFlags(hall->networkFlags() | Network::connectorsShownFlag);
        drill = new TestNode("Drill");
        ASSERT_TRUE(root->adopt(drill, false));
        build();
    }
    // The hall holds the connection alone.
    void build() {
        // What the case before left in the hall goes, and source, target and arc are set anew
        // below. A copy of these pointers taken before the call must not be used after it.
        while (hall->childCount() > 0)
            hall->childAt(hall->childCount() - 1)->destroyNow();
        source = node(hall, "A");
        source->setPosition(100, 100, false, true);
        target = node(hall, "B");
        target->setPosition(300, 100, false, true);
        arc = connect(hall, source, target, "Arc");
        arc->setCornerPoints({{100, 250}, {300, 250}});
    }
    // The middle of the line's segment (counted from 0).
    Pair middleOf(std::size_t segment) const {
        // The line has four points, the two ends and the two corners, which gives the segments 0
        // to 2. Segment 1 runs from (100, 250) to (300, 250), so its middle is (200, 250). The arc
        // must have corner points, as build() gives it.
        std::vector<Pair> line{arc->startPoint()};
        line.insert(line.end(), arc->cornerPoints()->begin(), arc->cornerPoints()->end());
        line.push_back(arc->endPoint());
        return {(line[segment].first + line[segment + 1].first) / 2,
                (line[segment].second + line[segment + 1].second) / 2};
    }
    // A connector without corner points may hold a null pointer; it counts as an empty list here,
    // so both compare equal to {}.
    static NwArc::CornerPoints cornersOf(const NwArc& connector) {
        return connector.cornerPoints() ? *connector.cornerPoints() : NwArc::CornerPoints{};
    }

    TestNode* drill = nullptr;
    TestNode* source = nullptr;
    TestNode* target = nullptr;
    NwArc* arc = nullptr;
};

TEST_F(ConnectorDropTest, AClassDroppedOnAConnectorGoesIntoTheConnectionAndPartsTheCorners) {
    using Corners = NwArc::CornerPoints;
    struct Case {
        const char* what;
        std::size_t segment;
        Corners kept;
        Corners onward;
    };
    // Corners before the drop point stay with the old connector and those after it go to the new
    // one. On segment 1 each gets one: (100, 250) stays and (300, 250) goes onward. On an outer
    // segment one of the two is left straight.
    const Case cases[] = {
        {"on the first segment", 0, {}, {{100, 250}, {300, 250}}},
        {"on the inner segment", 1, {{100, 250}}, {{300, 250}}},
        {"on the last segment", 2, {{100, 250}, {300, 250}}, {}},
    };
    for (const Case& c : cases) {
        build();
        const Pair at = middleOf(c.segment);
        EXPECT_EQ(hall->dropHintAt({drill}, at.first, at.second), "Adds the object") << c.what;
        hall->dropObjects(dragOf({drill}), at.first, at.second, DropEffect::move);

        // The old connector keeps its source and now ends at the new node, and a second connector
        // leads from there to the target. The new node is therefore found as the successor of arc,
        // and the target must have the second connector as its one predecessor.
        auto* made = dynamic_cast<BaseNode*>(arc->succNode());
        ASSERT_NE(made, nullptr) << c.what;
        ASSERT_NE(made, target) << c.what;
        EXPECT_EQ(made->origin(), drill) << c.what;
        EXPECT_EQ(made->location(), hall) << c.what;
        EXPECT_EQ(arc->predNode(), source) << c.what;
        ASSERT_EQ(made->successors().count(), 1) << c.what;
        NwArc* onward = made->successors().at(0);
        EXPECT_EQ(onward->location(), hall) << c.what;
        EXPECT_EQ(onward->succNode(), target) << c.what;
        ASSERT_EQ(target->predecessors().count(), 1) << c.what;
        EXPECT_EQ(target->predecessors().at(0), onward) << c.what;
        EXPECT_EQ(cornersOf(*arc), c.kept) << c.what;
        EXPECT_EQ(cornersOf(*onward), c.onward) << c.what;
    }
}

TEST_F(ConnectorDropTest, OnlyOneClassOfTheClassLibraryGoesIntoAConnection) {
    TestNode* bit = new TestNode("Bit");
    ASSERT_TRUE(root->adopt(bit, false));
    const Pair at = middleOf(1);
    struct Case {
        const char* what;
        std::vector<NwObj*> dropped;
    };
    const Case cases[] = {
        {"two classes", {drill, bit}},
        {"an object of a frame", {first}},
    };
    for (const Case& c : cases) {
        std::string hint = "unchanged";
        // The connector is asked directly, once with a text for the hint and once without. Both
        // calls must answer false, and neither may change the connection or add a child to the
        // hall.
        EXPECT_FALSE(arc->onDrop(dragOf(c.dropped), at, 2, &hint)) << c.what;
        EXPECT_FALSE(arc->onDrop(dragOf(c.dropped), at, 2, nullptr)) << c.what;
        EXPECT_EQ(arc->succNode(), target) << c.what;
        EXPECT_EQ(childNames(*hall), (Names{"A", "B", "Arc"})) << c.what;
    }
}

TEST_F(ConnectorDropTest, AFrameClassGoesIntoTheConnectionAtItsEntranceAndItsExit) {
    Network* cellClass = frame(root, "Cell");
    // The frame class gets an entrance and an exit, so that the connection can run into the frame
    // at one and leave it at the other.
    for (const auto& [name, kind] :
         {std::pair{"In", Interface::entrance}, std::pair{"Out", Interface::exit}}) {
        auto* made = new Interface(nullptr, NwObj::modeDerive);
        made->setName(name, 4);
        ASSERT_TRUE(cellClass->insertChild(made, false)) << name;
        kind == Interface::entrance ? made->makeEntrance(false) : made->makeExit(false);
    }
    const Pair at = middleOf(1);
    hall->dropObjects(dragOf({cellClass}), at.first, at.second, DropEffect::move);

    // Two levels are checked. The draw nodes give the frame itself, while succNode and predNode
    // give the interfaces inside it. These are looked up in the new instance, since the connection
    // must not lead to the interfaces of the class.
    auto* cell = dynamic_cast<Network*>(arc->drawSuccNode());
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->origin(), cellClass);
    EXPECT_EQ(arc->succNode(), cell->findChild("In"));
    ASSERT_EQ(target->predecessors().count(), 1);
    const NwArc* onward = target->predecessors().at(0);
    EXPECT_EQ(onward->drawPredNode(), cell);
    EXPECT_EQ(onward->predNode(), cell->findChild("Out"));
}

// While the frame's window takes clicks for something else, the drop makes no object, and the
// connection stays as it was.
TEST_F(ConnectorDropTest, AConnectionStaysWhileTheWindowTakesClicksForSomethingElse) {
    const Pair at = middleOf(1);
    struct Case {
        const char* what;
        std::function<void(bool)> busy;
    };
    // Each entry switches one such state on or off. The second reads arc through the fixture at
    // the time of the call, because build() makes a new connector for each case and a pointer
    // stored in the table would be stale.
    const Case cases[] = {
        {"the graphics are edited", [this](bool on) { hall->setGraphicsEditing(on); }},
        {"a connector is drawn",
         [this](bool on) { FrameEditorState::setConnectorBeingDrawn(on ? arc : nullptr); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        build();
        c.busy(true);
        // The drop is tried as a copy and then as a move, since neither may get past the state
        // that is switched on.
        CDragDropData single;
        single.setObjects({drill});
        EXPECT_EQ(hall->dropObjects(single, at.first, at.second, DropEffect::copy), nullptr);
        hall->dropObjects(dragOf({drill}), at.first, at.second, DropEffect::move);
        // Switched off before the checks, because a failing ASSERT leaves the test at once and the
        // state would stay on for the tests after it.
        c.busy(false);
        EXPECT_EQ(arc->succNode(), target);
        // The move must not carry the class itself into the hall, and the last two checks make
        // sure that no connector was tied to it either.
        EXPECT_EQ(drill->location(), root);
        ASSERT_EQ(target->predecessors().count(), 1);
        EXPECT_EQ(target->predecessors().at(0), arc);
        EXPECT_EQ(drill->successors().count(), 0);
        EXPECT_EQ(drill->predecessors().count(), 0);
    }
}

} // namespace
