// What a cell hands its paint surface: its format or its default cell's, its text cut to what is
// drawn, and the colours of a selected cell.
#include "KorvantUI/grid/CGridCell.h"
#include "KorvantUI/grid/CGridCellCheck.h"
#include "KorvantUI/grid/GridCanvas.h"
#include "tests/KorvantUI/grid/SizedGrid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <utility>

namespace {

// Draws grid cells onto a canvas that keeps what it is handed instead of painting it, and compares
// that with expected rectangles, colours, fonts and format bits. Most tests build a fresh
// SizedGrid, set up one cell, call Draw and then read the canvas. Fills, images, sort marks and
// check boxes pile up over several draws on one canvas and edges are counted, whereas the text
// with its rectangle, font, colour and format is that of the last DrawText. Sizes are tested apart
// from drawing, through a measure with fixed character sizes, so that the expected numbers can be
// worked out by hand.
struct RecordingCanvas : GridCanvas {
    struct Fill {
        GridRect rect;
        GridColour colour;
    };
    std::vector<Fill> fills;
    struct Mark {
        GridRect bounds;
        bool up;
    };
    std::vector<std::pair<int, int>> images; // where their top left corners went
    std::vector<Mark> marks;
    std::vector<std::pair<GridRect, bool>> boxes;
    std::wstring text;
    GridRect textRect;
    std::uint32_t format = 0;
    GridColour textColour = 0;
    GridLogFont font;
    int raisedEdges = 0, sunkenEdges = 0;

    void FillRect(const GridRect& rect, GridColour colour) override {
        fills.push_back({rect, colour});
    }
    // Frames and lines are dropped, as no test here looks at them.
    void FrameRect(const GridRect&, GridColour) override {}
    void DrawRaisedEdge(const GridRect&) override { ++raisedEdges; }
    void DrawSunkenEdge(const GridRect&) override { ++sunkenEdges; }
    void DrawLine(int, int, int, int, GridColour) override {}
    void DrawImage(const GridImage&, int left, int top) override { images.push_back({left, top}); }
    void DrawSortMark(const GridRect& bounds, bool up) override { marks.push_back({bounds, up}); }
    void DrawCheckBox(const GridRect& box, bool checked) override {
        boxes.push_back({box, checked});
    }
    // A constant height keeps whatever a cell derives from it independent of the installed fonts.
    int CapitalHeight(const GridLogFont*) override { return 14; }
    void DrawText(const GridRect& rect, std::wstring_view drawn, std::uint32_t drawnFormat,
                  GridColour colour, const GridLogFont* drawnFont) override {
        // A null font is recorded as a default GridLogFont, so the member does not keep the font
        // of an earlier draw.
        font = drawnFont ? *drawnFont : GridLogFont{};
        textColour = colour;
        textRect = rect;
        // The view is copied into a string because the characters behind it need not outlive the
        // call.
        text = drawn;
        format = drawnFormat;
    }
};

constexpr GridRect kCell{0, 0, 60, 20};
// Draw adds these bits to whatever format the cell or its default cell has, so expected formats
// are written as that format combined with them.
constexpr std::uint32_t kDrawFlags = GridFormat::WordEllipsis | GridFormat::EndEllipsis |
                                     GridFormat::ModifyString | GridFormat::NoPrefix;

TEST(CGridCellBase, ACellWithoutItsOwnFormatDrawsWithItsDefaultCells) {
    SizedGrid grid(2, 2);
    CGridCellBase& cell = *grid.GetCell(1, 1);
    cell.SetFormat(kGridInheritFormat);
    RecordingCanvas canvas;
    ASSERT_TRUE(cell.Draw(canvas, 1, 1, kCell, false));
    EXPECT_EQ(canvas.format, grid.GetDefaultCell(false, false)->GetFormat() | kDrawFlags);
    cell.SetFormat(GridFormat::Right | GridFormat::SingleLine);
    ASSERT_TRUE(cell.Draw(canvas, 1, 1, kCell, false));
    EXPECT_EQ(canvas.format, GridFormat::Right | GridFormat::SingleLine | kDrawFlags);
}

// A height of 0 and an empty face name count as left open and come from the default cell, whereas
// weight, italics and escapement are taken as given. "Only bold" is {0, 700, "", ...}: it keeps
// its 700 and gets -13 and Sans, which makes {-13, 700, false, 0, Sans}. GetFontObject and the
// canvas must agree on the result.
TEST(CGridCellBase, ACellIsDrawnInItsOwnFontWithWhatItLeavesOpenFromTheDefaultCells) {
    const GridLogFont defaults{-13, 400, false, 0, L"Sans"};
    const struct {
        const char* name;
        std::optional<GridLogFont> own;
        GridLogFont drawn;
    } cases[] = {
        {"no font of its own", std::nullopt, defaults},
        {"only bold", GridLogFont{0, 700, false, 0, L""}, {-13, 700, false, 0, L"Sans"}},
        {"italic in its own face",
         GridLogFont{0, 400, true, 0, L"Serif"},
         {-13, 400, true, 0, L"Serif"}},
        {"a font of its own",
         GridLogFont{-20, 300, false, 900, L"Mono"},
         {-20, 300, false, 900, L"Mono"}},
    };
    for (const auto& c : cases) {
        SizedGrid grid(2, 2);
        grid.GetDefaultCell(false, false)->SetFont(&defaults);
        CGridCellBase& cell = *grid.GetCell(1, 1);
        cell.SetText(L"x");
        // Passing null takes the cell's own font away, which leaves the default cell's font as it
        // stands.
        cell.SetFont(c.own ? &*c.own : nullptr);
        EXPECT_EQ(cell.GetFontObject(), c.drawn) << c.name;
        RecordingCanvas canvas;
        ASSERT_TRUE(cell.Draw(canvas, 1, 1, kCell, false));
        EXPECT_EQ(canvas.font, c.drawn) << c.name;
    }
}

TEST(CGridCellBase, ALongTextIsDrawnCutAndEllipsisedAndStaysWhole) {
    SizedGrid grid(2, 2);
    CGridCellBase& cell = *grid.GetCell(0, 0);
    // The length has to stay above kMaxDrawnText. With a shorter text substr would return all of
    // it, and the test would no longer show a cut.
    const std::wstring text(3000, L'w');
    cell.SetText(text.c_str());
    RecordingCanvas canvas;
    ASSERT_TRUE(cell.Draw(canvas, 0, 0, kCell, false));
    EXPECT_EQ(canvas.text, text.substr(0, CGridCellBase::kMaxDrawnText));
    EXPECT_TRUE(canvas.format & GridFormat::EndEllipsis);
    EXPECT_EQ(cell.GetText(), text);
}

// Colours hold red in the lowest byte, so 0x0000FF is red and the selection colour 0xD2C38C is
// (140, 195, 210). The fill is the average of both, channel by channel and rounded down: (140 +
// 255) / 2 = 197, 195 / 2 = 97 and 210 / 2 = 105, which is 0x6961C5. Selecting by whole rows or
// columns starts from another selection colour and so ends at 0x7573E6. A cell that inherits its
// background, or has the same one as its default cell, gets the selection colour unmixed.
TEST(CGridCellBase, ASelectedCellMixesTheSelectionColourWithItsOwnBackground) {
    const struct {
        bool listMode, singleRow, singleCol;
        GridColour own;
        GridColour fill;
    } cases[] = {
        {false, false, false, 0x0000FF, 0x6961C5}, // (197, 97, 105)
        {true, true, false, 0x0000FF, 0x7573E6},   // (230, 115, 117)
        {false, false, true, 0x0000FF, 0x7573E6},
        {true, false, false, 0x0000FF, 0x6961C5}, // list mode alone selects cells
        {false, false, false, kGridInheritColour, 0xD2C38C},
        {false, false, false, 0xFFFFFF, 0xD2C38C}, // the default cell's own colour
    };
    for (const auto& c : cases) {
        SizedGrid grid(2, 2);
        grid.SetListMode(c.listMode);
        grid.SetSingleRowSelection(c.singleRow);
        grid.SetSingleColSelection(c.singleCol);
        CGridCellBase& cell = *grid.GetCell(1, 1);
        cell.SetBackClr(c.own);
        cell.SetState(GridState::Selected);
        RecordingCanvas canvas;
        ASSERT_TRUE(cell.Draw(canvas, 1, 1, kCell, false));
        // Exactly one fill is expected, so the mixed colour replaces the background and is not
        // laid over an earlier fill.
        ASSERT_EQ(canvas.fills.size(), 1u);
        EXPECT_EQ(canvas.fills[0].colour, c.fill) << std::hex << c.own << " " << c.listMode;
    }
}

// The cell is 60 wide with a margin of 2, which leaves the text 2 to 58. An image 8 wide moves the
// text's left to 2 + 8 + 3 = 13. One 30 wide is too large to be drawn but still takes its room, 2
// + 30 + 3 = 35, while an index beyond the list takes none. The sort mark sits at the right margin
// and the text ends where it begins, at 48. Over upright text it is centred instead, (60 - 10) / 2
// = 25, and takes nothing from the text. In a row 12 high it shrinks from 10 by 11 to 8 by 9.
TEST(CGridCellBase, AnImageAndTheSortMarkTakeTheirPlaceBeforeTheText) {
    GridImageList images;
    images.Add({8, 6, std::vector<std::uint32_t>(8 * 6, 0xFF00FF00)});
    images.Add({30, 30, std::vector<std::uint32_t>(30 * 30, 0xFF00FF00)});
    const struct {
        const char* what;
        int row, col, image;
        bool ascending;
        int escapement;
        GridRect rect;
        std::optional<std::pair<int, int>> imageAt;
        std::optional<GridRect> mark;
        int textLeft, textRight;
    } cases[] = {
        {"image", 1, 1, 0, true, 0, kCell, std::pair{2, 0}, {}, 13, 58},
        {"index beyond the list", 1, 1, 5, true, 0, kCell, {}, {}, 2, 58},
        {"image larger than the cell", 1, 1, 1, true, 0, kCell, {}, {}, 35, 58},
        {"mark ascending", 0, 1, -1, true, 0, kCell, {}, GridRect{48, 8, 58, 19}, 2, 48},
        {"mark descending", 0, 1, -1, false, 0, kCell, {}, GridRect{48, 8, 58, 19}, 2, 48},
        {"not the header row", 1, 1, -1, true, 0, kCell, {}, {}, 2, 58},
        {"other column", 0, 2, -1, true, 0, kCell, {}, {}, 2, 58},
        {"upright text", 0, 1, -1, true, 900, kCell, {}, GridRect{25, 8, 35, 19}, 2, 58},
        {"low row", 0, 1, -1, true, 0, GridRect{0, 0, 60, 12}, {}, GridRect{50, 2, 58, 11}, 2, 50},
    };
    for (const auto& c : cases) {
        SizedGrid grid(3, 3);
        // The grid gets the list's address. The list is declared outside the loop, so it outlives
        // every grid that uses it.
        grid.SetImageList(&images);
        grid.SetSortColumn(1);
        grid.SetSortAscending(c.ascending);
        CGridCellBase& cell = *grid.GetCell(c.row, c.col);
        cell.SetMargin(2);
        cell.SetImage(c.image);
        GridLogFont font;
        font.faceName = L"Sans";
        font.escapement = c.escapement;
        cell.SetFont(&font);
        RecordingCanvas canvas;
        ASSERT_TRUE(cell.Draw(canvas, c.row, c.col, c.rect, false)) << c.what;
        EXPECT_EQ(canvas.images.size(), c.imageAt ? 1u : 0u) << c.what;
        // The size check above is not fatal, so an empty vector has to be ruled out before its
        // first element is read.
        if (c.imageAt && !canvas.images.empty()) {
            EXPECT_EQ(canvas.images[0], *c.imageAt) << c.what;
        }
        ASSERT_EQ(canvas.marks.size(), c.mark ? 1u : 0u) << c.what;
        if (c.mark) {
            EXPECT_EQ(canvas.marks[0].bounds, *c.mark) << c.what;
            EXPECT_EQ(canvas.marks[0].up, c.ascending) << c.what;
        }
        EXPECT_EQ(canvas.textRect.left, c.textLeft) << c.what;
        EXPECT_EQ(canvas.textRect.right, c.textRight) << c.what;
    }
}

// With the focus on (2, 2), the header cell (0, 2) and the row's cell (2, 0) are sunken, and their
// neighbours stay raised. A default CCellID means there is no focus cell, so nothing is sunken
// even while tracking is on. A fixed cell gets one edge or the other, not both, which is why both
// counters are compared.
TEST(CGridCellBase, FixedCellsOfTheFocusCellsRowAndColumnAreSunkenWhileTracked) {
    const struct {
        bool track;
        CCellID focus;
        int row, col;
        bool sunken;
    } cases[] = {
        {true, {2, 2}, 0, 2, true},  {true, {2, 2}, 2, 0, true},   {true, {2, 2}, 0, 1, false},
        {true, {2, 2}, 1, 0, false}, {false, {2, 2}, 0, 2, false}, {true, {}, 0, 2, false},
    };
    for (const auto& c : cases) {
        SizedGrid grid(4, 4, 1, 1);
        grid.SetTrackFocusCell(c.track);
        grid.SetFocusCell(c.focus);
        RecordingCanvas canvas;
        ASSERT_TRUE(grid.GetCell(c.row, c.col)->Draw(canvas, c.row, c.col, kCell, false));
        EXPECT_EQ(canvas.sunkenEdges, c.sunken ? 1 : 0) << c.row << "," << c.col;
        EXPECT_EQ(canvas.raisedEdges, c.sunken ? 0 : 1) << c.row << "," << c.col;
    }
}

// In high contrast the text colour follows the ground: white on red, black on yellow (0x00FFFF,
// with red in the low byte). On the window colour the window text colour is kept. A selected cell
// is filled with the plain highlight colour, without the averaging used on an ordinary desktop.
TEST(CGridCellBase, AHighContrastDesktopContrastsTextsAndSelectsInTheHighlight) {
    const GridSystemColours system;
    const struct {
        const char* what;
        bool highContrast, selected;
        GridColour own;
        GridColour text;
        GridColour fill;
    } cases[] = {
        {"ordinary", false, false, 0x0000FF, system.windowText, 0x0000FF},
        {"red ground", true, false, 0x0000FF, 0xFFFFFF, 0x0000FF},
        {"yellow ground", true, false, 0x00FFFF, 0x000000, 0x00FFFF},
        {"window ground", true, false, system.window, system.windowText, system.window},
        {"selected", true, true, kGridInheritColour, 0, system.highlight},
    };
    for (const auto& c : cases) {
        SizedGrid grid(2, 2);
        grid.SetHighContrast(c.highContrast);
        CGridCellBase& cell = *grid.GetCell(1, 1);
        cell.SetTextClr(system.windowText);
        cell.SetBackClr(c.own);
        if (c.selected)
            cell.SetState(GridState::Selected);
        RecordingCanvas canvas;
        ASSERT_TRUE(cell.Draw(canvas, 1, 1, kCell, false)) << c.what;
        ASSERT_EQ(canvas.fills.size(), 1u) << c.what;
        EXPECT_EQ(canvas.fills[0].colour, c.fill) << c.what;
        // For the selected case the expected colour is read from the default cell, so the 0 in its
        // table row is not used.
        const GridColour text =
            c.selected ? grid.GetDefaultCell(false, false)->GetSelTextColour() : c.text;
        EXPECT_EQ(canvas.textColour, text) << c.what;
    }
}

// Seven pixels a character, ten a line; a wrapped text is as wide as it may be.
struct FixedMeasure : GridTextMeasure {
    // Starts at -2 because -1 is a real value, the request not to wrap; a -2 left over means
    // TextExtent was not called. It is mutable because TextExtent is const.
    mutable int lastWrap = -2;
    GridSize TextExtent(std::wstring_view text, const GridLogFont*, int wrap) const override {
        lastWrap = wrap;
        // Without wrapping a line break counts as one more character: "ab\nabcd" is 7 characters
        // and 49 wide.
        if (wrap < 0)
            return {7 * static_cast<int>(text.size()), 10};
        return {wrap, 10 * (1 + static_cast<int>(std::count(text.begin(), text.end(), L'\n')))};
    }
};

// With a margin of 2 the width gains four margins and the height two: "abc" is 21 by 10 and
// becomes 29 by 14. For a broken text the wrap width is its widest line plus one, 4 * 7 + 1 = 29,
// which gives 29 + 8 = 37 by 20 + 4 = 24. SingleLine overrides WordBreak, so the same text is then
// measured unwrapped, 49 + 8 = 57 wide. A quarter turn either way swaps the extents to 14 by 29,
// and the height comes out 8 larger, at 37.
TEST(CGridCellBase, ATextMeasuresWithItsMarginsFormatAndTurn) {
    const struct {
        const char* what;
        const wchar_t* text;
        std::uint32_t format;
        int escapement;
        GridSize size;
        int wrap;
    } cases[] = {
        {"one line", L"abc", GridFormat::SingleLine, 0, {29, 14}, -1},
        {"broken at its widest line", L"ab\nabcd", GridFormat::WordBreak, 0, {37, 24}, 29},
        {"single line wins",
         L"ab\nabcd",
         GridFormat::WordBreak | GridFormat::SingleLine,
         0,
         {57, 14},
         -1},
        {"upright", L"abc", GridFormat::SingleLine, 900, {14, 37}, -1},
        {"upside down", L"abc", GridFormat::SingleLine, -900, {14, 37}, -1},
    };
    for (const auto& c : cases) {
        SizedGrid grid(2, 2);
        CGridCellBase& cell = *grid.GetCell(1, 1);
        cell.SetMargin(2);
        cell.SetFormat(c.format);
        GridLogFont font;
        font.faceName = L"Sans";
        font.escapement = c.escapement;
        cell.SetFont(&font);
        FixedMeasure measure;
        EXPECT_EQ(cell.GetTextExtent(c.text, &measure), c.size) << c.what;
        EXPECT_EQ(measure.lastWrap, c.wrap) << c.what;
    }
}

// Empty text, null text and a missing measure in a grid without a window all end in the default
// cell's width and height, not in zero.
TEST(CGridCellBase, NoTextOrNothingToMeasureWithGivesTheDefaultSizeAndAnImageAddsItsOwn) {
    SizedGrid grid(2, 2);
    const CGridDefaultCell& defaults = *grid.GetDefaultCell(false, false);
    const GridSize defaultSize{defaults.GetWidth(), defaults.GetHeight()};
    CGridCellBase& cell = *grid.GetCell(1, 1);
    cell.SetMargin(2);
    cell.SetFormat(GridFormat::SingleLine);
    FixedMeasure measure;
    EXPECT_EQ(cell.GetTextExtent(L"", &measure), defaultSize);
    EXPECT_EQ(cell.GetTextExtent(nullptr, &measure), defaultSize);
    EXPECT_EQ(cell.GetTextExtent(L"abc"), defaultSize) << "a grid without a window";

    GridImageList images;
    images.Add({8, 20, std::vector<std::uint32_t>(8 * 20, 0)});
    grid.SetImageList(&images);
    cell.SetText(L"abc");
    cell.SetImage(0);
    // The text alone is 29 by 14. The image adds its width and one pixel, 29 + 8 + 1 = 38, and
    // being taller than the text it sets the height, 20 + 1 = 21.
    EXPECT_EQ(cell.GetCellExtent(&measure), (GridSize{38, 21}));
}

// A cell without a grid has no default cell to take its format and colours from, so Draw reports
// false before it fills anything.
TEST(CGridCellBase, ACellWithoutAGridDrawsNothing) {
    CGridCell cell;
    RecordingCanvas canvas;
    EXPECT_FALSE(cell.Draw(canvas, 0, 0, kCell, true));
    EXPECT_TRUE(canvas.fills.empty());
}

TEST(CGridCellBase, TheNotEditableOverrideIsSetOnlyByOne) {
    SizedGrid grid(2, 2);
    CGridCellBase& cell = *grid.GetCell(0, 0);
    // The order matters: 2 comes right after 1, so it has to clear an override that is set, not
    // just fail to set one.
    for (int value : {1, 2, 0}) {
        cell.SetNotEditableOverride(value);
        EXPECT_EQ(cell.IsNotEditableOverridden(), value == 1) << value;
    }
}

// Cell (1, 1) of a grid without a window as a check box, drawn once in kCell.
CGridCellCheck& DrawnCheckCell(SizedGrid& grid, std::uint32_t format, RecordingCanvas& canvas) {
    // SetCellType puts a new cell of the given class at (1, 1) and returns it. The cast relies on
    // the class passed being the one it casts to.
    auto& check =
        *static_cast<CGridCellCheck*>(grid.SetCellType(1, 1, CGridCellCheck::GetThisClass()));
    check.SetFormat(format);
    check.Draw(canvas, 1, 1, kCell, false);
    return check;
}

// In a cell 60 wide the left box runs from 3 to 16 and the right one from 60 - 3 - 13 = 44 to 57.
// The centred one starts at 23, half of the 47 pixels left over, rounded down. Of the 7 spare
// pixels in height, 4 go above the box and 3 below.
TEST(CGridCellCheck, TheBoxFollowsTheAlignmentWhileTheTextStartsRightOfALeftBox) {
    // A margin of 3 and a 13-pixel box, centred in the 20 pixels' height.
    const struct {
        const char* alignment;
        std::uint32_t format;
        GridRect box;
    } cases[] = {
        {"left", GridFormat::SingleLine, {3, 4, 16, 17}},
        {"right", GridFormat::SingleLine | GridFormat::Right, {44, 4, 57, 17}},
        {"centred", GridFormat::SingleLine | GridFormat::Centre, {23, 4, 36, 17}},
    };
    for (const auto& c : cases) {
        SizedGrid grid(2, 2);
        RecordingCanvas canvas;
        CGridCellCheck& check = DrawnCheckCell(grid, c.format, canvas);
        check.SetCheck(true);
        check.Draw(canvas, 1, 1, kCell, false);
        // The helper drew the box once unchecked and the call above drew it again checked, so the
        // canvas holds two boxes in the same place.
        ASSERT_EQ(canvas.boxes.size(), 2u) << c.alignment;
        EXPECT_EQ(canvas.boxes.front(), std::make_pair(c.box, false)) << c.alignment;
        EXPECT_EQ(canvas.boxes.back(), std::make_pair(c.box, true)) << c.alignment;
        EXPECT_EQ(check.GetCheckPlacement(), c.box) << c.alignment;
        // The margin, then a scroll arrow's width and two margins.
        EXPECT_EQ(canvas.textRect.left, 3 + 17 + 2 * 3) << c.alignment;
    }
}

// The box is {3, 4, 16, 17} with its right and bottom edges outside: (15, 16) still hits it, while
// (16, 10) and (9, 3) miss. The override lifts both obstacles, a read-only cell and a grid that is
// not editable.
TEST(CGridCellCheck, AClickOnTheBoxTogglesItWhereTheCellMayBeEditedOrItsOverrideAllows) {
    const struct {
        const char* what;
        GridPoint point;
        bool editableGrid, readOnly, overridden;
        bool toggles;
    } cases[] = {
        {"on the box", {9, 10}, true, false, false, true},
        {"on the box's last pixel", {15, 16}, true, false, false, true},
        {"beside the box", {16, 10}, true, false, false, false},
        {"above the box", {9, 3}, true, false, false, false},
        {"a read-only cell", {9, 10}, true, true, false, false},
        {"a read-only cell with the override", {9, 10}, true, true, true, true},
        {"a grid not to be edited", {9, 10}, false, false, false, false},
        {"a grid not to be edited, with the override", {9, 10}, false, false, true, true},
    };
    for (const auto& c : cases) {
        SizedGrid grid(3, 3);
        grid.SetEditable(c.editableGrid);
        RecordingCanvas canvas;
        CGridCellCheck& check = DrawnCheckCell(grid, GridFormat::SingleLine, canvas);
        check.SetState(c.readOnly ? GridState::ReadOnly : 0);
        check.SetNotEditableOverride(c.overridden ? 1 : 0);
        grid.SetFocusCell({1, 1});
        check.OnClick(c.point);
        EXPECT_EQ(check.GetCheck(), c.toggles) << c.what;
        // The modified flags, the cell's and the whole grid's, must follow the toggle, so a
        // refused click leaves both unset.
        EXPECT_EQ(grid.GetModified(1, 1), c.toggles) << c.what;
        EXPECT_EQ(grid.GetModified(), c.toggles) << c.what;
        check.OnClick(c.point);
        // This holds for the refused cases as well, because their box was not checked by the first
        // click either.
        EXPECT_FALSE(check.GetCheck()) << c.what << ": a second click toggles it back";
    }
}

// A click is compared with the place where the box was last drawn. The point (5, 5) would lie on
// the box of a cell drawn in kCell, so the missing draw is what makes this click do nothing.
TEST(CGridCellCheck, ACellNeverDrawnTakesNoClick) {
    SizedGrid grid(3, 3);
    auto& check =
        *static_cast<CGridCellCheck*>(grid.SetCellType(1, 1, CGridCellCheck::GetThisClass()));
    grid.SetFocusCell({1, 1});
    check.OnClick({5, 5});
    EXPECT_FALSE(check.GetCheck());
}

// The neighbouring plain cell with the same text is the yardstick. The box adds a scroll arrow's
// 17 pixels and two margins of 3, 23 in all, to the height as well as to the width.
TEST(CGridCellCheck, TheExtentMakesRoomForTheBox) {
    SizedGrid grid(3, 3);
    auto& check =
        *static_cast<CGridCellCheck*>(grid.SetCellType(1, 1, CGridCellCheck::GetThisClass()));
    FixedMeasure measure;
    check.SetText(L"abc");
    grid.GetCell(1, 2)->SetText(L"abc");
    const GridSize plain = grid.GetCell(1, 2)->GetCellExtent(&measure);
    EXPECT_EQ(check.GetCellExtent(&measure),
              (GridSize{plain.width + 17 + 2 * 3, plain.height + 17 + 2 * 3}));
}

} // namespace
