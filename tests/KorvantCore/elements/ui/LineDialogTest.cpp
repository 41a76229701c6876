// A line's dialog: the Controls page shows the line's backward entrance and exit controls,
// where they run and how many sensors the line has, and applies what was changed to the line
// and the lines derived from it.
#include "KorvantCore/elements/ui/LineDialog.h"

#include "KorvantCore/blocks/Line.h"
#include "KorvantCore/blocks/Machine.h"
#include "KorvantCore/carriers/MatCarrier.h"
#include "KorvantCore/carriers/StationEnergy.h"
#include "KorvantCore/elements/PE_Line.h"
#include "KorvantCore/elements/SensorList.h"
#include "KorvantCore/elements/SensorListEditor.h"
#include "KorvantCore/elements/ui/SensorDialogs.h"
#include "KorvantCore/methods/Method.h"
#include "KorvantCore/objects/ObjCommand.h"
#include "KorvantCore/objects/ui/ObjectDialogs.h"
#include "KorvantCore/util/PathVar.h"
#include "KorvantUI/framework/CDefaultButtons.h"
#include "KorvantUI/framework/CDialogMenu.h"
#include "KorvantUI/framework/CheckChCtrl.h"
#include "KorvantUI/framework/DialogTemplate.h"
#include "KorvantUI/objectdialogs/CControls.h"
#include "KorvantUI/objectdialogs/CLineDialog.h"
#include "KorvantUI/objectdialogs/CMachineDialog.h"
#include "KorvantUI/objectdialogs/PageRows.h"
#include "KorvantUI/objectdialogs/pages/CEnergy.h"
#include "KorvantUI/objectdialogs/pages/CLineAttr.h"
#include "KorvantUI/objectdialogs/pages/CTimes.h"
#include "KorvantUI/tooldialogs/CSensorListDialog.h"
#include "tests/KorvantCore/blocks/LineModelFixture.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"
#include "tests/KorvantCore/events/MemberRequest.h"
#include "tests/KorvantCore/util/ConsoleRecorder.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QEvent>
#include <QPushButton>
#include <QRect>
#include <QTabBar>
#include <QTest>
#include <QTreeWidgetItem>
#include <QWidget>

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

class LineDialogTest : public ModelTest {
protected:
    void TearDown() override {
        for (NwObj* block : opened)
            ObjectDialogs::close(*block);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ModelTest::TearDown();
    }
    CLineDialog* openByDoubleClick(Line& block) {
        ObjCommand doubleClick;
        doubleClick.kind = ObjCommand::doubleClick;
        block.executeCommand(doubleClick);
        opened.push_back(&block);
        return dynamic_cast<CLineDialog*>(ObjectDialogs::dialogOf(block));
    }
    static void click(BlockDialog& dialog, int buttonId) {
        auto* button =
            qobject_cast<QAbstractButton*>(DialogTemplates::findControl(dialog, buttonId));
        ASSERT_NE(button, nullptr) << buttonId;
        button->click();
    }
    static std::string pathOf(const PathVar* control) {
        return control ? control->getPath().value_or("") : "";
    }
    static void createSensors(PE_Line& on, int count) {
        for (int i = 1; i <= count; ++i)
            ASSERT_EQ(Request("createSensor").number(i).call(on).getInteger(), i);
    }

    std::vector<NwObj*> opened;
};

int topOf(const QWidget& page, int id) {
    const QWidget* control = DialogTemplates::findControl(page, id);
    return control ? control->y() : -1;
}

// The page shows the backward rows and "Sensors (3)" for three sensors; a sensor added while
// the dialog is open shows in the count when the line tells the page.
TEST_F(LineDialogTest, TheControlsPageCountsTheSensors) {
    auto* line = add<Line>("Line");
    PE_Line& conveyor = LineModelTest::conveyorOf(line);
    createSensors(conveyor, 3);
    CLineDialog* dialog = openByDoubleClick(*line);
    ASSERT_NE(dialog, nullptr);
    CControls* page = dialog->GetControlsPage();
    ASSERT_NE(page, nullptr);
    for (int id :
         {CControls::backwardEntranceId, CControls::backwardExitId,
          CControls::backwardEntranceFrontId, CControls::backwardExitFrontId, CControls::sensorsId})
        EXPECT_TRUE(page->isShown(id)) << id;
    ASSERT_NE(page->button(CControls::sensorsId), nullptr);
    EXPECT_EQ(page->button(CControls::sensorsId)->text().toStdString(), "Sensors (3)");
    ASSERT_EQ(Request("createSensor").number(5).call(conveyor).getInteger(), 4);
    LineDialog::onDialogEvent(*line, LineDialog::actionShowSensorCount, dialog);
    EXPECT_EQ(page->button(CControls::sensorsId)->text().toStdString(), "Sensors (4)");
}

// Every control of the rows a line shows has a place of its own on the page: the exit row and
// the backward entrance row, which share a place in the layout, are stacked, not drawn over
// each other.
TEST_F(LineDialogTest, TheControlsRowsShownNeverOverlap) {
    auto* line = add<Line>("Line");
    CLineDialog* dialog = openByDoubleClick(*line);
    ASSERT_NE(dialog, nullptr);
    const CControls& page = *dialog->GetControlsPage();
    const int rowControls[] = {
        CControls::entranceLabelId,
        CControls::entranceId,
        CControls::entranceFrontId,
        CControls::entranceRearId,
        CControls::beforeActionsId,
        CControls::exitLabelId,
        CControls::exitId,
        CControls::exitFrontId,
        CControls::exitRearId,
        CControls::exitControlOnceId,
        CControls::backwardEntranceLabelId,
        CControls::backwardEntranceId,
        CControls::backwardEntranceFrontId,
        CControls::backwardEntranceRearId,
        CControls::backwardExitLabelId,
        CControls::backwardExitId,
        CControls::backwardExitFrontId,
        CControls::backwardExitRearId,
        CControls::setUpLabelId,
        CControls::setUpId,
        CControls::speedLabelId,
        CControls::speedId,
        CControls::targetId,
        CControls::robotTargetId,
        CControls::sensorsId,
        CControls::pullLabelId,
        CControls::pullId,
        CControls::shiftCalendarLabelId,
        CControls::shiftCalendarId,
    };
    std::vector<std::pair<int, QRect>> shown;
    for (int id : rowControls)
        if (page.isShown(id))
            shown.emplace_back(id, DialogTemplates::findControl(page, id)->geometry());
    ASSERT_TRUE(page.isShown(CControls::exitId));
    ASSERT_TRUE(page.isShown(CControls::backwardEntranceId));
    for (std::size_t i = 0; i < shown.size(); ++i) {
        EXPECT_TRUE(page.rect().contains(shown[i].second)) << shown[i].first;
        for (std::size_t j = i + 1; j < shown.size(); ++j) {
            EXPECT_FALSE(shown[i].second.intersects(shown[j].second))
                << shown[i].first << " and " << shown[j].first;
        }
    }
}

// A new line runs both backward controls at the rear; the page shows that, and applies a
// control typed in and the ends ticked, as the line's own.
TEST_F(LineDialogTest, TheBackwardRowsAreShownAndApplied) {
    auto* line = add<Line>("Line");
    add<Method>("Back");
    PE_Line& conveyor = LineModelTest::conveyorOf(line);
    CLineDialog* dialog = openByDoubleClick(*line);
    ASSERT_NE(dialog, nullptr);
    CControls& page = *dialog->GetControlsPage();
    EXPECT_TRUE(page.backwardEntrance.field().text().isEmpty());
    EXPECT_FALSE(page.button(CControls::backwardEntranceFrontId)->isChecked());
    bool rear = false;
    bool own = false;
    page.backwardEntranceRear.ReadChBox(rear, own);
    EXPECT_TRUE(rear);

    page.backwardExit.field().setText("Back");
    page.backwardExit.SetChangeFlag(true);
    page.button(CControls::backwardExitFrontId)->click();
    page.backwardExitRear.WriteChBox(false, true);
    click(*dialog, CDefaultButtons::applyId);
    EXPECT_EQ(pathOf(conveyor.backwardControl(PE_Line::BackwardControl::exit)), "Back");
    EXPECT_TRUE(conveyor.hasLineFlag(PE_Line::ownBwExitCtrl));
    EXPECT_TRUE(conveyor.hasLineFlag(PE_Line::bwExitBegin));
    EXPECT_FALSE(conveyor.hasLineFlag(PE_Line::bwExitEnd));
    EXPECT_TRUE(conveyor.hasLineFlag(PE_Line::ownBwExitBegin));
    EXPECT_TRUE(conveyor.hasLineFlag(PE_Line::bwEntryEnd)) << "the entrance row unchanged";
    EXPECT_EQ(conveyor.backwardControl(PE_Line::BackwardControl::entrance), nullptr);
    EXPECT_EQ(Request("BwExitCtrlFront").call(conveyor).getBoolean(), true);
}

// A line derived from a class shows the class's backward control and ends as inherited;
// applied with their inherit states left so, it keeps following the class.
TEST_F(LineDialogTest, AnInheritedRowKeepsFollowingTheOrigin) {
    auto* classLine = new Line(nullptr, NwObj::modeDerive);
    classLine->setName("ClassLine", 9);
    ASSERT_TRUE(root->adopt(classLine, false));
    PE_Line& origin = LineModelTest::conveyorOf(classLine);
    ASSERT_EQ(Request("BwEntranceCtrl").text("Back").assign(origin).getErrorNumber(), 0u);
    ASSERT_EQ(Request("BwEntranceCtrlFront").boolean(true).assign(origin).getErrorNumber(), 0u);
    auto* derived = static_cast<Line*>(NwObj::cloneAndRepair(classLine, NwObj::modeDerive));
    place(derived, "Derived");
    PE_Line& conveyor = LineModelTest::conveyorOf(derived);
    ASSERT_EQ(conveyor.backwardControl(PE_Line::BackwardControl::entrance),
              origin.backwardControl(PE_Line::BackwardControl::entrance));

    CLineDialog* dialog = openByDoubleClick(*derived);
    ASSERT_NE(dialog, nullptr);
    CControls& page = *dialog->GetControlsPage();
    EXPECT_EQ(page.backwardEntrance.field().text().toStdString(), "Back");
    EXPECT_FALSE(page.backwardEntrance.GetChangeFlag());
    EXPECT_TRUE(page.button(CControls::backwardEntranceFrontId)->isChecked());
    bool rear = false;
    bool own = true;
    page.backwardEntranceRear.ReadChBox(rear, own);
    EXPECT_FALSE(own);

    click(*dialog, CDefaultButtons::applyId);
    EXPECT_FALSE(conveyor.hasLineFlag(PE_Line::ownBwEntryCtrl));
    EXPECT_FALSE(conveyor.hasLineFlag(PE_Line::ownBwEntryBegin));
    ASSERT_EQ(Request("BwEntranceCtrlFront").boolean(false).assign(origin).getErrorNumber(), 0u);
    EXPECT_FALSE(conveyor.hasLineFlag(PE_Line::bwEntryBegin)) << "follows the class";
    ASSERT_EQ(Request("BwEntranceCtrl").text("Other").assign(origin).getErrorNumber(), 0u);
    EXPECT_EQ(pathOf(conveyor.backwardControl(PE_Line::BackwardControl::entrance)), "Other");
}

// "Sensors" opens the line's sensor list with a row per sensor; "Delete" deletes the selected
// one, and closing the list lets the line's dialog count the sensors left.
TEST_F(LineDialogTest, SensorsOpensTheListWhoseDeleteTheCountFollows) {
    auto* line = add<Line>("Line");
    PE_Line& conveyor = LineModelTest::conveyorOf(line);
    createSensors(conveyor, 3);
    CLineDialog* dialog = openByDoubleClick(*line);
    ASSERT_NE(dialog, nullptr);
    CControls& page = *dialog->GetControlsPage();
    page.button(CControls::sensorsId)->click();
    SensorListEditor* editor = SensorListEditor::find(conveyor.sensors());
    ASSERT_NE(editor, nullptr);
    CSensorListDialog* list = SensorDialogs::dialogOf(*editor);
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->isVisible());
    EXPECT_EQ(list->windowTitle().toStdString(), "Sensor List - .Model.Line");
    ASSERT_EQ(list->list()->topLevelItemCount(), 3);
    EXPECT_EQ(list->list()->topLevelItem(1)->text(1).toStdString(), "2m");

    list->list()->setCurrentItem(list->list()->topLevelItem(1));
    list->button(CSensorListDialog::deleteId)->click();
    EXPECT_EQ(conveyor.sensors().count(), 2);
    EXPECT_EQ(conveyor.sensors().findId(2), nullptr);
    ASSERT_EQ(list->list()->topLevelItemCount(), 2);
    EXPECT_EQ(list->list()->topLevelItem(1)->text(0).toStdString(), "3");
    EXPECT_EQ(page.button(CControls::sensorsId)->text().toStdString(), "Sensors (3)");

    list->close();
    EXPECT_EQ(SensorListEditor::find(conveyor.sensors()), nullptr);
    EXPECT_EQ(page.button(CControls::sensorsId)->text().toStdString(), "Sensors (2)");
}

// The Attributes page shows the length with every digit; a length applied is the line's own,
// a negative one is refused with its message, and a derived line's length left inherited is
// the origin's.
TEST_F(LineDialogTest, TheLengthIsShownAndApplied) {
    auto* line = add<Line>("Line");
    PE_Line& conveyor = LineModelTest::conveyorOf(line);
    LineModelTest::setLength(line, 10.25);
    CLineDialog* dialog = openByDoubleClick(*line);
    ASSERT_NE(dialog, nullptr);
    CLineAttr* page = dialog->GetLineAttrPage();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->length.field().text().toStdString(), "10.25 m");
    EXPECT_TRUE(page->length.GetChangeFlag());
    page->length.field().setText("12.5 m");
    click(*dialog, CDefaultButtons::applyId);
    EXPECT_EQ(conveyor.length(), 12.5);
    ConsoleRecorder recorder;
    page->length.field().setText("-1 m");
    click(*dialog, CDefaultButtons::applyId);
    EXPECT_EQ(conveyor.length(), 12.5);
    EXPECT_NE(recorder.output.find("Negative values are not allowed."), std::string::npos)
        << recorder.output;
    EXPECT_EQ(page->length.field().text().toStdString(), "12.5 m") << "shows what the line has";
}

TEST_F(LineDialogTest, AnInheritedLengthIsTheOrigins) {
    auto* classLine = new Line(nullptr, NwObj::modeDerive);
    classLine->setName("ClassLine", 9);
    ASSERT_TRUE(root->adopt(classLine, false));
    LineModelTest::setLength(classLine, 8);
    auto* derived = static_cast<Line*>(NwObj::cloneAndRepair(classLine, NwObj::modeDerive));
    place(derived, "Derived");
    PE_Line& conveyor = LineModelTest::conveyorOf(derived);
    LineModelTest::setLength(derived, 6);
    ASSERT_TRUE(conveyor.hasLineFlag(PE_Line::ownLength));
    CLineDialog* dialog = openByDoubleClick(*derived);
    ASSERT_NE(dialog, nullptr);
    CLineAttr& page = *dialog->GetLineAttrPage();
    page.length.SetChangeFlag(false);
    click(*dialog, CDefaultButtons::applyId);
    EXPECT_EQ(conveyor.length(), 8);
    EXPECT_FALSE(conveyor.hasLineFlag(PE_Line::ownLength));
    LineModelTest::setLength(classLine, 9);
    EXPECT_EQ(conveyor.length(), 9) << "follows the class";
}

// The pages in tab order, each tab in its kind's colour.
TEST_F(LineDialogTest, ThePagesFollowInOrderInTheirColours) {
    auto* line = add<Line>("Line");
    CLineDialog* dialog = openByDoubleClick(*line);
    ASSERT_NE(dialog, nullptr);
    const struct {
        const char* title;
        QColor colour;
    } tabs[] = {
        {"Attributes", QColor(178, 0, 255)},     {"Times", QColor(0, 245, 0)},
        {"Failures", QColor(255, 0, 0)},         {"Controls", QColor(99, 184, 255)},
        {"Exit", QColor(64, 160, 255)},          {"Statistics", QColor(173, 190, 203)},
        {"Curve", QColor(171, 130, 255)},        {"Energy", QColor(238, 238, 0)},
        {"User-defined", QColor(192, 192, 192)},
    };
    const QTabBar& bar = *dialog->GetTabControl();
    ASSERT_EQ(bar.count(), static_cast<int>(std::size(tabs)));
    for (int index = 0; index < bar.count(); ++index) {
        EXPECT_EQ(bar.tabText(index).toStdString(), tabs[index].title);
        EXPECT_EQ(bar.tabTextColor(index), tabs[index].colour) << tabs[index].title;
    }
}

// The line's dialog carries the conveyors' menu, with the backward blocking list.
TEST_F(LineDialogTest, TheDialogHasTheConveyorsMenu) {
    auto* line = add<Line>("Line");
    CLineDialog* dialog = openByDoubleClick(*line);
    ASSERT_NE(dialog, nullptr);
    ASSERT_NE(dialog->GetDlgMenu(), nullptr);
    for (int command : {3397, 3398, 3385, 3399})
        EXPECT_NE(dialog->GetDlgMenu()->findCommand(command), nullptr) << command;
}

// The Times page keeps the recovery and cycle rows; the Energy page leaves standby and
// setting-up disabled, also once "Active" enables the others, and shows no transition to or
// from standby.
TEST_F(LineDialogTest, TheTimesAndEnergyPagesShowOnlyWhatALineHas) {
    auto* line = add<Line>("Line");
    CLineDialog* dialog = openByDoubleClick(*line);
    ASSERT_NE(dialog, nullptr);
    CTimes& times = *dialog->GetTimesPage();
    for (int id : {CTimes::processingLabelId, CTimes::processingTimeId, CTimes::setupLabelId,
                   CTimes::setupTimeId})
        EXPECT_FALSE(PageRows::isShown(times, id)) << id;
    for (int id : {CTimes::recoveryTimeId, CTimes::cycleTimeId, CTimes::cycleLabelId})
        EXPECT_TRUE(PageRows::isShown(times, id)) << id;

    CEnergy& energy = *dialog->GetEnergyPage();
    energy.active.checkBox().click();
    EXPECT_TRUE(energy.field(CEnergy::operational).field().isEnabled());
    for (CEnergy::Field field : {CEnergy::standby, CEnergy::settingUp})
        EXPECT_FALSE(energy.field(field).field().isEnabled()) << field;
    for (const CEnergy::Row& row : CEnergy::rows()) {
        const bool standbyTransition = row.field == CEnergy::offToStandby ||
                                       row.field == CEnergy::standbyToOff ||
                                       row.field == CEnergy::standbyToOperational ||
                                       row.field == CEnergy::operationalToStandby;
        EXPECT_EQ(PageRows::isShown(energy, row.field), !standbyTransition) << row.field;
        EXPECT_EQ(PageRows::isShown(energy, row.labelId), !standbyTransition) << row.labelId;
    }
}

// A power input applied on the Energy page reaches the line's station.
TEST_F(LineDialogTest, ThePowerInputAppliedIsTheLines) {
    auto* line = add<Line>("Line");
    MatCarrier* carrier = MatCarrier::carrierOf(line);
    ASSERT_NE(carrier, nullptr);
    CLineDialog* dialog = openByDoubleClick(*line);
    ASSERT_NE(dialog, nullptr);
    CEnergy& energy = *dialog->GetEnergyPage();
    energy.active.checkBox().click();
    energy.field(CEnergy::operational).field().setText("7.5");
    energy.field(CEnergy::operational).SetChangeFlag(true);
    click(*dialog, CDefaultButtons::applyId);
    ASSERT_TRUE(carrier->energyOn());
    EXPECT_EQ(carrier->energy()->setting(StationEnergy::operationalPower), 7.5);
    EXPECT_EQ(energy.field(CEnergy::operational).ReadBoxDouble(), 7.5);
}

// The line shows its speed, "Sensors" and both backward rows; the exit row stands below the
// backward entrance row and "Exit control once" two rows lower than in a station's dialog.
TEST_F(LineDialogTest, ExitControlOnceSitsTwoRowsLowerThanInAStation) {
    auto* line = add<Line>("Line");
    auto* machine = add<Machine>("Machine");
    CLineDialog* dialog = openByDoubleClick(*line);
    ASSERT_NE(dialog, nullptr);
    ObjCommand doubleClick;
    doubleClick.kind = ObjCommand::doubleClick;
    machine->executeCommand(doubleClick);
    opened.push_back(machine);
    auto* station = dynamic_cast<CMachineDialog*>(ObjectDialogs::dialogOf(*machine));
    ASSERT_NE(station, nullptr);
    const CControls& page = *dialog->GetControlsPage();
    const CControls& stationPage = *station->GetControlsPage();
    for (int id :
         {CControls::speedLabelId, CControls::speedId, CControls::sensorsId,
          CControls::entranceFrontId, CControls::entranceRearId, CControls::longSeparatorId})
        EXPECT_TRUE(page.isShown(id)) << id;
    for (int id : {CControls::shortSeparatorId, CControls::beforeActionsId})
        EXPECT_FALSE(page.isShown(id)) << id;
    // The station's exit row is the second; the line's the third, and "Exit control once"
    // stands in the fourth, beside the backward exit.
    const int secondRow = topOf(stationPage, CControls::exitId);
    EXPECT_EQ(topOf(stationPage, CControls::exitControlOnceId), secondRow);
    EXPECT_EQ(topOf(page, CControls::backwardEntranceId), secondRow);
    EXPECT_GT(topOf(page, CControls::exitId), secondRow);
    EXPECT_GT(topOf(page, CControls::exitFrontId), topOf(page, CControls::backwardEntranceFrontId));
    EXPECT_GT(topOf(page, CControls::backwardExitId), topOf(page, CControls::exitId));
    EXPECT_EQ(topOf(page, CControls::exitControlOnceId), topOf(page, CControls::backwardExitId));
}

} // namespace
