// The views reach the sensors of a line through the facade by the line and the sensor's id:
// they make one where the user points, move it, show its text and whether it lies on its line,
// remove it after asking, and show all of a line's sensors in 3D.
#include "KorvantCore/api/Vantrix3dAPI.h"
#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantCore/blocks/Nw2Way.h"
#include "KorvantCore/carriers/TwinCarrier.h"
#include "KorvantCore/elements/PE_PassiveLane.h"
#include "KorvantCore/elements/Sensor.h"
#include "KorvantCore/elements/SensorEditor.h"
#include "KorvantCore/elements/SensorList.h"
#include "KorvantCore/graphics/DCoordinate3d.h"
#include "KorvantCore/startup/CommandLineOptions.h"
#include "KorvantCore/util/DeleteConfirmation.h"
#include "tests/KorvantCore/blocks/LineModelFixture.h"
#include "tests/KorvantCore/blocks/SensorMarks.h"
#include "tests/KorvantCore/events/MemberRequest.h"
#include "tests/support/QtTestSupport.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QMessageBox>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

namespace {

class SensorFacadeTest : public LineModelTest {
protected:
    void SetUp() override {
        LineModelTest::SetUp();
        line = add<Line>("Line");
        setLength(line, 10);
    }
    void TearDown() override {
        Vantrix3dAPI::install(nullptr);
        LineModelTest::TearDown();
    }

    SensorList& sensors() const { return conveyorOf(line).sensors(); }
    // createSensor(position, type, no control, front, rear[, no destination, pair]) on the
    // element; the new id.
    static std::int32_t createSensor(ProdElement& on, double position, const char* type = "Length",
                                     bool pair = false) {
        Request create("createSensor");
        create.number(position).text(type).text("").boolean(true).boolean(false);
        if (pair) {
            TransientObject none;
            create.value(none).boolean(true);
        }
        const TransientObject& id = create.call(on);
        EXPECT_EQ(id.getKind(), TransientObject::kindInteger) << id.getErrorNumber();
        return id.getInteger();
    }
    std::int32_t createSensor(double position, const char* type = "Length") const {
        return createSensor(conveyorOf(line), position, type);
    }
    Nw2Way* addTrack() {
        auto* track = add<Nw2Way>("Track");
        for (PE_PassiveLane* lane : {&laneA(*track), &laneB(*track)})
            EXPECT_EQ(Request("Length")
                          .number(10, TransientObject::kindLength)
                          .assign(*lane)
                          .getErrorNumber(),
                      0u);
        return track;
    }
    static PE_PassiveLane& laneA(Nw2Way& track) {
        return static_cast<TwinCarrier&>(*track.getCarrier()).laneA();
    }
    static PE_PassiveLane& laneB(Nw2Way& track) {
        return static_cast<TwinCarrier&>(*track.getCarrier()).laneB();
    }
    // The point in metres of the frame at the frame's pixel.
    DCoordinate3d pointAt(double x, double y) const {
        const auto [originX, originY] = frame->axesOrigin();
        const double scale =
            frame->scaleFactor() > 0 ? frame->scaleFactor() : Network::defaultScaleFactor;
        return {(x - originX) * scale, (originY - y) * scale, 0};
    }

    Line* line = nullptr;
    // Installed by the tests that watch the 3D view.
    SensorMarks view;
};

// Pointing at a line makes a sensor at the point's distance along it, in steps of 0.1 m, and
// opens its dialog; the sensor joins the line only when the dialog is applied, and closing the
// dialog unapplied leaves none.
TEST_F(SensorFacadeTest, ASensorIsMadeWhereTheUserPointsAndJoinsWhenApplied) {
    line->setCurveActive(true);
    // 31 pixels along the curve at the frame's 0.05 m a pixel, 3 beside it.
    Sensor* made =
        VantrixAPI::createSensor(line, pointAt(line->positionX() + 31, line->positionY() + 3));
    ASSERT_NE(made, nullptr);
    ASSERT_NE(SensorEditor::find(*made), nullptr) << "its dialog is open";
    EXPECT_NEAR(made->absolutePosition(), 1.5, 1e-9);
    EXPECT_EQ(std::round(made->absolutePosition() * 10) / 10, made->absolutePosition());
    EXPECT_EQ(sensors().count(), 0) << "not before the dialog is applied";
    ASSERT_TRUE(SensorEditor::find(*made)->onDialogAction(SensorEditor::actionApply));
    ASSERT_EQ(sensors().count(), 1);
    EXPECT_EQ(sensors().at(0), made);
    EXPECT_EQ(made->id(), 1);
    SensorEditor::find(*made)->onDialogAction(SensorEditor::actionClose);
    EXPECT_EQ(sensors().count(), 1) << "an applied sensor stays";

    Sensor* dropped = VantrixAPI::createSensor(line, pointAt(line->positionX(), line->positionY()));
    ASSERT_NE(dropped, nullptr);
    EXPECT_EQ(dropped->absolutePosition(), 0);
    SensorEditor::find(*dropped)->onDialogAction(SensorEditor::actionClose);
    EXPECT_EQ(SensorEditor::openCount(), 0u);
    EXPECT_EQ(sensors().count(), 1) << "closed unapplied, it is gone";
}

// On a two-lane track the sensor is for the lane on whose side of the curve the user points:
// lane A to the right of the curve's direction, lane B to its left, measured from the track's
// end.
TEST_F(SensorFacadeTest, OnATwoLaneTrackTheSensorIsForTheLanePointedAt) {
    auto* track = add<Nw2Way>("Track");
    track->setCurveActive(true);
    const double length = track->lineLength();
    ASSERT_GT(length, 1.5);
    struct Case {
        double dy;
        PE_PassiveLane& lane;
        double position;
    };
    for (const Case& c : {Case{3, laneA(*track), 1.5}, Case{-3, laneB(*track), length - 1.5}}) {
        SCOPED_TRACE(c.dy);
        Sensor* made = VantrixAPI::createSensor(
            track, pointAt(track->positionX() + 30, track->positionY() + c.dy));
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->owner(), &c.lane.sensors());
        EXPECT_NEAR(made->position(), c.position, 1e-9);
        EXPECT_FALSE(made->hasFlag(Sensor::bothLanes));
        SensorEditor::find(*made)->onDialogAction(SensorEditor::actionClose);
    }
    EXPECT_TRUE(laneA(*track).sensors().empty());
    EXPECT_TRUE(laneB(*track).sensors().empty());
}

// A point that is no number, a line without a curve, and an object whose line holds no
// sensors, make none.
TEST_F(SensorFacadeTest, NoSensorIsMadeForAPointThatIsNoNumberOrAnObjectWithoutSensors) {
    EXPECT_EQ(VantrixAPI::createSensor(line, pointAt(line->positionX(), line->positionY())),
              nullptr)
        << "no curve";
    line->setCurveActive(true);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    for (const DCoordinate3d& point : {DCoordinate3d{nan, 0, 0}, DCoordinate3d{0, inf, 0}})
        EXPECT_EQ(VantrixAPI::createSensor(line, point), nullptr);
    auto* place = add<Place>("Place");
    EXPECT_EQ(VantrixAPI::createSensor(place, {0, 0, 0}), nullptr);
    EXPECT_EQ(VantrixAPI::createSensor(nullptr, {0, 0, 0}), nullptr);
    EXPECT_EQ(SensorEditor::openCount(), 0u);
    EXPECT_EQ(sensors().count(), 0);
}

// Whether a sensor lies on its line follows the line's length.
TEST_F(SensorFacadeTest, ASensorBeyondItsLinesEndIsNotOnAValidPosition) {
    const std::int32_t id = createSensor(4);
    EXPECT_TRUE(VantrixAPI::isSensorOnValidPosition(line, id));
    setLength(line, 3);
    EXPECT_FALSE(VantrixAPI::isSensorOnValidPosition(line, id));
    EXPECT_FALSE(VantrixAPI::isSensorOnValidPosition(line, id + 1)) << "no such sensor";
}

struct MoveCase {
    const char* name;
    double position;
    const char* type;
    double distance;
    double stored;
};

class SensorMoveTest : public SensorFacadeTest, public ::testing::WithParamInterface<MoveCase> {};

// On a line of 10 m the sensor moves by the distance, kept between the line's ends; a relative
// sensor stays relative.
TEST_P(SensorMoveTest, TheSensorMovesAlongItsLine) {
    const MoveCase& c = GetParam();
    Vantrix3dAPI::install(&view);
    const std::int32_t id = createSensor(c.position, c.type);
    view.marks.clear();
    ASSERT_TRUE(VantrixAPI::moveSensorBy(line, id, c.distance));
    const Sensor& sensor = *sensors().findId(id);
    EXPECT_DOUBLE_EQ(sensor.position(), c.stored);
    EXPECT_EQ(sensor.hasFlag(Sensor::relative), std::string(c.type) == "Relative");
    EXPECT_TRUE(sensor.hasFlag(Sensor::ownPosition));
    ASSERT_EQ(view.marks.size(), 1u);
    char expected[64];
    std::snprintf(expected, sizeof expected, "move Line 1 lane 0 at %g", sensor.absolutePosition());
    EXPECT_EQ(view.marks[0], expected);
}

INSTANTIATE_TEST_SUITE_P(Distances, SensorMoveTest,
                         ::testing::Values(MoveCase{"forward", 4, "Length", 2.5, 6.5},
                                           MoveCase{"back", 4, "Length", -1, 3},
                                           MoveCase{"beforeTheStart", 4, "Length", -10, 0},
                                           MoveCase{"beyondTheEnd", 4, "Length", 100, 10},
                                           MoveCase{"relative", 0.4, "Relative", 2, 0.6},
                                           MoveCase{"relativeToTheEnd", 0.4, "Relative", 7, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// A distance that is no number, and a sensor the line lacks, move nothing.
TEST_F(SensorFacadeTest, NothingMovesByADistanceThatIsNoNumber) {
    const std::int32_t id = createSensor(4);
    EXPECT_FALSE(VantrixAPI::moveSensorBy(line, id, std::numeric_limits<double>::quiet_NaN()));
    EXPECT_FALSE(VantrixAPI::moveSensorBy(line, id + 1, 1));
    EXPECT_EQ(sensors().findId(id)->position(), 4);
}

// Lane B runs the other way: a sensor on it moves back along it by the distance. The other
// half of a pair moved on lane A takes the mirrored position.
TEST_F(SensorFacadeTest, OnLaneBTheSensorMovesTheOtherWayAndAPairMovesBothHalves) {
    Nw2Way* track = addTrack();
    const std::int32_t single = createSensor(laneB(*track), 4);
    ASSERT_TRUE(VantrixAPI::moveSensorBy(track, single, 1));
    EXPECT_DOUBLE_EQ(laneB(*track).sensors().findId(single)->position(), 3);

    const std::int32_t pair = createSensor(laneA(*track), 4, "Length", true);
    ASSERT_NE(laneB(*track).sensors().findId(pair), nullptr);
    ASSERT_TRUE(VantrixAPI::moveSensorBy(track, pair, 2));
    EXPECT_DOUBLE_EQ(laneA(*track).sensors().findId(pair)->position(), 6);
    EXPECT_DOUBLE_EQ(laneB(*track).sensors().findId(pair)->position(), 4);
}

// The text over a sensor: its id, position and where it fires, and its control.
TEST_F(SensorFacadeTest, TheTooltipNamesIdPositionFlagsAndControl) {
    const std::int32_t id = createSensor(4);
    ASSERT_EQ(Request("Rear").boolean(true).assign(*sensors().findId(id)).getErrorNumber(), 0u);
    EXPECT_EQ(VantrixAPI::getSensorTooltip(line, id),
              "Sensor-ID: 1\n   Position = 4 m  (Front, Rear)\n   Control = void");
    EXPECT_EQ(VantrixAPI::getSensorTooltip(line, id + 1), "");
    EXPECT_EQ(VantrixAPI::getSensorTooltip(nullptr, id), "");
}

// Every sensor of a line is shown in 3D; on a two-lane track lane B's at its position seen
// from the track's start, and a pair once.
TEST_F(SensorFacadeTest, AllSensorsOfALineAreShownIn3D) {
    createSensor(4);
    createSensor(0.25, "Relative");
    Nw2Way* track = addTrack();
    createSensor(laneA(*track), 2);
    createSensor(laneB(*track), 3);
    createSensor(laneA(*track), 7, "Length", true);
    Vantrix3dAPI::install(&view);
    VantrixAPI::createAllSensorsIn3D(line);
    VantrixAPI::createAllSensorsIn3D(track);
    VantrixAPI::createAllSensorsIn3D(add<Place>("Place"));
    EXPECT_EQ(view.marks,
              (std::vector<std::string>{"create Line 2 lane 0 at 2.5", "create Line 1 lane 0 at 4",
                                        "create Track 1 lane 1 at 2", "create Track 3 lane 0 at 7",
                                        "create Track 2 lane 2 at 7"}));
}

// The user is asked before a sensor goes, as the confirmation state says; the state keeps the
// answer for the next sensor.
class SensorRemovalTest : public SensorFacadeTest {
protected:
    void SetUp() override {
        SensorFacadeTest::SetUp();
        noBoxes = CommandLineOptions::noMessageBox();
        CommandLineOptions::setNoMessageBox(false);
    }
    void TearDown() override {
        // An answer prepared for a box that never showed fails here.
        QCoreApplication::processEvents();
        CommandLineOptions::setNoMessageBox(noBoxes);
        DeleteConfirmation::setAnswerState(DeleteConfirmation::ask);
        SensorFacadeTest::TearDown();
    }
    // The next box: its text kept, "Apply to all" checked when asked, the button pressed.
    void answerNextBox(const char* button, bool toAll = false) {
        whenBoxShows([this, button, toAll](QMessageBox& box) {
            texts.push_back(box.text().toStdString());
            if (toAll && box.checkBox())
                box.checkBox()->setChecked(true);
            press(box, button);
        });
    }

    std::vector<std::string> texts;
    bool noBoxes = false;
};

struct AnswerCase {
    const char* name;
    const char* button;
    bool toAll;
    bool removed;
    int state;
};

class SensorAnswerTest : public SensorRemovalTest,
                         public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(SensorAnswerTest, TheAnswerDecidesAndIsKept) {
    const AnswerCase& c = GetParam();
    createSensor(2);
    const std::int32_t id = createSensor(4);
    int state = DeleteConfirmation::ask;
    answerNextBox(c.button, c.toAll);
    EXPECT_EQ(VantrixAPI::removeSensor(line, id, state), c.removed);
    EXPECT_EQ(texts, std::vector<std::string>{"Delete sensor with ID 2?"});
    EXPECT_EQ(sensors().findId(id) == nullptr, c.removed);
    EXPECT_EQ(state, c.state);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, SensorAnswerTest,
    ::testing::Values(AnswerCase{"yes", "Yes", false, true, DeleteConfirmation::ask},
                      AnswerCase{"no", "No", false, false, DeleteConfirmation::ask},
                      AnswerCase{"yesToAll", "Yes", true, true, DeleteConfirmation::yesToAll},
                      AnswerCase{"noToAll", "No", true, false, DeleteConfirmation::noToAll},
                      AnswerCase{"cancel", "Cancel", false, false, DeleteConfirmation::noToAll}),
    [](const auto& info) { return std::string(info.param.name); });

// An answer applied to all removes the next sensors without asking, or keeps them.
TEST_F(SensorRemovalTest, AnAnswerForAllIsNotAskedAgain) {
    const std::int32_t first = createSensor(2);
    const std::int32_t second = createSensor(4);
    int state = DeleteConfirmation::yesToAll;
    EXPECT_TRUE(VantrixAPI::removeSensor(line, first, state));
    state = DeleteConfirmation::noToAll;
    EXPECT_FALSE(VantrixAPI::removeSensor(line, second, state));
    EXPECT_TRUE(texts.empty());
    EXPECT_EQ(sensors().count(), 1);
    EXPECT_EQ(state, DeleteConfirmation::noToAll);
}

// A pair goes with both halves; an inherited sensor is refused.
TEST_F(SensorRemovalTest, APairGoesWholeAndAnInheritedSensorStays) {
    Nw2Way* track = addTrack();
    const std::int32_t pair = createSensor(laneA(*track), 4, "Length", true);
    int state = DeleteConfirmation::yesToAll;
    EXPECT_TRUE(VantrixAPI::removeSensor(track, pair, state));
    EXPECT_TRUE(laneA(*track).sensors().empty());
    EXPECT_TRUE(laneB(*track).sensors().empty());

    const std::int32_t id = createSensor(4);
    auto* derived = static_cast<Line*>(NwObj::cloneAndRepair(line, NwObj::modeDerive));
    ModelTest::place(derived, "Derived");
    ASSERT_NE(conveyorOf(derived).sensors().findId(id), nullptr);
    std::string refusal;
    whenBoxShows([&refusal](QMessageBox& box) {
        refusal = box.text().toStdString();
        press(box, "OK");
    });
    EXPECT_FALSE(VantrixAPI::removeSensor(derived, id, state));
    EXPECT_EQ(refusal, "Cannot delete the sensor because it is inherited.");
    EXPECT_NE(conveyorOf(derived).sensors().findId(id), nullptr);
}

} // namespace
