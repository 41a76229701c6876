// The "User-defined" page of a station's dialog: the station's user-defined attributes listed
// in name order with what is its own, an own one deleted after the question, an inherited one
// refused, and a method or table value opened in its editor.
#include "KorvantCore/objects/ui/UserAttributesPage.h"

#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantCore/attributes/FreeAttr.h"
#include "KorvantCore/blocks/Place.h"
#include "KorvantCore/lists/ListVar.h"
#include "KorvantCore/methods/MethodCore.h"
#include "KorvantCore/methods/MethodEdit.h"
#include "KorvantCore/methods/MethodEditWindow.h"
#include "KorvantCore/objects/ObjCommand.h"
#include "KorvantCore/objects/ui/ObjectDialogs.h"
#include "KorvantCore/startup/CommandLineOptions.h"
#include "KorvantCore/tableedit/ListEditor.h"
#include "KorvantCore/util/DeleteConfirmation.h"
#include "KorvantUI/objectdialogs/CPlaceDialog.h"
#include "KorvantUI/objectdialogs/pages/CCustomAttr.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"
#include "tests/KorvantCore/tableedit/ui/EditorWindowFixture.h"
#include "tests/KorvantCore/util/ConsoleRecorder.h"
#include "tests/support/ScopedSetting.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QEvent>
#include <QTabBar>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Gives an empty string when nothing was recorded, so a missing message shows up as a failed
// comparison and not as a read from an empty vector. Later messages are dropped, which is why the
// tests below use a fresh recorder for each step they check.
std::string firstMessage(const ConsoleRecorder& console) {
    const std::vector<std::string> lines = console.lines();
    return lines.empty() ? std::string() : lines.front();
}

// Each test starts with an empty Place named "Station". Blocks whose dialog a test opens are noted
// in `opened`, so that TearDown can close the dialogs while the model they show still exists.
class UserAttributesPageTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        station = add<Place>("Station");
    }
    void TearDown() override {
        for (NwObj* block : opened)
            ObjectDialogs::close(*block);
        // No event loop runs between tests, so objects handed to deleteLater would outlive this
        // one. Sending the deferred deletes here destroys them before ModelTest::TearDown takes
        // the model away.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ModelTest::TearDown();
    }
    // The station's dialog as a double click in its frame opens it, closed with the test.
    CPlaceDialog* openByDoubleClick(NwObj& block) {
        ObjCommand doubleClick;
        doubleClick.kind = ObjCommand::doubleClick;
        block.executeCommand(doubleClick);
        // Noted before the caller looks at the result, so the dialog is closed even when an
        // assertion ends the test early.
        opened.push_back(&block);
        // The cast gives null when there is no dialog or it is of another type. Callers assert on
        // the pointer before they use it.
        return dynamic_cast<CPlaceDialog*>(ObjectDialogs::dialogOf(block));
    }

    Place* station = nullptr;
    // Blocks whose dialogs TearDown closes. A test that opens a dialog without openByDoubleClick
    // must add its block itself.
    std::vector<NwObj*> opened;
};

// The row must exist, because topLevelItem answers null for an index out of range. Tests assert
// the item count first.
std::vector<QString> rowOf(const QTreeWidget& list, int row) {
    std::vector<QString> cells;
    for (int column = 0; column < list.columnCount(); ++column)
        cells.push_back(list.topLevelItem(row)->text(column));
    return cells;
}

TEST_F(UserAttributesPageTest, TheUserDefinedAttributesCommandOpensTheDialogAtThatPage) {
    // The menu command opens the dialog here and not openByDoubleClick, so the block is registered
    // by hand for TearDown.
    opened.push_back(station);
    ASSERT_TRUE(VantrixAPI::Vantrix()->ProcessObjectSpecificContextMenuCommand(station, 34608));
    auto* dialog = dynamic_cast<CPlaceDialog*>(ObjectDialogs::dialogOf(*station));
    ASSERT_NE(dialog, nullptr);
    ASSERT_NE(dialog->GetCustomAttrPage(), nullptr);
    // The expected index is looked up from the page itself, so the test holds wherever the page
    // stands among the tabs.
    EXPECT_EQ(dialog->GetActiveIndex(), dialog->GetPageIndex(dialog->GetCustomAttrPage()));
}

TEST_F(UserAttributesPageTest, TheUserDefinedPageListsTheAttributesAndDeletesOnlyOwnOnes) {
    auto* origin = add<Place>("Origin");
    // "speed" is added before the clone is derived, so the follower has it by inheritance. "Batch"
    // is added to the follower afterwards and is its own. The two rows thus cover both cases.
    origin->insertAttribute(origin->newAttribute("speed", FreeAttr::typeInteger), -1);
    auto* follower = static_cast<Place*>(origin->cloneObject(NwObj::modeDerive));
    place(follower, "Follower");
    follower->insertAttribute(follower->newAttribute("Batch", FreeAttr::typeString), -1);
    CPlaceDialog* dialog = openByDoubleClick(*follower);
    ASSERT_NE(dialog, nullptr);
    CCustomAttr* page = dialog->GetCustomAttrPage();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(dialog->GetTabControl()->tabText(dialog->GetPageIndex(page)), "User-defined");
    QTreeWidget* list = page->list();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->topLevelItemCount(), 2);
    // In name order, whatever the letter case; the inherited one keeps its origin's value.
    EXPECT_EQ(rowOf(*list, 0), (std::vector<QString>{"Batch", "", "string", "x", ""}));
    EXPECT_EQ(rowOf(*list, 1), (std::vector<QString>{"speed", "0", "integer", "", "x"}));

    QAbstractButton* remove = page->button(CCustomAttr::deleteId);
    ASSERT_NE(remove, nullptr);
    EXPECT_FALSE(remove->isEnabled());
    list->topLevelItem(1)->setSelected(true);
    EXPECT_FALSE(remove->isEnabled()) << "an inherited attribute is not deleted here";

    // The third argument is evaluated before the setting changes, so it carries the value that was
    // in force before the test.
    ScopedSetting noQuestion(DeleteConfirmation::setAskForInstances, false,
                             DeleteConfirmation::askForInstances());
    {
        ConsoleRecorder console;
        // The key goes to the page while row 1, the inherited "speed", is still selected. The
        // disabled button does not stand in its way, so the key's own path has to refuse the
        // deletion.
        QTest::keyClick(page, Qt::Key_Delete);
        EXPECT_EQ(firstMessage(console), "You cannot delete the user-defined attribute, because "
                                         "it was not created here, but in the origin.");
    }
    // The count takes in inherited attributes too: "Batch" and "speed" make 2, so nothing was
    // removed.
    EXPECT_EQ(follower->userAttributes().count(), 2);

    // Clears "speed" first, so that "Batch" is the one selected attribute when the button is
    // checked.
    list->clearSelection();
    list->topLevelItem(0)->setSelected(true);
    EXPECT_TRUE(remove->isEnabled());
    {
        // Asked first, without boxes the question is declined.
        DeleteConfirmation::setAskForInstances(true);
        ConsoleRecorder console;
        remove->click();
        EXPECT_EQ(firstMessage(console), "Delete user-defined attribute 'Batch'?");
        EXPECT_EQ(follower->userAttributes().count(), 2);
        // With the question off again, the next click deletes at once.
        DeleteConfirmation::setAskForInstances(false);
    }
    remove->click();
    EXPECT_EQ(follower->userAttributes().count(), 1);
    ASSERT_EQ(list->topLevelItemCount(), 1);
    EXPECT_EQ(list->topLevelItem(0)->text(0), "speed");
    EXPECT_EQ(origin->userAttributes().count(), 1) << "the origin keeps its attribute";
}

TEST_F(UserAttributesPageTest, ShiftEditOrF2OpensAMethodOrTableValueInItsEditor) {
    station->insertAttribute(station->newAttribute("count", FreeAttr::typeInteger), -1);
    station->insertAttribute(station->newAttribute("plan", FreeAttr::typeTable), -1);
    station->insertAttribute(station->newAttribute("rule", FreeAttr::typeMethod), -1);
    // The editors show in the main window's area, with message boxes on.
    ScopedSetting boxes(CommandLineOptions::setNoMessageBox, false,
                        CommandLineOptions::noMessageBox());
    EditorShell shell;
    // The shell is a local of this test, so the former services are kept here and put back as the
    // last step, before the shell goes out of scope.
    IFrameWindowViewers* services = DialogIF::shellServices();
    DialogIF::setShellServices(&shell);
    CPlaceDialog* dialog = openByDoubleClick(*station);
    ASSERT_NE(dialog, nullptr);
    CCustomAttr* page = dialog->GetCustomAttrPage();
    ASSERT_NE(page, nullptr);
    QTreeWidget* list = page->list();
    ASSERT_EQ(list->topLevelItemCount(), 3);
    QAbstractButton* edit = page->button(CCustomAttr::editId);
    // "count", "plan" and "rule" are already in name order, so index 0, 1 and 2 here match the
    // rows 0, 1 and 2 of the list.
    const std::vector<FreeAttr*> attributes = station->sortedAttributes();
    List* table = attributes[1]->listVariable()->list();
    MethodCore* rule = attributes[2]->method();
    ASSERT_NE(table, nullptr);
    ASSERT_NE(rule, nullptr);

    list->topLevelItem(0)->setSelected(true);
    EXPECT_TRUE(edit->isEnabled()) << "every attribute opens in the attribute dialog";
    list->clearSelection();
    list->topLevelItem(1)->setSelected(true);
    ASSERT_TRUE(edit->isEnabled());
    // With Shift held "Edit..." opens the value itself.
    QTest::mouseClick(edit, Qt::LeftButton, Qt::ShiftModifier);
    // The editor is found by the list it edits, which proves that the click opened the value of
    // "plan" and not just some editor.
    ListEditor* tableEditor = ListEditor::findForList(table);
    EXPECT_NE(tableEditor, nullptr);
    ListEditor::discard(tableEditor);

    list->clearSelection();
    list->topLevelItem(2)->setSelected(true);
    QTest::keyClick(page, Qt::Key_F2);
    EXPECT_NE(rule->findEditor(), nullptr);
    rule->closeEditor(false);
    // The method's editor is closed without its deletion having to be complete. Flushing the
    // deferred deletes now lets that happen while the test's shell is still the one in use.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    DialogIF::setShellServices(services);
}

TEST_F(UserAttributesPageTest, AnAppliedMethodOfAnAttributeShowsOnThePageAsTheObjectsOwn) {
    auto* origin = add<Place>("Origin");
    origin->insertAttribute(origin->newAttribute("rule", FreeAttr::typeMethod), -1);
    // The source is set before the clone is derived, so the follower starts with an inherited
    // text. The check of ownsSource below confirms that starting point.
    origin->userAttributes().at(0).method()->setSource("print 1");
    auto* follower = static_cast<Place*>(origin->cloneObject(NwObj::modeDerive));
    place(follower, "Follower");
    MethodCore* rule = follower->userAttributes().at(0).method();
    ASSERT_NE(rule, nullptr);
    ASSERT_FALSE(rule->ownsSource());
    ScopedSetting boxes(CommandLineOptions::setNoMessageBox, false,
                        CommandLineOptions::noMessageBox());
    EditorShell shell;
    IFrameWindowViewers* services = DialogIF::shellServices();
    DialogIF::setShellServices(&shell);
    CPlaceDialog* dialog = openByDoubleClick(*follower);
    ASSERT_NE(dialog, nullptr);
    QTreeWidget* list = dialog->GetCustomAttrPage()->list();
    ASSERT_EQ(list->topLevelItemCount(), 1);
    EXPECT_EQ(list->topLevelItem(0)->text(4), "x") << "inherited";

    ASSERT_TRUE(rule->openEditor());
    MethodEdit* editor = rule->findEditor();
    ASSERT_NE(editor, nullptr);
    ASSERT_NE(editor->window(), nullptr);
    // Unchecking "inherit" and applying an own text.
    editor->onCommand(34240);
    // The new text differs from the inherited "print 1", and commandApply then passes it from the
    // editor to the method.
    editor->window()->replaceText("print 2");
    rule->handleEditorCommand(MethodCore::commandApply, editor);
    ASSERT_TRUE(rule->ownsSource());
    // The dialog has stayed open and the test asks for no refresh, so the page must have followed
    // the change by itself. The item is fetched anew, because a page that rebuilds its rows would
    // leave an older item pointer dangling.
    ASSERT_EQ(list->topLevelItemCount(), 1);
    EXPECT_EQ(list->topLevelItem(0)->text(4), "") << "the page shows the text as the object's own";
    rule->closeEditor(false);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    DialogIF::setShellServices(services);
}

} // namespace
