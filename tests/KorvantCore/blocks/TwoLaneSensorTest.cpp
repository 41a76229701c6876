// Sensors on the lanes of a two-lane track: a sensor lies on lane A, on lane B, or on both as a
// pair of two sensors with one id, lane B's half at the mirrored position since lane B runs
// from the track's end point to its start point. Units 1 m long drive by themselves at 2 m/s
// over lanes of 10 m; the times are worked out by hand.
#include "KorvantCore/api/Vantrix3dAPI.h"
#include "KorvantCore/blocks/Drain.h"
#include "KorvantCore/blocks/Line.h"
#include "KorvantCore/blocks/NW_Way.h"
#include "KorvantCore/blocks/Nw2Way.h"
#include "KorvantCore/blocks/NwSource.h"
#include "KorvantCore/blocks/Place.h"
#include "KorvantCore/carriers/SingleCarrier.h"
#include "KorvantCore/carriers/TwinCarrier.h"
#include "KorvantCore/elements/PE_PassiveLane.h"
#include "KorvantCore/elements/Sensor.h"
#include "KorvantCore/elements/SensorList.h"
#include "KorvantCore/elements/SensorListEditor.h"
#include "KorvantCore/frames/NwArc.h"
#include "KorvantCore/methods/Method.h"
#include "KorvantCore/registry/MemberList.h"
#include "KorvantCore/util/CommonMessages.h"
#include "tests/KorvantCore/blocks/DrivingPart.h"
#include "tests/KorvantCore/blocks/LineModelFixture.h"
#include "tests/KorvantCore/blocks/SensorMarks.h"
#include "tests/KorvantCore/events/MemberRequest.h"
#include "tests/KorvantCore/script/TimedRunFixture.h"
#include "tests/support/ParamName.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using Lines = TimedRunTest::Lines;
using Times = std::vector<double>;

constexpr const char* printingControl = "param SensorID: integer, Front: boolean\n"
                                        "print SensorID, \" \", Front, \" \", ?.name, \" \", "
                                        "@.name\n";

class TwoLaneSensorTest : public TimedRunTest {
protected:
    Nw2Way* addTrack(const char* name) {
        auto* made = add<Nw2Way>(name);
        setLaneLengths(*made, 10);
        return made;
    }
    static void setLaneLengths(Nw2Way& of, double length) {
        TwinCarrier& twin = carrierOf(of);
        for (PE_PassiveLane* lane : {&twin.laneA(), &twin.laneB()})
            ASSERT_EQ(Request("Length")
                          .number(length, TransientObject::kindLength)
                          .assign(*lane)
                          .getErrorNumber(),
                      0u);
    }
    static TwinCarrier& carrierOf(Nw2Way& of) {
        return static_cast<TwinCarrier&>(*of.getCarrier());
    }
    PE_PassiveLane& laneA() const { return carrierOf(*track).laneA(); }
    PE_PassiveLane& laneB() const { return carrierOf(*track).laneB(); }
    // createSensor(position in metres, "Length", control, front, rear, no destination, pair):
    // the id, or 0 and the error.
    struct Created {
        std::int32_t id;
        std::uint32_t error;
    };
    static Created created(ProdElement& lane, double position, const char* control, bool pair) {
        Request create("createSensor");
        TransientObject none;
        create.number(position).text("Length").text(control).boolean(true).boolean(false);
        create.value(none).boolean(pair);
        const TransientObject& id = create.call(lane);
        if (id.getKind() != TransientObject::kindInteger)
            return {0, id.getErrorNumber()};
        return {id.getInteger(), 0};
    }
    static std::int32_t createSensor(ProdElement& lane, double position, const char* control = "",
                                     bool pair = false) {
        const Created made = created(lane, position, control, pair);
        EXPECT_EQ(made.error, 0u);
        return made.id;
    }
    static Sensor* sensorOn(const PE_PassiveLane& lane, std::int32_t id) {
        return const_cast<PE_PassiveLane&>(lane).sensors().findId(id);
    }
    static std::string lanesOf(Sensor& sensor) { return Request("Lanes").call(sensor).getString(); }
    static std::uint32_t setLanes(Sensor& sensor, const char* lanes) {
        return Request("Lanes").text(lanes).assign(sensor).getErrorNumber();
    }
    // Source (every 20 s) -> Place (10 s) -> Track -> Drain, driven on lane B.
    void buildOnLaneB() {
        driving = DrivingPart::makeClass(root);
        auto* source = add<NwSource>("Source");
        source->path().assignObject(driving);
        source->setNumber(-1);
        source->interval().setConstant(20);
        auto* place = add<Place>("Place");
        static_cast<SingleCarrier*>(place->getCarrier())->procTime().setConstant(10);
        track = addTrack("Track");
        drain = add<Drain>("Drain");
        connect(source, place);
        NwArc* in = connect(place, track);
        NwArc* out = connect(track, drain);
        ASSERT_NE(in, nullptr);
        ASSERT_NE(out, nullptr);
        in->setEndFlag(NwArc::flipSucc, true);
        out->setEndFlag(NwArc::flipPred, true);
    }
    // The times at which the drain deleted, seen after each event.
    std::function<void()> watchDrain() {
        return [this] {
            ProdElement& deleting = *MatCarrier::carrierOf(drain)->getElement();
            while (Request("StatDeleted").call(deleting).getInteger() >
                   static_cast<std::int32_t>(deleted.size()))
                deleted.push_back(controller->now());
        };
    }

    DrivingPart* driving = nullptr;
    Nw2Way* track = nullptr;
    Drain* drain = nullptr;
    Times deleted;
};

// Ids are unique over both lanes.
TEST_F(TwoLaneSensorTest, IdsAreHandedOutOverBothLanes) {
    track = addTrack("Track");
    EXPECT_EQ(createSensor(laneA(), 2), 1);
    EXPECT_EQ(createSensor(laneA(), 5), 2);
    EXPECT_EQ(createSensor(laneB(), 3), 3);
    EXPECT_EQ(laneA().sensors().nextFreeId(1), 4);
    EXPECT_EQ(laneB().sensors().nextFreeId(1), 4);
}

// The trace writes each lane's path, and that of a sensor on it, into its line: the same texts
// as their paths, behind what the line holds.
TEST_F(TwoLaneSensorTest, LanesAndTheirSensorsWriteTheirPathsIntoAText) {
    track = addTrack("Track");
    createSensor(laneA(), 2);
    createSensor(laneB(), 3);
    const std::pair<TolvaneObject*, const char*> cases[] = {
        {track, ".Model.Track"},
        {&laneA(), ".Model.Track.A"},
        {&laneB(), ".Model.Track.B"},
        {sensorOn(laneA(), 1), ".Model.Track.A.sensorID(1)"},
        {sensorOn(laneB(), 2), ".Model.Track.B.sensorID(2)"},
    };
    for (auto [object, path] : cases) {
        std::string line = "at ";
        EXPECT_EQ(object->appendPathTo(line, false), 0u) << path;
        EXPECT_EQ(line, std::string("at ") + path);
        EXPECT_EQ(object->getPath(), std::string(path));
    }
}

// A pair made on lane A at 4 m has its lane-B half at 6 m; a position, the control and the
// light-barrier mode written to one half reach the other, front and rear stay each lane's.
TEST_F(TwoLaneSensorTest, APairKeepsItsHalvesMirrored) {
    track = addTrack("Track");
    methodInFrame("SensorControl", printingControl);
    const std::int32_t id = createSensor(laneA(), 4, "", true);
    Sensor* onA = sensorOn(laneA(), id);
    Sensor* onB = sensorOn(laneB(), id);
    ASSERT_NE(onA, nullptr);
    ASSERT_NE(onB, nullptr);
    EXPECT_EQ(onB->absolutePosition(), 6);
    EXPECT_EQ(onA->twin(), onB);
    EXPECT_EQ(lanesOf(*onB), "BothLanes");
    ASSERT_EQ(
        Request("Position").number(3, TransientObject::kindLength).assign(*onA).getErrorNumber(),
        0u);
    EXPECT_EQ(onB->absolutePosition(), 7);
    ASSERT_EQ(Request("Ctrl").text("SensorControl").assign(*onA).getErrorNumber(), 0u);
    ASSERT_EQ(Request("LightBarrierMode").boolean(true).assign(*onA).getErrorNumber(), 0u);
    ASSERT_EQ(Request("Front").boolean(false).assign(*onA).getErrorNumber(), 0u);
    EXPECT_NE(Request("Ctrl").call(*onB).getObjectInContext(), nullptr);
    EXPECT_TRUE(Request("LightBarrierMode").call(*onB).getBoolean());
    EXPECT_TRUE(Request("Front").call(*onB).getBoolean());
    ASSERT_EQ(Request("deleteSensor").integer(id).call(laneB()).getErrorNumber(), 0u);
    EXPECT_EQ(laneA().sensors().count(), 0);
    EXPECT_EQ(laneB().sensors().count(), 0);
}

// Lane B's half stands opposite lane A's half, so a lane of another length moves it: lane A
// made 20 m long puts the pair's half at 3 m on it opposite (20 - 3) x 10 / 20 = 8.5 m on lane
// B; lane B made 20 m long too puts it at 17 m, now behind the sensor lane B has alone at 9 m.
TEST_F(TwoLaneSensorTest, ALaneOfANewLengthKeepsThePairOpposite) {
    track = addTrack("Track");
    const std::int32_t id = createSensor(laneA(), 3, "", true);
    const std::int32_t alone = createSensor(laneB(), 9);
    ASSERT_EQ(sensorOn(laneB(), id)->absolutePosition(), 7);
    auto setLength = [](PE_PassiveLane& lane, double length) {
        ASSERT_EQ(Request("Length")
                      .number(length, TransientObject::kindLength)
                      .assign(lane)
                      .getErrorNumber(),
                  0u);
    };
    setLength(laneA(), 20);
    EXPECT_EQ(sensorOn(laneA(), id)->absolutePosition(), 3);
    EXPECT_EQ(sensorOn(laneB(), id)->absolutePosition(), 8.5);
    setLength(laneB(), 20);
    EXPECT_EQ(sensorOn(laneB(), id)->absolutePosition(), 17);
    EXPECT_EQ(sensorOn(laneB(), alone)->absolutePosition(), 9);
    EXPECT_EQ(laneB().sensors().at(0)->id(), alone);
}

// On a two-lane track the editor shows lane A's sensors, a pair with both positions, then lane
// B's own; where a sensor fires is told by the lanes whose halves fire.
TEST_F(TwoLaneSensorTest, TheEditorShowsBothLanes) {
    track = addTrack("Track");
    const std::int32_t pair = createSensor(laneA(), 4, "", true);
    createSensor(laneB(), 2);
    SensorListEditor& editor = SensorListEditor::open(laneB().sensors());
    EXPECT_EQ(&editor.laneA(), &laneA().sensors());
    using Row = SensorListEditor::Row;
    EXPECT_EQ(editor.rows(), (std::vector<Row>{{"1", "4m / 6m", "  AB", "", "", "", "*"},
                                               {"2", "2m", "  B", "", "", "", "*"}}));
    ASSERT_EQ(Request("Front").boolean(false).assign(*sensorOn(laneA(), pair)).getErrorNumber(),
              0u);
    EXPECT_EQ(editor.rows()[0][2], "  B");
    EXPECT_EQ(editor.sensorAt(1), sensorOn(laneB(), 2));
    editor.onDialogAction(SensorListEditor::actionDelete, 0);
    EXPECT_EQ(laneA().sensors().count(), 0);
    EXPECT_EQ(laneB().sensors().count(), 1) << "the pair went as one";
    EXPECT_EQ(editor.rows().size(), 1u);
    editor.onDialogAction(SensorListEditor::actionClose, -1);
}

// Moving a sensor to lane B makes its copy there at the mirrored position and deletes it on
// lane A; ending a pair leaves the half on the lane chosen.
TEST_F(TwoLaneSensorTest, TheLanesOfASensorMoveItBetweenTheLanes) {
    track = addTrack("Track");
    const std::int32_t id = createSensor(laneA(), 4);
    ASSERT_EQ(lanesOf(*sensorOn(laneA(), id)), "LaneA");
    ASSERT_EQ(setLanes(*sensorOn(laneA(), id), "LaneB"), 0u);
    EXPECT_EQ(laneA().sensors().count(), 0);
    ASSERT_EQ(laneB().sensors().count(), 1);
    Sensor& moved = *sensorOn(laneB(), id);
    EXPECT_EQ(moved.absolutePosition(), 6);
    EXPECT_EQ(lanesOf(moved), "LaneB");
    ASSERT_EQ(setLanes(moved, "BothLanes"), 0u);
    ASSERT_NE(sensorOn(laneA(), id), nullptr);
    EXPECT_EQ(sensorOn(laneA(), id)->absolutePosition(), 4);
    ASSERT_EQ(setLanes(*sensorOn(laneB(), id), "SpurA"), 0u);
    EXPECT_EQ(laneB().sensors().count(), 0);
    ASSERT_NE(sensorOn(laneA(), id), nullptr);
    EXPECT_FALSE(sensorOn(laneA(), id)->hasFlag(Sensor::bothLanes));
    EXPECT_EQ(lanesOf(*sensorOn(laneA(), id)), "LaneA");
}

struct RefusedLanesCase {
    const char* what;
    const char* lanes;
    bool onLine;
    bool inherited;
    std::uint32_t error;
};

class RefusedLanesTest : public TwoLaneSensorTest,
                         public ::testing::WithParamInterface<RefusedLanesCase> {};

// Refused lanes leave the sensor where it was; the lane it has is no change.
TEST_P(RefusedLanesTest, ALaneRefusedLeavesTheSensorAlone) {
    const RefusedLanesCase& c = GetParam();
    ProdElement* element = nullptr;
    if (c.onLine) {
        auto* line = add<Line>("Line");
        LineModelTest::setLength(line, 10);
        element = &LineModelTest::conveyorOf(line);
    } else if (c.inherited) {
        auto* kind = new Nw2Way(nullptr, NwObj::modeDerive);
        kind->setName("TwoLanes", 8);
        ASSERT_TRUE(root->adopt(kind, false));
        setLaneLengths(*kind, 10);
        createSensor(carrierOf(*kind).laneA(), 4);
        track = static_cast<Nw2Way*>(NwObj::cloneAndRepair(kind, NwObj::modeDerive));
        place(track, "Track");
        element = &laneA();
    } else {
        track = addTrack("Track");
        createSensor(laneA(), 4);
        element = &laneA();
    }
    if (c.onLine)
        createSensor(*element, 4);
    SensorList& sensors = static_cast<PE_Line&>(*element).sensors();
    ASSERT_EQ(sensors.count(), 1);
    EXPECT_EQ(setLanes(*sensors.at(0), c.lanes), c.error);
    ASSERT_EQ(sensors.count(), 1);
    EXPECT_EQ(lanesOf(*sensors.at(0)), "LaneA");
    EXPECT_EQ(sensors.at(0)->absolutePosition(), 4);
    if (track) {
        EXPECT_EQ(laneB().sensors().count(), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Lanes, RefusedLanesTest,
                         ::testing::Values(RefusedLanesCase{"laneBOnALine", "LaneB", true, false,
                                                            Sensor::laneOnTwoLaneTrackOnlyMessage},
                                           RefusedLanesCase{"laneAOnALine", "LaneA", true, false,
                                                            0},
                                           RefusedLanesCase{"inheritedPair", "BothLanes", false,
                                                            true, Sensor::inheritedLaneMessage},
                                           RefusedLanesCase{"unknown", "LaneC", false, false,
                                                            CommonMessages::outOfRange},
                                           RefusedLanesCase{"sameLane", "LaneA", false, false, 0}),
                         ParamName<&RefusedLanesCase::what>());

TEST_F(TwoLaneSensorTest, APairOnALineIsRefused) {
    auto* line = add<Line>("Line");
    LineModelTest::setLength(line, 10);
    const Created refused = created(LineModelTest::conveyorOf(line), 4, "", true);
    EXPECT_EQ(refused.error, SensorList::pairOnTwoLaneTrackOnlyMessage);
    EXPECT_EQ(LineModelTest::conveyorOf(line).sensors().count(), 0);
}

// A unit comes onto lane B at 10 with its front at 0 m and reaches lane B's half of the pair,
// at 4 m, at 12: the control runs with the pair's id, the track as "?" and the unit as "@".
TEST_F(TwoLaneSensorTest, AUnitOnLaneBPassingASensorCallsItsControl) {
    methodInFrame("SensorControl", printingControl);
    buildOnLaneB();
    createSensor(laneA(), 6, "SensorControl", true);
    ASSERT_EQ(sensorOn(laneB(), 1)->absolutePosition(), 4);
    EXPECT_EQ(runWith(36, {}), (Lines{"1 true Track Part1 @12", "1 true Track Part1 @32"}));
}

// Written at 11 with a unit on lane B before the sensor, the model reads back as written and
// runs on alike: the sensor fires at 12 and 32, the drain deletes at 15 and 35.
TEST_F(TwoLaneSensorTest, ASensorOnLaneBSavedMidRunRunsOnAlike) {
    add<Method>("SensorControl")->core().setSource(printingControl);
    buildOnLaneB();
    createSensor(laneA(), 6, "SensorControl", true);
    runWith(11, {});
    ASSERT_EQ(laneB().unitCount(), 1);
    const std::string first = reload();
    EXPECT_NE(first.find("bothLanes True"), std::string::npos) << first;
    EXPECT_EQ(reload(), first);
    track = dynamic_cast<Nw2Way*>(frame->findChild("Track"));
    drain = dynamic_cast<Drain*>(frame->findChild("Drain"));
    ASSERT_TRUE(track && drain);
    ASSERT_NE(sensorOn(laneB(), 1), nullptr);
    EXPECT_EQ(sensorOn(laneB(), 1)->absolutePosition(), 4);
    EXPECT_EQ(sensorOn(laneA(), 1)->twin(), sensorOn(laneB(), 1));
    controller->setEnd(36);
    controller->requestStart(false);
    EXPECT_EQ(pumpAll(watchDrain()), (Lines{"1 true Track Part1 @12", "1 true Track Part1 @32"}));
    EXPECT_EQ(deleted, (Times{15, 35}));
}

// A track keeps a sensor's destination rule through the file.
TEST_F(TwoLaneSensorTest, ASensorOnATrackKeepsItsDestinationRuleWhenRead) {
    auto* single = add<NW_Way>("Way");
    ASSERT_EQ(Request("Length")
                  .number(10, TransientObject::kindLength)
                  .assign(*MatCarrier::carrierOf(single)->getElement())
                  .getErrorNumber(),
              0u);
    ProdElement& element = *MatCarrier::carrierOf(single)->getElement();
    const std::int32_t id = createSensor(element, 4);
    Sensor& sensor = *static_cast<PE_Line&>(element).sensors().findId(id);
    ASSERT_EQ(Request("Activate").text("IfDestination").assign(sensor).getErrorNumber(), 0u);
    const std::string first = reload();
    EXPECT_NE(first.find("ifDestination True"), std::string::npos) << first;
    auto* read = dynamic_cast<NW_Way*>(frame->findChild("Way"));
    ASSERT_NE(read, nullptr);
    auto& readLine = static_cast<PE_Line&>(*MatCarrier::carrierOf(read)->getElement());
    ASSERT_NE(readLine.sensors().findId(id), nullptr);
    EXPECT_EQ(std::string(Request("Activate").call(*readLine.sensors().findId(id)).getString()),
              "IfDestination");
    EXPECT_EQ(reload(), first);
}

// A line taking over the values of a track's lane takes its sensors, a pair as one sensor.
TEST_F(TwoLaneSensorTest, ALineTakingALanesSensorsTakesAPairAsOneSensor) {
    auto* line = add<Line>("Line");
    LineModelTest::setLength(line, 10);
    track = addTrack("Track");
    const std::int32_t id = createSensor(laneA(), 4, "", true);
    std::unique_ptr<MemberList> rows = MatCarrier::members.collectVisibleMembers();
    line->copyMemberValuesFrom(track, *rows, true);
    SensorList& sensors = LineModelTest::conveyorOf(line).sensors();
    ASSERT_EQ(sensors.count(), 1);
    EXPECT_EQ(sensors.at(0)->id(), id);
    EXPECT_EQ(sensors.at(0)->absolutePosition(), 4);
    EXPECT_EQ(lanesOf(*sensors.at(0)), "LaneA");
}

class SensorMarksTest : public TwoLaneSensorTest {
protected:
    void SetUp() override {
        TwoLaneSensorTest::SetUp();
        Vantrix3dAPI::install(&view);
    }
    void TearDown() override {
        Vantrix3dAPI::install(nullptr);
        TwoLaneSensorTest::TearDown();
    }

    SensorMarks view;
};

// On a single line a mark has lane code 0; on a two-lane track lane A's is 1 and lane B's 2 at
// the position seen from the track's start point, and a pair is shown once, on lane A.
TEST_F(SensorMarksTest, TheViewShowsEachSensorWhereItLies) {
    auto* line = add<Line>("Line");
    LineModelTest::setLength(line, 10);
    const std::int32_t onLine = createSensor(LineModelTest::conveyorOf(line), 4);
    Sensor& lineSensor = *LineModelTest::conveyorOf(line).sensors().findId(onLine);
    ASSERT_EQ(Request("Position")
                  .number(5, TransientObject::kindLength)
                  .assign(lineSensor)
                  .getErrorNumber(),
              0u);
    ASSERT_EQ(Request("deleteSensor")
                  .integer(onLine)
                  .call(LineModelTest::conveyorOf(line))
                  .getErrorNumber(),
              0u);
    track = addTrack("Track");
    createSensor(laneB(), 4);
    createSensor(laneA(), 3, "", true);
    EXPECT_EQ(view.marks, (std::vector<std::string>{
                              "create Line 1 lane 0 at 4",
                              "move Line 1 lane 0 at 5",
                              "delete Line 1 lane 0",
                              "create Track 1 lane 2 at 6",
                              "create Track 2 lane 0 at 3",
                          }));
}

// A sensor on lane A made a pair loses its lane-A mark for the pair's.
TEST_F(SensorMarksTest, ASensorMadeAPairIsShownAsThePair) {
    track = addTrack("Track");
    const std::int32_t id = createSensor(laneA(), 4);
    view.marks.clear();
    ASSERT_EQ(setLanes(*sensorOn(laneA(), id), "BothLanes"), 0u);
    ASSERT_FALSE(view.marks.empty());
    EXPECT_EQ(view.marks.front(), "delete Track 1 lane 1");
    EXPECT_EQ(view.marks[1], "create Track 1 lane 0 at 4");
}

} // namespace
