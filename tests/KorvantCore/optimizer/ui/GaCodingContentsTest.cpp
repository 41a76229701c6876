// A coding's table in a list dialog: the "Contents" page shows the table the coding node
// carries, the toolbar above the pages holds the list commands, and a button's command reaches
// the table through the dialog.
#include "KorvantBase/ObjLink.h"
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/optimizer/ChromosomeCoding.h"
#include "KorvantCore/optimizer/NwRangeAllocChromoCoding.h"
#include "KorvantCore/optimizer/NwSelectChromoCoding.h"
#include "KorvantCore/optimizer/NwSequenceChromoCoding.h"
#include "KorvantCore/optimizer/NwSetAllocChromoCoding.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/tableedit/ListEditor.h"
#include "KorvantUI/framework/CDefaultButtons.h"
#include "KorvantUI/framework/DialogTemplate.h"
#include "KorvantUI/framework/ListDlg.h"
#include "KorvantUI/grid/ListEditBox.h"
#include "KorvantUI/grid/ListEditorPage.h"
#include "KorvantUI/grid/ListViewDia.h"
#include "KorvantUI/grid/ListViewGroupe.h"
#include "KorvantUI/objectdialogs/GaRangeAllocDlg.h"
#include "KorvantUI/objectdialogs/GaSelectionDlg.h"
#include "KorvantUI/objectdialogs/GaSequenceDlg.h"
#include "KorvantUI/objectdialogs/GaSetAllocDlg.h"
#include "KorvantUI/objectdialogs/pages/GaAllocationOperators.h"
#include "KorvantUI/objectdialogs/pages/GaContents.h"
#include "KorvantUI/objectdialogs/pages/GaRangeAllocAttributes.h"
#include "KorvantUI/objectdialogs/pages/GaSelectionAttributes.h"
#include "KorvantUI/objectdialogs/pages/GaSelectionOperators.h"
#include "KorvantUI/objectdialogs/pages/GaSequenceAttributes.h"
#include "KorvantUI/objectdialogs/pages/GaSequenceOperators.h"
#include "KorvantUI/objectdialogs/pages/GaSetAllocAttributes.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"
#include "tests/KorvantCore/lists/CellText.h"
#include "tests/KorvantCore/tableedit/ui/EditorWindowFixture.h"

#include <QAction>
#include <QCoreApplication>
#include <QTabBar>
#include <QToolBar>

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// Drives dialogs built on a coding's link and reads the result back from the widgets, the coding's
// table and the list editors. The fixture puts an integer 7 into a sequence coding's cell and
// keeps the node's link; openDialog builds a small test dialog on that link, and the tests look up
// the table's editor by its list, so its life can be followed from opening to closing. The layout
// is registered before a dialog is created from it, and the dialog goes before the link and the
// layout do. The last test builds the four real coding dialogs instead.
constexpr int codingTemplateId = 9471;
// The last four numbers of a row are its place and size: the sheet ends at 30 + 150 = 180, above
// the buttons at 186, and the buttons end at 186 + 14 = 200, inside the height of 206. The 30
// units above the sheet leave room for the toolbar, which sits at y 0.
constexpr std::array<DialogControlRow, 2> codingRows = {{
    {CVtxd_PropertySheetDlg::sheetPlaceholderId, DialogControlKind::placeholder, 0, 7, 30, 284,
     150},
    {CDefaultButtons::placeholderId, DialogControlKind::placeholder, 0, 130, 186, 160, 14},
}};
constexpr DialogTemplate codingLayout{codingTemplateId, 0, 298, 206, codingRows};

// A list dialog whose only page is the coding's contents.
class CodingDialog : public ListDlg {
public:
    // The contents page, or a list page without a list of its own.
    explicit CodingDialog(ObjLink* link, bool listPage = false) : ListDlg(codingTemplateId, link) {
        // A null list makes the page fall back on the dialog's link, so both kinds of page end up
        // at the same table.
        if (listPage)
            AddPage(new ListEditorPage(nullptr));
        else
            AddPage(new GaContents(link));
    }
    // The id is the one codingLayout carries, so SetUp's registration has to come before this
    // call.
    int CreateDlg() override { return Create(codingTemplateId, 0); }
    GaContents* contents() const { return findFirstPage<GaContents>(); }
};

class GaCodingContentsTest : public ModelTest {
protected:
    // The data type is set before the cell is written, so the 7 goes into a table of integers. The
    // link taken last is the fixture's own reference, given back in TearDown.
    void SetUp() override {
        ModelTest::SetUp();
        tableWindows = std::make_unique<TableWindowsShown>();
        DialogTemplates::add(codingLayout);
        coding = add<NwSequenceChromoCoding>("Sequence");
        coding->coding()->setDataType(ldtInteger);
        TransientObject cell;
        cell.setInteger(7);
        coding->coding()->setCell(1, 1, cell, false);
        link = coding->getObjLink();
    }
    // The dialog goes first because it uses the link and the layout, then the fixture's reference
    // to the link, then the layout; the model the coding was added to is taken down last. A test
    // may have reset the dialog already, as resetting an empty unique_ptr does nothing.
    void TearDown() override {
        dialog.reset();
        link->forgetIt();
        DialogTemplates::remove(codingTemplateId);
        tableWindows.reset();
        ModelTest::TearDown();
    }
    // The returned reference holds until the dialog is reset or the next call replaces it. Events
    // are processed after show so that pending layout work is done before a test reads sizes.
    CodingDialog& openDialog(bool listPage = false) {
        // The dialog takes over a user of its own.
        link->newReference();
        dialog = std::make_unique<CodingDialog>(link, listPage);
        EXPECT_EQ(dialog->CreateDlg(), 1);
        dialog->show();
        QCoreApplication::processEvents();
        return *dialog;
    }

    std::unique_ptr<TableWindowsShown> tableWindows;
    NwSequenceChromoCoding* coding = nullptr;
    ObjLink* link = nullptr;
    std::unique_ptr<CodingDialog> dialog;
};

TEST_F(GaCodingContentsTest, TheContentsPageShowsTheTableTheCodingCarries) {
    CodingDialog& shown = openDialog();
    GaContents* page = shown.contents();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->windowTitle(), "Contents");
    ListViewGroupe* group = page->groupView();
    ASSERT_NE(group, nullptr);
    EXPECT_TRUE(group->showsList());
    // The editor is looked up by list here and through the link below, and both ways must name the
    // same object.
    ListEditor* editor = ListEditor::findForList(coding->coding());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(ListEditor::fromLink(link), editor) << "the node's link names its table's editor";
    EXPECT_EQ(group->editLine()->text().toStdString(), "7") << "the current cell's text";
    EXPECT_EQ(group->dialogView()->ownerDialog(), &shown) << "the menu's commands go there";
    EXPECT_EQ(group->dialogView()->contextMenuId(), ListViewDia::defaultContextMenu);
    // A size set by hand makes the group follow a resize, not merely match the size it started
    // with.
    page->resize(400, 300);
    EXPECT_EQ(group->geometry(), page->rect()) << "the table fills the page";

    // After this the pointers and references into the dialog are stale, so the check goes back to
    // the coding's table, which outlives the dialog.
    dialog.reset();
    EXPECT_EQ(ListEditor::findForList(coding->coding()), nullptr) << "the editor went too";
}

TEST_F(GaCodingContentsTest, AListPageWithoutAListOfItsOwnShowsTheDialogsObject) {
    CodingDialog& shown = openDialog(true);
    auto* page = dynamic_cast<ListEditorPage*>(shown.GetPage(0));
    ASSERT_NE(page, nullptr);
    // The page's own link stays null; the fallback is seen in getObjLink, and the 7 in the edit
    // line shows that it led to the coding's table.
    EXPECT_EQ(page->getListEditorPageObjLink(), nullptr);
    EXPECT_EQ(page->getObjLink(), link) << "the dialog's link stands in";
    ASSERT_NE(page->groupView(), nullptr);
    EXPECT_TRUE(page->groupView()->showsList());
    EXPECT_EQ(page->groupView()->editLine()->text().toStdString(), "7");
    EXPECT_NE(ListEditor::findForList(coding->coding()), nullptr);
}

TEST_F(GaCodingContentsTest, TheToolbarHoldsTheListCommandsAndSendsThemThroughTheDialog) {
    CodingDialog& shown = openDialog();
    QToolBar* bar = shown.toolBar();
    ASSERT_NE(bar, nullptr);
    // Separators are recorded as a dash, so one comparison covers names, order and grouping:
    // twelve commands in four groups.
    std::vector<std::string> buttons;
    for (QAction* action : bar->actions())
        buttons.push_back(action->isSeparator() ? "-" : action->text().toStdString());
    EXPECT_EQ(buttons,
              (std::vector<std::string>{"Formula", "Import", "Export as object file", "-", "Print",
                                        "Open Location", "-", "Open Origin", "Cut", "Copy", "Paste",
                                        "Delete", "Find", "-", "Insert Row"}));
    EXPECT_EQ(bar->y(), 0) << "at the top of the client area";
    EXPECT_EQ(bar->width(), shown.width());

    // The 7 is asserted first so that the void below can be put down to the command. Delete acts
    // on the current cell, which is 1, 1 in a freshly opened table; if no button bore that name,
    // the loop would do nothing and the last check would fail.
    ASSERT_EQ(cellText(*coding->coding(), 1, 1), "7");
    for (QAction* action : bar->actions())
        if (action->text() == "Delete")
            action->trigger();
    EXPECT_EQ(cellText(*coding->coding(), 1, 1), "void") << "the table editor deleted the cell";
}

// Each coding's dialog: the coding's table on its first page, then its attributes, its
// operators and the user-defined attributes, under the list toolbar.
TEST_F(GaCodingContentsTest, EachCodingsDialogShowsItsTableFirstThenItsOwnPages) {
    // One row per coding. Its functions belong together, since hasOwnPages casts without a check
    // to the class that makeDialog of the same row created.
    struct Case {
        const char* what;
        std::function<NwChromosomeCoding*()> addCoding;
        std::function<GaCodingDlg*(ObjLink*)> makeDialog;
        std::function<bool(const GaCodingDlg&)> hasOwnPages;
    };
    const Case cases[] = {
        {"sequence", [this] { return add<NwSequenceChromoCoding>("S"); },
         [](ObjLink* of) { return new GaSequenceDlg(of); },
         [](const GaCodingDlg& shown) {
             const auto& dialog = static_cast<const GaSequenceDlg&>(shown);
             return dialog.GetGaSequenceAttributesPage() && dialog.GetGaSequenceOperatorsPage();
         }},
        {"selection", [this] { return add<NwSelectChromoCoding>("Sel"); },
         [](ObjLink* of) { return new GaSelectionDlg(of); },
         [](const GaCodingDlg& shown) {
             const auto& dialog = static_cast<const GaSelectionDlg&>(shown);
             return dialog.GetGaSelectionAttributesPage() && dialog.GetGaSelectionOperatorsPage();
         }},
        {"range allocation", [this] { return add<NwRangeAllocChromoCoding>("R"); },
         [](ObjLink* of) { return new GaRangeAllocDlg(of); },
         [](const GaCodingDlg& shown) {
             const auto& dialog = static_cast<const GaRangeAllocDlg&>(shown);
             return dialog.GetGaRangeAllocAttributesPage() && dialog.GetGaAllocationOperatorsPage();
         }},
        {"set allocation", [this] { return add<NwSetAllocChromoCoding>("SA"); },
         [](ObjLink* of) { return new GaSetAllocDlg(of); },
         [](const GaCodingDlg& shown) {
             const auto& dialog = static_cast<const GaSetAllocDlg&>(shown);
             return dialog.GetGaSetAllocAttributesPage() && dialog.GetGaAllocationOperatorsPage();
         }},
    };
    for (const Case& entry : cases) {
        // Adds the row's name to a failure message, since the checks below are the same for all
        // four codings.
        SCOPED_TRACE(entry.what);
        NwChromosomeCoding* node = entry.addCoding();
        // The reference from getObjLink goes straight to the dialog, so there is no newReference
        // and no forgetIt here; openDialog needs the extra one because the fixture keeps its link.
        std::unique_ptr<GaCodingDlg> shown(entry.makeDialog(node->getObjLink()));
        ASSERT_EQ(shown->CreateDlg(), 1);
        // A wrong count ends the test here, before pages are asked for by index.
        ASSERT_EQ(shown->GetPageCount(), 4);
        EXPECT_EQ(shown->GetPage(0), shown->GetGaContentsPage()) << "the table comes first";
        EXPECT_TRUE(entry.hasOwnPages(*shown));
        EXPECT_EQ(shown->GetTabControl()->tabText(0).toStdString(), "Contents");
        EXPECT_TRUE(shown->GetGaContentsPage()->groupView()->showsList());
        ListEditor* editor = ListEditor::findForList(node->coding());
        ASSERT_NE(editor, nullptr) << "the coding's own table";
        EXPECT_TRUE(editor->inDialogView());
        EXPECT_NE(shown->toolBar(), nullptr);
        // The editor is checked on both sides of this reset: present while the dialog lives, gone
        // after it. The node stays in the model, so its table can still be asked for.
        shown.reset();
        EXPECT_EQ(ListEditor::findForList(node->coding()), nullptr);
    }
}

} // namespace
