// The edit commands cut, copy, paste and select all: what each does to the cells and the
// clipboard, the keys that run them, and when the edit menu may offer them.
#include "KorvantUI/grid/CGridCtrl.h"
#include "tests/KorvantUI/grid/TestGrids.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMimeData>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using GridEditCommandsTest = GridWindowTest;

// 10 rows and 5 columns, one fixed row and column; the scrolled cells (r, c) hold "rc".
std::unique_ptr<CGridCtrl> MakeFilledGrid() {
    auto grid = MakeGrid(10, 5, 1, 1, CGridCtrl::s_dwDefaultStyle);
    for (int row = 1; row < 10; ++row)
        for (int col = 1; col < 5; ++col)
            grid->SetItemText(row, col, std::to_wstring(row * 10 + col).c_str());
    return grid;
}

std::wstring Clipboard() {
    return QGuiApplication::clipboard()->text().toStdWString();
}

void SetClipboard(const wchar_t* text) {
    QGuiApplication::clipboard()->setText(QString::fromWCharArray(text));
}

// The texts of a block of cells, row by row, fields split by a space.
std::wstring Texts(CGridCtrl& grid, const CCellRange& range) {
    std::wstring texts;
    for (int row = range.minRow; row <= range.maxRow; ++row) {
        for (int col = range.minCol; col <= range.maxCol; ++col)
            texts += grid.GetItemText(row, col) + (col < range.maxCol ? L" " : L"");
        if (row < range.maxRow)
            texts += L"/";
    }
    return texts;
}

TEST_F(GridEditCommandsTest, CopyKeysPutTheSelectedTextsOnTheClipboard) {
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    } keys[] = {{Qt::Key_C, kCtrl}, {Qt::Key_Insert, kCtrl}};
    for (const auto& key : keys) {
        auto grid = MakeFilledGrid();
        SetClipboard(L"before");
        grid->SetFocusCell({1, 1});
        grid->SetSelectedRange(1, 1, 2, 3);
        QTest::keyClick(grid.get(), key.key, key.modifiers);
        EXPECT_EQ(Clipboard(), L"11\t12\t13\r\n21\t22\t23") << key.key;
        EXPECT_EQ(Texts(*grid, {1, 1, 2, 3}), L"11 12 13/21 22 23") << key.key;
    }
}

TEST_F(GridEditCommandsTest, CopyWithNothingSelectedLeavesTheClipboardAsItWas) {
    auto grid = MakeFilledGrid();
    SetClipboard(L"before");
    grid->SetFocusCell({1, 1});
    QTest::keyClick(grid.get(), Qt::Key_C, kCtrl);
    EXPECT_EQ(Clipboard(), L"before");
}

TEST_F(GridEditCommandsTest, CutClearsTheCopiedCellsOnlyInAnEditableGrid) {
    for (const bool editable : {true, false}) {
        auto grid = MakeFilledGrid();
        grid->SetEditable(editable);
        SetClipboard(L"before");
        grid->SetFocusCell({2, 2});
        grid->SetSelectedRange(2, 2, 3, 2);
        QTest::keyClick(grid.get(), Qt::Key_X, kCtrl);
        EXPECT_EQ(Clipboard(), editable ? L"22\r\n32" : L"before") << editable;
        EXPECT_EQ(Texts(*grid, {2, 2, 3, 2}), editable ? L"/" : L"22/32") << editable;
        EXPECT_EQ(grid->GetItemText(2, 3), L"23") << editable;
    }
}

TEST_F(GridEditCommandsTest, DeleteClearsTheSelectedCellsWithoutMovingTheFocus) {
    auto grid = MakeFilledGrid();
    SetClipboard(L"before");
    grid->SetFocusCell({2, 2});
    grid->SetSelectedRange(2, 2, 2, 3);
    QTest::keyClick(grid.get(), Qt::Key_Delete);
    EXPECT_EQ(Texts(*grid, {2, 1, 2, 4}), L"21   24");
    EXPECT_EQ(grid->GetFocusCell(), (CCellID{2, 2}));
    EXPECT_EQ(Clipboard(), L"before");
}

// A shortcut of the grid's window on a key that clears cells does not take the key from the
// grid; with Alt alone the key is the window's.
TEST_F(GridEditCommandsTest, DeleteKeysClearTheCellsBeforeTheWindowsShortcutOnThem) {
    const struct {
        Qt::KeyboardModifiers modifiers;
        bool clears;
    } keys[] = {{kNone, true}, {kCtrl, true}, {kShift, true}, {Qt::AltModifier, false}};
    for (const auto& key : keys) {
        auto grid = MakeFilledGrid();
        QAction shortcut(grid.get());
        shortcut.setShortcut(QKeySequence(key.modifiers | Qt::Key_Delete));
        grid->addAction(&shortcut);
        bool shortcutRan = false;
        QObject::connect(&shortcut, &QAction::triggered, [&] { shortcutRan = true; });
        QApplication::setActiveWindow(grid.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(grid.get()));
        grid->setFocus();
        grid->SetFocusCell({2, 2});
        grid->SetSelectedRange(2, 2, 2, 3);
        QTest::keyClick(grid.get(), Qt::Key_Delete, key.modifiers);
        EXPECT_EQ(Texts(*grid, {2, 2, 2, 3}), key.clears ? L" " : L"22 23") << key.modifiers;
        EXPECT_EQ(shortcutRan, !key.clears) << key.modifiers;
    }
}

TEST_F(GridEditCommandsTest, PasteWritesTheClipboardIntoTheSelection) {
    const struct {
        const char* what;
        const wchar_t* clipboard;
        CCellRange selected; // none: only the focus cell (2, 2)
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        std::wstring texts; // of the cells (2, 1) to (5, 4)
        CCellRange selectedAfter;
    } cases[] = {
        {"a single value into every cell of the selection",
         L"x",
         {2, 2, 4, 3},
         Qt::Key_V,
         kCtrl,
         L"21 x x 24/31 x x 34/41 x x 44/51 52 53 54",
         {2, 2, 4, 3}},
        {"shift insert pastes too",
         L"x",
         {2, 2, 3, 2},
         Qt::Key_Insert,
         kShift,
         L"21 x 23 24/31 x 33 34/41 42 43 44/51 52 53 54",
         {2, 2, 3, 2}},
        {"a block once at the top left of a selection it fits twice",
         L"a\tb\r\nc\td",
         {2, 1, 5, 4},
         Qt::Key_V,
         kCtrl,
         L"a b 23 24/c d 33 34/41 42 43 44/51 52 53 54",
         {2, 1, 5, 4}},
        {"a block that does not fit the selection changes nothing",
         L"a\tb\r\nc\td",
         {2, 1, 4, 3},
         Qt::Key_V,
         kCtrl,
         L"21 22 23 24/31 32 33 34/41 42 43 44/51 52 53 54",
         {2, 1, 4, 3}},
        {"without a selection at the focus cell",
         L"a\tb\r\nc\td",
         {},
         Qt::Key_V,
         kCtrl,
         L"21 a b 24/31 c d 34/41 42 43 44/51 52 53 54",
         {2, 2, 3, 3}},
    };
    for (const auto& c : cases) {
        auto grid = MakeFilledGrid();
        SetClipboard(c.clipboard);
        grid->SetFocusCell({2, 2});
        if (c.selected.minRow >= 0)
            grid->SetSelectedRange(c.selected);
        QTest::keyClick(grid.get(), c.key, c.modifiers);
        EXPECT_EQ(Texts(*grid, {2, 1, 5, 4}), c.texts) << c.what;
        EXPECT_EQ(grid->GetSelectedCellRange(), c.selectedAfter) << c.what;
        // The pasted cells are shown selected with the rest.
        for (int row = c.selectedAfter.minRow; row <= c.selectedAfter.maxRow; ++row)
            for (int col = c.selectedAfter.minCol; col <= c.selectedAfter.maxCol; ++col)
                EXPECT_TRUE(grid->GetItemState(row, col) & GridState::Selected)
                    << c.what << " " << row << "," << col;
    }
}

// A grid that keeps every range it is asked to select, as a grid following its selection sees
// them.
class SelectionRecordingGrid : public CGridCtrl {
public:
    using CGridCtrl::CGridCtrl;
    using CGridCtrl::SetSelectedRange;
    void SetSelectedRange(int minRow, int minCol, int maxRow, int maxCol, bool forceRepaint,
                          bool selectCells) override {
        asked.push_back({minRow, minCol, maxRow, maxCol});
        CGridCtrl::SetSelectedRange(minRow, minCol, maxRow, maxCol, forceRepaint, selectCells);
    }
    std::vector<CCellRange> asked;
};

TEST_F(GridEditCommandsTest, PasteSelectsWhatItWroteOnceAtTheEnd) {
    const struct {
        const char* what;
        const wchar_t* clipboard;
        CCellRange selected;
        std::optional<CCellID> readOnly;
        std::wstring texts; // of the cells (2, 1) to (5, 4)
        std::vector<CCellRange> asked;
    } cases[] = {
        {"a single value over the selection",
         L"x",
         {2, 2, 4, 3},
         std::nullopt,
         L"21 x x 24/31 x x 34/41 x x 44/51 52 53 54",
         {{2, 2, 4, 3}}},
        {"a block at the top left of a selection it fits twice",
         L"a\tb\r\nc\td",
         {2, 1, 5, 4},
         std::nullopt,
         L"a b 23 24/c d 33 34/41 42 43 44/51 52 53 54",
         {{2, 1, 5, 4}}},
        // Column by column up to the cell that cannot take the value.
        {"a single value stopped by a read-only cell",
         L"x",
         {2, 2, 4, 3},
         CCellID{3, 3},
         L"21 x x 24/31 x 33 34/41 x 43 44/51 52 53 54",
         {{2, 2, 4, 3}}},
        {"a read-only first cell",
         L"x",
         {2, 2, 4, 3},
         CCellID{2, 2},
         L"21 22 23 24/31 32 33 34/41 42 43 44/51 52 53 54",
         {}},
    };
    for (const auto& c : cases) {
        auto grid = MakeGrid<SelectionRecordingGrid>(10, 5, 1, 1, CGridCtrl::s_dwDefaultStyle);
        for (int row = 1; row < 10; ++row)
            for (int col = 1; col < 5; ++col)
                grid->SetItemText(row, col, std::to_wstring(row * 10 + col).c_str());
        if (c.readOnly)
            grid->SetItemState(c.readOnly->row, c.readOnly->col,
                               grid->GetItemState(c.readOnly->row, c.readOnly->col) |
                                   GridState::ReadOnly);
        SetClipboard(c.clipboard);
        grid->SetFocusCell({c.selected.minRow, c.selected.minCol});
        grid->SetSelectedRange(c.selected);
        grid->asked.clear();
        grid->OnEditPaste();
        EXPECT_EQ(Texts(*grid, {2, 1, 5, 4}), c.texts) << c.what;
        EXPECT_EQ(grid->asked, c.asked) << c.what;
        EXPECT_EQ(grid->GetSelectedCellRange(), c.selected) << c.what;
    }
}

TEST_F(GridEditCommandsTest, PasteWithoutAFocusCellTakesTheFirstScrolledCell) {
    auto grid = MakeFilledGrid();
    SetClipboard(L"x");
    grid->OnEditPaste();
    EXPECT_EQ(grid->GetItemText(1, 1), L"x");
    EXPECT_EQ(grid->GetItemText(1, 2), L"12");
}

TEST_F(GridEditCommandsTest, PasteIntoAReadOnlyGridChangesNothing) {
    auto grid = MakeFilledGrid();
    grid->SetEditable(false);
    SetClipboard(L"x");
    grid->SetFocusCell({2, 2});
    grid->SetSelectedRange(2, 2, 2, 2);
    QTest::keyClick(grid.get(), Qt::Key_V, kCtrl);
    EXPECT_EQ(grid->GetItemText(2, 2), L"22");
}

TEST_F(GridEditCommandsTest, PasteWhileACellIsEditedGoesIntoItsEditor) {
    auto grid = MakeFilledGrid();
    grid->SetFocusCell({2, 2});
    grid->OnEditCell(2, 2, 1);
    ASSERT_NE(grid->GetInPlaceEdit(), nullptr);
    SetClipboard(L"x");
    grid->OnEditPaste();
    EXPECT_EQ(grid->GetInPlaceEdit()->text(), QStringLiteral("22x"));
    EXPECT_EQ(grid->GetItemText(2, 2), L"22");
}

TEST_F(GridEditCommandsTest, SelectAllSelectsTheScrolledCellsAndTellsTheOwner) {
    for (const bool selectable : {true, false}) {
        auto grid = MakeFilledGrid();
        RecordingOwner owner;
        grid->SetOwner(&owner);
        grid->EnableSelection(selectable);
        grid->SetFocusCell({2, 2});
        owner.received.clear();
        QTest::keyClick(grid.get(), Qt::Key_A, kCtrl);
        EXPECT_EQ(grid->GetSelectedCount(), selectable ? 36 : 0) << selectable;
        std::vector<int> told = owner.Codes();
        std::erase(told, GridNotify::KeyDown);
        const std::vector<int> selecting{GridNotify::SelChanging, GridNotify::SelChanged};
        EXPECT_EQ(told, selectable ? selecting : std::vector<int>()) << selectable;
    }
}

TEST_F(GridEditCommandsTest, TheEditMenuOffersWhatCanRunNow) {
    const struct {
        const char* what;
        bool editable;
        bool selectable;
        bool selected;
        bool focus;
        bool clipboardText;
        bool cut, copy, paste, selectAll;
    } cases[] = {
        {"all", true, true, true, true, true, true, true, true, true},
        {"nothing selected", true, true, false, true, true, false, false, true, true},
        {"read only", false, true, true, true, true, false, true, false, true},
        {"no focus cell", true, true, true, false, true, true, true, false, true},
        {"no text to paste", true, true, true, true, false, true, true, false, true},
        {"no selecting", true, false, false, true, true, false, false, true, false},
    };
    for (const auto& c : cases) {
        auto grid = MakeFilledGrid();
        // Before the focus and the selection, which turning it off drops.
        grid->EnableSelection(c.selectable);
        grid->SetEditable(c.editable);
        if (c.clipboardText)
            SetClipboard(L"x");
        else
            QGuiApplication::clipboard()->setMimeData(new QMimeData);
        if (c.focus)
            grid->SetFocusCell({2, 2});
        if (c.selected)
            grid->SetSelectedRange(2, 2, 2, 2);
        EXPECT_EQ(grid->CanEditCut(), c.cut) << c.what;
        EXPECT_EQ(grid->CanEditCopy(), c.copy) << c.what;
        EXPECT_EQ(grid->CanEditPaste(), c.paste) << c.what;
        EXPECT_EQ(grid->CanEditSelectAll(), c.selectAll) << c.what;
    }
}

// A grid that keeps the edit commands it is asked to run instead of running them.
class CommandRecordingGrid : public CGridCtrl {
public:
    using CGridCtrl::CGridCtrl;
    void OnEditCut() override { ran += L"cut "; }
    void OnEditCopy() override { ran += L"copy "; }
    void OnEditPaste() override { ran += L"paste "; }
    void OnEditSelectAll() override { ran += L"all "; }
    std::wstring ran;
};

TEST_F(GridEditCommandsTest, EachEditKeyRunsItsCommands) {
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        std::wstring ran;
    } keys[] = {
        {Qt::Key_C, kCtrl, L"copy "},
        {Qt::Key_Insert, kCtrl, L"copy "},
        {Qt::Key_X, kCtrl, L"cut "},
        {Qt::Key_V, kCtrl, L"paste "},
        {Qt::Key_Insert, kShift, L"paste "},
        {Qt::Key_A, kCtrl, L"all "},
        {Qt::Key_Insert, kCtrl | kShift, L"copy paste "},
        {Qt::Key_C, kCtrl | kShift, L"copy "},
        {Qt::Key_V, kCtrl | Qt::AltModifier, L"paste "},
        {Qt::Key_C, kNone, L""},
        {Qt::Key_V, kShift, L""},
        {Qt::Key_Insert, kNone, L""},
        {Qt::Key_Insert, kShift | Qt::AltModifier, L""},
    };
    for (const auto& key : keys) {
        auto grid = MakeGrid<CommandRecordingGrid>(10, 5, 1, 1, CGridCtrl::s_dwDefaultStyle);
        grid->SetFocusCell({2, 2});
        QTest::keyClick(grid.get(), key.key, key.modifiers);
        EXPECT_EQ(grid->ran, key.ran) << key.key << " " << key.modifiers;
    }
}

TEST_F(GridEditCommandsTest, TheEditKeysAreTheGridsBeforeItsWindowsShortcuts) {
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        bool grids;
    } keys[] = {{Qt::Key_C, kCtrl, true},       {Qt::Key_X, kCtrl, true},
                {Qt::Key_V, kCtrl, true},       {Qt::Key_A, kCtrl, true},
                {Qt::Key_Insert, kCtrl, true},  {Qt::Key_Insert, kShift, true},
                {Qt::Key_Delete, kNone, true},  {Qt::Key_Insert, kCtrl | kShift, true},
                {Qt::Key_Delete, kCtrl, true},  {Qt::Key_Delete, kShift, true},
                {Qt::Key_C, kNone, false},      {Qt::Key_S, kCtrl, false},
                {Qt::Key_Insert, kNone, false}, {Qt::Key_Delete, Qt::AltModifier, false}};
    auto grid = MakeFilledGrid();
    for (const auto& key : keys) {
        QKeyEvent override(QEvent::ShortcutOverride, key.key, key.modifiers);
        override.ignore();
        QApplication::sendEvent(grid.get(), &override);
        EXPECT_EQ(override.isAccepted(), key.grids) << key.key << " " << key.modifiers;
    }
}

TEST_F(GridEditCommandsTest, CopyRemembersTheFirstCopiedCellsOwnColour) {
    constexpr GridColour kRed = 0x0000FF, kBlue = 0xFF0000;
    const struct {
        const char* what;
        GridColour first, second; // of the selected cells (2, 1) and (2, 2)
        std::optional<GridColour> remembered;
    } cases[] = {
        {"the first cell's", kRed, kBlue, kRed},
        {"the next cell's after one that inherits", kGridInheritColour, kBlue, kBlue},
        {"none where every cell inherits", kGridInheritColour, kGridInheritColour, std::nullopt},
        {"none for a value that stands for none", 0xFFFFFFFF, kGridInheritColour, std::nullopt},
    };
    for (const auto& c : cases) {
        auto grid = MakeFilledGrid();
        grid->SetItemBkColour(1, 1, kRed); // outside the selection
        grid->SetItemBkColour(2, 1, c.first);
        grid->SetItemBkColour(2, 2, c.second);
        grid->SetFocusCell({2, 1});
        grid->SetSelectedRange(2, 1, 2, 2);
        QTest::keyClick(grid.get(), Qt::Key_C, kCtrl);
        EXPECT_EQ(CGridCtrl::GetClipboardColour(), c.remembered) << c.what;
    }
}

TEST_F(GridEditCommandsTest, CopyingNothingKeepsTheRememberedColour) {
    auto grid = MakeFilledGrid();
    grid->SetItemBkColour(2, 1, 0x00FF00);
    grid->SetSelectedRange(2, 1, 2, 1);
    grid->OnEditCopy();
    grid->SetSelectedRange(2, 1, 2, 1, false, false);
    grid->OnEditCopy();
    EXPECT_EQ(CGridCtrl::GetClipboardColour(), std::optional<GridColour>(0x00FF00));
}

TEST_F(GridEditCommandsTest, TheFirstColumnsCellAndTheClipboardTradeColours) {
    auto grid = MakeGrid(5, 3, 1, 0, CGridCtrl::s_dwDefaultStyle);
    grid->SetItemBkColour(2, 0, 0x00FF00);
    grid->SetItemBkColour(3, 1, 0x0000FF);
    grid->SetSelectedRange(3, 1, 3, 1);
    grid->OnEditCopy();
    // A row outside the grid trades nothing.
    grid->SwapColorWithClipboard(9);
    EXPECT_EQ(CGridCtrl::GetClipboardColour(), std::optional<GridColour>(0x0000FF));
    grid->SwapColorWithClipboard(2);
    // Row 2 of column 0 lies at 0..99 × 40..59.
    EXPECT_EQ(grid->viewport()->grab().toImage().pixelColor(50, 50), QColor(255, 0, 0));
    EXPECT_EQ(CGridCtrl::GetClipboardColour(), std::optional<GridColour>(0x00FF00));
    // A cell of no colour of its own leaves the clipboard none.
    grid->SwapColorWithClipboard(3);
    EXPECT_EQ(grid->GetItemBkColour(3, 0), 0x00FF00U);
    EXPECT_EQ(CGridCtrl::GetClipboardColour(), std::nullopt);
    // Without a colour to give, nothing is traded.
    grid->SwapColorWithClipboard(2);
    EXPECT_EQ(grid->GetItemBkColour(2, 0), 0x0000FFU);
}

TEST_F(GridEditCommandsTest, WithoutSplittingAPastedTextGoesWholeIntoEachCell) {
    const struct {
        const char* what;
        const wchar_t* clipboard;
        CCellRange selected;
        std::wstring texts; // of the cells (2, 1) to (3, 3)
    } cases[] = {
        {"two lines of two fields", L"a\tb\r\nc\td", {2, 2, 2, 2}, L"21 a b c d 23/31 32 33"},
        {"runs of tabs and line breaks and an empty first field",
         L"  x\t\ty\r\n\r\n\tz\r\n",
         {2, 2, 2, 2},
         L"21 x y z 23/31 32 33"},
        {"into every selected cell", L"a\r\nb", {2, 2, 3, 2}, L"21 a b 23/31 a b 33"},
    };
    for (const auto& c : cases) {
        auto grid = MakeFilledGrid();
        grid->SetSplitPastedText(false);
        SetClipboard(c.clipboard);
        grid->SetFocusCell({2, 2});
        grid->SetSelectedRange(c.selected);
        QTest::keyClick(grid.get(), Qt::Key_V, kCtrl);
        EXPECT_EQ(Texts(*grid, {2, 1, 3, 3}), c.texts) << c.what;
        EXPECT_EQ(grid->GetSelectedCellRange(), c.selected) << c.what;
        EXPECT_EQ(grid->GetRowCount(), 10) << c.what;
    }
}

} // namespace
