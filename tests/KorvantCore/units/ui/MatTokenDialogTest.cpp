// A moving unit's dialog through the core: opened by a double click on a unit class or a unit,
// its Attributes, Graphics and Product Statistics pages filled from the unit and applied back
// to it, and the table of what the unit waits for opened from its menu.
#include "KorvantCore/units/ui/MatTokenDialog.h"

#include "KorvantCore/attributes/FreeAttr.h"
#include "KorvantCore/objects/ui/ObjectDialogs.h"
#include "KorvantCore/registry/ClassKeywords.h"
#include "KorvantCore/startup/CommandLineOptions.h"
#include "KorvantCore/startup/PredestSettings.h"
#include "KorvantCore/tableedit/ListEditor.h"
#include "KorvantCore/transport/Vehicle.h"
#include "KorvantCore/units/MatTokenVectorGraphics.h"
#include "KorvantCore/units/Piece.h"
#include "KorvantCore/util/PathVar.h"
#include "KorvantUI/framework/CVantrixPropertySheet.h"
#include "KorvantUI/framework/CheckChCtrl.h"
#include "KorvantUI/framework/ComboChCtrl.h"
#include "KorvantUI/framework/DialogMenus.h"
#include "KorvantUI/framework/EditChCtrl.h"
#include "KorvantUI/framework/EditPushChCtrl.h"
#include "KorvantUI/framework/ObjectCommands.h"
#include "KorvantUI/objectdialogs/BlockPageKinds.h"
#include "KorvantUI/objectdialogs/CMatTokenDialog.h"
#include "KorvantUI/objectdialogs/CPieceDialog.h"
#include "KorvantUI/objectdialogs/CVehicleDialog.h"
#include "KorvantUI/objectdialogs/PageRows.h"
#include "KorvantUI/objectdialogs/pages/CCustomAttr.h"
#include "KorvantUI/objectdialogs/pages/CGoodsAttr.h"
#include "KorvantUI/objectdialogs/pages/CMU_VectorgraphicsAttr.h"
#include "KorvantUI/objectdialogs/pages/CPieceAttr.h"
#include "KorvantUI/objectdialogs/pages/CProdStat.h"
#include "tests/KorvantCore/api/FacadeHandedOver.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"
#include "tests/KorvantCore/events/MemberRequest.h"
#include "tests/KorvantCore/objects/ui/DialogDriving.h"
#include "tests/KorvantCore/tableedit/ui/EditorWindowFixture.h"
#include "tests/support/ScopedSetting.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QTabBar>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using DialogDriving::apply;
using DialogDriving::retype;

// Each test starts with a class named Part and one unit derived from it, both under the root.
// Opening a dialog on one and checking the other shows what is inherited and what belongs to the
// unit alone.
class MatTokenDialogTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        // The fields read and write in the units in effect, as after the core's start.
        PredestSettings::applyUnitSystem();
        part = new Piece(nullptr, NwObj::modeNewClass);
        part->setName("Part", 4);
        root->adopt(part, false);
        // Cloning in modeDerive gives the unit its tie to the class: values it does not set itself
        // follow the class, as the destination and graphics tests rely on.
        unit = static_cast<Piece*>(part->cloneObject(NwObj::modeDerive));
        root->adopt(unit, false);
    }
    void TearDown() override {
        // Table windows and dialogs go first, since they show objects that belong to the model the
        // base TearDown takes down.
        ListEditor::closeAll();
        dialogs.closeAll();
        ModelTest::TearDown();
    }

    // The dialog type defaults to the general one; tests of an entity's or a transporter's own
    // dialog name theirs.
    template <class Dialog = CMatTokenDialog> Dialog* open(NwObj& object) {
        return dialogs.open<Dialog>(object);
    }
    // Reads the titles from the tab bar found inside the property sheet, from left to right.
    // Without a tab bar the list stays empty, so a comparison with the wanted titles fails instead
    // of crashing.
    static std::vector<std::string> tabTitles(CVtxd_PropertySheetDlg& dialog) {
        std::vector<std::string> titles;
        if (QTabBar* tabs = dialog.getPropSheet().findChild<QTabBar*>())
            for (int index = 0; index < tabs->count(); ++index)
                titles.push_back(tabs->tabText(index).toStdString());
        return titles;
    }

    Piece* part = nullptr;
    Piece* unit = nullptr;
    OpenedDialogs dialogs;
};

// Opens a dialog on the class and then one on the unit, to tell apart what both show and what only
// a unit has, its number.
TEST_F(MatTokenDialogTest, AUnitClassOpensItsAttributesGraphicsAndStatisticsPages) {
    CMatTokenDialog* dialog = open(*part);
    ASSERT_NE(dialog, nullptr);
    const std::vector<std::string> wanted = {"Attributes", "Graphics", "Product Statistics",
                                             "User-defined"};
    EXPECT_EQ(tabTitles(*dialog), wanted);
    EXPECT_FALSE(dialog->isFailedVisible()) << "a unit neither fails nor works in shifts";
    EXPECT_FALSE(dialog->isShiftStateVisible());
    CGoodsAttr* attributes = dialog->GetGoodsAttrPage();
    ASSERT_NE(attributes, nullptr);
    EXPECT_FALSE(PageRows::isShown(*attributes, CGoodsAttr::instanceNumberId))
        << "a class has no number";
    EXPECT_TRUE(attributes->isDestinationVisible());
    EXPECT_TRUE(dialog->isConveyingDirectionVisible());
    ASSERT_NE(attributes->field(CGoodsAttr::lengthId), nullptr);
    // The length a new class starts with, shown without a unit of measure.
    EXPECT_EQ(attributes->field(CGoodsAttr::lengthId)->GetEditFieldUtf8(), "1");

    CMatTokenDialog* unitDialog = open(*unit);
    ASSERT_NE(unitDialog, nullptr);
    CGoodsAttr* unitAttributes = unitDialog->GetGoodsAttrPage();
    EXPECT_TRUE(PageRows::isShown(*unitAttributes, CGoodsAttr::instanceNumberId));
    EXPECT_EQ(unitAttributes->label(CGoodsAttr::instanceNumberId)->text().toStdString(),
              std::to_string(unit->number()));
    ComboChCtrl* direction = unitAttributes->conveyingDirection();
    // The index of an entry is the orientation it stands for: a new unit shows entry 0, and
    // choosing entry 2 gives orientation 2 after the apply.
    ASSERT_EQ(direction->GetCount(), 4);
    EXPECT_EQ(direction->GetCurSel(), 0);
    // The expected text comes from the keyword table, so the test does not spell out the wording
    // of the entry.
    EXPECT_EQ(QString::fromStdU16String(direction->GetEditField()).toStdString(),
              ClassKeywords::text(82));
    // The entry chosen turns the unit.
    direction->SetCurSel(2);
    apply(*unitDialog);
    EXPECT_EQ(unit->orientation(), 2);
}

// The booking point refused, the unit keeps its own and the page shows it again; the length
// typed with it is applied all the same.
TEST_F(MatTokenDialogTest, ARefusedBookingPointIsKeptAndTheOtherFieldsAreApplied) {
    CMatTokenDialog* dialog = open(*unit);
    ASSERT_NE(dialog, nullptr);
    CGoodsAttr* attributes = dialog->GetGoodsAttrPage();
    // Kept from before the typing, to prove later that the refused value left no trace.
    const double bookingPoint = unit->bookPntLRel();
    // The booking point here is relative to the length, so 1.5 would lie half a length beyond the
    // unit's end.
    retype(*attributes->field(CGoodsAttr::lengthBookingPointId), "1.5");
    retype(*attributes->field(CGoodsAttr::lengthId), "4");
    retype(*attributes->field(CGoodsAttr::widthId), "3");
    apply(*dialog);
    EXPECT_EQ(unit->length(), 4);
    EXPECT_EQ(unit->width(), 3);
    EXPECT_EQ(unit->bookPntLRel(), bookingPoint);
    // Reads the field and not the unit: the 1.5 typed must have been replaced on the page too.
    EXPECT_DOUBLE_EQ(attributes->field(CGoodsAttr::lengthBookingPointId)->ReadBoxDouble(),
                     bookingPoint);
    EXPECT_EQ(part->length(), 1) << "the class keeps its length";
    // Both taken: the larger length first, then the booking point it holds.
    retype(*attributes->field(CGoodsAttr::lengthBookingPointId), "0.75");
    retype(*attributes->field(CGoodsAttr::lengthId), "6");
    apply(*dialog);
    EXPECT_EQ(unit->length(), 6);
    EXPECT_EQ(unit->bookPntLRel(), 0.75);
    // The label gives the booking point as a distance: 0.75 of the new length 6 is 4.50 m. With
    // the former length of 4 it would read 3.00 m, so this also proves that the label is worked
    // out after the length is applied.
    EXPECT_EQ(attributes->label(CGoodsAttr::lengthBookingPointTextId)->text().toStdString(),
              "(4.50 m)");
}

// The unit's Destination browses from the frame that holds the unit; set back to inherited, it
// shows the class's again.
TEST_F(MatTokenDialogTest, ADestinationSetBackToInheritedShowsTheClasss) {
    const FacadeHandedOver facade;
    // The class gets its destination first, so that the unit has a value to fall back to. Error
    // number 0 means the assignment was accepted.
    ASSERT_EQ(Request("Destination").text("Store").assign(*part).getErrorNumber(), 0u);
    // A unit in the frame.
    unit = static_cast<Piece*>(part->cloneObject(NwObj::modeDerive));
    // The fixture's unit lies under the root; this one is placed in the frame, because the
    // browsing start checked below depends on where the unit is.
    place(unit, "Part");
    ASSERT_EQ(Request("Destination").text("Dock").assign(*unit).getErrorNumber(), 0u);
    CMatTokenDialog* dialog = open(*unit);
    ASSERT_NE(dialog, nullptr);
    EditPushChCtrl* destination = dialog->GetGoodsAttrPage()->destination();
    ASSERT_NE(destination, nullptr);
    // The field carries a link to the object where browsing starts; resolved through the facade,
    // it must give the frame.
    EXPECT_EQ(VantrixAPI::Vantrix()->GetNwObj(destination->field().getObjLink()), frame);
    EXPECT_EQ(destination->GetEditFieldUtf8(), "Dock");
    // A set change flag marks the value as the unit's own. Clearing it and applying asks for the
    // inherited value, whatever text the field still holds.
    EXPECT_TRUE(destination->GetChangeFlag());
    destination->SetChangeFlag(false);
    apply(*dialog);
    // The flag on the unit is gone as well, so Store is really inherited and not a copy stored on
    // the unit.
    EXPECT_FALSE(unit->hasFlag(MatToken::ownDestination));
    EXPECT_EQ(destination->GetEditFieldUtf8(), "Store");
    EXPECT_FALSE(destination->GetChangeFlag());
    ASSERT_NE(unit->destination(), nullptr);
    EXPECT_EQ(unit->destination()->getPath().value_or(""), "Store");
}

// The unit shares its class's settings; a colour typed on it is its own, and the class keeps
// its colour.
TEST_F(MatTokenDialogTest, AVectorGraphicsColourTypedOnAUnitLeavesItsClass) {
    ASSERT_EQ(Request("VectorgraphicsActive").boolean(true).assign(*part).getErrorNumber(), 0u);
    // Read before the dialog opens, as the reference both for the inherited value shown and for
    // the class being unchanged at the end.
    const std::uint32_t classColor = part->vectorGraphics()->fillColor;
    CMatTokenDialog* dialog = open(*unit);
    ASSERT_NE(dialog, nullptr);
    CMU_VectorgraphicsAttr* graphics = dialog->GetVectorgraphicsAttrPage();
    ASSERT_NE(graphics, nullptr);
    CheckChCtrl* active = graphics->check(CMU_VectorgraphicsAttr::activeId);
    ASSERT_NE(active, nullptr);
    EXPECT_TRUE(active->GetCheckBox());
    EXPECT_FALSE(active->GetChangeFlag()) << "the switch follows the class";
    EditChCtrl* fill = graphics->edit(CMU_VectorgraphicsAttr::fillColorId);
    ASSERT_NE(fill, nullptr);
    EXPECT_EQ(fill->GetEditFieldUtf8(), std::to_string(classColor));
    EXPECT_FALSE(fill->GetChangeFlag());

    retype(*fill, "255");
    // The flag marks the colour as the unit's own; the test sets it itself in addition to typing
    // the text.
    fill->SetChangeFlag(true);
    apply(*dialog);
    ASSERT_NE(unit->vectorGraphics(), nullptr);
    EXPECT_EQ(unit->vectorGraphics()->fillColor, 255u);
    // The unit and its class shared these settings until now, so the apply must have given the
    // unit its own before writing 255.
    EXPECT_EQ(part->vectorGraphics()->fillColor, classColor);
    EXPECT_TRUE(fill->GetChangeFlag());
    // Ownership is kept for each field: the border colour was not touched and still follows the
    // class.
    EXPECT_FALSE(graphics->edit(CMU_VectorgraphicsAttr::borderColorId)->GetChangeFlag());
}

// The menu offers "&Position" and "&Targets"; the latter opens a table of the objects the unit
// waits for.
TEST_F(MatTokenDialogTest, TheTargetsCommandOpensTheTableOfWhatTheUnitWaitsFor) {
    // The menu is looked up by the dialog's template id, and its commands are then translated to
    // action numbers. A command without a row in ObjectCommands is skipped.
    const DialogMenuLayout* menu =
        DialogMenus::find(DialogMenus::menuForTemplate(CMatTokenDialog::templateId));
    ASSERT_NE(menu, nullptr);
    std::vector<int> actions;
    for (const DialogMenuPopup& popup : menu->popups)
        for (const DialogMenuItem& item : popup.items)
            if (const ObjectCommands::Row* row = ObjectCommands::find(item.command))
                actions.push_back(row->action);
    // 116 is the action of "&Position" and 140 that of "&Targets", which is invoked below.
    for (int action : {116, 140}) {
        EXPECT_NE(std::find(actions.begin(), actions.end(), action), actions.end()) << action;
    }
    // Two objects to wait for, so that the table has something to list.
    unit->blockers().append(part);
    unit->blockers().append(root);
    CMatTokenDialog* dialog = open(*unit);
    ASSERT_NE(dialog, nullptr);
    // Table windows show, in the main window's MDI area.
    const bool boxesOff = CommandLineOptions::noMessageBox();
    CommandLineOptions::setNoMessageBox(false);
    EditorShell shell;
    // DialogIF is given the address of a local object, so it must be set back to null before the
    // shell goes out of scope. The check in between is an EXPECT, which does not leave the test on
    // failure, so the cleanup is still reached.
    DialogIF::setShellServices(&shell);
    const std::size_t before = ListEditor::openCount();
    ObjectDialogs::invoke(*unit, 140);
    // Compared with the count taken just before, so a window that was already open would not
    // matter.
    EXPECT_EQ(ListEditor::openCount(), before + 1);
    ListEditor::closeAll();
    // Qt carries out deleteLater only when such events are processed, and no event loop runs here.
    // Sending them now destroys windows waiting for deletion while the shell still exists.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    DialogIF::setShellServices(nullptr);
    CommandLineOptions::setNoMessageBox(boxesOff);
}

// A transporter's dialog has the moving unit's Graphics page, which shows a transporter's own
// look until its class has vector graphics.
TEST_F(MatTokenDialogTest, ATransportersDialogShowsTheTransportersDefaultGraphics) {
    auto* vehicle = new Vehicle(nullptr, NwObj::modeNewClass);
    vehicle->setName("Transporter", 11);
    root->adopt(vehicle, false);
    auto* dialog = open<CVehicleDialog>(*vehicle);
    ASSERT_NE(dialog, nullptr);
    CMU_VectorgraphicsAttr* graphics = dialog->GetVectorgraphicsAttrPage();
    ASSERT_NE(graphics, nullptr);
    EXPECT_FALSE(graphics->check(CMU_VectorgraphicsAttr::activeId)->GetCheckBox());
    // The field shows a colour as a decimal number: 0xD2D2D2 appears as 13816530.
    EXPECT_EQ(graphics->edit(CMU_VectorgraphicsAttr::fillColorId)->GetEditFieldUtf8(),
              std::to_string(0xD2D2D2));
    EXPECT_TRUE(graphics->check(CMU_VectorgraphicsAttr::directionArrowId)->GetCheckBox());
    // Only the switch is changed. The colours checked after the apply were not typed, so they show
    // that the default look becomes the class's own settings.
    graphics->check(CMU_VectorgraphicsAttr::activeId)->WriteChBox(true, true);
    apply(*dialog);
    // Stops the test here if the class still has no settings, before the pointer is used.
    ASSERT_NE(vehicle->vectorGraphics(), nullptr);
    EXPECT_EQ(vehicle->vectorGraphics()->fillColor, 0xD2D2D2u);
    EXPECT_EQ(vehicle->vectorGraphics()->borderColor, 0x0082FFu);
}


// An entity's dialog has its own type of Attributes page and a list of user-defined attributes;
// both are checked here, along with the menu.
TEST_F(MatTokenDialogTest, AnEntityOpensTheEntitysOwnDialogWithItsUserDefinedAttributes) {
    // Added before the dialog opens, so the list is expected to hold it from the start.
    unit->insertAttribute(unit->newAttribute("Batch", FreeAttr::typeString), -1);
    CPieceDialog* dialog = open<CPieceDialog>(*unit);
    ASSERT_NE(dialog, nullptr);
    CPieceAttr* attributes = dialog->GetPieceAttrPage();
    ASSERT_NE(attributes, nullptr);
    // Both getters must give the same page object, so code that works on the general page also
    // reaches an entity's.
    EXPECT_EQ(dialog->GetGoodsAttrPage(), attributes) << "the unit's rows are filled on it";
    EXPECT_EQ(attributes->getTabColor(), BlockPageKinds::tabColor(BlockPageKind::attributes));
    CCustomAttr* userDefined = dialog->GetCustomAttrPage();
    ASSERT_NE(userDefined, nullptr) << "a real User-defined page";
    ASSERT_NE(userDefined->list(), nullptr);
    // Exactly one row: the list shows the attribute added above and nothing else. It is an ASSERT
    // because the next line uses the row.
    ASSERT_EQ(userDefined->list()->topLevelItemCount(), 1);
    EXPECT_EQ(userDefined->list()->topLevelItem(0)->text(0), "Batch");
    // Its menu offers the unit's "&Position".
    constexpr int unitPositionAction = 116;
    const DialogMenuLayout* menu =
        DialogMenus::find(DialogMenus::menuForTemplate(CPieceDialog::templateId));
    ASSERT_NE(menu, nullptr);
    std::vector<int> actions;
    for (const DialogMenuPopup& popup : menu->popups)
        for (const DialogMenuItem& item : popup.items)
            if (const ObjectCommands::Row* row = ObjectCommands::find(item.command))
                actions.push_back(row->action);
    EXPECT_NE(std::find(actions.begin(), actions.end(), unitPositionAction), actions.end());
}

// The same pages as in the general dialog are expected, only without Graphics, and the remaining
// tabs move up with their colours.
TEST_F(MatTokenDialogTest, AnEntityInAModelShownIn3DOnlyHasNoGraphicsPage) {
    // The third argument is the value to go back to; it is read before the constructor runs, so it
    // is the setting from before the 3.
    ScopedSetting only3D(PredestSettings::setVisualization, std::uint8_t{3},
                         PredestSettings::inEffect().visualization);
    CPieceDialog* dialog = open<CPieceDialog>(*part);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(tabTitles(*dialog),
              (std::vector<std::string>{"Attributes", "Product Statistics", "User-defined"}));
    EXPECT_EQ(dialog->GetVectorgraphicsAttrPage(), nullptr);
    // Index 1 would be Graphics in a model with that page. Here it is Product Statistics, so it
    // must have the statistics colour and not one tied to the position.
    EXPECT_EQ(dialog->GetTabControl()->tabTextColor(1),
              BlockPageKinds::tabColor(BlockPageKind::statistics))
        << "the colours close up";
}

} // namespace
