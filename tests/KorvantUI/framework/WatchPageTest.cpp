// The watch pages and their sheet: columns, tab order and colours, rows that are only rewritten
// when they change, and the expressions page's row for a new expression.
#include "KorvantUI/framework/WatchPage.h"

#include "KorvantUI/framework/WatchPageSheet.h"
#include "platform/ui/UiApplication.h"

#include <QColor>
#include <QTabBar>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Checks the watch window's tables at two levels: the sheet, which creates the pages and gives
// them their tabs, and a page on its own, filled through setRows and read back cell by cell. The
// fixture makes sure of the Qt application before a test body creates a widget. The sheet test
// walks one table of expectations in tab order. The page tests depend on the order of their calls,
// since a step is judged against what the previous one left in the page.
class WatchPageTest : public testing::Test {
protected:
    // A fatal failure in SetUp keeps the test body from running, so no page is built without an
    // application.
    void SetUp() override { ASSERT_TRUE(UiApplication::ensure()); }

    static std::vector<std::string> columns(const WatchPage& page) {
        std::vector<std::string> titles;
        // Qt returns null for a column that has no header item, so this loop counts on the page
        // giving every column one.
        for (int c = 0; c < page.columnCount(); ++c)
            titles.push_back(page.horizontalHeaderItem(c)->text().toStdString());
        return titles;
    }
};

struct PageCase {
    WatchPageKind kind;
    const char* caption;
    std::vector<std::string> columns;
    QColor tab;
    bool list;
};

TEST_F(WatchPageTest, TheFullSheetHasEveryPageInTabOrderWithItsColumnsAndColour) {
    // An entry's position is the tab index it is compared with, so a page that moves in the sheet
    // has to move here as well.
    const std::vector<PageCase> cases = {
        {WatchPageKind::variables, "Variables", {"Name", "Value"}, QColor(0, 139, 139), false},
        {WatchPageKind::anonymous,
         "Anonymous Identifiers",
         {"Name", "Value"},
         QColor(196, 60, 190),
         false},
        {WatchPageKind::callStack, "Call Stack", {"Method"}, QColor(102, 205, 0), true},
        {WatchPageKind::scheduled, "Call Chains", {"Method", "Caller"}, QColor(205, 205, 0), true},
        {WatchPageKind::suspended,
         "Suspended",
         {"Method", "Caller", "Statement"},
         QColor(155, 48, 255),
         true},
        {WatchPageKind::expressions,
         "Expressions",
         {"Expression", "Value", "Show expression for all methods."},
         QColor(255, 165, 0),
         false},
    };
    WatchPageSheet sheet;
    sheet.AddWatchWindowPages(true);
    ASSERT_EQ(sheet.count(), static_cast<int>(cases.size()));
    for (int i = 0; i < sheet.count(); ++i) {
        const PageCase& expected = cases[static_cast<std::size_t>(i)];
        SCOPED_TRACE(expected.caption);
        WatchPage* page = sheet.page(expected.kind);
        // Looking a page up by kind and by tab index must lead to the same widget. The check is
        // fatal because the page is dereferenced below.
        ASSERT_EQ(page, sheet.widget(i));
        EXPECT_EQ(sheet.tabText(i).toStdString(), expected.caption);
        EXPECT_EQ(sheet.tabBar()->tabTextColor(i), expected.tab);
        EXPECT_EQ(columns(*page), expected.columns);
        EXPECT_EQ(page->isList(), expected.list);
        // Comparing the two truth values tests both directions: a list page has no edit trigger at
        // all, and a page that is no list has at least one.
        EXPECT_EQ(page->editTriggers() == QAbstractItemView::NoEditTriggers, expected.list);
    }

    // While a protected method runs the expressions page is left out.
    WatchPageSheet withoutExpressions;
    withoutExpressions.AddWatchWindowPages(false);
    EXPECT_EQ(withoutExpressions.count(), 5);
    EXPECT_EQ(withoutExpressions.page(WatchPageKind::expressions), nullptr);
}

TEST_F(WatchPageTest, RowsAreRewrittenOnlyWhenTheyDiffer) {
    WatchPage page(WatchPageKind::suspended);
    const std::vector<WatchPage::Row> rows = {{u".m", u".m", u"wait 5"}, {u".n"}};
    EXPECT_TRUE(page.setRows(rows));
    ASSERT_EQ(page.rowCount(), 2);
    EXPECT_EQ(page.text(0, 2), u"wait 5");
    EXPECT_EQ(page.text(1, 0), u".n");
    EXPECT_EQ(page.text(1, 2), u"") << "short rows are padded";
    // The item's address is kept because equal text alone would not show whether setRows had
    // replaced the items with new ones.
    QTableWidgetItem* kept = page.item(0, 0);
    EXPECT_FALSE(page.setRows(rows));
    EXPECT_EQ(page.item(0, 0), kept) << "the same rows leave the page as it is";
    // One differing text, "wait 6" for "wait 5", is enough to make the whole call count as a
    // change.
    EXPECT_TRUE(page.setRows({{u".m", u".m", u"wait 6"}, {u".n"}}));
    EXPECT_EQ(page.text(0, 2), u"wait 6");
    EXPECT_TRUE(page.setRows({}));
    EXPECT_EQ(page.rowCount(), 0);
}

TEST_F(WatchPageTest, TheExpressionsPageStartsWithOneCheckableRowForANewExpression) {
    WatchPage page(WatchPageKind::expressions);
    ASSERT_EQ(page.rowCount(), 1);
    EXPECT_EQ(page.text(0, 0), u"");
    QTableWidgetItem* check = page.item(0, WatchPage::globalColumn);
    ASSERT_NE(check, nullptr);
    EXPECT_TRUE(check->flags() & Qt::ItemIsUserCheckable);
    EXPECT_FALSE(page.isChecked(0));
    page.setChecked(0, true);
    EXPECT_TRUE(page.isChecked(0));

    // With data rows setGridCellTypes changes nothing; without any it adds the row again.
    page.setRows({{u"a"}, {u"b"}});
    page.setGridCellTypes();
    EXPECT_EQ(page.rowCount(), 2);
    page.setRows({});
    page.setGridCellTypes();
    ASSERT_EQ(page.rowCount(), 1);
    EXPECT_TRUE(page.item(0, WatchPage::globalColumn)->flags() & Qt::ItemIsUserCheckable);
}

} // namespace
