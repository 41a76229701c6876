// A Gantt link's dialog: its Data page shows whether each table is the link's own, Apply makes
// a table own or the origin's again (Cancel leaves it), the buttons open the tables in the
// table editor, releasing an inherit button while the table is open shows the own copy, and
// "Show Chart" opens the chart in the viewer.
#include "KorvantCore/links/ui/NwGanttDialog.h"

#include "KorvantCore/links/NwGantt.h"
#include "KorvantCore/lists/List.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/objects/ui/ObjectDialogs.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/startup/CommandLineOptions.h"
#include "KorvantCore/tableedit/ListEditor.h"
#include "KorvantUI/framework/CDefaultButtons.h"
#include "KorvantUI/objectdialogs/CNwGanttDialog.h"
#include "KorvantUI/objectdialogs/pages/CCustomAttr.h"
#include "KorvantUI/objectdialogs/pages/CNwGanttData.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"
#include "tests/KorvantCore/links/GanttViewerPeer.h"
#include "tests/KorvantCore/tableedit/TableEditorFixture.h"
#include "tests/support/TempFolder.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QEvent>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Rows and columns of the contents count from 1, and row 0 holds the column titles. The text is
// copied into the result while the helper object passed to the table is still alive, and a cell
// without text gives an empty string.
std::string cellText(Table* table, std::int32_t column, std::int32_t row) {
    TransientObject value;
    List::CellText cell;
    cell.column = column;
    cell.row = row;
    table->getCellText(cell, false, value);
    return cell.text ? cell.text : "";
}

// ASSERT leaves only this helper, not the test that calls it, so after a failed write the test
// goes on with the old cell.
void setCell(Table* table, std::int32_t column, std::int32_t row, const char* text) {
    List::CellText cell;
    cell.column = column;
    cell.row = row;
    cell.text = text;
    ASSERT_TRUE(table->setCellText(cell, false, false));
}

// The search covers children at every depth and returns the first button whose text matches
// exactly. An ampersand marking a shortcut is part of a button's text and would have to be given
// too. The result is null if there is no match, so a caller that dereferences it directly relies
// on the button being there.
QAbstractButton* buttonNamed(const QWidget& in, const QString& text) {
    for (QAbstractButton* button : in.findChildren<QAbstractButton*>())
        if (button->text() == text)
            return button;
    return nullptr;
}

// Each test starts with a link G whose two tables each hold one known cell, and a link D derived
// from it. Until D owns a table, it returns G's table itself and not a copy, so comparing the
// table pointers tells whether a table is inherited.
class NwGanttDialogTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        // Windows that earlier tests left to be deleted would count against the open dialogs.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The recorder has to be in place before a test opens a table, so that the editor's
        // windows go to it.
        ListEditorWindows::install(&windows);
        CommandLineOptions::setNoMessageBox(false);
        // The program's path is a static member shared by all links, so TearDown clears it for the
        // tests that follow.
        NwGantt::viewerProgramPath = peer.program();
        gantt = add<NwGantt>("G");
        gantt->setClass(true);
        setCell(gantt->dataTable(), 1, 1, "M1");
        setCell(gantt->settingsTable(), 1, 1, "Title");
        // The cells are written before deriving, so D starts out following tables that already
        // hold "M1" and "Title".
        derived = static_cast<NwGantt*>(gantt->cloneObject(NwObj::modeDerive));
        place(derived, "D");
    }
    void TearDown() override {
        // The list can also name links whose dialog a test already closed with OK or Cancel, so
        // closing must accept a link without a dialog.
        for (NwObj* object : opened)
            ObjectDialogs::close(*object);
        // The editors show tables that belong to the links, so they are closed and their deferred
        // deletions carried out before the model goes. The recorder is removed last, once no
        // editor can use it.
        ListEditor::closeAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ModelTest::TearDown();
        NwGantt::viewerProgramPath.clear();
        CommandLineOptions::setNoMessageBox(true);
        ListEditorWindows::install(nullptr);
    }
    // The link is remembered so that TearDown closes its dialog even when a check fails halfway.
    // Several dialogs may be open at once, one for each link.
    CNwGanttDialog& openDialog(NwGantt& of) {
        EXPECT_TRUE(of.openDialog(false));
        opened.push_back(&of);
        auto* dialog = dynamic_cast<CNwGanttDialog*>(ObjectDialogs::dialogOf(of));
        EXPECT_NE(dialog, nullptr);
        return *dialog;
    }
    // Nothing is created here: opening the dialog must already have created the page.
    CNwGanttData& dataPage(CNwGanttDialog& dialog) {
        CNwGanttData* page = dialog.GetNwGanttDataPage();
        EXPECT_TRUE(page && page->isCreated());
        return *page;
    }
    // A real mouse click toggles the inherit buttons and runs their handlers as a user's click
    // would, which setting the check state directly might not.
    static void press(QAbstractButton& button) { QTest::mouseClick(&button, Qt::LeftButton); }

    RecordingListWindows windows;
    TempFolder viewerFolder;
    // The peer is built from the folder's path, so the folder must be declared before it. Members
    // are destroyed in reverse order, so the folder also outlives the peer.
    GanttViewerPeer peer{viewerFolder.path()};
    NwGantt* gantt = nullptr;
    NwGantt* derived = nullptr;
    std::vector<NwObj*> opened;
};

TEST_F(NwGanttDialogTest, TheDataPageShowsWhichTablesAreOwn) {
    CNwGanttDialog& dialog = openDialog(*derived);
    EXPECT_EQ(dialog.GetPageCount(), 2);
    EXPECT_NE(dialog.GetCustomAttrPage(), nullptr);
    CNwGanttData& page = dataPage(dialog);
    EXPECT_EQ(page.windowTitle(), QStringLiteral("Data"));
    // A pressed inherit button means that the table comes from the origin; a released one means
    // that the link owns it.
    EXPECT_TRUE(page.dataInherit.GetCheck());
    EXPECT_TRUE(page.optionsInherit.GetCheck());

    CNwGanttData& origins = dataPage(openDialog(*gantt));
    EXPECT_FALSE(origins.dataInherit.GetCheck());
    EXPECT_FALSE(origins.optionsInherit.GetCheck());
}

// A derived link shows its origin's rows; with its inherit button released and applied it
// owns a copy, and its edits do not reach the origin.
TEST_F(NwGanttDialogTest, ApplyingAReleasedInheritButtonGivesAnOwnCopyOfTheTable) {
    CNwGanttDialog& dialog = openDialog(*derived);
    CNwGanttData& page = dataPage(dialog);
    // The button starts pressed on a derived link, so one click releases it.
    press(page.dataInherit);
    EXPECT_EQ(derived->ownMarks(), 0) << "nothing before Apply";
    press(*buttonNamed(dialog, QStringLiteral("Apply")));
    EXPECT_EQ(derived->ownMarks(), NwGantt::ownDataTable);
    // This stops the test if the tables are still the same, as the edit below would then change
    // the origin's table and prove nothing.
    ASSERT_NE(derived->dataTable(), gantt->dataTable());
    EXPECT_EQ(cellText(derived->dataTable(), 1, 1), "M1");
    EXPECT_EQ(cellText(derived->dataTable(), 1, 0), "Resource") << "the default columns";
    // Each table is owned separately: making the data table own leaves the settings shared with
    // the origin.
    EXPECT_EQ(derived->settingsTable(), gantt->settingsTable());
    setCell(derived->dataTable(), 1, 1, "M2");
    EXPECT_EQ(cellText(gantt->dataTable(), 1, 1), "M1");
    EXPECT_FALSE(page.dataInherit.GetCheck());

    // A second click presses the button again, and OK applies that before closing. The link goes
    // back to the origin's table, so the copy with "M2" is no longer the one it shows.
    press(page.dataInherit);
    press(*buttonNamed(dialog, QStringLiteral("OK")));
    EXPECT_EQ(ObjectDialogs::dialogOf(*derived), nullptr);
    EXPECT_EQ(derived->ownMarks(), 0) << "the origin's again";
    EXPECT_EQ(derived->dataTable(), gantt->dataTable());
}

TEST_F(NwGanttDialogTest, ADerivedLinkThatFollowsTakesTheNewOwnTable) {
    // This makes a chain from G to D to E, with E derived while D still follows G. When D then
    // gets its own settings table, E has to switch from G's table to D's.
    auto* grandchild = static_cast<NwGantt*>(derived->cloneObject(NwObj::modeDerive));
    place(grandchild, "E");
    CNwGanttData& page = dataPage(openDialog(*derived));
    press(page.optionsInherit);
    ObjectDialogs::invoke(*derived, NwGanttDialog::actionApply);
    EXPECT_EQ(derived->ownMarks(), NwGantt::ownSettingsTable);
    EXPECT_EQ(grandchild->settingsTable(), derived->settingsTable());
    // E shows D's table but doesn't own it, so it gets no mark of its own.
    EXPECT_EQ(grandchild->ownMarks(), 0);
}

TEST_F(NwGanttDialogTest, CancelLeavesTheTablesAsTheyWere) {
    CNwGanttDialog& dialog = openDialog(*derived);
    // The click changes only the button on the page. The link is untouched until Apply or OK, so
    // Cancel has nothing to undo.
    press(dataPage(dialog).dataInherit);
    press(*buttonNamed(dialog, QStringLiteral("Cancel")));
    EXPECT_EQ(ObjectDialogs::dialogOf(*derived), nullptr);
    EXPECT_EQ(derived->ownMarks(), 0);
    EXPECT_EQ(derived->dataTable(), gantt->dataTable());
}

TEST_F(NwGanttDialogTest, TheButtonsOpenTheTablesNamedByTheLinkReadOnlyWhileInherited) {
    CNwGanttData& page = dataPage(openDialog(*derived));
    press(*buttonNamed(page, QStringLiteral("Data")));
    EXPECT_NE(ListEditor::findForList(gantt->dataTable()), nullptr);
    EXPECT_EQ(gantt->dataTable()->editMode(), List::readOnlyEditMode);
    // The table belongs to G but is named after D, the link whose dialog opened it.
    EXPECT_STREQ(gantt->dataTable()->name(), "D.DataTable");
    EXPECT_EQ(derived->ownMarks(), 0);

    press(*buttonNamed(page, QStringLiteral("Options")));
    EXPECT_NE(ListEditor::findForList(gantt->settingsTable()), nullptr);
    EXPECT_STREQ(gantt->settingsTable()->name(), "D.SettingsTable");

    // The same settings table is opened again, now from its owner. Both its name and its edit mode
    // follow the latest opening: "D.SettingsTable" becomes "G.SettingsTable", and editing is
    // allowed.
    CNwGanttData& origins = dataPage(openDialog(*gantt));
    press(*buttonNamed(origins, QStringLiteral("Options")));
    EXPECT_EQ(gantt->settingsTable()->editMode(), List::editableEditMode);
    EXPECT_STREQ(gantt->settingsTable()->name(), "G.SettingsTable");
}

TEST_F(NwGanttDialogTest, ReleasingTheInheritButtonOfAnOpenTableShowsTheOwnCopy) {
    CNwGanttData& page = dataPage(openDialog(*derived));
    press(*buttonNamed(page, QStringLiteral("Data")));
    ASSERT_NE(ListEditor::findForList(gantt->dataTable()), nullptr);
    // While the table is open, releasing the button takes effect at once, without Apply. The
    // editor of the origin's table goes and one for the new copy takes its place, now editable
    // because the link owns what it shows.
    press(page.dataInherit);
    EXPECT_EQ(derived->ownMarks(), NwGantt::ownDataTable);
    ASSERT_NE(derived->dataTable(), gantt->dataTable());
    EXPECT_EQ(ListEditor::findForList(gantt->dataTable()), nullptr);
    EXPECT_NE(ListEditor::findForList(derived->dataTable()), nullptr);
    EXPECT_EQ(derived->dataTable()->editMode(), List::editableEditMode);
    EXPECT_EQ(cellText(derived->dataTable(), 1, 1), "M1");

    // Closed, the released button waits for Apply.
    press(page.optionsInherit);
    // The mark for the settings table is still missing, although its button was released just like
    // the one for the data.
    EXPECT_EQ(derived->ownMarks(), NwGantt::ownDataTable);
}

TEST_F(NwGanttDialogTest, ShowChartOpensTheChartInTheViewer) {
    CNwGanttDialog& dialog = openDialog(*gantt);
    QAbstractButton* show = buttonNamed(dialog, QStringLiteral("Show Chart"));
    ASSERT_NE(show, nullptr);
    press(*show);
    EXPECT_TRUE(gantt->isChartOpen());
    // The viewer runs as a program of its own and gets its commands some time after the click, so
    // the test waits for this line. The link's chart number is part of it: a chart numbered 5
    // would give "Chart(5).EndChart()".
    EXPECT_TRUE(peer.waitFor("Chart(" + std::to_string(gantt->chartName()) + ").EndChart()"));
}

} // namespace
