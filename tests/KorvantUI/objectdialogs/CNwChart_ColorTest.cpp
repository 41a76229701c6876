// The chart dialog's colour page: its grid of the four fixed colours and the series, the rows
// the core writes and reads back, an opacity above 255, "Add" and "Delete", the colour dialog
// of the colour column, and a paste into the colour column that takes the copied colour.
#include "KorvantUI/objectdialogs/pages/CNwChart_Color.h"

#include "KorvantUI/grid/CGridCellCombo.h"
#include "KorvantUI/objectdialogs/CNwChart_Dialog.h"
#include "tests/KorvantUI/objectdialogs/DialogPageFixture.h"

#include <QCoreApplication>
#include <QImage>
#include <QMenu>
#include <QPushButton>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <vector>

namespace {

// Exercises the colour page's grid the way the core does, through the row setters and getRowData,
// and the way a user does, through typing, clicks, selection and the clipboard. Row 0 holds the
// headers, rows 1 to 4 the fixed colours, and the series start at row 5. The colour dialog is
// replaced by a callback that notes the colour it was offered and returns the one a test has set.
// SetUp ticks inherit, so a test can tell from the cleared tick that an edit has made the table
// the chart's own.
class CNwChart_ColorTest : public DialogPageFixture<CNwChart_Dialog, CNwChart_Color> {
protected:
    void SetUp() override {
        // An ASSERT inside a called function leaves just that function, so the macro is needed to
        // end SetUp too when the page could not be opened.
        ASSERT_NO_FATAL_FAILURE(openPage(&CNwChart_Dialog::GetNwChartColorPage));
        // Stands in for the modal dialog, which would wait for a user. It reads chosen at the time
        // of the call, so a test can change the answer in between.
        page->chooseColour = [this](std::uint32_t initial) {
            offered.push_back(initial);
            return chosen;
        };
        page->inherit.SetCheck(true);
    }

    // Two series, as the core writes them.
    void writeTwoSeries() {
        // One header row, four fixed colours and two series make seven.
        page->setRowCount(7);
        // Each row gets a colour that tells it apart: row 5 becomes 0x555555 and row 6 0x666666,
        // both with 0xFF as opacity. Its three colour bytes are equal, so their order plays no
        // part.
        for (int row = 1; row < 7; ++row)
            page->setRowColor(row, 0xFF000000UL | static_cast<unsigned long>(row * 0x111111));
        page->setRowStyle(5, 7, "Circle");
        page->setRowStyle(6, 3, nullptr);
    }
    // entry counts from 0. A cell that is no combo box, or has too few options, gives "?" instead
    // of a null access or a read past the end.
    std::wstring option(int row, int col, std::size_t entry) {
        auto* cell = dynamic_cast<CGridCellCombo*>(page->grid.GetCell(row, col));
        return cell && entry < cell->GetOptions().size() ? cell->GetOptions()[entry] : L"?";
    }

    // An empty optional means that the user cancelled the dialog.
    std::optional<std::uint32_t> chosen = 0x332211; // 0x00BBGGRR
    std::vector<std::uint32_t> offered;
};

TEST_F(CNwChart_ColorTest, TheGridHasTheHeadersAndTheFourFixedColours) {
    CGridCtrl& grid = page->grid;
    ASSERT_EQ(grid.GetRowCount(), 5) << "a chart without series";
    ASSERT_EQ(grid.GetColumnCount(), 5);
    EXPECT_EQ(grid.GetFixedRowCount(), 1);
    const wchar_t* headers[] = {L"Color", L"Opacity", L"Line Style", L"Line Weight",
                                L"Marker Type"};
    for (int col = 0; col < 5; ++col)
        EXPECT_EQ(grid.GetItemText(0, col), headers[col]);
    const wchar_t* names[] = {L"Grid", L"Background", L"Desk", L"Text"};
    for (int row = 1; row < 5; ++row) {
        EXPECT_EQ(grid.GetItemText(row, 0), names[row - 1]);
        // Line style, weight and marker belong to series alone, so the fixed colours show "-"
        // there and offer neither typing nor a list.
        for (int col = 2; col < 5; ++col) {
            EXPECT_EQ(grid.GetItemText(row, col), L"-");
            EXPECT_FALSE(grid.IsCellEditable(row, col)) << row << " " << col;
            EXPECT_FALSE(grid.IsCellTypeCombobox(row, col));
        }
    }
    EXPECT_FALSE(grid.getShowRowNumber());
}

TEST_F(CNwChart_ColorTest, RowsWrittenByTheCoreReadBackWithColourOpacityStyleAndMarker) {
    writeTwoSeries();
    // The top byte is the opacity, 0x80 or 128, and the lower three are the colour.
    page->setRowColor(5, 0x80336699UL);
    EXPECT_EQ(page->grid.GetItemText(5, 1), L"128");
    EXPECT_FALSE(page->grid.IsCellEditable(5, 0)) << "the colour is chosen, not typed";
    // One style number covers two columns: 7 shows as entry 2 of the line styles and entry 1 of
    // the line weights, both counted from 0.
    EXPECT_EQ(page->grid.GetItemText(5, 2), option(5, 2, 2));
    EXPECT_EQ(page->grid.GetItemText(5, 3), option(5, 3, 1));
    EXPECT_EQ(page->grid.GetItemText(5, 4), L"Circle");
    EXPECT_EQ(page->grid.GetItemText(6, 4), L"");

    const CNwChart_Color::RowData data = page->getRowData(5);
    EXPECT_EQ(data.argb, 0x80336699UL);
    EXPECT_EQ(data.style, 7u);
    EXPECT_EQ(data.marker, "Circle");
    EXPECT_EQ(page->getRowData(6).style, 3u);
}

TEST_F(CNwChart_ColorTest, AColourCellWithoutItsOwnColourReadsAsAGreyOfItsRow) {
    writeTwoSeries();
    page->onAdd();
    // The new row got the colour from the callback, so its colour and opacity have to be taken
    // away again to reach the fallback.
    page->grid.SetItemBkColour(7, 0, kGridInheritColour);
    page->grid.SetItemText(7, 1, L"");
    // For row 7 the shifts give 0x700000, 0xE000 and 0x1C0, together 0x70E1C0. The empty opacity
    // reads as 255, which makes 0xFF70E1C0. The mask keeps the row's bits out of the opacity byte,
    // which they would reach from row 16 on.
    EXPECT_EQ(page->getRowData(7).argb,
              0xFF000000UL | ((7UL << 20 | 7UL << 13 | 7UL << 6) & 0xFFFFFF));
}

TEST_F(CNwChart_ColorTest, TheTextOfADarkColourIsWhite) {
    writeTwoSeries();
    // The first colour still counts as dark. Raising its high or low byte by one, or the middle
    // one by 0x10, is enough to turn the text black.
    const struct {
        unsigned long colour;
        GridColour text;
    } cases[] = {{0x00954F71, 0xFFFFFF},
                 {0x00964F71, 0x000000},
                 {0x00955F71, 0x000000},
                 {0x00954F72, 0x000000},
                 {0, 0xFFFFFF}};
    for (const auto& c : cases) {
        page->setRowColor(5, c.colour);
        EXPECT_EQ(page->grid.GetItemFgColour(5, 0), c.text) << std::hex << c.colour;
        EXPECT_EQ(page->grid.GetItemBkColour(5, 0), c.colour & 0xFFFFFF);
    }
}

TEST_F(CNwChart_ColorTest, AnOpacityTypedAbove255BecomesOpaqueAndTheTableOwn) {
    writeTwoSeries();
    typeInto(5, 1, "300");
    EXPECT_EQ(page->grid.GetItemText(5, 1), L"255");
    EXPECT_FALSE(page->inherit.GetCheck());
    // Ticked again so that the second edit has to clear it by itself: a value within the range,
    // kept as typed, counts as a change just like a corrected one.
    page->inherit.SetCheck(true);
    typeInto(6, 1, "64");
    EXPECT_EQ(page->grid.GetItemText(6, 1), L"64");
    EXPECT_FALSE(page->inherit.GetCheck());
}

TEST_F(CNwChart_ColorTest, AddAppendsTheNextSeriesAndOpensTheColourDialogForIt) {
    writeTwoSeries();
    QTest::mouseClick(page->button(CNwChart_Color::addId), Qt::LeftButton);
    ASSERT_EQ(page->grid.GetRowCount(), 8);
    // The label numbers the series, not the grid's rows: row 7 is the third after the four fixed
    // colours.
    EXPECT_EQ(page->grid.GetItemText(7, 0), L"3");
    EXPECT_EQ(page->grid.GetItemText(7, 2), option(7, 2, 0));
    EXPECT_EQ(page->grid.GetItemText(7, 3), option(7, 3, 0));
    EXPECT_EQ(page->grid.GetItemText(7, 4), L"");
    EXPECT_EQ(offered.size(), 1u);
    EXPECT_EQ(page->getRowData(7).argb & 0xFFFFFF, 0x332211UL) << "the colour chosen";
    EXPECT_FALSE(page->inherit.GetCheck());
}

TEST_F(CNwChart_ColorTest, DeleteRemovesTheSelectedSeriesButNeverAFixedColour) {
    writeTwoSeries();
    // Rows 2 to 4 are all fixed colours, so the button finds nothing to remove and inherit keeps
    // its tick.
    page->grid.SetSelectedRange(2, 0, 4, 4);
    QTest::mouseClick(page->button(CNwChart_Color::deleteId), Qt::LeftButton);
    EXPECT_EQ(page->grid.GetRowCount(), 7);
    EXPECT_TRUE(page->inherit.GetCheck()) << "nothing deleted, nothing changed";

    // The range covers the last fixed row and the first series, of which just row 5 may go.
    // Selecting in the opacity column is enough to delete the whole row.
    page->grid.SetSelectedRange(4, 1, 5, 1);
    QTest::mouseClick(page->button(CNwChart_Color::deleteId), Qt::LeftButton);
    ASSERT_EQ(page->grid.GetRowCount(), 6);
    EXPECT_EQ(page->grid.GetItemText(4, 0), L"Text");
    // Style 3 was written to row 6, so finding it in row 5 identifies which series is left.
    EXPECT_EQ(page->getRowData(5).style, 3u) << "the second series moved up";
    EXPECT_FALSE(page->inherit.GetCheck());
}

TEST_F(CNwChart_ColorTest, TheColourDialogOpensOnlyForTheColourColumn) {
    writeTwoSeries();
    // Focus and selection are both set to the cell, since calling the handler directly moves
    // neither.
    page->grid.SetFocusCell({2, 1});
    page->grid.SetSelectedRange(2, 1, 2, 1);
    page->onGridDblClick();
    EXPECT_TRUE(offered.empty());

    chosen = 1;
    page->grid.SetFocusCell({2, 0});
    page->grid.SetSelectedRange(2, 0, 2, 0);
    page->onGridDblClick();
    ASSERT_EQ(offered.size(), 1u);
    EXPECT_EQ(offered[0], 0x222222u) << "offered the cell's colour";
    EXPECT_EQ(page->grid.GetItemBkColour(2, 0), 0u) << "a background of 1 is stored as 0";
    // The colour returned has 0 in its top byte, which must not end up as the opacity; the 255
    // comes from writeTwoSeries.
    EXPECT_EQ(page->grid.GetItemText(2, 1), L"255") << "the opacity stays";

    chosen.reset();
    page->grid.SetFocusCell({5, 0});
    page->grid.SetSelectedRange(5, 0, 5, 0);
    page->onGridDblClick();
    EXPECT_EQ(page->grid.GetItemBkColour(5, 0), 0x555555u) << "cancelled";
}

TEST_F(CNwChart_ColorTest, PastingIntoTheColourColumnTakesTheCopiedColourNotTheText) {
    writeTwoSeries();
    // The two texts differ, so a paste that carried the text along would show up in row 6.
    page->grid.SetItemText(5, 0, L"1");
    page->grid.SetItemText(6, 0, L"2");
    page->grid.SetSelectedRange(5, 0, 5, 0);
    page->grid.OnEditCopy();
    page->grid.SetSelectedRange(6, 0, 6, 0);
    page->grid.OnEditPaste();
    EXPECT_EQ(page->grid.GetItemBkColour(6, 0), 0x555555u);
    EXPECT_EQ(page->grid.GetItemText(6, 0), L"2") << "the text stays the core's";

    // The same copied cell is pasted once more, now into the opacity column, where its text "1"
    // arrives instead of its colour.
    page->grid.SetSelectedRange(6, 1, 6, 1);
    page->grid.OnEditPaste();
    EXPECT_EQ(page->grid.GetItemText(6, 1), L"1") << "other columns take the text";
}

TEST_F(CNwChart_ColorTest, TheMenuSwapsAColourWithTheClipboard) {
    writeTwoSeries();
    page->grid.SetSelectedRange(5, 0, 5, 0);
    page->grid.OnEditCopy();
    page->grid.SetSelectedRange(6, 0, 6, 0);
    QMenu menu;
    // The menu functions take the column before the row, unlike the grid's own calls: 0, 6 is the
    // cell in row 6, column 0.
    page->createGridMenuItems(menu, 0, 6);
    ASSERT_FALSE(menu.actions().empty());
    EXPECT_EQ(menu.actions()[0]->text(), QStringLiteral("Swap Color with Clipboard"));
    EXPECT_TRUE(menu.actions()[0]->isEnabled());
    EXPECT_TRUE(page->onGridMenuCommand(CNwChart_Color::swapColourCommand, 0, 6));
    EXPECT_EQ(page->grid.GetItemBkColour(6, 0), 0x555555u);
    // The other half of the swap: the clipboard held row 5's 0x555555 and now holds what row 6 had
    // before.
    EXPECT_EQ(GridModel::GetClipboardColour(), std::optional<GridColour>(0x666666u));
}

TEST_F(CNwChart_ColorTest, ThePageDrawsItsGrid) {
    writeTwoSeries();
    // The page has to be in front and the pending events handled before rendering, so that the
    // grid is laid out at its real size.
    dialog->SetActivePage(page);
    QCoreApplication::processEvents();
    QImage image(page->size(), QImage::Format_ARGB32);
    // A new QImage has undefined pixels, and leftovers could otherwise be counted below.
    image.fill(Qt::white);
    page->render(&image);
    // Throws if the directory cannot be created, which fails the test. The picture is for looking
    // at; the check below uses the image in memory.
    std::filesystem::create_directories("/tmp/gridpages");
    image.save("/tmp/gridpages/chart-color.png");
    // Counts the pixels that match row 5's 0x555555 exactly. Asking for more than 100 means a
    // filled area, not a few stray pixels from the edges of text.
    int seriesColour = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            seriesColour += image.pixel(x, y) == qRgb(0x55, 0x55, 0x55);
    EXPECT_GT(seriesColour, 100) << "the first series' colour cell";
}

} // namespace
