// A grid's cells without its window: access out of range, the texts cells take, the selection
// and the virtual mode's answers.
#include "KorvantBase/PhysLength.h"
#include "KorvantUI/grid/CGridCellCheck.h"
#include "KorvantUI/grid/CGridCellCombo.h"
#include "KorvantUI/grid/CGridCellDateTime.h"
#include "tests/KorvantUI/grid/SizedGrid.h"

#include <gtest/gtest.h>

#include <memory>
#include <new>
#include <vector>

namespace {

// Answers every cell with the text "r,c" and takes every text written.
int AnswerEveryCell(tagGV_DISPINFO* info, std::int64_t userValue) {
    if (info->item.mask == GridItemMask::Text) {
        *reinterpret_cast<std::wstring*>(userValue) = info->item.strText;
        return 1;
    }
    info->item.strText = std::to_wstring(info->item.row) + L"," + std::to_wstring(info->item.col);
    return 0;
}

TEST(GridModel, CellsOutsideTheCountsAreNoneInBothModes) {
    for (bool virtualMode : {false, true}) {
        SizedGrid grid(5, 3, 1, 1);
        std::wstring written;
        grid.SetVirtualMode(virtualMode);
        grid.SetCallbackFunc(AnswerEveryCell, reinterpret_cast<std::int64_t>(&written));
        const struct {
            int row, col;
            bool exists;
        } cases[] = {{-1, 0, false},         {5, 0, false}, {0, -1, false}, {0, 3, false},
                     {0x7FFFFFFF, 0, false}, {4, 2, true},  {0, 0, true}};
        for (const auto& c : cases) {
            EXPECT_EQ(grid.GetCell(c.row, c.col) != nullptr, c.exists)
                << virtualMode << " " << c.row << "," << c.col;
            EXPECT_EQ(grid.GetItemImage(c.row, c.col), -1);
            EXPECT_EQ(grid.SetItemData(c.row, c.col, 7), c.exists && !virtualMode ? 1 : 0);
        }
    }
}

TEST(GridModel, FixedCountsFollowTheTotalsAndMarkTheirCells) {
    SizedGrid grid(4, 4, 2, 1);
    EXPECT_EQ(grid.GetItemState(1, 0),
              GridState::Fixed | GridState::FixedRow | GridState::FixedCol);
    EXPECT_EQ(grid.GetItemState(1, 2), GridState::Fixed | GridState::FixedRow);
    EXPECT_EQ(grid.GetItemState(3, 0), GridState::Fixed | GridState::FixedCol);
    EXPECT_EQ(grid.GetItemState(3, 3), 0u);
    grid.SetRowCount(1);
    EXPECT_EQ(grid.GetFixedRowCount(), 1);
    grid.SetFixedColumnCount(0);
    EXPECT_EQ(grid.GetItemState(0, 0), GridState::Fixed | GridState::FixedRow);
    EXPECT_FALSE(grid.SetRowCount(-1));
    EXPECT_EQ(grid.GetRowCount(), 1);
}

TEST(GridModel, CellsTakeTheirTextsAsTheirKindReadsThem) {
    SizedGrid grid(2, 1);
    const struct {
        const wchar_t* text;
        bool checked;
    } checks[] = {{L"true", true}, {L"True", true}, {L"yes", false}, {L"1", false}, {L"", false}};
    for (const auto& c : checks) {
        auto* cell =
            static_cast<CGridCellCheck*>(grid.SetCellType(0, 0, CGridCellCheck::GetThisClass()));
        ASSERT_NE(cell, nullptr);
        cell->SetCheck(!c.checked);
        EXPECT_EQ(grid.SetItemText(0, 0, c.text), 1);
        EXPECT_EQ(cell->GetCheck(), c.checked) << std::string(c.text, c.text + std::wcslen(c.text));
    }
    const struct {
        double value;
        const wchar_t* text;
    } numbers[] = {{0.1, L"0.1"}, {1e20, L"1e+20"}, {-2.5, L"-2.5"}};
    for (const auto& n : numbers) {
        grid.SetItemText(1, 0, n.value);
        EXPECT_EQ(grid.GetItemText(1, 0), n.text);
    }
}

TEST(GridModel, ADateCellTakesOnlyDatesThatExist) {
    SizedGrid grid(1, 1);
    auto* cell =
        static_cast<CGridCellDateTime*>(grid.SetCellType(0, 0, CGridCellDateTime::GetThisClass()));
    ASSERT_NE(cell, nullptr);
    ASSERT_EQ(grid.SetItemText(0, 0, L"2024/02/29"), 1);
    const std::int64_t leapDay = cell->GetTime();
    ASSERT_EQ(grid.SetItemText(0, 0, L"01.01.2000"), 1);
    ASSERT_EQ(grid.SetItemText(0, 0, L"29.02.2024"), 1);
    EXPECT_EQ(cell->GetTime(), leapDay);
    for (const wchar_t* refused :
         {L"1899/12/31", L"2023/02/31", L"31.04.2023", L"2023/13/01", L"x"}) {
        EXPECT_EQ(grid.SetItemText(0, 0, refused), 0);
        EXPECT_EQ(cell->GetTime(), leapDay);
        EXPECT_EQ(grid.GetItemText(0, 0), L"2024/02/29");
    }
}

TEST(GridModel, CellsSixtyFiveThousandRowsApartAreSelectedApart) {
    for (bool virtualMode : {false, true}) {
        SizedGrid grid(0, 4);
        grid.SetVirtualMode(virtualMode);
        ASSERT_TRUE(grid.SetRowCount(65538));
        grid.SetItemState(1, 3, GridState::Selected);
        grid.SetItemState(65537, 3, GridState::Selected);
        EXPECT_EQ(grid.GetSelectedCount(), 2);
        grid.SetItemState(65537, 3, 0);
        EXPECT_TRUE(grid.IsCellSelected(1, 3));
        EXPECT_FALSE(grid.IsCellSelected(65537, 3));
        EXPECT_EQ(grid.GetSelectedCount(), 1);
    }
}

TEST(GridModel, VirtualModeRefusesCellWritesButKeepsTheSelection) {
    SizedGrid grid(10, 3, 1, 1);
    std::wstring written;
    grid.SetVirtualMode(true);
    grid.SetCallbackFunc(AnswerEveryCell, reinterpret_cast<std::int64_t>(&written));
    EXPECT_EQ(grid.SetItemBkColour(2, 2, 0x0000FF), 0);
    EXPECT_EQ(grid.GetItemBkColour(2, 2), grid.GetDefaultCell(false, false)->GetBackClr());
    EXPECT_EQ(grid.SetItemState(2, 2, GridState::Selected), 0);
    EXPECT_TRUE(grid.IsCellSelected(2, 2));
    EXPECT_TRUE(grid.GetItemState(2, 2) & GridState::Selected);
    EXPECT_EQ(grid.GetItemState(0, 2), GridState::Fixed | GridState::FixedRow);
    EXPECT_EQ(grid.GetItemText(4, 1), L"4,1");
    EXPECT_EQ(grid.SetItemText(4, 1, L"new"), 1);
    EXPECT_EQ(written, L"new");
    grid.SetCallbackFunc(nullptr, 0);
    EXPECT_EQ(grid.SetItemText(4, 1, L"lost"), 0);
}

TEST(GridModel, LeavingVirtualModeKeepsTheSizesAndGivesEveryRowItsCells) {
    SizedGrid grid(3, 2);
    grid.SetRowHeight(1, 0);
    grid.SetRowHeight(2, 33);
    grid.SetVirtualMode(true);
    grid.SetVirtualMode(false);
    EXPECT_EQ(grid.GetRowHeight(1), 0);
    EXPECT_EQ(grid.GetRowHeight(2), 33);
    EXPECT_EQ(grid.SetItemText(2, 1, L"back"), 1);
    EXPECT_EQ(grid.GetItemText(2, 1), L"back");
}

TEST(GridModel, WithoutADefaultTypeANewCellCopiesRowOneOfItsColumn) {
    SizedGrid grid(3, 2);
    auto* combo =
        static_cast<CGridCellCombo*>(grid.SetCellType(1, 1, CGridCellCombo::GetThisClass()));
    combo->SetOptions({L"a", L"b"});
    grid.SetCellType(1, 0, CGridCellCheck::GetThisClass());
    grid.SetDefaultCellType(nullptr);
    grid.SetRowCount(4);
    EXPECT_TRUE(grid.IsCellTypeCombobox(3, 1));
    EXPECT_EQ(static_cast<CGridCellCombo*>(grid.GetCell(3, 1))->GetOptions(),
              (std::vector<std::wstring>{L"a", L"b"}));
    EXPECT_TRUE(grid.IsCellTypeCheckbox(3, 0));
    EXPECT_FALSE(grid.IsCellTypeCheckbox(3, 1));
}

TEST(GridModel, AFocusCellTheCountsNoLongerHoldGoesAndOneTheyHoldStays) {
    const struct {
        int rows, cols;
        CCellID focus;
    } cases[] = {{5, 4, {4, 3}}, {4, 4, {}}, {5, 3, {}}, {10, 10, {4, 3}}};
    for (const auto& c : cases) {
        SizedGrid grid(5, 4, 1, 1);
        grid.SetFocusCell({4, 3});
        grid.SetRowCount(c.rows);
        grid.SetColumnCount(c.cols);
        EXPECT_EQ(grid.GetFocusCell(), c.focus) << c.rows << "x" << c.cols;
        grid.SetRowCount(10);
        grid.SetColumnCount(10);
        EXPECT_EQ(grid.GetFocusCell(), c.focus) << "not back on a new cell";
    }
}

TEST(GridModel, ValuesAndFormatsBecomeTheTextsTheyPrint) {
    const double lengthFactor = PhysLength::getCalcPropFactor();
    PhysLength::setSystemUnit(1000, 1); // kilometres
    const std::wstring longWord(300, L'w');
    SizedGrid grid(2, 2);
    const struct {
        const char* what;
        int (*write)(GridModel&);
        int answer;
        const wchar_t* text;
    } cases[] = {
        {"time", [](GridModel& g) { return g.SetItemTime(0, 0, 3725); }, 1, L"1:02:05.0000"},
        {"length", [](GridModel& g) { return g.SetItemLength(0, 0, 2500); }, 1, L"2.5"},
        {"format", [](GridModel& g) { return g.SetItemTextFmt(0, 0, L"%d of %ls", 3, L"five"); }, 1,
         L"3 of five"},
        {"library text", [](GridModel& g) { return g.SetItemTextFmtID(0, 0, 1012); }, 1,
         L"No additional information available."},
        {"no library text", [](GridModel& g) { return g.SetItemTextFmtID(0, 0, 999999); }, 0,
         L"No additional information available."},
        {"no cell", [](GridModel& g) { return g.SetItemTime(5, 0, 1); }, 0,
         L"No additional information available."},
    };
    for (const auto& c : cases) {
        grid.SetItemState(0, 0, 0);
        EXPECT_EQ(c.write(grid), c.answer) << c.what;
        EXPECT_EQ(grid.GetItemText(0, 0), c.text) << c.what;
        EXPECT_EQ((grid.GetItemState(0, 0) & GridState::Modified) != 0, c.answer == 1) << c.what;
    }
    // Longer than the first buffer the format is tried in.
    EXPECT_EQ(grid.SetItemTextFmt(1, 1, L"<%ls>", longWord.c_str()), 1);
    EXPECT_EQ(grid.GetItemText(1, 1), L"<" + longWord + L">");
    PhysLength::calcPropFactor = lengthFactor;
}

TEST(GridModel, ModifiedMarksFollowTheCellAndTheGridAndAChangedColumnDropsTheSortOrder) {
    const struct {
        const char* what;
        bool modified;
        int row, col;
        bool gridBefore;
        bool cellAfter, otherAfter, gridAfter;
        int sortAfter;
    } cases[] = {
        {"a cell marked", true, 2, 1, false, true, true, true, 2},
        {"a cell of the sort column marked", true, 2, 2, false, true, true, true, -1},
        {"a cell cleared in a modified grid", false, 2, 1, true, false, true, true, 2},
        {"a cell cleared in an unmodified grid", false, 2, 1, false, false, false, false, 2},
        {"the grid cleared", false, -1, -1, true, false, false, false, -1},
        {"the grid marked", true, -1, -1, false, true, true, true, -1},
    };
    for (const auto& c : cases) {
        SizedGrid grid(4, 3, 1, 0);
        grid.SetSortColumn(2);
        grid.SetModified(c.gridBefore);
        grid.SetSortColumn(2);
        grid.SetItemState(2, 1, GridState::Modified);
        grid.SetItemState(3, 0, GridState::Modified);
        grid.SetModified(c.modified, c.row, c.col);
        EXPECT_EQ(grid.GetModified(2, 1), c.cellAfter) << c.what;
        EXPECT_EQ(grid.GetModified(3, 0), c.otherAfter) << c.what;
        EXPECT_EQ(grid.GetModified(), c.gridAfter) << c.what;
        EXPECT_EQ(grid.GetSortColumn(), c.sortAfter) << c.what;
    }
}

// A write that marks its cell marks the grid too, so that clearing another cell's mark in a
// grid that was not modified before leaves the written cell marked.
TEST(GridModel, AWriteThatMarksItsCellMarksTheGridAndKeepsItsMark) {
    const struct {
        const char* what;
        int (*write)(GridModel&);
    } cases[] = {
        {"text", [](GridModel& g) { return g.SetItemText(2, 1, L"new"); }},
        {"number", [](GridModel& g) { return g.SetItemText(2, 1, 0.5); }},
        {"item",
         [](GridModel& g) {
             _GV_ITEM item;
             item.row = 2;
             item.col = 1;
             item.mask = GridItemMask::Image;
             item.iImage = 3;
             return g.SetItem(&item);
         }},
        {"data", [](GridModel& g) { return g.SetItemData(2, 1, 7); }},
        {"image", [](GridModel& g) { return g.SetItemImage(2, 1, 3); }},
    };
    for (const auto& c : cases) {
        SizedGrid grid(4, 3, 1, 0);
        ASSERT_FALSE(grid.GetModified()) << c.what;
        ASSERT_EQ(c.write(grid), 1) << c.what;
        EXPECT_TRUE(grid.GetModified(2, 1)) << c.what;
        EXPECT_TRUE(grid.GetModified()) << c.what;
        grid.SetModified(false, 3, 0);
        EXPECT_TRUE(grid.GetModified(2, 1)) << c.what << ": another cell's mark cleared";
        EXPECT_TRUE(grid.GetModified()) << c.what;
    }
}

// A 6 × 4 grid, one fixed row and column, whose owner refuses one kind of report.
struct PasteGrid : SizedGrid {
    PasteGrid() : SizedGrid(6, 4, 1, 1) {}
    int refused = 0;
    int DeliverToOwner(GridNotification& notification) override {
        return notification.hdr.code == refused ? -1 : 0;
    }
    std::wstring Texts(int fromRow, int toRow) {
        std::wstring texts;
        for (int row = fromRow; row <= toRow; ++row)
            for (int col = 1; col < GetColumnCount(); ++col)
                texts += (GetItemText(row, col).empty() ? L"." : GetItemText(row, col)) +
                         (col + 1 < GetColumnCount() ? L" " : L"|");
        return texts;
    }
};

TEST(GridModel, CopiedTextSplitsFieldsByTabsAndLinesByLineBreaksLeavingOutHiddenColumns) {
    PasteGrid grid;
    const wchar_t* texts[] = {L"a", L"b", L"c", L"d", L"e", L"f"};
    for (int i = 0; i < 6; ++i)
        grid.SetItemText(1 + i / 3, 1 + i % 3, texts[i]);
    EXPECT_EQ(grid.CopyTextFromGrid(), std::nullopt);
    grid.SetSelectedRange(1, 1, 2, 3);
    EXPECT_EQ(grid.CopyTextFromGrid(), L"a\tb\tc\r\nd\te\tf");
    grid.SetColumnWidth(2, 0);
    EXPECT_EQ(grid.CopyTextFromGrid(), L"a\tc\r\nd\tf");
    // A check box copies as its state.
    auto* check =
        static_cast<CGridCellCheck*>(grid.SetCellType(1, 3, CGridCellCheck::GetThisClass()));
    check->SetCheck(true);
    grid.SetSelectedRange(1, 1, 2, 3);
    EXPECT_EQ(grid.CopyTextFromGrid(), L"a\ttrue\r\nd\tf");
}

TEST(GridModel, APastedBlockGoesFromTheTargetOnRepeatedOverALargerSelectionOrNotAtAll) {
    const struct {
        const char* what;
        CCellRange selected; // none when invalid
        CCellID target;
        const wchar_t* text;
        bool pasted;
        int rows;
        std::wstring texts; // rows 1 to 5
        CCellRange selectedAfter;
    } cases[] = {
        {"a block in a single cell",
         {2, 1, 2, 1},
         {2, 1},
         L"a\tb\r\nc\td",
         true,
         6,
         L". . .|a b .|c d .|. . .|. . .|",
         {2, 1, 3, 2}},
        {"two lines two rows above the end append none",
         {},
         {4, 1},
         L"a\tb\tc\r\nd\te\tf",
         true,
         6,
         L". . .|. . .|. . .|a b c|d e f|",
         {4, 1, 5, 3}},
        {"two lines one row above the end append one",
         {},
         {5, 1},
         L"a\tb\tc\r\nd\te\tf\r\n",
         true,
         7,
         L". . .|. . .|. . .|. . .|a b c|",
         {5, 1, 6, 3}},
        {"a 2 x 2 block into a 4 x 2 selection",
         {1, 1, 4, 2},
         {1, 1},
         L"a\tb\r\nc\td",
         true,
         6,
         L"a b .|c d .|. . .|. . .|. . .|",
         {1, 1, 4, 2}},
        {"a 2 x 2 block does not fit a 3 x 3 selection",
         {1, 1, 3, 3},
         {1, 1},
         L"a\tb\r\nc\td",
         false,
         6,
         L". . .|. . .|. . .|. . .|. . .|",
         {1, 1, 3, 3}},
        {"line breaks alone do not fit a larger selection",
         {1, 1, 2, 2},
         {1, 1},
         L"\n\n",
         false,
         6,
         L". . .|. . .|. . .|. . .|. . .|",
         {1, 1, 2, 2}},
        {"fields are trimmed and an empty line takes a row",
         {},
         {1, 1},
         L" a \r\n\r\n\tb",
         true,
         6,
         L"a . .|. . .|. b .|. . .|. . .|",
         {1, 1, 3, 2}},
        {"a field past the last column is left out, and the block selects nothing",
         {},
         {1, 3},
         L"a\tb",
         true,
         6,
         L". . a|. . .|. . .|. . .|. . .|",
         {6, 4, -1, -1}},
    };
    for (const auto& c : cases) {
        PasteGrid grid;
        if (grid.IsValid(c.selected))
            grid.SetSelectedRange(c.selected);
        EXPECT_EQ(grid.PasteTextToGrid(c.target, c.text, true), c.pasted) << c.what;
        EXPECT_EQ(grid.GetRowCount(), c.rows) << c.what;
        EXPECT_EQ(grid.Texts(1, 5), c.texts) << c.what;
        EXPECT_EQ(grid.GetSelectedCellRange(), c.selectedAfter) << c.what;
    }
}

TEST(GridModel, PastingSkipsCellsThatCannotTakeTheTextAndSetsCheckBoxesByTrue) {
    PasteGrid grid;
    grid.SetItemText(1, 1, L"kept");
    grid.SetModified(false, 1, 1);
    grid.SetItemState(1, 2, grid.GetItemState(1, 2) | GridState::ReadOnly);
    auto* check =
        static_cast<CGridCellCheck*>(grid.SetCellType(1, 3, CGridCellCheck::GetThisClass()));
    check->SetCheck(true);
    grid.refused = GridNotify::EndLabelEdit;
    EXPECT_TRUE(grid.PasteTextToGrid({1, 1}, L"new\tnew\tTrue", false));
    EXPECT_EQ(grid.GetItemText(1, 1), L"kept") << "refused by the owner";
    EXPECT_EQ(grid.GetItemText(1, 2), L"") << "read-only";
    EXPECT_FALSE(check->GetCheck()) << "only true checks";
    EXPECT_FALSE(grid.GetModified(1, 1));
    grid.refused = 0;
    EXPECT_TRUE(grid.PasteTextToGrid({1, 1}, L"new\tnew\ttrue", false));
    EXPECT_EQ(grid.GetItemText(1, 1), L"new");
    EXPECT_TRUE(grid.GetModified(1, 1));
    EXPECT_TRUE(check->GetCheck());
    // A read-only target takes nothing at all.
    EXPECT_FALSE(grid.PasteTextToGrid({1, 2}, L"x\ty", false));
    EXPECT_EQ(grid.GetItemText(1, 3), L"true");
}

// A grid that runs out of memory once it has made a number of new cells.
struct ScarceGrid : PasteGrid {
    int cellsLeft = 0;
    std::unique_ptr<CGridCellBase> CreateCell(int row, int col) override {
        if (cellsLeft-- == 0)
            throw std::bad_alloc();
        return PasteGrid::CreateCell(row, col);
    }
};

TEST(GridModel, APasteWhoseRowsCannotAllBeHadChangesNothing) {
    ScarceGrid grid;
    std::vector<int> inserted;
    grid.SetColRowCallbackFunc(
        [](int code, int index, std::int64_t user) {
            reinterpret_cast<std::vector<int>*>(user)->push_back(code * 100 + index);
            return 1;
        },
        reinterpret_cast<std::int64_t>(&inserted));
    grid.SetItemText(5, 1, L"kept");
    grid.SetSelectedRange(5, 1, 5, 1);
    // The block needs two rows more; there are cells for one.
    grid.cellsLeft = grid.GetColumnCount();
    EXPECT_FALSE(grid.PasteTextToGrid({5, 1}, L"a\r\nb\r\nc", true));
    EXPECT_EQ(grid.GetRowCount(), 6);
    EXPECT_EQ(grid.GetItemText(5, 1), L"kept");
    EXPECT_EQ(grid.GetSelectedCellRange(), (CCellRange{5, 1, 5, 1}));
    EXPECT_EQ(inserted, std::vector<int>());
    grid.cellsLeft = 2 * grid.GetColumnCount();
    EXPECT_TRUE(grid.PasteTextToGrid({5, 1}, L"a\r\nb\r\nc", true));
    EXPECT_EQ(grid.GetRowCount(), 8);
    EXPECT_EQ(grid.Texts(5, 7), L"a . .|b . .|c . .|");
    EXPECT_EQ(inserted, (std::vector<int>{GridColRowCode::RowInserted * 100 + 6,
                                          GridColRowCode::RowInserted * 100 + 7}));
}

// Unlike a field of a split text, which must be exactly true.
TEST(GridModel, AWholePastedTextSetsACheckBoxAsItsTextDoes) {
    PasteGrid grid;
    grid.SetSplitPastedText(false);
    auto* check =
        static_cast<CGridCellCheck*>(grid.SetCellType(1, 3, CGridCellCheck::GetThisClass()));
    grid.SetModified(false);
    grid.SetSelectedRange(1, 3, 1, 3);
    EXPECT_TRUE(grid.PasteTextToGrid({1, 3}, L"True", false));
    EXPECT_TRUE(check->GetCheck());
    EXPECT_TRUE(grid.GetModified(1, 3));
    EXPECT_EQ(check->GetState() & GridState::Selected, 0U);
}

TEST(GridModel, APasteOrCutTheOwnerRefusesLeavesTheGridUnmodifiedAndItsSortOrder) {
    const struct {
        const char* what;
        void (*change)(PasteGrid&);
    } cases[] = {
        {"paste",
         [](PasteGrid& grid) {
             grid.PasteTextToGrid({1, 1}, L"new", false);
         }},
        {"cut",
         [](PasteGrid& grid) {
             grid.SetSelectedRange(1, 1, 1, 1);
             grid.CutSelectedText();
         }},
    };
    for (const auto& c : cases) {
        PasteGrid grid;
        grid.SetItemText(1, 1, L"kept");
        grid.SetModified(false);
        grid.SetSortColumn(1);
        grid.refused = GridNotify::EndLabelEdit;
        c.change(grid);
        EXPECT_EQ(grid.GetItemText(1, 1), L"kept") << c.what;
        EXPECT_FALSE(grid.GetModified()) << c.what;
        EXPECT_EQ(grid.GetSortColumn(), 1) << c.what;
    }
}

} // namespace

namespace {

TEST(GridModel, ADeletedRowTakesItsCellsAndHeightTheRowsBelowMovingUp) {
    SizedGrid grid(4, 2, 1, 0);
    for (int row = 0; row < 4; ++row)
        grid.SetItemText(row, 1, std::to_wstring(row).c_str());
    grid.SetRowHeight(3, 40);
    grid.SetSelectedRange(2, 0, 3, 1);
    ASSERT_TRUE(grid.DeleteRow(1));
    ASSERT_EQ(grid.GetRowCount(), 3);
    EXPECT_EQ(grid.GetItemText(1, 1), L"2");
    EXPECT_EQ(grid.GetItemText(2, 1), L"3");
    EXPECT_EQ(grid.GetRowHeight(2), 40);
    EXPECT_EQ(grid.GetSelectedCount(), 0);
    EXPECT_FALSE(grid.DeleteRow(3));
    EXPECT_FALSE(grid.DeleteRow(-1));
    EXPECT_EQ(grid.GetRowCount(), 3);
}

} // namespace
