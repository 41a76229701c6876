// An HTML report's dialog: its General page shows the report's values with whether each is the
// report's own, applies what the user typed or takes the origin's value back, and its button
// shows the report.
#include "KorvantCore/reports/ui/HtmlReportDialog.h"

#include "KorvantCore/objects/ui/ObjectDialogs.h"
#include "KorvantCore/reports/HtmlReportPages.h"
#include "KorvantCore/reports/NwHtmlReport.h"
#include "KorvantUI/framework/CObjLinkHTMLWindow.h"
#include "KorvantUI/objectdialogs/CHtmlObjectFormatDialog.h"
#include "KorvantUI/objectdialogs/CHtmlPageFormatDialog.h"
#include "KorvantUI/objectdialogs/CNwHtmlReportDialog.h"
#include "KorvantUI/objectdialogs/pages/CHtmlReportGeneral.h"
#include "KorvantUI/objectdialogs/pages/CHtmlReportStructure.h"
#include "platform/ui/HtmlWindow.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QClipboard>
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

namespace {

// Shared by the tests of both dialog pages: it holds one report with a name and a window width of
// its own, and takes care that dialogs opened through it are closed again. The two fixtures
// further down derive from it and add a page tree and a page format.
class HtmlReportDialogTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        report = add<NwHtmlReport>("Report");
        report->setSimName("Line 3");
        report->setWindowWidth(800);
    }
    void TearDown() override {
        // The dialogs go before the model, while the objects they belong to still exist. Closing
        // by object rather than by dialog means that a pointer in the list must still be valid
        // here.
        for (NwObj* open : opened)
            ObjectDialogs::close(*open);
        // Qt holds back deleteLater() until control returns to an event loop, and a test body has
        // none running. Sending the deferred deletes by hand destroys the closed dialogs now,
        // ahead of the base class's TearDown.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ModelTest::TearDown();
    }
    // Goes from the object to its dialog and on to the General page, which has to exist as soon as
    // the dialog is open. The structure page differs: openStructure() creates it when needed. The
    // object is noted right after opening, so TearDown() closes the dialog even when a later check
    // fails.
    CHtmlReportGeneral& openPage(NwHtmlReport& object) {
        EXPECT_TRUE(object.openDialog(false));
        opened.push_back(&object);
        auto* dialog = dynamic_cast<CNwHtmlReportDialog*>(ObjectDialogs::dialogOf(object));
        EXPECT_NE(dialog, nullptr);
        CHtmlReportGeneral* page = dialog ? dialog->GetGeneralPage() : nullptr;
        EXPECT_TRUE(page && page->isCreated());
        return *page;
    }

    // Set anew for each test. A test that deletes the report sets this to null.
    NwHtmlReport* report = nullptr;
    // Objects whose dialogs TearDown() closes. A test that deletes one of them must take it out
    // first, or TearDown() would use a dangling pointer.
    std::vector<NwObj*> opened;
};

TEST_F(HtmlReportDialogTest, TheGeneralPageShowsTheValuesAndWhetherTheyAreOwn) {
    CHtmlReportGeneral& page = openPage(*report);
    EXPECT_EQ(page.windowTitle(), QStringLiteral("General"));
    EXPECT_EQ(page.simName.GetEditFieldUtf8(), "Line 3");
    EXPECT_EQ(page.windowWidth.GetEditFieldUtf8(), "800");
    // SetUp() gives the report a width but no height, so 600 is the value a report has by itself.
    EXPECT_EQ(page.windowHeight.GetEditFieldUtf8(), "600");
    // The flag says that the value is the report's own, which it is because SetUp() set the name
    // on this very object.
    EXPECT_TRUE(page.simName.GetChangeFlag());
}

TEST_F(HtmlReportDialogTest, ApplyingStoresTypedValuesAndInheritingTakesTheOrigins) {
    report->setClass(true);
    auto* derived = static_cast<NwHtmlReport*>(report->cloneObject(NwObj::modeDerive));
    place(derived, "Derived");
    CHtmlReportGeneral& page = openPage(*derived);
    EXPECT_FALSE(page.simName.GetChangeFlag()) << "the origin's";
    page.simVersion.SetEditField(u"9.1");
    // Text and flag are set separately, and the flag decides at apply what becomes the report's
    // own. Version and height have it on and are owned afterwards; the name's flag stays off, so
    // the name still comes from the origin.
    page.simVersion.SetChangeFlag(true);
    page.windowHeight.SetEditField(u"480");
    page.windowHeight.SetChangeFlag(true);
    ObjectDialogs::invoke(*derived, HtmlReportDialog::actionApply);
    EXPECT_EQ(derived->simVersion(), "9.1");
    EXPECT_EQ(derived->windowHeight(), 480);
    EXPECT_TRUE(derived->owns(NwHtmlReport::ownWindowHeight));
    EXPECT_FALSE(derived->owns(NwHtmlReport::ownSimName));

    // The field still holds 480 when the flag goes off. Apply then ignores the text and gives up
    // the own value, so the height goes from 480 back to the 600 of `report`.
    page.windowHeight.SetChangeFlag(false);
    ObjectDialogs::invoke(*derived, HtmlReportDialog::actionApply);
    EXPECT_EQ(derived->windowHeight(), 600) << "back to the origin's";
    EXPECT_FALSE(derived->owns(NwHtmlReport::ownWindowHeight));
}

TEST_F(HtmlReportDialogTest, TheShowReportButtonOpensTheReportsWindow) {
    CHtmlReportGeneral& page = openPage(*report);
    QAbstractButton* show = nullptr;
    for (QAbstractButton* button : page.findChildren<QAbstractButton*>())
        if (button->text() == QStringLiteral("Show Report"))
            show = button;
    ASSERT_NE(show, nullptr);
    QTest::mouseClick(show, Qt::LeftButton);
    // Shown windows are looked up by their title, which is the object's path in the model. Finding
    // the name in the text shows that the report was generated with its values and not just an
    // empty window opened.
    EXPECT_NE(HtmlWindow::shownText(".Model.Report").find("Line 3"), std::string::npos);
    // `opened` covers dialogs, not report windows, so the test closes this window itself.
    EXPECT_TRUE(report->close());
}

TEST_F(HtmlReportDialogTest, TheReportsWindowOpensTheObjectsOfItsLinksAndGoesWithTheReport) {
    report->show();
    // Looks through the live browser windows by title. The cast yields null for a window of
    // another type, so a null result means either no such window or one that is not an object-link
    // window.
    auto titled = [](const char* title) {
        CObjLinkHTMLWindow* found = nullptr;
        for (CBrowserWindow* window : CBrowserWindow::instances())
            if (window->windowTitle() == QString::fromUtf8(title))
                found = dynamic_cast<CObjLinkHTMLWindow*>(window);
        return found;
    };
    CObjLinkHTMLWindow* window = titled(".Model.Report");
    ASSERT_NE(window, nullptr) << "the report shows in an object-link window";
    // A link with the scheme "opendialog:" names an object by its path. The window opens that
    // object's dialog and returns false, which tells the browser not to load the address as a
    // page.
    EXPECT_FALSE(window->navigate(u"opendialog:.Model.Report")) << "the page stays";
    // The link opened the dialog here, not openPage(), so the report has to be noted by hand for
    // TearDown().
    opened.push_back(report);
    EXPECT_NE(ObjectDialogs::dialogOf(*report), nullptr);
    ObjectDialogs::close(*report);
    // The report is deleted next, and an entry left in the list would make TearDown() close the
    // dialog of an object that is gone.
    opened.clear();

    report->deleteObject();
    report = nullptr;
    // The window may be waiting in a deferred delete after the report went. Sending those events
    // first makes the lookup below see the final state.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(titled(".Model.Report"), nullptr);
    EXPECT_EQ(HtmlWindow::shownText(".Model.Report"), "");
}

} // namespace

namespace {

// Finds the first item showing the text.
QTreeWidgetItem* itemNamed(const CHtmlReportStructure& page, const QString& name) {
    // The iterator goes depth first from the top, collapsed branches included. With equal names
    // the upper item wins: after "Chapter" is pasted below "Second", asking for "First" still
    // gives the original one.
    for (QTreeWidgetItemIterator it(page.tree()); *it; ++it)
        if ((*it)->text(0) == name)
            return *it;
    ADD_FAILURE() << "no item " << name.toStdString();
    return nullptr;
}

// The command's entry of the menu, null when it has none.
QAction* commandOf(QMenu* menu, int command) {
    // Taking null lets callers pass on the result of menuOfItem() or menuOfCell() unchecked and
    // test just the action.
    if (!menu)
        return nullptr;
    for (QAction* action : menu->actions())
        if (action->data().toInt() == command)
            return action;
    return nullptr;
}

// The user's click on the item's label.
void clickItem(CHtmlReportStructure& page, QTreeWidgetItem& item) {
    QTreeWidget& tree = *page.tree();
    // visualItemRect() gives viewport coordinates, so an item scrolled out of sight would have a
    // centre the click cannot reach. The click goes to the viewport because item views receive
    // their mouse events there.
    tree.scrollToItem(&item);
    QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, tree.visualItemRect(&item).center());
}

// Gets the menu for the item's position without running it, so a test can read its entries and
// trigger one without a nested event loop. Asking for the menu also makes the item the current
// one, which the commands then work on.
QMenu* menuOfItem(CHtmlReportStructure& page, QTreeWidgetItem& item) {
    page.tree()->scrollToItem(&item);
    return page.treeMenuAt(page.tree()->visualItemRect(&item).center());
}

// Column 0 is the row's headline and columns 1 to 3 are its object cells, so the column decides
// which menu comes back.
QMenu* menuOfCell(CHtmlReportStructure& page, int row, int column) {
    QTableWidget& grid = *page.grid();
    grid.scrollTo(grid.model()->index(row, column));
    return page.gridMenuAt(grid.visualRect(grid.model()->index(row, column)).center());
}

// The texts of a menu in order, a separator empty, each disabled one in brackets.
QStringList menuTexts(QMenu* menu) {
    QStringList texts;
    if (menu)
        for (QAction* action : menu->actions())
            texts << (action->isEnabled() || action->isSeparator() ? action->text()
                                                                   : '(' + action->text() + ')');
    return texts;
}

// Adds a small page tree to the report. Its pages lie in a flat list in tree order: 0 the report
// itself, 1 Chapter, 2 First, 3 Second. The plain numbers that the tests compare with
// currentPage() are indexes into this list.
class HtmlReportStructureTest : public HtmlReportDialogTest {
protected:
    void SetUp() override {
        HtmlReportDialogTest::SetUp();
        first = addStructure(*report);
    }
    // A chapter below the root with the pages First, holding one row, and Second; First's
    // index.
    static std::size_t addStructure(NwHtmlReport& object) {
        // insertChildPage() takes the parent's index and returns the new page's. Inserting a page
        // moves the ones behind it, but Second comes after First, so the index returned for First
        // stays right.
        const std::size_t chapter = object.insertChildPage(0, "Chapter");
        const std::size_t page = object.insertChildPage(chapter, "First");
        object.insertChildPage(chapter, "Second");
        object.setPageRows(page, {headRow()});
        return page;
    }
    static PageLayout headRow() {
        PageLayout row;
        row.header = "Head";
        row.col1.name = "Data";
        // The grid shows a cell's name but not its width. A width other than 0 therefore lets
        // tests see whether a cell's hidden settings survive an edit, a move or a round trip
        // through the grid.
        row.col1.width = 40;
        return row;
    }
    // Another report with the structure, apart from the fixture's.
    NwHtmlReport& structuredReport(const std::string& name) {
        auto* object = add<NwHtmlReport>(name.c_str());
        addStructure(*object);
        return *object;
    }
    // A report that shares the page tree of `report` until it takes a copy of its own. The
    // structure was added in SetUp(), so the derived report has the same four pages from the
    // start.
    NwHtmlReport& derivedReport() {
        report->setClass(true);
        auto* derived = static_cast<NwHtmlReport*>(report->cloneObject(NwObj::modeDerive));
        place(derived, "Derived");
        return *derived;
    }
    CHtmlReportStructure& openStructure(NwHtmlReport& object) {
        EXPECT_TRUE(object.openDialog(false));
        opened.push_back(&object);
        auto* dialog = dynamic_cast<CNwHtmlReportDialog*>(ObjectDialogs::dialogOf(object));
        EXPECT_NE(dialog, nullptr);
        CHtmlReportStructure* page = dialog ? dialog->GetStructurePage() : nullptr;
        EXPECT_NE(page, nullptr);
        // The page may not exist yet when the dialog opens. It is then created here and filled
        // through the dialog's fill action, so the tree and the grid hold the report's pages
        // before a test looks at them.
        if (page && !page->isCreated()) {
            EXPECT_TRUE(page->createPage());
            ObjectDialogs::invoke(object, HtmlReportDialog::actionFill);
        }
        return *page;
    }
    static QStringList treeTexts(const CHtmlReportStructure& page) {
        QStringList texts;
        for (QTreeWidgetItemIterator it(page.tree()); *it; ++it) {
            int depth = 0;
            // Counts the ancestors, one dash for each: the root has none, Chapter one, and First
            // two, giving "--First". Collapsed items are listed as well, so the result does not
            // depend on what is unfolded.
            for (QTreeWidgetItem* up = (*it)->parent(); up; up = up->parent())
                ++depth;
            texts << QString(depth, '-') + (*it)->text(0);
        }
        return texts;
    }
    static QString gridText(const CHtmlReportStructure& page, int row, int column) {
        const QTableWidgetItem* item = page.grid()->item(row, column);
        // A table cell that was never written has no item, so it reads the same as one with an
        // empty text.
        return item ? item->text() : QString();
    }

    // Index of the page First in the report's list, 2 with the structure above.
    std::size_t first = 0;
};

TEST_F(HtmlReportStructureTest, TheTreeNestsThePagesAndTheGridShowsTheFirstResultPage) {
    CHtmlReportStructure& page = openStructure(*report);
    EXPECT_EQ(treeTexts(page), (QStringList{"Report", "-Chapter", "--First", "--Second"}));
    // A result page is one without pages below it. Going down the tree, the root (0) and Chapter
    // (1) have children and are passed over, so First (2) is opened.
    EXPECT_EQ(report->currentPage(), static_cast<std::int32_t>(first));
    EXPECT_EQ(gridText(page, 0, 0), "Head");
    EXPECT_EQ(gridText(page, 0, 1), "Data");
    EXPECT_FALSE(page.inherit()->isChecked());
    EXPECT_FALSE(page.inherit()->isEnabled()) << "no origin";

    // The page has to be shown before clicks are sent, since the items' rectangles depend on a
    // finished layout.
    page.show();
    QTreeWidgetItem* second = page.tree()->topLevelItem(0)->child(0)->child(1);
    clickItem(page, *second);
    EXPECT_EQ(report->currentPage(), 3);
    EXPECT_EQ(page.grid()->rowCount(), 1) << "one empty row to type into";
    EXPECT_EQ(gridText(page, 0, 0), "");
    // With Second current, a click on Chapter that went down to the chapter's first page would
    // land on First. The checks below show that the selection and the grid stay with Second
    // instead.
    clickItem(page, *page.tree()->topLevelItem(0)->child(0));
    EXPECT_EQ(report->currentPage(), 3) << "a chapter is not opened";
    EXPECT_EQ(page.tree()->currentItem(), second);

    // A selection the program makes opens nothing.
    page.tree()->setCurrentItem(page.tree()->topLevelItem(0)->child(0)->child(0));
    EXPECT_EQ(report->currentPage(), 3);
    EXPECT_EQ(gridText(page, 0, 0), "");
}

// A right or middle click only points at an item: the grid keeps its page, and the context
// menu's own selection opens nothing either.
TEST_F(HtmlReportStructureTest, AClickOfAnotherButtonThanTheLeftOpensNoPage) {
    CHtmlReportStructure& page = openStructure(*report);
    page.show();
    QTreeWidget& tree = *page.tree();
    QTreeWidgetItem* second = tree.topLevelItem(0)->child(0)->child(1);
    // Both buttons run against the same state: First is shown and current, and a click on Second
    // must leave it so.
    for (Qt::MouseButton button : {Qt::RightButton, Qt::MiddleButton}) {
        SCOPED_TRACE(button);
        tree.scrollToItem(second);
        QTest::mouseClick(tree.viewport(), button, {}, tree.visualItemRect(second).center());
        EXPECT_EQ(report->currentPage(), static_cast<std::int32_t>(first));
        EXPECT_EQ(gridText(page, 0, 0), "Head");
        EXPECT_EQ(tree.currentItem(), itemNamed(page, "First")) << "nothing selected";
    }
    menuOfItem(page, *second);
    EXPECT_EQ(report->currentPage(), static_cast<std::int32_t>(first));
    // The menu above has made Second current although the grid still shows First. Going to First
    // beforehand makes the next click a real change of selection, which is what opens a page.
    clickItem(page, *itemNamed(page, "First"));
    clickItem(page, *second);
    EXPECT_EQ(report->currentPage(), 3) << "the left button still opens it";
}

TEST_F(HtmlReportStructureTest, TheGridIsReadBackAndKeepsTheCellsOtherSettings) {
    CHtmlReportStructure& page = openStructure(*report);
    page.grid()->item(0, 0)->setText("New head");
    // Cell (0, 2) has no item yet, so it needs a new one, which the table then owns. Cell (0, 0)
    // already had one and could be edited in place.
    page.grid()->setItem(0, 2, new QTableWidgetItem("Station.StatNumIn"));
    ObjectDialogs::invoke(*report, HtmlReportDialog::actionApply);
    // A reference into the report's rows, used just until the next apply, which may write them
    // anew.
    const PageLayout& row = report->pages()[first].rows.at(0);
    EXPECT_EQ(row.header, "New head");
    EXPECT_EQ(row.col1.name, "Data");
    // The grid has no column for the width, so apply must merge the typed names into the existing
    // row. Building the row from the grid's texts alone would reset the 40 to 0.
    EXPECT_EQ(row.col1.width, 40);
    EXPECT_EQ(row.col2.name, "Station.StatNumIn");

    // Insert and remove work on the current row, so it is set before each button is pressed. The
    // new row takes position 0 and the old one moves to 1.
    page.grid()->setCurrentCell(0, 0);
    QTest::mouseClick(page.insertRow(), Qt::LeftButton);
    // A headline of "-" turns the row into a separator when the grid is read back.
    page.grid()->setItem(0, 0, new QTableWidgetItem("-"));
    ObjectDialogs::invoke(*report, HtmlReportDialog::actionApply);
    ASSERT_EQ(report->pages()[first].rows.size(), 2u);
    EXPECT_TRUE(report->pages()[first].rows[0].isSeparator()) << "inserted before";
    // The width has followed its row from position 0 to 1. Matching rows by position alone would
    // have left the 40 on the separator.
    EXPECT_EQ(report->pages()[first].rows[1].col1.width, 40) << "the row moved down";
    page.grid()->setCurrentCell(0, 0);
    QTest::mouseClick(page.removeRow(), Qt::LeftButton);
    ObjectDialogs::invoke(*report, HtmlReportDialog::actionApply);
    ASSERT_EQ(report->pages()[first].rows.size(), 1u);
    EXPECT_EQ(report->pages()[first].rows[0].header, "New head");
}

TEST_F(HtmlReportStructureTest, NewPageGoesBelowTheSelectedOneAndDeleteTakesItsPagesAlong) {
    CHtmlReportStructure& page = openStructure(*report);
    // Selecting by program opens no page, but it does set the item that New Page and Delete work
    // on.
    page.tree()->setCurrentItem(page.tree()->topLevelItem(0)->child(0));
    QTest::mouseClick(page.newPage(), Qt::LeftButton);
    EXPECT_EQ(treeTexts(page),
              (QStringList{"Report", "-Chapter", "--First", "--Second", "--New Page"}));
    // The new page becomes the last child of Chapter, behind First (2) and Second (3), hence index
    // 4.
    EXPECT_EQ(report->currentPage(), 4) << "the new page is shown";

    // Adding a page moved the selection to it, so Chapter has to be selected again before it is
    // deleted.
    page.tree()->setCurrentItem(page.tree()->topLevelItem(0)->child(0));
    QTest::mouseClick(page.deletePage(), Qt::LeftButton);
    EXPECT_EQ(treeTexts(page), QStringList{"Report"});
    // Chapter takes First, Second and New Page with it, five pages down to one. The root is not a
    // result page, so nothing is left to show and the grid is hidden.
    EXPECT_EQ(report->pages().size(), 1u);
    EXPECT_TRUE(page.grid()->isHidden());
}

TEST_F(HtmlReportStructureTest, AnInheritedTreeIsReadOnlyUntilTheReportTakesACopy) {
    report->setClass(true);
    auto* derived = static_cast<NwHtmlReport*>(report->cloneObject(NwObj::modeDerive));
    place(derived, "Derived");
    CHtmlReportStructure& page = openStructure(*derived);
    EXPECT_TRUE(page.inherit()->isChecked());
    // The box can be used here because the report has an origin; for a report without one it is
    // disabled and unchecked.
    EXPECT_TRUE(page.inherit()->isEnabled());
    EXPECT_FALSE(page.newPage()->isEnabled());
    // Unchecking gives the derived report its own copy of the tree. The pages are the same as
    // before, but from now on changes no longer concern `report`.
    QTest::mouseClick(page.inherit(), Qt::LeftButton);
    EXPECT_TRUE(derived->owns(NwHtmlReport::ownPages));
    EXPECT_FALSE(derived->sharesPagesOf(*report));
    EXPECT_TRUE(page.newPage()->isEnabled());
    EXPECT_EQ(treeTexts(page), (QStringList{"Derived", "-Chapter", "--First", "--Second"}));
    // Checking the box again gives up the copy and goes back to sharing the origin's tree.
    QTest::mouseClick(page.inherit(), Qt::LeftButton);
    EXPECT_TRUE(derived->sharesPagesOf(*report)) << "inherited again";
}

TEST_F(HtmlReportStructureTest, TheMenusOfferTheirCommandsAndAnInheritedTreeOnlyThoseThatKeepIt) {
    NwHtmlReport& derived = derivedReport();
    struct Case {
        NwHtmlReport* object;
        QStringList tree;
        QStringList cell;
        QStringList headline;
    };
    // Format, Open and Copy stay enabled on the inherited tree because they leave it as it is. On
    // a headline Format is disabled in both reports, since a headline has no object to format.
    const Case cases[] = {
        {report,
         {"New", "Format", "Open", "", "Cut", "Copy", "Paste", "Delete", "Rename"},
         {"Format", "", "Cut", "Copy", "Paste", "Delete", "", "Insert Row", "Cut Row"},
         {"(Format)", "", "Cut", "Copy", "Paste", "Delete", "", "Insert Row", "Cut Row"}},
        {&derived,
         {"(New)", "Format", "Open", "", "(Cut)", "Copy", "(Paste)", "(Delete)", "(Rename)"},
         {"Format", "", "(Cut)", "Copy", "(Paste)", "(Delete)", "", "(Insert Row)", "(Cut Row)"},
         {"(Format)", "", "(Cut)", "Copy", "(Paste)", "(Delete)", "", "(Insert Row)", "(Cut Row)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.object->getName());
        // Set for each report, as the loop ends by clearing the clipboard. A text there is enough
        // to enable Paste in the grid's menus.
        QGuiApplication::clipboard()->setText("Station");
        CHtmlReportStructure& page = openStructure(*c.object);
        EXPECT_EQ(page.isReadOnly(), c.object == &derived);
        EXPECT_EQ(menuTexts(menuOfItem(page, *itemNamed(page, "First"))), c.tree);
        EXPECT_EQ(menuTexts(menuOfItem(page, *page.tree()->topLevelItem(0))), c.tree)
            << "the root's menu too";
        // Second is the last item in the tree, so a point 8 pixels below its lower edge hits no
        // item.
        const int belowItems = page.tree()->visualItemRect(itemNamed(page, "Second")).bottom() + 8;
        EXPECT_EQ(page.treeMenuAt(QPoint(4, belowItems)), nullptr) << "no menu below the items";
        EXPECT_EQ(menuTexts(menuOfCell(page, 0, 1)), c.cell);
        EXPECT_EQ(menuTexts(menuOfCell(page, 0, 0)), c.headline);
        QGuiApplication::clipboard()->clear();
        // The menu is asked for again after clearing, so its entries reflect the clipboard as it
        // is now.
        EXPECT_FALSE(
            commandOf(menuOfCell(page, 0, 1), CHtmlReportStructure::cellPasteCommand)->isEnabled())
            << "nothing to paste";
    }
}

TEST_F(HtmlReportStructureTest, TheTreeCommandsChangeThePagesAndMoveTheirRowsAlong) {
    using S = CHtmlReportStructure;
    // One command, triggered from the context menu of the item with this label.
    struct Step {
        int command;
        const char* item;
    };
    struct Case {
        std::vector<Step> steps;
        QStringList after;
        int pagesNamedFirstWithTheirRow;
        const char* shown;
    };
    const QStringList unchanged{"-Chapter", "--First", "--Second"};
    // In the first case Chapter is pasted into a page of its own. The copy holds the branch as it
    // was when copied, so it ends with First and Second and does not contain itself. Moving First
    // below Second makes Second a page with children, so First is shown again. The case that just
    // pastes has nothing copied in its report and changes nothing, though Paste is enabled.
    const Case cases[] = {
        {{{S::copyCommand, "Chapter"}, {S::pasteCommand, "Second"}},
         {"-Chapter", "--First", "--Second", "---Chapter", "----First", "----Second"},
         2,
         "First"},
        {{{S::cutCommand, "First"}, {S::pasteCommand, "Second"}},
         {"-Chapter", "--Second", "---First"},
         1,
         "First"},
        {{{S::deleteCommand, "Second"}}, {"-Chapter", "--First"}, 1, "First"},
        // The menu selects its item as the program does: the grid keeps its page until Open.
        {{{S::pasteCommand, "Second"}}, unchanged, 1, "First"},
        {{{S::openCommand, "Second"}}, unchanged, 1, "Second"},
        {{{S::copyCommand, "Second"}, {S::pasteCommand, "Second"}},
         {"-Chapter", "--First", "--Second", "---Second"},
         1,
         "First"},
    };
    // The trace shows the count from 0 while the report's name counts from 1, so a failure traced
    // as 0 belongs to "Case1". A report for each case keeps the steps of one out of the next.
    int number = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(number);
        NwHtmlReport& object = structuredReport("Case" + std::to_string(++number));
        CHtmlReportStructure& page = openStructure(object);
        page.show();
        for (const Step& step : c.steps) {
            // Looked up again for each step, since the command before may have removed or replaced
            // tree items.
            QTreeWidgetItem* item = itemNamed(page, step.item);
            ASSERT_NE(item, nullptr);
            QAction* command = commandOf(menuOfItem(page, *item), step.command);
            ASSERT_TRUE(command && command->isEnabled());
            command->trigger();
        }
        // Leaves out the root, whose label is the name of the case's report.
        EXPECT_EQ(treeTexts(page).mid(1), c.after);
        // Counts pages that are named First and hold exactly the one row of headRow(). A page that
        // was moved or copied without its rows, or with a cell's width lost, does not count.
        int withRow = 0;
        for (const Pages& shown : object.pages())
            withRow += shown.name == "First" && shown.rows == std::vector<PageLayout>{headRow()};
        EXPECT_EQ(withRow, c.pagesNamedFirstWithTheirRow);
        // The index is signed and is cast below, so a negative one would turn into a huge
        // position.
        ASSERT_GE(object.currentPage(), 0);
        EXPECT_EQ(object.pages()[static_cast<std::size_t>(object.currentPage())].name, c.shown);
    }
}

TEST_F(HtmlReportStructureTest, TheUserSelectsOnlyPagesWithoutPagesBelowThem) {
    struct Case {
        const char* clicked; // null: the key on the tree; "" the root
        Qt::Key key;
        const char* selected;
        const char* shown;
    };
    // Each case starts on First. Up would lead to Chapter, which has pages below it, so the
    // selection stays on First; Down reaches Second. For the clicks the key is a filler that is
    // not sent.
    const Case cases[] = {
        {"Chapter", Qt::Key_unknown, "First", "First"},  {"", Qt::Key_unknown, "First", "First"},
        {"Second", Qt::Key_unknown, "Second", "Second"}, {nullptr, Qt::Key_Up, "First", "First"},
        {nullptr, Qt::Key_Down, "Second", "Second"},
    };
    int number = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(number);
        NwHtmlReport& object = structuredReport("Case" + std::to_string(++number));
        CHtmlReportStructure& page = openStructure(object);
        page.show();
        QTreeWidget& tree = *page.tree();
        ASSERT_EQ(tree.currentItem(), itemNamed(page, "First"));
        if (c.clicked) {
            // The first character tells an empty label from a real one; the empty label stands for
            // the root, whose name differs from case to case.
            clickItem(page, *c.clicked ? *itemNamed(page, c.clicked) : *tree.topLevelItem(0));
        } else
            QTest::keyClick(&tree, c.key);
        ASSERT_EQ(tree.selectedItems().size(), 1);
        EXPECT_EQ(tree.selectedItems().front()->text(0), c.selected);
        EXPECT_EQ(tree.currentItem()->text(0), c.selected) << "the caret stays with it";
        EXPECT_EQ(object.pages()[static_cast<std::size_t>(object.currentPage())].name, c.shown);
    }
}

TEST_F(HtmlReportStructureTest, APageWithPagesBelowItFoldsButTheRootStaysOpen) {
    CHtmlReportStructure& page = openStructure(*report);
    page.show();
    QTreeWidget& tree = *page.tree();
    // The fold mark lies in the indentation left of the item's rectangle. Half an indentation back
    // from the left edge hits it: with a label starting at 40 and an indentation of 20, the click
    // goes to 30.
    const auto clickBranch = [&tree](QTreeWidgetItem* item) {
        tree.scrollToItem(item);
        const QRect rect = tree.visualItemRect(item);
        QTest::mouseClick(tree.viewport(), Qt::LeftButton, {},
                          QPoint(rect.left() - tree.indentation() / 2, rect.center().y()));
    };
    QTreeWidgetItem* chapter = itemNamed(page, "Chapter");
    clickBranch(chapter);
    EXPECT_FALSE(chapter->isExpanded());
    // First is now hidden inside the folded chapter but remains the current item, so folding does
    // not change the page shown.
    EXPECT_EQ(tree.currentItem(), itemNamed(page, "First")) << "nothing else selected";
    clickBranch(chapter);
    EXPECT_TRUE(chapter->isExpanded());
    QTreeWidgetItem* root = tree.topLevelItem(0);
    clickBranch(root);
    EXPECT_TRUE(root->isExpanded());
    // The second way to fold: a call to the tree itself, without a click. The root has to be open
    // after this one too.
    tree.collapseItem(root);
    EXPECT_TRUE(root->isExpanded());
}

TEST_F(HtmlReportStructureTest, DeletingAPageShowsTheFirstResultPageOfItsNeighbour) {
    using S = CHtmlReportStructure;
    struct Case {
        int command;
        const char* deleted;
        QStringList after;
        const char* shown;
    };
    // First is shown at the start in each case, so the shown page moves to the neighbour even when
    // another page is deleted. Without Fourth its sibling Third is left; without Other the
    // neighbour is Chapter, whose first result page is First; without Chapter it is Other, which
    // leads to Third.
    const Case cases[] = {
        {S::deleteCommand,
         "Fourth",
         {"-Chapter", "--First", "--Second", "-Other", "--Third"},
         "Third"},
        {S::cutCommand,
         "Third",
         {"-Chapter", "--First", "--Second", "-Other", "--Fourth"},
         "Fourth"},
        {S::deleteCommand, "Other", {"-Chapter", "--First", "--Second"}, "First"},
        {S::deleteCommand, "Chapter", {"-Other", "--Third", "--Fourth"}, "Third"},
    };
    int number = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.deleted);
        NwHtmlReport& object = structuredReport("Case" + std::to_string(++number));
        const std::size_t other = object.insertChildPage(0, "Other");
        object.insertChildPage(other, "Third");
        object.insertChildPage(other, "Fourth");
        CHtmlReportStructure& page = openStructure(object);
        page.show();
        QAction* command = commandOf(menuOfItem(page, *itemNamed(page, c.deleted)), c.command);
        ASSERT_TRUE(command && command->isEnabled());
        command->trigger();
        EXPECT_EQ(treeTexts(page).mid(1), c.after);
        ASSERT_GE(object.currentPage(), 0);
        EXPECT_EQ(object.pages()[static_cast<std::size_t>(object.currentPage())].name, c.shown);
        ASSERT_NE(page.tree()->currentItem(), nullptr);
        EXPECT_EQ(page.tree()->currentItem()->text(0), c.shown) << "selected in the tree";
        EXPECT_FALSE(page.grid()->isHidden());
        // First is the one page with a row, so "Head" in the grid proves that the grid follows the
        // shown page. Comparing as std::string compares the texts and not the pointers.
        EXPECT_EQ(gridText(page, 0, 0), std::string(c.shown) == "First" ? "Head" : "");
    }
}

TEST_F(HtmlReportStructureTest, RenameAndNewEditTheLabelWhichNamesThePage) {
    using S = CHtmlReportStructure;
    CHtmlReportStructure& page = openStructure(*report);
    page.show();
    QTreeWidget& tree = *page.tree();
    // The label editor is the widget the tree keeps on its current index, and null means that no
    // label is being edited. It works after a menu command because the menu has made its item
    // current.
    const auto editor = [&tree] {
        return qobject_cast<QLineEdit*>(tree.indexWidget(tree.currentIndex()));
    };
    // Replaces the whole label and ends the edit with the key: Return takes the text, Escape drops
    // it. A failed ASSERT leaves just this lambda, not the test.
    const auto type = [&](const QString& text, Qt::Key key) {
        QLineEdit* field = editor();
        ASSERT_NE(field, nullptr) << "a label editor";
        field->setText(text);
        QTest::keyClick(field, key);
        // The editor's delegate ends the edit from the event loop.
        QCoreApplication::processEvents();
        EXPECT_EQ(editor(), nullptr) << "closed";
    };
    commandOf(menuOfItem(page, *itemNamed(page, "First")), S::renameCommand)->trigger();
    type("Line 3", Qt::Key_Return);
    EXPECT_EQ(report->pages()[first].name, "Line 3");
    commandOf(menuOfItem(page, *itemNamed(page, "Line 3")), S::renameCommand)->trigger();
    type("", Qt::Key_Return);
    EXPECT_EQ(report->pages()[first].name, "Line 3") << "a page keeps a name";
    commandOf(menuOfItem(page, *itemNamed(page, "Line 3")), S::renameCommand)->trigger();
    type("Dropped", Qt::Key_Escape);
    EXPECT_EQ(report->pages()[first].name, "Line 3");
    // New opens the editor on the new page's label at once, so the text typed next names the page
    // without a Rename.
    commandOf(menuOfItem(page, *itemNamed(page, "Second")), S::newCommand)->trigger();
    type("Weekly", Qt::Key_Return);
    EXPECT_EQ(treeTexts(page),
              (QStringList{"Report", "-Chapter", "--Line 3", "--Second", "---Weekly"}));
    // Weekly follows its parent Second (3) in the list, hence index 4.
    EXPECT_EQ(report->pages()[4].name, "Weekly");

    tree.setCurrentItem(tree.topLevelItem(0));
    // Calls the command directly, since the root's menu would be a way around the check: the
    // command itself has to refuse the root. editItem() below tries the same through Qt's own
    // entry point.
    page.doTreeCommand(S::renameCommand);
    EXPECT_EQ(editor(), nullptr) << "the root's label is the report's";
    tree.editItem(tree.topLevelItem(0));
    EXPECT_EQ(editor(), nullptr);
}

TEST_F(HtmlReportStructureTest, AnInheritedTreeRefusesEveryCommandThatWouldChangeIt) {
    using S = CHtmlReportStructure;
    NwHtmlReport& derived = derivedReport();
    // A copy by value. The derived report shares this tree, so a change made through its dialog
    // would show up in the pages of `report`.
    const PageTree before = report->pages();
    CHtmlReportStructure& page = openStructure(derived);
    page.show();
    page.tree()->setCurrentItem(itemNamed(page, "First"));
    // The menu entries are disabled and could not be triggered, so the commands are called
    // directly to show that they refuse on their own.
    for (int command : {S::newCommand, S::cutCommand, S::deleteCommand, S::renameCommand}) {
        page.doTreeCommand(command);
        EXPECT_EQ(page.tree()->indexWidget(page.tree()->currentIndex()), nullptr) << command;
    }
    page.tree()->editItem(itemNamed(page, "First"));
    EXPECT_EQ(page.tree()->indexWidget(page.tree()->currentIndex()), nullptr) << "no label edit";
    // The cell commands work on the current cell. This one holds "Data", so a cut or delete that
    // went through would be seen in the comparison below.
    page.grid()->setCurrentCell(0, 1);
    for (int command : {S::cellCutCommand, S::cellDeleteCommand, S::insertRowCommand,
                        S::cutRowCommand, S::cellPasteCommand})
        page.doGridCommand(command);
    EXPECT_EQ(report->pages(), before);
    EXPECT_TRUE(derived.sharesPagesOf(*report));
    EXPECT_EQ(page.grid()->rowCount(), 1);

    page.doGridCommand(S::cellCopyCommand);
    // The clipboard is a variant, and a copied object cell is held as a whole ObjectFormat. The
    // comparison therefore covers the width of 40 as well as the name.
    const auto* copied = std::get_if<ObjectFormat>(&derived.cellClipboard());
    ASSERT_NE(copied, nullptr) << "copying changes nothing";
    EXPECT_EQ(*copied, headRow().col1);
}

// A row as the report holds it: the headline and each cell's name, with "@" and its width
// when it has one.
QStringList describedRows(const std::vector<PageLayout>& rows) {
    QStringList texts;
    for (const PageLayout& row : rows) {
        QString text = QString::fromStdString(row.header);
        // The cells keep their order and empty ones leave their bar: headRow() gives
        // "Head|Data@40||" and an empty row "|||". A width of 0 counts as none and is left out.
        for (const ObjectFormat* cell : {&row.col1, &row.col2, &row.col3}) {
            text += '|' + QString::fromStdString(cell->name);
            if (cell->width)
                text += '@' + QString::number(cell->width);
        }
        texts << text;
    }
    return texts;
}

TEST_F(HtmlReportStructureTest, TheGridCommandsChangeTheCellsAndRowsAsTheReportHoldsThem) {
    using S = CHtmlReportStructure;
    struct Step {
        int command;
        int row;
        int column;
    };
    struct Case {
        std::vector<Step> steps;
        QStringList after;
    };
    // Each case starts from "Head|Data@40||" and "Tail|Station||". A pasted cell brings its width
    // along, while cutting a headline leaves the row's cells in place. Insert Row puts in the row
    // cut before, as often as it is called, and an empty row when none was cut. After the first
    // row is cut, Tail moves up to 0, so the second cut removes it and one empty row remains.
    const Case cases[] = {
        {{{S::cellCopyCommand, 0, 1}, {S::cellPasteCommand, 1, 2}},
         {"Head|Data@40||", "Tail|Station|Data@40|"}},
        {{{S::cellCutCommand, 0, 1}, {S::cellPasteCommand, 1, 1}}, {"Head|||", "Tail|Data@40||"}},
        {{{S::cellDeleteCommand, 0, 1}}, {"Head|||", "Tail|Station||"}},
        {{{S::cellCutCommand, 0, 0}, {S::cellPasteCommand, 1, 0}},
         {"|Data@40||", "Head|Station||"}},
        // A cell on a headline pastes its text alone.
        {{{S::cellCopyCommand, 1, 1}, {S::cellPasteCommand, 0, 0}},
         {"Station|Data@40||", "Tail|Station||"}},
        {{{S::cutRowCommand, 0, 2}, {S::insertRowCommand, 0, 1}, {S::insertRowCommand, 0, 1}},
         {"Head|Data@40||", "Head|Data@40||", "Tail|Station||"}},
        {{{S::insertRowCommand, 1, 3}}, {"Head|Data@40||", "|||", "Tail|Station||"}},
        {{{S::cutRowCommand, 0, 0}, {S::cutRowCommand, 0, 0}}, {"|||"}},
    };
    int number = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(number);
        NwHtmlReport& object = structuredReport("Case" + std::to_string(++number));
        PageLayout tail;
        tail.header = "Tail";
        tail.col1.name = "Station";
        // First's index in a structured report, the page that the dialog opens with.
        const std::size_t shown = 2;
        object.setPageRows(shown, {headRow(), tail});
        CHtmlReportStructure& page = openStructure(object);
        page.show();
        for (const Step& step : c.steps) {
            QAction* command = commandOf(menuOfCell(page, step.row, step.column), step.command);
            ASSERT_TRUE(command && command->isEnabled()) << step.command;
            command->trigger();
            if (step.command == S::insertRowCommand) {
                EXPECT_EQ(page.grid()->currentRow(), step.row) << "the new row has the focus";
                EXPECT_EQ(page.grid()->currentColumn(), step.column);
            }
        }
        EXPECT_EQ(describedRows(object.pages()[shown].rows), c.after);
        // The commands have already written to the report. Apply now reads the grid back over it,
        // so a grid that had not followed the commands would change the rows and fail the second
        // comparison.
        ObjectDialogs::invoke(object, HtmlReportDialog::actionApply);
        EXPECT_EQ(describedRows(object.pages()[shown].rows), c.after) << "the grid shows it";
    }
}

// Runs `inDialog` on the format dialog once its modal run is under way, then `during` opens
// it; a dialog that never opens fails the test instead of leaving it waiting.
template <class Dialog, class Open, class Act>
void whileFormatOpen(Dialog* (CHtmlReportStructure::*open)() const, CHtmlReportStructure& page,
                     Open during, Act inDialog) {
    bool ran = false;
    // Queued before the dialog opens, because `during` does not return until the dialog is closed.
    // The dialog's own event loop then fires the timer, and the callback finds the dialog through
    // the page's getter. `inDialog` has to end with a button that closes it, or `during` would go
    // on waiting.
    QTimer::singleShot(0, [&] {
        Dialog* dialog = (page.*open)();
        ran = dialog != nullptr;
        if (!dialog) {
            ADD_FAILURE() << "no format dialog open";
            return;
        }
        inDialog(*dialog);
    });
    during();
    // Fails when the callback found no dialog and also when it had no chance to run.
    EXPECT_TRUE(ran);
    EXPECT_EQ((page.*open)(), nullptr) << "forgotten once closed";
}

class HtmlFormatDialogTest : public HtmlReportStructureTest {
protected:
    void SetUp() override {
        HtmlReportStructureTest::SetUp();
        PageFormat format;
        // Gives the top-level page a bar colour of its own, which the page format dialog must show
        // for Chapter and must hide for First.
        format.stripeColor = "#FF0000";
        report->setPageFormat(chapter, format);
    }
    // Finds the item by the page index stored with it and not by its label, so a renamed page or
    // two equal names make no difference. After a failure it returns the root, which keeps the
    // reference valid.
    static QTreeWidgetItem& itemOf(CHtmlReportStructure& page, std::size_t index) {
        for (QTreeWidgetItemIterator it(page.tree()); *it; ++it)
            if ((*it)->data(0, CHtmlReportStructure::pageRole).toInt() == static_cast<int>(index))
                return **it;
        ADD_FAILURE() << "no item of page " << index;
        return *page.tree()->topLevelItem(0);
    }
    // The format command of the item's context menu, opened where the item is.
    static QAction* formatOfItem(CHtmlReportStructure& page, QTreeWidgetItem& item) {
        return commandOf(menuOfItem(page, item), CHtmlReportStructure::formatCommand);
    }
    // Generates the HTML from the report's present state, so tests can check that a setting made
    // in a dialog reaches the output.
    std::string wholeReport() { return HtmlReportPages(*report).wholeReport(); }

    const std::size_t chapter = 1;
};

TEST_F(HtmlFormatDialogTest, ThePageFormatShowsThePagesValuesAndOkWritesThemToTheReport) {
    PageFormat format;
    format.toolTip = "Everything about the line";
    format.addCode = "weekly";
    report->setPageFormat(first, format);
    CHtmlReportStructure& page = openStructure(*report);
    page.show();
    QAction* menuFormat = formatOfItem(page, itemOf(page, first));
    ASSERT_NE(menuFormat, nullptr) << "a menu on the item";
    EXPECT_EQ(menuFormat->text(), QStringLiteral("Format"));
    whileFormatOpen(
        &CHtmlReportStructure::inqPageFormatDlg, page, [&] { menuFormat->trigger(); },
        [](CHtmlPageFormatDialog& dialog) {
            EXPECT_EQ(dialog.windowTitle(), QStringLiteral("HTML Page Format"));
            EXPECT_EQ(dialog.name.GetEditFieldUtf8(), "First");
            EXPECT_EQ(dialog.toolTip.GetEditFieldUtf8(), "Everything about the line");
            EXPECT_EQ(dialog.addCode.GetEditFieldUtf8(), "weekly");
            EXPECT_FALSE(dialog.expand.GetCheckBox());
            EXPECT_EQ(dialog.expand.GetCheckBoxName(), QStringLiteral("Expand"));
            // isVisibleTo() asks whether the field would be visible with the dialog, so the answer
            // depends on the field being hidden and not on the state of the windows around it.
            EXPECT_FALSE(dialog.barColor.isVisibleTo(&dialog))
                << "a page below a chapter has no bar";
            dialog.name.SetEditField(u"Line 3");
            dialog.toolTip.SetEditField(u"Output of line 3");
            dialog.execBefore.SetEditField(u"refreshTotals");
            dialog.expand.SetCheckBox(true);
            // OK writes the values and ends the modal run, which lets the menu entry's trigger()
            // return.
            dialog.button(CHtmlPageFormatDialog::okId)->click();
        });
    const Pages& written = report->pages()[first];
    EXPECT_EQ(written.name, "Line 3");
    EXPECT_EQ(written.format.toolTip, "Output of line 3");
    EXPECT_EQ(written.format.execBefore, "refreshTotals");
    // The dialog showed this value and nobody edited it, so OK has to write it back unchanged.
    EXPECT_EQ(written.format.addCode, "weekly");
    EXPECT_TRUE(written.format.expand);
    // The tree's label follows the new name without the page being filled again.
    EXPECT_EQ(treeTexts(page), (QStringList{"Report", "-Chapter", "--Line 3", "--Second"}));
    EXPECT_NE(wholeReport().find("title=\"Output of line 3\">Line 3</A>"), std::string::npos);
}

TEST_F(HtmlFormatDialogTest, CancelInThePageFormatWritesNothing) {
    CHtmlReportStructure& page = openStructure(*report);
    // Copied by value before the dialog opens, so the comparison at the end covers the whole tree
    // and not just the two edited fields.
    const PageTree before = report->pages();
    whileFormatOpen(
        &CHtmlReportStructure::inqPageFormatDlg, page,
        [&] { page.showPageFormat(itemOf(page, chapter)); },
        [](CHtmlPageFormatDialog& dialog) {
            EXPECT_EQ(dialog.name.GetEditFieldUtf8(), "Chapter");
            EXPECT_EQ(dialog.barColor.GetEditFieldUtf8(), "#FF0000");
            EXPECT_TRUE(dialog.barColor.isVisibleTo(&dialog)) << "a top-level page";
            dialog.name.SetEditField(u"Gone");
            dialog.toolTip.SetEditField(u"Gone");
            dialog.button(CHtmlPageFormatDialog::cancelId)->click();
        });
    EXPECT_EQ(report->pages(), before);
}

TEST_F(HtmlFormatDialogTest, TheObjectFormatShowsTheCellAndOkWritesItToTheReportAndTheGrid) {
    CHtmlReportStructure& page = openStructure(*report);
    page.grid()->setCurrentCell(0, 1);
    whileFormatOpen(
        &CHtmlReportStructure::inqObjectFormatDlg, page,
        [&] { Q_EMIT page.grid()->cellDoubleClicked(0, 1); },
        [](CHtmlObjectFormatDialog& dialog) {
            EXPECT_EQ(dialog.windowTitle(), QStringLiteral("HTML Object Format"));
            EXPECT_EQ(dialog.showObject.GetEditFieldUtf8(), "Data");
            EXPECT_EQ(dialog.showAs.GetCount(), 3);
            // The list's position equals the constant in ObjectFormat, so the same constants can
            // be used to select an entry below.
            EXPECT_EQ(dialog.showAs.GetCurSel(), ObjectFormat::includeContents);
            EXPECT_EQ(dialog.width.GetEditFieldUtf8(), "40");
            // headRow() sets no height, and a size that is not set shows as an empty field, not as
            // 0.
            EXPECT_EQ(dialog.height.GetEditFieldUtf8(), "") << "the natural height";
            EXPECT_TRUE(dialog.width.isVisibleTo(&dialog));
            EXPECT_FALSE(dialog.icon.isVisibleTo(&dialog));
            // Changing the choice swaps the fields while the dialog is open: the icon's rows
            // appear before anything is written.
            dialog.showAs.list().setCurrentIndex(ObjectFormat::includeIcon);
            EXPECT_TRUE(dialog.icon.isVisibleTo(&dialog)) << "the icon's rows with the icon";
            dialog.showObject.SetEditField(u"Report");
            dialog.icon.SetEditField(u"Busy");
            dialog.width.SetEditField(u"64");
            dialog.height.SetEditField(u"48");
            dialog.button(CHtmlObjectFormatDialog::okId)->click();
        });
    const ObjectFormat& cell = report->pages()[first].rows.at(0).col1;
    EXPECT_EQ(cell.name, "Report");
    EXPECT_EQ(cell.includeAs, ObjectFormat::includeIcon);
    EXPECT_EQ(cell.icon, "Busy");
    EXPECT_EQ(cell.width, 64);
    EXPECT_EQ(cell.height, 48);
    // The dialog edits one cell, so the rest of the row must come through untouched.
    EXPECT_EQ(report->pages()[first].rows.at(0).header, "Head") << "the row's headline kept";
    EXPECT_EQ(gridText(page, 0, 1), "Report");
    // The width typed in the dialog arrives in the generated HTML as well.
    EXPECT_NE(wholeReport().find("width=\"64\""), std::string::npos);
}

TEST_F(HtmlFormatDialogTest, CancelInTheObjectFormatWritesNothing) {
    CHtmlReportStructure& page = openStructure(*report);
    // showObjectFormat() takes no cell, so the current one decides what is edited.
    page.grid()->setCurrentCell(0, 1);
    const PageTree before = report->pages();
    whileFormatOpen(
        &CHtmlReportStructure::inqObjectFormatDlg, page, [&] { page.showObjectFormat(); },
        [](CHtmlObjectFormatDialog& dialog) {
            dialog.showObject.SetEditField(u"Gone");
            dialog.width.SetEditField(u"7");
            dialog.button(CHtmlObjectFormatDialog::cancelId)->click();
        });
    EXPECT_EQ(report->pages(), before);
    EXPECT_EQ(gridText(page, 0, 1), "Data");
}

TEST_F(HtmlFormatDialogTest, AHeadlineHasNoObjectFormat) {
    CHtmlReportStructure& page = openStructure(*report);
    page.show();
    page.grid()->setCurrentCell(0, 0);
    QMenu* menu = page.gridMenuAt(page.grid()->visualItemRect(page.grid()->item(0, 0)).center());
    ASSERT_NE(menu, nullptr);
    // Format is the first entry of the grid's menu.
    EXPECT_FALSE(menu->actions().value(0)->isEnabled());
    // A dialog that opened anyway is closed by the next event, so the test ends.
    QTimer::singleShot(0, [&] {
        if (CHtmlObjectFormatDialog* dialog = page.inqObjectFormatDlg()) {
            ADD_FAILURE() << "opened on a headline";
            dialog->reject();
        }
    });
    // Both ways to the dialog are tried, the double click's handler and the direct call, since
    // neither passes through the disabled menu entry.
    Q_EMIT page.grid()->cellDoubleClicked(0, 0);
    page.showObjectFormat();
    // Lets the queued check run while the page it refers to still exists.
    QCoreApplication::processEvents();
}

TEST_F(HtmlFormatDialogTest, ApplyWritesAtOnceAndTheDialogStaysOpen) {
    CHtmlReportStructure& page = openStructure(*report);
    whileFormatOpen(
        &CHtmlReportStructure::inqPageFormatDlg, page,
        [&] { page.showPageFormat(itemOf(page, first)); },
        [this](CHtmlPageFormatDialog& dialog) {
            dialog.toolTip.SetEditField(u"Applied");
            dialog.button(CHtmlPageFormatDialog::applyId)->click();
            // Read while the dialog is still open, so it is Apply that wrote the value and not the
            // closing of the dialog.
            EXPECT_EQ(report->pages()[first].format.toolTip, "Applied");
            EXPECT_TRUE(dialog.isVisible());
            dialog.toolTip.SetEditField(u"Dropped");
            // Cancel drops what was typed since the last Apply, here "Dropped", and does not take
            // back "Applied".
            dialog.button(CHtmlPageFormatDialog::cancelId)->click();
        });
    EXPECT_EQ(report->pages()[first].format.toolTip, "Applied");
}

TEST_F(HtmlFormatDialogTest, TheObjectFormatOfAnInheritedTreeShowsItsFieldsDisabled) {
    NwHtmlReport& derived = derivedReport();
    // The same checks run on the owner of the tree and on the report inheriting it, so `own` is
    // the expected enabled state of the fields: true for the first, false for the second.
    for (NwHtmlReport* object : {report, &derived}) {
        SCOPED_TRACE(object->getName());
        const bool own = object == report;
        CHtmlReportStructure& page = openStructure(*object);
        page.grid()->setCurrentCell(0, 1);
        whileFormatOpen(
            &CHtmlReportStructure::inqObjectFormatDlg, page, [&] { page.showObjectFormat(); },
            [own](CHtmlObjectFormatDialog& dialog) {
                EXPECT_EQ(dialog.showObject.GetEditFieldUtf8(), "Data") << "shown all the same";
                int number = 0;
                for (EditChCtrl* field : {&dialog.showObject, &dialog.addCode, &dialog.icon,
                                          &dialog.width, &dialog.height})
                    EXPECT_EQ(field->field().isEnabled(), own) << "field " << number++;
                EXPECT_EQ(dialog.showAs.list().isEnabled(), own);
                // Cancel must work even with the fields disabled, as it is the way out of the
                // modal run here.
                EXPECT_TRUE(dialog.button(CHtmlObjectFormatDialog::cancelId)->isEnabled());
                dialog.button(CHtmlObjectFormatDialog::cancelId)->click();
            });
    }
}

TEST_F(HtmlFormatDialogTest, AnInheritedTreeIsNotChangedThroughTheFormatDialogs) {
    report->setClass(true);
    auto* derived = static_cast<NwHtmlReport*>(report->cloneObject(NwObj::modeDerive));
    place(derived, "Derived");
    const PageTree before = report->pages();
    CHtmlReportStructure& page = openStructure(*derived);
    whileFormatOpen(
        &CHtmlReportStructure::inqPageFormatDlg, page,
        [&] { page.showPageFormat(itemOf(page, first)); },
        [](CHtmlPageFormatDialog& dialog) {
            EXPECT_EQ(dialog.name.GetEditFieldUtf8(), "First") << "shown all the same";
            // Setting text from the program works on a disabled field too, so the dialog does hold
            // a changed name when OK is clicked. The report must still keep the origin's tree.
            dialog.name.SetEditField(u"Mine");
            dialog.button(CHtmlPageFormatDialog::okId)->click();
        });
    page.grid()->setCurrentCell(0, 1);
    whileFormatOpen(
        &CHtmlReportStructure::inqObjectFormatDlg, page, [&] { page.showObjectFormat(); },
        [](CHtmlObjectFormatDialog& dialog) {
            dialog.width.SetEditField(u"99");
            dialog.button(CHtmlObjectFormatDialog::okId)->click();
        });
    EXPECT_EQ(report->pages(), before);
    // Equal pages alone would also fit a derived report that had quietly taken its own copy; this
    // check rules that out.
    EXPECT_TRUE(derived->sharesPagesOf(*report));
}

} // namespace
