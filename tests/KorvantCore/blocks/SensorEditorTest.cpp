// Editing a sensor in its dialog: the editor fills the dialog's fields from the sensor, converts
// and mirrors the positions typed, and applies the fields to the sensor, to the lanes chosen on
// a two-lane track. The windows here only record what the editor asks of them.
#include "KorvantCore/elements/SensorEditor.h"

#include "KorvantCore/blocks/Line.h"
#include "KorvantCore/blocks/Nw2Way.h"
#include "KorvantCore/carriers/TwinCarrier.h"
#include "KorvantCore/elements/PE_ActiveLine.h"
#include "KorvantCore/elements/PE_PassiveLane.h"
#include "KorvantCore/elements/Sensor.h"
#include "KorvantCore/elements/SensorEditorWindows.h"
#include "KorvantCore/elements/SensorList.h"
#include "KorvantCore/elements/SensorListEditor.h"
#include "KorvantCore/methods/ControlTemplates.h"
#include "KorvantCore/methods/Method.h"
#include "KorvantCore/methods/MethodCore.h"
#include "KorvantCore/registry/MemberList.h"
#include "KorvantCore/util/PathVar.h"
#include "tests/KorvantCore/blocks/LineModelFixture.h"
#include "tests/KorvantCore/events/MemberRequest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class RecordingSensorWindows final : public SensorEditorWindows {
public:
    void show(SensorEditor& editor) override { calls.push_back("show " + idOf(editor)); }
    void changed(SensorEditor& editor) override { calls.push_back("changed " + idOf(editor)); }
    void closing(SensorEditor& editor) override { calls.push_back("closing " + idOf(editor)); }

    std::vector<std::string> calls;

private:
    static std::string idOf(const SensorEditor& editor) {
        return std::to_string(editor.sensor().id());
    }
};

class SensorEditorTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        SensorEditorWindows::install(&windows);
        line = add<Line>("Line");
        LineModelTest::setLength(line, 10);
    }
    void TearDown() override {
        SensorEditorWindows::install(nullptr);
        ModelTest::TearDown();
    }
    PE_ActiveLine& conveyor() const { return LineModelTest::conveyorOf(line); }
    SensorList& sensors() const { return conveyor().sensors(); }
    static std::int32_t createSensor(PE_Line& on, double position, bool pair = false) {
        Request create("createSensor");
        TransientObject none;
        create.number(position).text("Length").text("").boolean(true).boolean(false);
        if (pair)
            create.value(none).boolean(true);
        return create.call(on).getInteger();
    }
    SensorListEditor& listEditor() const { return SensorListEditor::open(sensors()); }
    static const PathVar* controlOf(const Sensor& sensor) { return sensor.control(); }

    RecordingSensorWindows windows;
    Line* line = nullptr;
};

// New in the list editor edits a sensor defined here that joins the list only when applied:
// the fields show it at 0 m firing at the front; applied at 4 m firing at the rear too, it is
// the line's sensor 1, the list editor's row shows it, and closing the editor keeps it.
TEST_F(SensorEditorTest, ANewSensorJoinsTheListWhenApplied) {
    SensorListEditor& list = listEditor();
    SensorEditor& editor = list.newSensor();
    EXPECT_EQ(sensors().count(), 0);
    EXPECT_EQ(windows.calls, std::vector<std::string>{"show 0"});
    SensorDialogFields& f = editor.fields();
    EXPECT_EQ(f.positionType, 1);
    EXPECT_EQ(f.lanes, 1);
    EXPECT_TRUE(f.lanesEnabled);
    EXPECT_FALSE(f.laneBShown);
    EXPECT_FALSE(f.destinationShown) << "only tracks bind sensors to destinations";
    EXPECT_EQ(f.laneA.position, "0");
    EXPECT_EQ(f.laneA.unitLabel, "[m]");
    EXPECT_TRUE(f.laneA.front);
    EXPECT_FALSE(f.laneA.rear);

    f.laneA.position = "4";
    f.laneA.rear = true;
    editor.onDialogAction(SensorEditor::actionApply);
    ASSERT_EQ(sensors().count(), 1);
    Sensor& made = *sensors().at(0);
    EXPECT_EQ(made.id(), 1);
    EXPECT_DOUBLE_EQ(made.absolutePosition(), 4);
    EXPECT_TRUE(made.hasFlag(Sensor::front));
    EXPECT_TRUE(made.hasFlag(Sensor::rear));
    EXPECT_EQ(&editor.sensor(), &made);
    EXPECT_EQ(editor.fields().id, 1);
    ASSERT_EQ(list.rows().size(), 1u);
    EXPECT_EQ(list.rows()[0][1], "4m");
    EXPECT_EQ(list.rows()[0][3], "  x");
    editor.onDialogAction(SensorEditor::actionClose);
    EXPECT_EQ(SensorEditor::openCount(), 0u);
    EXPECT_EQ(windows.calls.back(), "closing 1");
    EXPECT_EQ(sensors().count(), 1);
}

// A sensor made and never applied goes with its editor, and with its line when that goes
// first; the list editor's New goes through the same editor.
TEST_F(SensorEditorTest, ASensorNeverAppliedGoesWithItsEditor) {
    listEditor().onDialogAction(SensorListEditor::actionNew, -1);
    ASSERT_EQ(SensorEditor::openCount(), 1u);
    listEditor().newSensor().onDialogAction(SensorEditor::actionClose);
    EXPECT_EQ(SensorEditor::openCount(), 1u) << "each New makes a sensor of its own";
    EXPECT_EQ(sensors().count(), 0);
    line->destroyNow();
    line = nullptr;
    EXPECT_EQ(SensorEditor::openCount(), 0u);
}

// Open in the list editor edits the selected row's sensor. A share is shown as such; choosing
// lengths shows it in metres, and applying stores it in metres.
TEST_F(SensorEditorTest, ChoosingAnotherPositionTypeConvertsThePosition) {
    ASSERT_EQ(Request("createSensor")
                  .number(0.25)
                  .text("Relative")
                  .text("")
                  .boolean(true)
                  .boolean(false)
                  .call(conveyor())
                  .getInteger(),
              1);
    ASSERT_EQ(createSensor(conveyor(), 12), 2);
    listEditor().onDialogAction(SensorListEditor::actionOpen, 0);
    SensorEditor* editor = SensorEditor::find(*sensors().findId(1));
    ASSERT_NE(editor, nullptr);
    SensorDialogFields& f = editor->fields();
    EXPECT_EQ(f.positionType, 2);
    EXPECT_EQ(f.laneA.position, "0.25");
    EXPECT_EQ(f.laneA.unitLabel, "[0..1]");
    EXPECT_FALSE(f.laneA.invalid);
    f.positionType = 1;
    editor->onDialogAction(SensorEditor::actionPositionType);
    EXPECT_EQ(f.laneA.position, "2.5");
    EXPECT_EQ(f.laneA.unitLabel, "[m]");
    editor->onDialogAction(SensorEditor::actionApply);
    const Sensor& applied = *sensors().findId(1);
    EXPECT_FALSE(applied.hasFlag(Sensor::relative));
    EXPECT_DOUBLE_EQ(applied.position(), 2.5);

    listEditor().onDialogAction(SensorListEditor::actionOpen, 1);
    SensorEditor* beyond = SensorEditor::find(*sensors().findId(2));
    ASSERT_NE(beyond, nullptr);
    EXPECT_TRUE(beyond->fields().laneA.invalid) << "12 m on a line of 10 m";
}

// A sensor of a derived line shows which settings it takes from its origin's sensor; a
// position made its own stays when the origin's moves, and given back it follows the origin
// again. The control it does not set stays the origin's.
TEST_F(SensorEditorTest, ADerivedSensorTakesWhatItDoesNotSetFromItsOrigin) {
    ASSERT_EQ(createSensor(conveyor(), 2), 1);
    ASSERT_EQ(Request("Ctrl").text("Steer").assign(*sensors().findId(1)).getErrorNumber(), 0u);
    auto* derived = static_cast<Line*>(NwObj::cloneAndRepair(line, NwObj::modeDerive));
    place(derived, "Derived");
    SensorList& theirs = LineModelTest::conveyorOf(derived).sensors();
    Sensor& sensor = *theirs.findId(1);
    ASSERT_EQ(sensor.origin(), sensors().findId(1));
    SensorEditor& editor = SensorEditor::open(sensor);
    SensorDialogFields& f = editor.fields();
    EXPECT_FALSE(f.lanesEnabled);
    EXPECT_FALSE(f.laneA.positionOwn);
    EXPECT_FALSE(f.controlOwn);
    EXPECT_EQ(f.control, "Steer");

    f.laneA.position = "3";
    f.laneA.positionOwn = true;
    editor.onDialogAction(SensorEditor::actionApply);
    EXPECT_TRUE(sensor.hasFlag(Sensor::ownPosition));
    EXPECT_DOUBLE_EQ(sensor.absolutePosition(), 3);
    EXPECT_FALSE(sensor.hasFlag(Sensor::ownControl));
    EXPECT_EQ(controlOf(sensor), controlOf(*sensors().findId(1)));
    ASSERT_EQ(Request("Position").number(5).assign(*sensors().findId(1)).getErrorNumber(), 0u);
    EXPECT_DOUBLE_EQ(sensor.absolutePosition(), 3);

    f.laneA.positionOwn = false;
    editor.onDialogAction(SensorEditor::actionApply);
    EXPECT_FALSE(sensor.hasFlag(Sensor::ownPosition));
    EXPECT_DOUBLE_EQ(sensor.absolutePosition(), 5);
}

// A control method still empty gets the sensor control's skeleton when the sensor is applied;
// one that already takes the sensor's id keeps its source.
TEST_F(SensorEditorTest, AnEmptyControlMethodStartsAsASensorControl) {
    auto* empty = add<Method>("Steer");
    auto* written = add<Method>("Count");
    const char* counting = "param SensorID: integer\nprint SensorID\n";
    written->core().setSource(counting);
    for (const char* control : {"Steer", "Count"}) {
        ASSERT_GT(createSensor(conveyor(), 2), 0);
        Sensor& sensor = *sensors().at(sensors().count() - 1);
        SensorEditor& editor = SensorEditor::open(sensor);
        editor.fields().control = control;
        editor.onDialogAction(SensorEditor::actionApply);
        ASSERT_NE(sensor.control(), nullptr);
        EXPECT_EQ(sensor.control()->getPath().value_or(""), control);
    }
    EXPECT_EQ(std::string(empty->core().source()),
              ControlTemplates::controlTemplateText(52, false));
    EXPECT_EQ(std::string(written->core().source()), counting);
}

class TwoLaneSensorEditorTest : public SensorEditorTest {
protected:
    void SetUp() override {
        SensorEditorTest::SetUp();
        track = add<Nw2Way>("Track");
        for (PE_PassiveLane* lane : {&laneA(), &laneB()})
            ASSERT_EQ(Request("Length")
                          .number(10, TransientObject::kindLength)
                          .assign(*lane)
                          .getErrorNumber(),
                      0u);
    }
    TwinCarrier& twin() const { return static_cast<TwinCarrier&>(*track->getCarrier()); }
    PE_PassiveLane& laneA() const { return twin().laneA(); }
    PE_PassiveLane& laneB() const { return twin().laneB(); }

    Nw2Way* track = nullptr;
};

// On a two-lane track New makes a pair: lane B's field follows lane A's position mirrored,
// lane B running the other way, and applying makes both halves. Choosing lane B alone later
// leaves the sensor on lane B only.
TEST_F(TwoLaneSensorEditorTest, ANewPairGetsAHalfOnEachLane) {
    SensorEditor& editor = SensorListEditor::open(laneA().sensors()).newSensor();
    SensorDialogFields& f = editor.fields();
    EXPECT_TRUE(f.laneBShown);
    EXPECT_TRUE(f.destinationShown);
    EXPECT_EQ(f.lanes, 3);
    EXPECT_EQ(f.laneB.position, "10");
    f.laneA.position = "4";
    editor.onDialogAction(SensorEditor::actionLaneAEdited);
    EXPECT_EQ(f.laneB.position, "6");
    editor.onDialogAction(SensorEditor::actionApply);
    ASSERT_EQ(laneA().sensors().count(), 1);
    ASSERT_EQ(laneB().sensors().count(), 1);
    const Sensor& a = *laneA().sensors().at(0);
    const Sensor& b = *laneB().sensors().at(0);
    EXPECT_EQ(a.id(), b.id());
    EXPECT_TRUE(a.hasFlag(Sensor::bothLanes));
    EXPECT_TRUE(b.hasFlag(Sensor::bothLanes));
    EXPECT_DOUBLE_EQ(a.absolutePosition(), 4);
    EXPECT_DOUBLE_EQ(b.absolutePosition(), 6);

    f.lanes = 2;
    editor.onDialogAction(SensorEditor::actionApply);
    EXPECT_EQ(laneA().sensors().count(), 0);
    ASSERT_EQ(laneB().sensors().count(), 1);
    const Sensor& alone = *laneB().sensors().at(0);
    EXPECT_FALSE(alone.hasFlag(Sensor::bothLanes));
    EXPECT_DOUBLE_EQ(alone.absolutePosition(), 6);
    EXPECT_EQ(&editor.sensor(), &alone);
    EXPECT_EQ(editor.fields().lanes, 2);
}

// Activation by destination is a track's: applied there it binds the sensor to the
// destination typed; on a conveyor line the same fields leave it firing always.
TEST_F(TwoLaneSensorEditorTest, OnlyATrackBindsTheSensorToADestination) {
    struct Case {
        PE_Line* on;
        bool bound;
    };
    for (const Case& c : {Case{&laneA(), true}, Case{&conveyor(), false}}) {
        ASSERT_GT(createSensor(*c.on, 2), 0);
        Sensor& sensor = *c.on->sensors().at(0);
        SensorEditor& editor = SensorEditor::open(sensor);
        editor.fields().activate = 2;
        editor.fields().destination = "Drain";
        editor.onDialogAction(SensorEditor::actionApply);
        EXPECT_EQ(sensor.hasFlag(Sensor::ifDestination), c.bound);
        if (c.bound) {
            ASSERT_NE(sensor.destination(), nullptr);
            EXPECT_EQ(sensor.destination()->getPath().value_or(""), "Drain");
        } else {
            EXPECT_EQ(sensor.destination(), nullptr);
        }
    }
}

} // namespace
