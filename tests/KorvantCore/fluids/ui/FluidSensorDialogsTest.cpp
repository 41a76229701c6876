// A tank's sensor list dialog and sensor dialog, opened through their editors: the rows of the
// sensors, a new sensor typed into its dialog and taken by "OK", a sensor deleted from the list.
#include "KorvantCore/fluids/ui/FluidSensorDialogs.h"

#include "KorvantCore/fluids/FluidSenslist.h"
#include "KorvantCore/fluids/FluidSensor.h"
#include "KorvantCore/fluids/FluidSensorEditor.h"
#include "KorvantCore/fluids/FluidSensorListEditor.h"
#include "KorvantCore/fluids/NwTank.h"
#include "KorvantCore/methods/Method.h"
#include "tests/KorvantCore/fluids/TankModelFixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include <gtest/gtest.h>

namespace {

class FluidSensorDialogsTest : public TankTest {
protected:
    void SetUp() override {
        TankTest::SetUp();
        tank = add<NwTank>("T");
        Method* control = addMethod("Ctl", "print \"x\"\n");
        createSensor(*tank, 1.5, *control, true, false);
        createSensor(*tank, 0.25, *control, false, true);
    }
    void TearDown() override {
        FluidSensorListEditor::closeFor(tank->sensors());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        TankTest::TearDown();
    }
    static QString cell(const QTableWidget& table, int row, int column) {
        const QTableWidgetItem* item = table.item(row, column);
        return item ? item->text() : QString();
    }
};

TEST_F(FluidSensorDialogsTest, TheListDialogShowsARowPerSensorWithItsMarks) {
    FluidSensorListEditor& editor = FluidSensorListEditor::open(tank->sensors());
    FluidSensorListDialog* dialog = FluidSensorDialogs::dialogOf(editor);
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->windowTitle().toStdString(), editor.title());
    const QTableWidget& table = dialog->table();
    ASSERT_EQ(table.rowCount(), 2);
    EXPECT_EQ(table.columnCount(), 6);
    EXPECT_EQ(cell(table, 0, 1), "25%");
    EXPECT_EQ(cell(table, 1, 1), "150% (?)");
    EXPECT_EQ(cell(table, 1, 2), "  x");
    EXPECT_EQ(cell(table, 1, 5), "*");
}

TEST_F(FluidSensorDialogsTest, ANewSensorTypedIntoItsDialogJoinsTheListOnOK) {
    FluidSensorListEditor& editor = FluidSensorListEditor::open(tank->sensors());
    FluidSensorListDialog* list = FluidSensorDialogs::dialogOf(editor);
    ASSERT_TRUE(list);
    list->newButton().click();
    ASSERT_EQ(FluidSensorEditor::openCount(), 1u);
    FluidSensorDialog* dialog = nullptr;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* found = dynamic_cast<FluidSensorDialog*>(window); found && found->isVisible())
            dialog = found;
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->windowTitle(), "Sensor-ID: 0");
    dialog->positionField().setText("0.75");
    dialog->underrunBox().setChecked(true);
    dialog->okButton().click();
    EXPECT_EQ(FluidSensorEditor::openCount(), 0u) << "OK closes the dialog";
    ASSERT_EQ(tank->sensors().count(), 3);
    const FluidSensor* made = tank->sensors().findId(3);
    ASSERT_TRUE(made);
    EXPECT_DOUBLE_EQ(made->position(), 0.75);
    EXPECT_TRUE(made->hasFlag(FluidSensor::atEnd));
    EXPECT_EQ(list->table().rowCount(), 3) << "the list follows";
    EXPECT_EQ(cell(list->table(), 1, 1), "75%");
}

TEST_F(FluidSensorDialogsTest, TheSelectedSensorIsEditedAndDeletedFromTheList) {
    FluidSensorListEditor& editor = FluidSensorListEditor::open(tank->sensors());
    FluidSensorListDialog* list = FluidSensorDialogs::dialogOf(editor);
    ASSERT_TRUE(list);
    list->table().setCurrentCell(0, 0);
    list->editButton().click();
    FluidSensor& sensor = *tank->sensors().findId(2);
    FluidSensorEditor* sensorEditor = FluidSensorEditor::find(sensor);
    ASSERT_TRUE(sensorEditor);
    FluidSensorDialog* dialog = FluidSensorDialogs::dialogOf(*sensorEditor);
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->positionField().text(), "0.25");
    EXPECT_TRUE(dialog->underrunBox().isChecked());
    dialog->exceededBox().setChecked(true);
    dialog->applyButton().click();
    EXPECT_TRUE(sensor.hasFlag(FluidSensor::atExceeded));
    EXPECT_EQ(cell(list->table(), 0, 2), "  x");
    list->deleteButton().click();
    EXPECT_EQ(tank->sensors().count(), 1);
    EXPECT_EQ(FluidSensorEditor::openCount(), 0u) << "its dialog went with it";
    EXPECT_EQ(list->table().rowCount(), 1);
}

} // namespace
