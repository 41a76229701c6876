// The dialogs of the track, the converter and the angular converter opened through the core:
// each fills its pages from the block, its station and its element, applies what was typed to
// them, and refuses what they refuse with its message, leaving them as they were.
#include "KorvantCore/blocks/NW_Way.h"
#include "KorvantCore/blocks/NwConverter.h"
#include "KorvantCore/blocks/NwCorner.h"
#include "KorvantCore/blocks/NwTurnplate.h"
#include "KorvantCore/carriers/MatCarrier.h"
#include "KorvantCore/elements/PE_ConverterLine.h"
#include "KorvantCore/elements/PE_CornerLine.h"
#include "KorvantCore/elements/PE_Line.h"
#include "KorvantCore/elements/PE_TurnplateLine.h"
#include "KorvantCore/events/DistributedTime.h"
#include "KorvantCore/objects/ObjCommand.h"
#include "KorvantCore/objects/ui/ObjectDialogs.h"
#include "KorvantCore/startup/PredestSettings.h"
#include "KorvantCore/util/PathVar.h"
#include "KorvantUI/framework/CDefaultButtons.h"
#include "KorvantUI/framework/DialogTemplate.h"
#include "KorvantUI/objectdialogs/CNwConverterDialog.h"
#include "KorvantUI/objectdialogs/CNwCornerDialog.h"
#include "KorvantUI/objectdialogs/CNwTurnplateDialog.h"
#include "KorvantUI/objectdialogs/CNw_WayDialog.h"
#include "KorvantUI/objectdialogs/PageRows.h"
#include "KorvantUI/objectdialogs/pages/CEnergy.h"
#include "KorvantUI/objectdialogs/pages/CNwConverterAttr.h"
#include "KorvantUI/objectdialogs/pages/CNwCornerAttr.h"
#include "KorvantUI/objectdialogs/pages/CNwTurnplateAttr.h"
#include "KorvantUI/objectdialogs/pages/CTimes.h"
#include "KorvantUI/objectdialogs/pages/CTrackAttr.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"
#include "tests/KorvantCore/events/MemberRequest.h"
#include "tests/KorvantCore/util/ConsoleRecorder.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QLabel>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class ConveyorDialogTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        // The fields show lengths and speeds in the model's units, as the application does.
        PredestSettings::applyUnitSystem();
    }
    void TearDown() override {
        for (NwObj* block : opened)
            ObjectDialogs::close(*block);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ModelTest::TearDown();
    }
    template <class Dialog> Dialog* open(NwObj& block) {
        ObjCommand doubleClick;
        doubleClick.kind = ObjCommand::doubleClick;
        block.executeCommand(doubleClick);
        opened.push_back(&block);
        return dynamic_cast<Dialog*>(ObjectDialogs::dialogOf(block));
    }
    static void apply(BlockDialog& dialog) {
        auto* button = qobject_cast<QAbstractButton*>(
            DialogTemplates::findControl(dialog, CDefaultButtons::applyId));
        ASSERT_NE(button, nullptr);
        button->click();
    }
    static void leave(EditChCtrl& field) {
        QFocusEvent out(QEvent::FocusOut);
        QCoreApplication::sendEvent(&field.field(), &out);
    }
    template <class Field> static std::string text(Field& field) {
        return field.field().text().toStdString();
    }
    static std::string pathOf(const DestinationList& list) {
        return list.path() ? list.path()->getPath().value_or("") : "";
    }
    template <class Element> static Element& elementOf(NwObj* block) {
        return static_cast<Element&>(*MatCarrier::carrierOf(block)->getElement());
    }

    std::vector<NwObj*> opened;
};

// The track's page shows its width and lists; a list typed in is the track's own, the width
// typed is taken, and the length goes to its line.
TEST_F(ConveyorDialogTest, TheTracksPageIsFilledAndApplied) {
    auto* track = add<NW_Way>("Track");
    auto* dialog = open<CNw_WayDialog>(*track);
    ASSERT_NE(dialog, nullptr);
    CTrackAttr& page = *dialog->GetTrackAttrPage();
    EXPECT_EQ(page.unitLabel(CTrackAttr::lengthUnitId)->text().toStdString(), "m");
    EXPECT_EQ(text(page.width), "1");
    EXPECT_TRUE(page.width.GetChangeFlag());
    EXPECT_TRUE(text(page.forwardList).empty());
    EXPECT_NE(page.capacity(), nullptr);

    page.forwardList.field().setText("Destinations");
    page.width.field().setText("1.5 m");
    page.trackLength.field().setText("12.5 m");
    apply(*dialog);
    EXPECT_EQ(pathOf(track->forwardList()), "Destinations");
    EXPECT_TRUE(track->forwardList().isOwn());
    EXPECT_EQ(track->backwardList().path(), nullptr) << "an empty field is no list";
    EXPECT_DOUBLE_EQ(track->width(), 1.5);
    EXPECT_DOUBLE_EQ(elementOf<PE_Line>(track).length(), 12.5);
    EXPECT_EQ(text(page.forwardList), "Destinations") << "the page shows what the track took";
}

// A negative width is refused with its message and changes nothing.
TEST_F(ConveyorDialogTest, ATracksNegativeWidthIsRefused) {
    auto* track = add<NW_Way>("Track");
    auto* dialog = open<CNw_WayDialog>(*track);
    ASSERT_NE(dialog, nullptr);
    CTrackAttr& page = *dialog->GetTrackAttrPage();
    ConsoleRecorder recorder;
    page.width.field().setText("-2 m");
    apply(*dialog);
    EXPECT_DOUBLE_EQ(track->width(), 1);
    EXPECT_NE(recorder.output.find("Negative values are not allowed."), std::string::npos)
        << recorder.output;
    EXPECT_EQ(text(page.width), "1");
}

// A derived track shows its class's list as inherited; set as its own it leaves the class's
// alone, and left to inherit again it follows the class.
TEST_F(ConveyorDialogTest, ADerivedTracksListFollowsItsClassWhileInherited) {
    auto* classTrack = new NW_Way(nullptr, NwObj::modeDerive);
    classTrack->setName("ClassTrack", 10);
    ASSERT_TRUE(root->adopt(classTrack, false));
    TransientObject path;
    path.setString("ClassList");
    classTrack->setDestinationList(true, path);
    auto* derived = static_cast<NW_Way*>(NwObj::cloneAndRepair(classTrack, NwObj::modeDerive));
    place(derived, "Derived");
    auto* dialog = open<CNw_WayDialog>(*derived);
    ASSERT_NE(dialog, nullptr);
    CTrackAttr& page = *dialog->GetTrackAttrPage();
    EXPECT_EQ(text(page.forwardList), "ClassList");
    EXPECT_FALSE(page.forwardList.GetChangeFlag());

    page.forwardList.field().setText("Own");
    page.forwardList.SetChangeFlag(true);
    apply(*dialog);
    EXPECT_EQ(pathOf(derived->forwardList()), "Own");
    EXPECT_EQ(pathOf(classTrack->forwardList()), "ClassList");

    page.forwardList.SetChangeFlag(false);
    apply(*dialog);
    EXPECT_FALSE(derived->forwardList().isOwn());
    EXPECT_EQ(derived->forwardList().path(), classTrack->forwardList().path());
    path.setString("Changed");
    classTrack->setDestinationList(true, path);
    EXPECT_EQ(pathOf(derived->forwardList()), "Changed") << "follows the class";
}

// The converter shows its strategy among the six with the controls the strategy uses; picking
// the feed-in strategy shows the free space, which the apply takes.
TEST_F(ConveyorDialogTest, TheConvertersStrategyShowsItsControls) {
    auto* converter = add<NwConverter>("Converter");
    auto* dialog = open<CNwConverterDialog>(*converter);
    ASSERT_NE(dialog, nullptr);
    CNwConverterAttr& page = *dialog->GetNwConverterAttrPage();
    ASSERT_EQ(page.strategy.GetCount(), 6);
    EXPECT_EQ(page.strategy.GetCurSel(), NwConverter::defaultExit - 1);
    EXPECT_TRUE(page.isShown(CNwConverterAttr::defaultExitId));
    EXPECT_FALSE(page.isShown(CNwConverterAttr::strategyMethodId));
    EXPECT_FALSE(page.isShown(CNwConverterAttr::freeSpaceId));
    EXPECT_FALSE(page.isShown(CNwConverterAttr::openListId));

    page.strategy.list().setCurrentIndex(NwConverter::feedIn - 1);
    Q_EMIT page.strategy.list().activated(NwConverter::feedIn - 1);
    EXPECT_TRUE(page.isShown(CNwConverterAttr::freeSpaceId));
    EXPECT_TRUE(page.isShown(CNwConverterAttr::freeSpaceUnitId));
    EXPECT_FALSE(page.isShown(CNwConverterAttr::defaultExitId));
    page.freeSpace.field().setText("2");
    apply(*dialog);
    EXPECT_EQ(converter->strategy(), NwConverter::feedIn);
    EXPECT_DOUBLE_EQ(converter->feedInGap(), 2);
}

// The converter element's boxes and its moving time on the Times page are filled and applied;
// a negative speed typed is refused at once and shown as it was.
TEST_F(ConveyorDialogTest, TheConverterElementsBoxesAreFilledAndApplied) {
    auto* converter = add<NwConverter>("Converter");
    auto& element = elementOf<PE_ConverterLine>(converter);
    auto* dialog = open<CNwConverterDialog>(*converter);
    ASSERT_NE(dialog, nullptr);
    CNwConverterAttr& page = *dialog->GetNwConverterAttrPage();
    CTimes& times = *dialog->GetTimesPage();
    EXPECT_EQ(times.movingTimeFieldId(), CTimes::converterMovingTimeId);
    EXPECT_EQ(page.relPointLength.field().text().toDouble(), 0.5);
    EXPECT_FALSE(text(page.speed).empty());

    const std::string shownSpeed = text(page.speed);
    ConsoleRecorder recorder;
    page.speed.field().setText("-3");
    leave(page.speed);
    EXPECT_NE(recorder.output.find("Speed must not be negative."), std::string::npos)
        << recorder.output;
    EXPECT_EQ(text(page.speed), shownSpeed);

    page.speed.field().setText("-1");
    page.converterLength.field().setText("1.5 m");
    page.relPointWidth.field().setText("0.25");
    times.movingTime.field().setText("4");
    apply(*dialog);
    EXPECT_TRUE(std::isinf(element.configuredSpeed()));
    EXPECT_EQ(text(page.speed), "-1");
    EXPECT_DOUBLE_EQ(element.cvLength(), 1.5);
    EXPECT_DOUBLE_EQ(element.relPointW(), 0.25);
    EXPECT_DOUBLE_EQ(element.changingTime().getValue(), 4);
}

// The conveyors keep the standby rows of their Energy page greyed after the page is filled.
TEST_F(ConveyorDialogTest, TheConveyorsEnergyPageKeepsStandbyGreyed) {
    auto* converter = add<NwConverter>("Converter");
    auto* dialog = open<CNwConverterDialog>(*converter);
    ASSERT_NE(dialog, nullptr);
    CEnergy& energy = *dialog->GetEnergyPage();
    energy.active.WriteChBox(true, true);
    apply(*dialog);
    EXPECT_TRUE(energy.field(CEnergy::off).field().isEnabled());
    EXPECT_FALSE(energy.field(CEnergy::standby).field().isEnabled());
    EXPECT_FALSE(energy.field(CEnergy::settingUp).field().isEnabled());
}

// The angular converter's lengths, speeds and changing time are filled and applied, and the
// page shows what the corner took.
TEST_F(ConveyorDialogTest, TheAngularConvertersPageIsFilledAndApplied) {
    auto* corner = add<NwCorner>("Corner");
    auto& element = elementOf<PE_CornerLine>(corner);
    auto* dialog = open<CNwCornerDialog>(*corner);
    ASSERT_NE(dialog, nullptr);
    CNwCornerAttr& page = *dialog->GetNwCornerAttrPage();
    CTimes& times = *dialog->GetTimesPage();
    EXPECT_EQ(times.movingTimeFieldId(), CTimes::movingTimeId);
    EXPECT_EQ(times.movingTime.field().text().toStdString(), "0:03");
    EXPECT_EQ(page.unitLabel(CNwCornerAttr::exitSpeedUnitId)->text().toStdString(), "m/s");

    page.entryLength.field().setText("2 m");
    page.exitLength.field().setText("3 m");
    page.exitSpeed.field().setText("0.5 m/s");
    times.movingTime.field().setText("5");
    apply(*dialog);
    EXPECT_DOUBLE_EQ(element.entryLength(), 2);
    EXPECT_DOUBLE_EQ(element.exitLength(), 3);
    EXPECT_DOUBLE_EQ(element.exitSpeed(), 0.5);
    EXPECT_DOUBLE_EQ(element.changingTime().getValue(), 5);
    EXPECT_EQ(text(page.exitLength), "3");
}

// The turnplate shows its four strategies and the fixed angle; the strategy picked enables what
// it uses, and the angle applied is rounded to a quarter turn.
TEST_F(ConveyorDialogTest, TheTurnplatesStrategyEnablesItsControls) {
    auto* plate = add<NwTurnplate>("Turnplate");
    auto* dialog = open<CNwTurnplateDialog>(*plate);
    ASSERT_NE(dialog, nullptr);
    CNwTurnplateAttr& page = *dialog->GetNwTurnplateAttrPage();
    ASSERT_EQ(page.strategy.GetCount(), 4);
    EXPECT_EQ(page.strategy.list().itemText(0).toStdString(), "Angle");
    EXPECT_EQ(page.strategy.GetCurSel(), 0);
    EXPECT_EQ(text(page.angle), "90");
    EXPECT_TRUE(page.angle.field().isEnabled());
    EXPECT_FALSE(page.strategyMethod.field().isEnabled());

    page.strategy.list().setCurrentIndex(NwTurnplate::byControl - 1);
    Q_EMIT page.strategy.list().activated(NwTurnplate::byControl - 1);
    EXPECT_FALSE(page.angle.field().isEnabled());
    EXPECT_TRUE(page.strategyMethod.field().isEnabled());

    page.strategy.list().setCurrentIndex(0);
    page.angle.field().setText("170");
    apply(*dialog);
    EXPECT_EQ(plate->strategy(), NwTurnplate::fixedAngle);
    EXPECT_EQ(plate->angle(), 180);
    EXPECT_EQ(text(page.angle), "180") << "the page shows what the plate took";
}

// The turnplate element's speed, length, rotation time and automatic stop are filled and
// applied; a negative speed typed is not taken.
TEST_F(ConveyorDialogTest, TheTurnplateElementsFieldsAreFilledAndApplied) {
    auto* plate = add<NwTurnplate>("Turnplate");
    auto& element = elementOf<PE_TurnplateLine>(plate);
    auto* dialog = open<CNwTurnplateDialog>(*plate);
    ASSERT_NE(dialog, nullptr);
    CNwTurnplateAttr& page = *dialog->GetNwTurnplateAttrPage();
    EXPECT_EQ(text(page.rotationTime), "0:05");
    EXPECT_TRUE(page.rotationTime.GetChangeFlag());
    EXPECT_EQ(page.label(CNwTurnplateAttr::speedUnitId)->text().toStdString(), "m/s");

    page.rotationTime.field().setText("8");
    page.speed.field().setText("0.5");
    page.plateLength.field().setText("1.5");
    page.automaticStop.WriteChBox(true, true);
    apply(*dialog);
    EXPECT_DOUBLE_EQ(element.rotationTime(), 8);
    EXPECT_DOUBLE_EQ(element.configuredSpeed(), 0.5);
    EXPECT_DOUBLE_EQ(element.length(), 1.5);
    EXPECT_TRUE(Request("AutomaticStop").call(element).getBoolean());
    EXPECT_EQ(text(page.rotationTime), "0:08") << "the page shows what the plate took";

    page.speed.field().setText("-2");
    apply(*dialog);
    EXPECT_DOUBLE_EQ(element.configuredSpeed(), 0.5) << "a negative speed is not taken";
}

} // namespace
