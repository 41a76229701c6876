// A COM client's dialog: the page shows the object's settings with their inherit states, applying
// stores them or takes the origin's, the "Active" box tries the start, and the menu opens the
// overview of registered controls and the type information.
#include "KorvantCore/comm/ui/NwOleDialog.h"

#include "KorvantCore/comm/NwOle.h"
#include "KorvantCore/objects/ui/ObjectDialogs.h"
#include "KorvantCore/startup/CommandLineOptions.h"
#include "KorvantCore/tableedit/ListEditor.h"
#include "KorvantUI/framework/CDialogMenu.h"
#include "KorvantUI/framework/DialogIF.h"
#include "KorvantUI/objectdialogs/CNwOleDialog.h"
#include "KorvantUI/objectdialogs/pages/CNwOleAttribute.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"
#include "tests/KorvantCore/tableedit/ui/EditorWindowFixture.h"
#include "tests/support/ComputerAccessSwitch.h"

#include <QAbstractButton>
#include <QAction>
#include <QCoreApplication>
#include <QEvent>

#include <gtest/gtest.h>

namespace {

// Puts one NwOle named "O" into the model, drives its dialog through the page's fields and
// ObjectDialogs::invoke, and reads the outcome back from the object. Table editors and dialogs
// opened by a test are taken down before the model, because they show objects that belong to it.
class NwOleDialogTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        CommandLineOptions::setNoMessageBox(true);
        ole = add<NwOle>("O");
        ole->setClassName("Forms.Label");
    }
    void TearDown() override {
        ListEditor::closeAll();
        for (NwOle* object : {ole, derived})
            if (object)
                ObjectDialogs::close(*object);
        // Closing may only queue the widgets for deletion, and no event loop runs here to carry
        // that out. The pending deletes are therefore sent by hand, while the objects still exist.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ModelTest::TearDown();
        CommandLineOptions::setNoMessageBox(false);
    }
    // Uses EXPECT because ASSERT needs a function returning void. The cast gives null both for an
    // object without a dialog and for a dialog of another class.
    CNwOleDialog& open(NwOle& object) {
        EXPECT_TRUE(object.openDialog(false));
        auto* dialog = dynamic_cast<CNwOleDialog*>(ObjectDialogs::dialogOf(object));
        EXPECT_NE(dialog, nullptr);
        EXPECT_TRUE(dialog->GetNwOleAttributePage() &&
                    dialog->GetNwOleAttributePage()->isCreated());
        return *dialog;
    }

    ComputerAccessSwitch computerAccess;
    NwOle* ole = nullptr;
    NwOle* derived = nullptr;
};

TEST_F(NwOleDialogTest, ThePageShowsTheSettingsOfTheObject) {
    CNwOleDialog& dialog = open(*ole);
    CNwOleAttribute& page = *dialog.GetNwOleAttributePage();
    EXPECT_EQ(page.className.GetEditFieldUtf8(), "Forms.Label");
    // The change flag marks a value as the object's own. It is set here because SetUp gave this
    // object its class name directly.
    EXPECT_TRUE(page.className.GetChangeFlag());
    EXPECT_EQ(page.callback.GetEditFieldUtf8(), "");
    EXPECT_TRUE(page.displayInFrame.GetCheckBox());
    ASSERT_NE(dialog.activeBox(), nullptr);
    EXPECT_FALSE(dialog.activeBox()->isChecked());
    CDialogMenu* menu = dialog.GetDlgMenu();
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(menu->findCommand(3422), nullptr);
    EXPECT_EQ(menu->findCommand(3422)->text(), QStringLiteral("&ActiveX Class Overview"));
    ASSERT_NE(menu->findCommand(3423), nullptr);
}

TEST_F(NwOleDialogTest, ApplyingStoresTheSettingsAndAStartThatFailsLeavesTheBoxClear) {
    CNwOleDialog& dialog = open(*ole);
    CNwOleAttribute& page = *dialog.GetNwOleAttributePage();
    page.className.SetEditField(u"Excel.Application");
    page.callback.SetEditField(u".Model.React");
    page.displayInFrame.SetCheckBox(false);
    // The checked box is a request that applying tries to fulfil. The start fails here, so the box
    // has to be cleared again while the three settings typed above stay stored.
    dialog.activeBox()->setChecked(true);
    ObjectDialogs::invoke(*ole, NwOleDialog::actionApply);
    EXPECT_EQ(ole->className(), "Excel.Application");
    EXPECT_FALSE(ole->displayedInNetwork());
    EXPECT_FALSE(ole->callback().isVoid());
    EXPECT_FALSE(ole->isActive());
    EXPECT_FALSE(dialog.activeBox()->isChecked());
}

TEST_F(NwOleDialogTest, ADerivedObjectShowsInheritedValuesAndTakesTheOriginsOnApply) {
    derived = static_cast<NwOle*>(ole->cloneObject(NwObj::modeDerive));
    place(derived, "D");
    CNwOleDialog& dialog = open(*derived);
    CNwOleAttribute& page = *dialog.GetNwOleAttributePage();
    EXPECT_EQ(page.className.GetEditFieldUtf8(), "Forms.Label");
    EXPECT_FALSE(page.className.GetChangeFlag());
    EXPECT_FALSE(page.displayInFrame.GetChangeFlag());
    // Typed over but left inherited: the origin's class stays.
    page.className.SetEditField(u"Typed.Class");
    page.displayInFrame.SetCheckBox(false);
    // Unlike the class name above, this field is marked as the object's own, so applying has to
    // store the cleared box instead of the origin's value.
    page.displayInFrame.SetChangeFlag(true);
    ObjectDialogs::invoke(*derived, NwOleDialog::actionApply);
    EXPECT_EQ(derived->className(), "Forms.Label");
    EXPECT_FALSE(derived->displayedInNetwork());
    // Equality, not a bit test: a mark for the class name as well would fail here.
    EXPECT_EQ(derived->ownMarks(), NwOle::ownDisplayFlag);
    // The class name is still inherited after applying, so a later change at the origin has to
    // show through.
    ole->setClassName("Forms.Image");
    EXPECT_EQ(derived->className(), "Forms.Image");
}

TEST_F(NwOleDialogTest, TheMenuOpensTheOverviewAndTheTypeInformationAsTables) {
    // Table windows show only with message boxes on and a main window to hold them.
    CommandLineOptions::setNoMessageBox(false);
    EditorShell shell;
    DialogIF::setShellServices(&shell);
    // Declared after the shell and so destroyed before it: the table windows close and the
    // services pointer is cleared while the shell is still alive, also when an assertion leaves
    // the test early.
    struct Restore {
        ~Restore() {
            ListEditor::closeAll();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            DialogIF::setShellServices(nullptr);
        }
    } restore;
    open(*ole);
    ObjectDialogs::invoke(*ole, NwOleDialog::actionOverview);
    EXPECT_NE(ListEditor::findForList(&NwOle::overview()), nullptr);
    ObjectDialogs::invoke(*ole, NwOleDialog::actionTypeInfo);
    EXPECT_NE(ListEditor::findForList(&ole->typeInfoTable()), nullptr);
}

} // namespace
