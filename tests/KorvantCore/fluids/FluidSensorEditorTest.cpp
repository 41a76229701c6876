/*
 * Works a tank's sensor dialog and sensor list dialog without a screen: a recorder takes the place
 * of their windows, and the tests type into an editor's fields and send it dialog actions. Opening
 * an editor again gives the one already open for that sensor or list. What is typed reaches the
 * sensor with actionApply, after which the fields are filled anew. The list editor refills its
 * rows when sensors come or go. The recorded calls show the order in which dialogs open, change
 * and close.
 */
#include "KorvantCore/fluids/FluidSensorEditor.h"

#include "KorvantCore/fluids/FluidSenslist.h"
#include "KorvantCore/fluids/FluidSensor.h"
#include "KorvantCore/fluids/FluidSensorEditorWindows.h"
#include "KorvantCore/fluids/FluidSensorListEditor.h"
#include "KorvantCore/fluids/FluidSensorListWindows.h"
#include "KorvantCore/fluids/NwTank.h"
#include "KorvantCore/methods/Method.h"
#include "KorvantCore/methods/MethodCore.h"
#include "tests/KorvantCore/fluids/TankModelFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The calls the editors make of their windows, each with the caption or title it shows.
class RecordingFluidSensorWindows final : public FluidSensorEditorWindows,
                                          public FluidSensorListWindows {
public:
    // The caption is read at the moment of the call, so the entry keeps the id the dialog showed
    // then.
    void show(FluidSensorEditor& editor) override { calls.push_back("show " + caption(editor)); }
    void changed(FluidSensorEditor& editor) override {
        calls.push_back("changed " + caption(editor));
    }
    void closing(FluidSensorEditor& editor) override {
        calls.push_back("closing " + caption(editor));
    }
    void show(FluidSensorListEditor&) override { calls.push_back("show list"); }
    void changed(FluidSensorListEditor& editor) override {
        // Recording the number of rows shows that they were already refilled when the window was
        // told of the change.
        calls.push_back("rows " + std::to_string(editor.rows().size()));
    }
    void closing(FluidSensorListEditor&) override { calls.push_back("closing list"); }

    // One log for both kinds of window, so that a test can compare the order of calls between the
    // sensor dialog and the list dialog.
    std::vector<std::string> calls;

private:
    static std::string caption(const FluidSensorEditor& editor) { return editor.fields().caption; }
};

class FluidSensorEditorTest : public TankTest {
protected:
    void SetUp() override {
        TankTest::SetUp();
        FluidSensorEditorWindows::install(&windows);
        FluidSensorListWindows::install(&windows);
        tank = add<NwTank>("T");
        control = addMethod("Ctl", "");
        // Sensor 1 watches the rising level at 0.5, sensor 2 the falling level at 0.25. The list
        // is in level order, so row 0 is sensor 2 and row 1 is sensor 1.
        createSensor(*tank, 0.5, *control, true, false);
        createSensor(*tank, 0.25, *control, false, true);
    }
    void TearDown() override {
        // The recorder is taken out before the base class ends the model, so editors that close
        // with the tank are not recorded.
        FluidSensorEditorWindows::install(nullptr);
        FluidSensorListWindows::install(nullptr);
        TankTest::TearDown();
        // Checked after the base class's TearDown, because editors a test left open close only
        // when their tank goes. The counts are shared by all tests, so one left over would show up
        // in the next.
        EXPECT_EQ(FluidSensorEditor::openCount(), 0u) << "the tank's editors went with it";
        EXPECT_EQ(FluidSensorListEditor::openCount(), 0u);
    }
    FluidSenslist& list() const { return tank->sensors(); }

    RecordingFluidSensorWindows windows;
    Method* control = nullptr;
};

TEST_F(FluidSensorEditorTest, TheSensorDialogShowsTheSensorAndAppliesWhatWasTyped) {
    FluidSensor& sensor = *list().findId(1);
    FluidSensorEditor& editor = FluidSensorEditor::open(sensor);
    EXPECT_EQ(&FluidSensorEditor::open(sensor), &editor) << "one editor for a sensor";
    const FluidSensorFields& shown = editor.fields();
    EXPECT_EQ(shown.caption, "Sensor-ID: 1");
    EXPECT_EQ(shown.position, "0.5");
    EXPECT_FALSE(shown.positionInvalid);
    EXPECT_TRUE(shown.exceeded);
    EXPECT_FALSE(shown.underrun);
    EXPECT_NE(shown.control.find("Ctl"), std::string::npos) << shown.control;
    // Positions are typed as text. 1.5 lies above the tank, yet applying it is not refused: the
    // sensor takes it and the refilled fields mark it as invalid.
    editor.fields().position = "1.5";
    editor.fields().underrun = true;
    editor.onDialogAction(FluidSensorEditor::actionApply);
    EXPECT_DOUBLE_EQ(sensor.position(), 1.5);
    EXPECT_TRUE(sensor.hasFlag(FluidSensor::atEnd));
    EXPECT_TRUE(editor.fields().positionInvalid) << "filled anew after applying";
    // The list is sorted anew: the sensor above the tank comes last.
    EXPECT_EQ(list().at(1), &sensor);
    // An empty control method gets the skeleton of a sensor control.
    const char* written = control->core().source();
    // The fixture made the control with an empty text, so what is found here was written by the
    // apply. A null source counts as empty text.
    const std::string source = written ? written : "";
    EXPECT_EQ(source.rfind("param SensorID: integer, Exceeded: boolean", 0), 0u) << source;
    editor.onDialogAction(FluidSensorEditor::actionClose);
    EXPECT_EQ(FluidSensorEditor::find(sensor), nullptr);
    // The second open shows the existing dialog again, hence two shows for one editor; the apply
    // is the single change.
    EXPECT_EQ(windows.calls,
              (std::vector<std::string>{"show Sensor-ID: 1", "show Sensor-ID: 1",
                                        "changed Sensor-ID: 1", "closing Sensor-ID: 1"}));
}

TEST_F(FluidSensorEditorTest, TheListShowsARowPerSensorAndFollowsItsChanges) {
    FluidSensorListEditor& editor = FluidSensorListEditor::open(list());
    EXPECT_EQ(&FluidSensorListEditor::open(list()), &editor) << "one editor for a list";
    EXPECT_EQ(editor.title(), "Sensor List - " + tank->getPath().value());
    ASSERT_EQ(editor.rows().size(), 2u);
    EXPECT_EQ(editor.rows()[0][0], "2") << "in the order of the levels";
    EXPECT_EQ(editor.rows()[0][1], "25%");
    EXPECT_EQ(editor.rows()[1][2], "  x");
    // Drops the two "show list" entries, so that the comparison below holds only what the row
    // actions cause.
    windows.calls.clear();
    // The second argument is a row index, not an id: row 0 is sensor 2. Closing the list needs no
    // row and passes -1.
    editor.onDialogAction(FluidSensorListEditor::actionOpen, 0);
    ASSERT_NE(FluidSensorEditor::find(*list().findId(2)), nullptr);
    // Deleting the opened sensor closes its dialog and refills the rows.
    editor.onDialogAction(FluidSensorListEditor::actionDelete, 0);
    EXPECT_EQ(list().count(), 1);
    EXPECT_EQ(editor.rows().size(), 1u);
    EXPECT_EQ(FluidSensorEditor::openCount(), 0u);
    // The deleted sensor's dialog closes before the list window hears of the new rows.
    EXPECT_EQ(windows.calls,
              (std::vector<std::string>{"show Sensor-ID: 2", "closing Sensor-ID: 2", "rows 1"}));
    editor.onDialogAction(FluidSensorListEditor::actionClose, -1);
    EXPECT_EQ(FluidSensorListEditor::find(list()), nullptr);
}

TEST_F(FluidSensorEditorTest, ANewSensorJoinsTheListWhenAppliedAndGoesWhenCancelled) {
    FluidSensorListEditor& editor = FluidSensorListEditor::open(list());
    // A new sensor has id 0 until it is applied, and the list neither counts it nor gives it an
    // id. Closing its dialog first leaves the list at two sensors.
    FluidSensorEditor& cancelled = editor.newSensor();
    EXPECT_EQ(cancelled.fields().caption, "Sensor-ID: 0");
    EXPECT_EQ(list().count(), 2) << "not in the list before it is applied";
    cancelled.onDialogAction(FluidSensorEditor::actionClose);
    EXPECT_EQ(FluidSensorEditor::openCount(), 0u);
    EXPECT_EQ(list().count(), 2);
    ASSERT_EQ(list().findId(1)->id(), 1);
    // Deleting the sensor also takes it out of its list, which leaves only sensor 2 and makes id 1
    // free. The count of 2 after the apply rests on this.
    delete list().findId(1);
    FluidSensorEditor& applied = editor.newSensor();
    applied.fields().position = "0.75";
    applied.onDialogAction(FluidSensorEditor::actionApply);
    // The same editor stays open on the sensor that joined the list, now with its real id.
    EXPECT_EQ(applied.fields().caption, "Sensor-ID: 1") << "the free id";
    ASSERT_EQ(list().count(), 2);
    EXPECT_DOUBLE_EQ(list().findId(1)->position(), 0.75);
    EXPECT_EQ(editor.rows().size(), 2u);
    // A new sensor left open goes with its tank.
    editor.newSensor();
}

TEST_F(FluidSensorEditorTest, AnInheritedSensorIsNotDeletedAndTakesWhatItDoesNotHoldItself) {
    auto* derived = new NwTank(tank, NwObj::modeDerive);
    place(derived, "Derived");
    FluidSensor& inherited = *derived->sensors().findId(1);
    ASSERT_EQ(inherited.origin(), list().findId(1));
    FluidSensorListEditor& editor = FluidSensorListEditor::open(derived->sensors());
    // Row 1 is the inherited sensor 1, since the derived tank lists its sensors in the same level
    // order.
    editor.onDialogAction(FluidSensorListEditor::actionDelete, 1);
    EXPECT_EQ(derived->sensors().count(), 2) << "refused with its message";
    FluidSensorEditor& sensorEditor = FluidSensorEditor::open(inherited);
    EXPECT_FALSE(sensorEditor.fields().positionOwn);
    // The position is typed without marking it as the sensor's own, so the apply drops 0.9 and 0.5
    // stays. The underrun switch is marked as own, so its new value is taken and held in the
    // derived tank.
    sensorEditor.fields().position = "0.9";
    sensorEditor.fields().underrun = true;
    sensorEditor.fields().underrunOwn = true;
    sensorEditor.onDialogAction(FluidSensorEditor::actionApply);
    EXPECT_DOUBLE_EQ(inherited.position(), 0.5) << "the position stays the origin's";
    EXPECT_TRUE(inherited.hasFlag(FluidSensor::atEnd));
    EXPECT_TRUE(inherited.hasFlag(FluidSensor::underrunHeldLocally));
    // Given back to the origin, the switch follows it again.
    sensorEditor.fields().underrunOwn = false;
    sensorEditor.onDialogAction(FluidSensorEditor::actionApply);
    EXPECT_FALSE(inherited.hasFlag(FluidSensor::atEnd));
    EXPECT_FALSE(inherited.hasFlag(FluidSensor::underrunHeldLocally));
}

} // namespace
