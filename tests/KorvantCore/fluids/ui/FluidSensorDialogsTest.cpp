// A tank's sensor list window and sensor window, opened through their editors and driven as the
// user does: the rows of the sensors, a new sensor typed into its window and taken by "OK", one
// edited and one deleted from the list, the list's keys and double click, and a position
// refused with its message and nothing changed.
#include "KorvantCore/fluids/ui/FluidSensorDialogs.h"

#include "KorvantBase/TickSource.h"
#include "KorvantCore/fluids/FluidSenslist.h"
#include "KorvantCore/fluids/FluidSensor.h"
#include "KorvantCore/fluids/FluidSensorEditor.h"
#include "KorvantCore/fluids/FluidSensorListEditor.h"
#include "KorvantCore/fluids/NwTank.h"
#include "KorvantCore/methods/Method.h"
#include "KorvantUI/framework/DialogTemplate.h"
#include "KorvantUI/objectdialogs/CFluidSensorDialog.h"
#include "KorvantUI/objectdialogs/CFluidSensorListDialog.h"
#include "tests/KorvantCore/fluids/TankModelFixture.h"
#include "tests/KorvantCore/util/ConsoleRecorder.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QLineEdit>
#include <QTest>
#include <QTreeWidgetItem>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

// Every error box its own: no two fall within the boxes' 100 ms.
std::uint32_t nextTick() {
    // The count is static and runs on across tests: 1000, 2000, 3000 and so forth. Starting it
    // anew in a test could bring a tick close to one already used.
    static std::uint32_t ticks = 0;
    return ticks += 1000;
}

// Gives the tests one tank with two sensors, whose IDs and list rows run in opposite order. The
// helpers below reach windows through their editors and controls by their ids.
class FluidSensorDialogsTest : public TankTest {
protected:
    void SetUp() override {
        TankTest::SetUp();
        // Installed before anything can raise an error box, and taken out again in TearDown so
        // that later tests do not run on this count.
        BaseDLL::TickSource::install(nextTick);
        tank = add<NwTank>("T");
        Method* control = addMethod("Ctl", "print \"x\"\n");
        // IDs follow creation, so 1.5 becomes sensor 1 and 0.25 sensor 2. The list sorts by
        // position, which puts sensor 2 in row 0 and sensor 1 in row 1. The last two arguments set
        // the exceeded and the underrun mark.
        createSensor(*tank, 1.5, *control, true, false);
        createSensor(*tank, 0.25, *control, false, true);
    }
    void TearDown() override {
        FluidSensorListEditor::closeFor(tank->sensors());
        // No event loop runs between tests, so windows waiting for deleteLater are destroyed here,
        // while the tank and its sensors are still there.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        BaseDLL::TickSource::install(nullptr);
        TankTest::TearDown();
    }
    CFluidSensorListDialog& openList() {
        FluidSensorListEditor& editor = FluidSensorListEditor::open(tank->sensors());
        CFluidSensorListDialog* dialog = FluidSensorDialogs::dialogOf(editor);
        EXPECT_NE(dialog, nullptr);
        return *dialog;
    }
    // Qt returns null for a row that does not exist. The empty text then makes a comparison fail
    // with a readable message instead of crashing.
    static QString cell(const CFluidSensorListDialog& list, int row, int column) {
        const QTreeWidgetItem* item = list.list()->topLevelItem(row);
        return item ? item->text(column) : QString();
    }
    // A failed ASSERT leaves this helper but not the test that called it. Qt ignores click() on a
    // disabled button, so a greyed control shows up as a missing effect in the checks that follow.
    static void click(QWidget& dialog, int id) {
        auto* pressed = qobject_cast<QAbstractButton*>(DialogTemplates::findControl(dialog, id));
        ASSERT_NE(pressed, nullptr) << id;
        pressed->click();
    }
    static void select(CFluidSensorListDialog& list, int row) {
        list.list()->setCurrentItem(list.list()->topLevelItem(row));
    }
    // Null means that no editor is open for the sensor, which is how the tests tell that a window
    // was closed or never opened.
    static CFluidSensorDialog* windowOf(const FluidSensor& sensor) {
        FluidSensorEditor* editor = FluidSensorEditor::find(sensor);
        return editor ? FluidSensorDialogs::dialogOf(*editor) : nullptr;
    }
    // A new sensor is not in the tank's list before it is applied, so its window cannot be found
    // through the sensor as in windowOf. Hidden windows are passed over because a closed one may
    // still await its deletion.
    static CFluidSensorDialog* shownSensorWindow() {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* found = dynamic_cast<CFluidSensorDialog*>(window);
                found && found->isVisible())
                return found;
        return nullptr;
    }
    // QLineEdit::setText emits no textEdited as keystrokes do, so the change flag is raised by
    // hand. It also gets texts into the field that typing might not allow.
    static void type(EditChCtrl& field, const char* text) {
        field.field().setText(QString::fromUtf8(text));
        field.SetChangeFlag(true);
    }

    NwTank* tank = nullptr;
};

TEST_F(FluidSensorDialogsTest, TheListShowsARowPerSensorWithItsMarks) {
    CFluidSensorListDialog& list = openList();
    EXPECT_TRUE(list.isVisible());
    EXPECT_EQ(list.windowTitle().toStdString(), "Sensor List - .Model.T");
    std::vector<std::string> headers;
    for (int c = 0; c < list.list()->columnCount(); ++c)
        headers.push_back(list.list()->headerItem()->text(c).toStdString());
    EXPECT_EQ(headers, (std::vector<std::string>{"ID", "Position", "Exceeded", "Underrun", "Path",
                                                 "Created here"}));
    ASSERT_EQ(list.list()->topLevelItemCount(), 2);
    // Row 0 is the lower position although it was created second. Positions are fractions shown in
    // percent: 0.25 gives "25%", and 1.5, which lies above 1, gives "150%" with the added mark.
    EXPECT_EQ(cell(list, 0, 1), "25%");
    EXPECT_EQ(cell(list, 1, 1), "150% (?)");
    EXPECT_EQ(cell(list, 1, 2), "  x");
    EXPECT_EQ(cell(list, 1, 5), "*");
}

TEST_F(FluidSensorDialogsTest, ANewSensorTypedIntoItsWindowJoinsTheListOnOK) {
    CFluidSensorListDialog& list = openList();
    click(list, CSensorListBase::newId);
    ASSERT_EQ(FluidSensorEditor::openCount(), 1u);
    CFluidSensorDialog* window = shownSensorWindow();
    ASSERT_NE(window, nullptr);
    // The title shows 0 because the sensor has no number until it is taken into the list.
    EXPECT_EQ(window->windowTitle(), "Sensor-ID: 0");
    EXPECT_EQ(tank->sensors().count(), 2) << "not before it is applied";
    type(window->position(), "0.75");
    window->underrun().WriteChBox(true, true);
    click(*window, CFluidSensorDialog::okId);
    EXPECT_EQ(FluidSensorEditor::openCount(), 0u) << "OK closes the window";
    ASSERT_EQ(tank->sensors().count(), 3);
    // The next free number after the fixture's 1 and 2.
    const FluidSensor* made = tank->sensors().findId(3);
    ASSERT_NE(made, nullptr);
    EXPECT_DOUBLE_EQ(made->position(), 0.75);
    EXPECT_TRUE(made->hasFlag(FluidSensor::atEnd));
    ASSERT_EQ(list.list()->topLevelItemCount(), 3) << "the list follows";
    // The new sensor sorts between 25% and 150%, so it lands in row 1 and not at the end.
    EXPECT_EQ(cell(list, 1, 1), "75%");
}

TEST_F(FluidSensorDialogsTest, TheSelectedSensorIsEditedAndDeletedFromTheList) {
    CFluidSensorListDialog& list = openList();
    select(list, 0);
    click(list, CSensorListBase::editId);
    // The reference serves until the Delete step below, which takes the sensor out of the tank.
    // Nothing may use it after that.
    FluidSensor& sensor = *tank->sensors().findId(2);
    CFluidSensorDialog* window = windowOf(sensor);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), "Sensor-ID: 2");
    EXPECT_EQ(window->position().field().text(), "0.25");
    EXPECT_TRUE(window->underrun().GetCheckBox());
    window->exceeded().WriteChBox(true, true);
    click(*window, CFluidSensorDialog::applyId);
    EXPECT_TRUE(sensor.hasFlag(FluidSensor::atExceeded));
    EXPECT_EQ(windowOf(sensor), window) << "Apply keeps the window";
    EXPECT_EQ(cell(list, 0, 2), "  x");
    // The row is chosen anew, so the deletion does not depend on the selection outliving the
    // refresh that Apply caused.
    select(list, 0);
    click(list, CSensorListBase::deleteId);
    EXPECT_EQ(tank->sensors().count(), 1);
    EXPECT_EQ(FluidSensorEditor::openCount(), 0u) << "its window went with it";
    EXPECT_EQ(list.list()->topLevelItemCount(), 1);
}

// Insert acts as "New...", Delete as "Delete", a double click as "Edit...".
TEST_F(FluidSensorDialogsTest, TheListsKeysAndDoubleClickAct) {
    CFluidSensorListDialog& list = openList();
    QTreeWidgetItem* second = list.list()->topLevelItem(1);
    list.list()->setCurrentItem(second);
    // The signal is emitted directly, which spares the test from working out mouse positions. Row
    // 1 is sensor 1, at 150%.
    Q_EMIT list.list()->itemDoubleClicked(second, 0);
    EXPECT_NE(windowOf(*tank->sensors().findId(1)), nullptr);
    select(list, 1);
    QTest::keyClick(list.list(), Qt::Key_Delete);
    EXPECT_EQ(tank->sensors().findId(1), nullptr);
    // The window opened by the double click above has to go together with its sensor, or the count
    // after Insert would be 2.
    EXPECT_EQ(FluidSensorEditor::openCount(), 0u);
    QTest::keyClick(list.list(), Qt::Key_Insert);
    EXPECT_EQ(FluidSensorEditor::openCount(), 1u);
    EXPECT_NE(shownSensorWindow(), nullptr);
}

// A position that is no number or is negative is refused with its message; the sensor keeps
// all its settings and the window what was typed.
TEST_F(FluidSensorDialogsTest, ARefusedPositionSaysWhyAndChangesNothing) {
    struct Case {
        const char* typed;
        const char* message;
    };
    // The first text is a number but below zero, the second no number at all, and the two are told
    // apart by their messages.
    const Case cases[] = {{"-0.5", "Negative values are not allowed."},
                          {"half", "Value is out of allowed range."}};
    FluidSensor& sensor = *tank->sensors().findId(2);
    FluidSensorEditor::open(sensor);
    CFluidSensorDialog* window = windowOf(sensor);
    ASSERT_NE(window, nullptr);
    for (const Case& refused : cases) {
        // A new recorder for each pass, so the first message cannot satisfy the search in the
        // second.
        ConsoleRecorder recorder;
        type(window->position(), refused.typed);
        // A valid change stands beside the refused one. If the window applied its settings one by
        // one, this tick could reach the sensor before the position was refused.
        window->exceeded().WriteChBox(true, true);
        click(*window, CFluidSensorDialog::okId);
        EXPECT_NE(recorder.output.find(refused.message), std::string::npos)
            << refused.typed << ": " << recorder.output;
        EXPECT_DOUBLE_EQ(sensor.position(), 0.25);
        EXPECT_FALSE(sensor.hasFlag(FluidSensor::atExceeded)) << "nothing of the window is taken";
        EXPECT_EQ(windowOf(sensor), window) << "OK refused keeps the window";
        EXPECT_EQ(window->position().field().text().toStdString(), refused.typed);
    }
}

} // namespace
