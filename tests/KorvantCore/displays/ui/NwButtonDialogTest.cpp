// The dialogs of a button and a check box: their attributes pages show the object's settings
// with their own states, Apply and OK set the object, Cancel leaves it, a derived object keeps
// following what it did not change, and an icon button without a 3D view has no size to edit.
#include "KorvantCore/displays/ui/NwButtonDialog.h"

#include "KorvantCore/displays/NwButton.h"
#include "KorvantCore/displays/NwCheckbox.h"
#include "KorvantCore/displays/NwDropDownList.h"
#include "KorvantCore/displays/ui/NwCheckboxDialog.h"
#include "KorvantCore/displays/ui/NwDropDownListDialog.h"
#include "KorvantCore/lists/List.h"
#include "KorvantCore/objects/ui/ObjectDialogs.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/startup/PredestSettings.h"
#include "KorvantUI/objectdialogs/CNwButtonDialog.h"
#include "KorvantUI/objectdialogs/CNwCheckboxDialog.h"
#include "KorvantUI/objectdialogs/pages/CNwButtonData.h"
#include "KorvantUI/objectdialogs/pages/CNwCheckboxData.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QEvent>
#include <QPushButton>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Each test places an object in the model, opens its dialog through openDialog, edits the page by
// setters or mouse clicks, and reads the outcome back from the object. Edits reach the object
// through OnApply, OnOK or ObjectDialogs::invoke with an action of the dialog. Dialogs are deleted
// by deferred events, so tests that expect one gone deliver those events first. For derived
// objects the page's change flags are compared with the own marks the object carries after an
// apply, and then the origin is changed to see what still follows.
class DisplayControlDialogTest : public ModelTest {
protected:
    void TearDown() override {
        // Dialogs are closed while their objects still exist, so this comes before the base class
        // clears up. An object may stand here twice, or with its dialog already closed by OK or
        // Cancel.
        for (NwObj* object : opened)
            ObjectDialogs::close(*object);
        // No event loop runs in a test, so deferred deletions are delivered by hand; a null
        // receiver means those of all objects.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ModelTest::TearDown();
    }
    // Uses EXPECT because gtest's ASSERT macros return without a value, which a function returning
    // a reference can't do. The reference holds only until the dialog's deferred deletion is
    // delivered.
    template <class Dialog> Dialog& openDialog(NwObj& of) {
        EXPECT_TRUE(of.openDialog(false));
        opened.push_back(&of);
        auto* dialog = dynamic_cast<Dialog*>(ObjectDialogs::dialogOf(of));
        EXPECT_NE(dialog, nullptr);
        return *dialog;
    }
    // On its indicator, where a click toggles it.
    static void clickBox(QCheckBox& box) {
        QTest::mouseClick(&box, Qt::LeftButton, {}, QPoint(6, box.height() / 2));
    }
    static double metresPerUnit() { return PredestSettings::lengthUnitInEffect().factor; }
    // Gives the text a field shows for a length in metres, so the tests hold for whatever unit is
    // in effect. With a factor of 0.001, 2 metres become "2000"; with a factor of 1, "2".
    static std::u16string lengthText(double metres) {
        return QString::number(metres / metresPerUnit(), 'g', 15).toStdU16String();
    }

    // Not owned; the pointers must stay valid until TearDown has closed the dialogs.
    std::vector<NwObj*> opened;
};

TEST_F(DisplayControlDialogTest, TheButtonPageShowsTheButtonAndApplyTakesItsChanges) {
    auto* button = add<NwButton>("Button");
    button->setSize(2, 1, NwButton::ownAll);
    auto& dialog = openDialog<CNwButtonDialog>(*button);
    CNwButtonData& page = *dialog.GetButtonDataPage();
    EXPECT_FALSE(page.useIcon.GetCheckBox());
    EXPECT_EQ(page.width.GetEditField(), lengthText(2));
    EXPECT_EQ(page.height.GetEditField(), lengthText(1));
    EXPECT_TRUE(page.controlMethod.GetEditField().empty());
    EXPECT_EQ(dialog.GetPageCount(), 2) << "Attributes and User-defined";

    // One Apply carries a good width, an unreadable height and a path: each field is taken on its
    // own, so the bad height doesn't hold back the other two.
    page.width.SetEditField(lengthText(3).c_str());
    page.height.SetEditField(u"no number");
    page.controlMethod.SetEditField(u".Models.Frame.press");
    dialog.OnApply();
    EXPECT_DOUBLE_EQ(button->width(), 3);
    EXPECT_DOUBLE_EQ(button->height(), 1) << "a size that is no number keeps the button's";
    EXPECT_EQ(button->control().getPath().value_or(""), ".Models.Frame.press");
    EXPECT_EQ(page.height.GetEditField(), lengthText(1)) << "the page shows what was taken";
}

TEST_F(DisplayControlDialogTest, CancelLeavesTheButtonAndOkAppliesBeforeClosing) {
    auto* button = add<NwButton>("Button");
    // The default width is remembered rather than assumed; adding 1 below makes sure the edit
    // differs from it.
    const double width = button->width();
    {
        auto& dialog = openDialog<CNwButtonDialog>(*button);
        dialog.GetButtonDataPage()->useIcon.SetCheckBox(true);
        dialog.GetButtonDataPage()->width.SetEditField(lengthText(width + 1).c_str());
        dialog.OnCancel();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_EQ(ObjectDialogs::dialogOf(*button), nullptr);
    EXPECT_FALSE(button->usesIcon());
    EXPECT_DOUBLE_EQ(button->width(), width);

    // A second dialog is opened on the same button, since the first is deleted by now. After OnOK
    // only the button is read, as this dialog is closing too.
    auto& dialog = openDialog<CNwButtonDialog>(*button);
    dialog.GetButtonDataPage()->useIcon.SetCheckBox(true);
    dialog.OnOK();
    EXPECT_TRUE(button->usesIcon());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(ObjectDialogs::dialogOf(*button), nullptr);
}

TEST_F(DisplayControlDialogTest, AnIconButtonWithoutA3DViewHasNoSizeToEdit) {
    auto* button = add<NwButton>("Button");
    auto& dialog = openDialog<CNwButtonDialog>(*button);
    // Shown so that the check box is laid out before clickBox aims by its height.
    dialog.show();
    CNwButtonData& page = *dialog.GetButtonDataPage();
    EXPECT_TRUE(page.width.field().isEnabled());
    clickBox(page.useIcon.checkBox());
    ASSERT_TRUE(page.useIcon.GetCheckBox());
    // The size fields follow the check box at once, with no Apply in between.
    EXPECT_FALSE(page.width.field().isEnabled());
    EXPECT_FALSE(page.height.field().isEnabled());
    clickBox(page.useIcon.checkBox());
    EXPECT_TRUE(page.width.field().isEnabled());
    EXPECT_TRUE(page.height.field().isEnabled());
}

TEST_F(DisplayControlDialogTest, ADerivedButtonAppliedUnchangedKeepsFollowingItsOrigin) {
    auto* button = add<NwButton>("Button");
    button->setClass(true);
    auto* derived = static_cast<NwButton*>(NwObj::cloneAndRepair(button, NwObj::modeDerive));
    place(derived, "Derived");
    auto& dialog = openDialog<CNwButtonDialog>(*derived);
    CNwButtonData& page = *dialog.GetButtonDataPage();
    EXPECT_FALSE(page.width.GetChangeFlag());
    page.height.SetEditField(lengthText(4).c_str());
    // The flag decides what becomes the derived button's own: height is marked, width and icon are
    // left to the origin.
    page.height.SetChangeFlag(true);
    ObjectDialogs::invoke(*derived, NwButtonDialog::actionApply);
    EXPECT_EQ(derived->ownMarks() & NwButton::ownAll, NwButton::ownHeight);

    NwButton::DialogSettings changed = button->dialogSettings();
    // All three settings change at the origin, but only width 7 and the icon arrive; the derived
    // height stays at its own 4, not 9.
    changed.width = 7;
    changed.height = 9;
    changed.useIcon = true;
    button->applyDialogSettings(changed);
    EXPECT_DOUBLE_EQ(derived->width(), 7);
    EXPECT_TRUE(derived->usesIcon());
    EXPECT_DOUBLE_EQ(derived->height(), 4);
}

TEST_F(DisplayControlDialogTest, TheCheckboxPageShowsTheValueAndApplyTellsTheChange) {
    auto* box = add<NwCheckbox>("Checkbox");
    auto& dialog = openDialog<CNwCheckboxDialog>(*box);
    CNwCheckboxData& page = *dialog.GetCheckboxDataPage();
    ASSERT_EQ(page.value.GetCount(), 2);
    EXPECT_EQ(page.value.GetEditField(), u"false");
    page.value.SetCurSel(CNwCheckboxData::trueEntry);
    page.controlMethod.SetEditField(u".Models.Frame.onToggle");
    ObjectDialogs::invoke(*box, NwCheckboxDialog::actionApply);
    EXPECT_TRUE(box->isChecked());
    EXPECT_EQ(box->control().getPath().value_or(""), ".Models.Frame.onToggle");
    // The page stood on true after the apply, so choosing false is a real edit for Cancel to drop.
    dialog.GetCheckboxDataPage()->value.SetCurSel(CNwCheckboxData::falseEntry);
    dialog.OnCancel();
    EXPECT_TRUE(box->isChecked()) << "Cancel takes nothing";
}

TEST_F(DisplayControlDialogTest, ADerivedCheckboxFollowsTheValueItDidNotSet) {
    auto* box = add<NwCheckbox>("Checkbox");
    box->setClass(true);
    auto* derived = static_cast<NwCheckbox*>(NwObj::cloneAndRepair(box, NwObj::modeDerive));
    place(derived, "Derived");
    auto& dialog = openDialog<CNwCheckboxDialog>(*derived);
    EXPECT_FALSE(dialog.GetCheckboxDataPage()->value.GetChangeFlag());
    ObjectDialogs::invoke(*derived, NwCheckboxDialog::actionApply);
    EXPECT_EQ(derived->ownMarks() & NwCheckbox::ownAll, 0);
    // Setting the origin's value is enough for the derived box to follow; the open page shows it
    // once the fill action has run.
    box->setValue(true);
    EXPECT_TRUE(derived->isChecked());
    ObjectDialogs::invoke(*derived, NwCheckboxDialog::actionFill);
    EXPECT_EQ(dialog.GetCheckboxDataPage()->value.GetEditField(), u"true");
}

TEST_F(DisplayControlDialogTest, ASelectionListShowsItsValueAndTakesTheItemsEditedInItsList) {
    auto* list = add<NwDropDownList>("Choice");
    list->setItems({"red", "green"});
    list->setSelection(2);
    auto& dialog = openDialog<CNwButtonDialog>(*list);
    dialog.show();
    CNwButtonData& page = *dialog.GetButtonDataPage();
    EXPECT_TRUE(page.value.isVisible());
    ASSERT_NE(page.itemsButton(), nullptr);
    EXPECT_TRUE(page.itemsButton()->isVisible());
    EXPECT_EQ(page.value.GetEditField(), u"2");
    // The item list doesn't exist until the items button is pressed.
    EXPECT_EQ(NwDropDownListDialog::itemList(*list), nullptr);

    QTest::mouseClick(page.itemsButton(), Qt::LeftButton);
    List* items = NwDropDownListDialog::itemList(*list);
    ASSERT_NE(items, nullptr);
    ASSERT_EQ(items->rowExtent(), 2);
    EXPECT_EQ(items->editMode(), List::editableEditMode) << "a list without origin owns its items";
    TransientObject blue;
    blue.setString("blue");
    // Column 1, row 3: one row past the two present, so the entry is appended.
    items->setCell(1, 3, blue, false);
    // Selections count from 1, and 3 is in range only because the same Apply also takes the third
    // item.
    page.value.SetEditField(u"3");
    dialog.OnApply();
    EXPECT_EQ(list->items(), (std::vector<std::string>{"red", "green", "blue"}));
    EXPECT_EQ(list->value(), 3);
    EXPECT_EQ(list->selectedText(), "blue");

    page.value.SetEditField(u"7");
    dialog.OnApply();
    EXPECT_EQ(list->value(), 3) << "a value beyond the items is not taken";
    dialog.OnOK();
    EXPECT_EQ(NwDropDownListDialog::itemList(*list), nullptr) << "the list goes with the dialog";
}

TEST_F(DisplayControlDialogTest, ADerivedSelectionListFollowsItemsItDidNotChange) {
    auto* list = add<NwDropDownList>("Choice");
    list->setClass(true);
    list->setItems({"a", "b"});
    auto* derived = static_cast<NwDropDownList*>(NwObj::cloneAndRepair(list, NwObj::modeDerive));
    place(derived, "Derived");
    auto& dialog = openDialog<CNwButtonDialog>(*derived);
    dialog.show();
    CNwButtonData& page = *dialog.GetButtonDataPage();
    EXPECT_FALSE(page.itemsInherit.GetChangeFlag());
    QTest::mouseClick(page.itemsButton(), Qt::LeftButton);
    ASSERT_NE(NwDropDownListDialog::itemList(*derived), nullptr);
    EXPECT_EQ(NwDropDownListDialog::itemList(*derived)->editMode(), List::readOnlyEditMode)
        << "inherited items are only shown";
    // Applied with the read-only item list open, which must not turn the inherited items into own
    // ones.
    dialog.OnApply();
    EXPECT_EQ(derived->listMarks() & NwDropDownList::ownAll, 0);
    list->setItems({"x", "y", "z"});
    // The new items are passed on explicitly here, before the derived list is read.
    list->propagateToDerivatives();
    EXPECT_EQ(derived->items().size(), 3u);

    // Breaking the inheritance switches the item list already open to editable, without opening it
    // again.
    QTest::mouseClick(&page.itemsInherit, Qt::LeftButton);
    EXPECT_TRUE(page.itemsInherit.GetChangeFlag());
    EXPECT_EQ(NwDropDownListDialog::itemList(*derived)->editMode(), List::editableEditMode);
    EXPECT_TRUE(page.value.GetChangeFlag()) << "own items make the value own";
    ObjectDialogs::close(*derived);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(NwDropDownListDialog::itemList(*derived), nullptr)
        << "a dialog closed by the core takes its list along";
}

} // namespace
