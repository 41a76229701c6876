// What a cell hands its paint surface: its format or its default cell's, its text cut to what is
// drawn, and the colours of a selected cell.
#include "KorvantUI/grid/CGridCell.h"
#include "KorvantUI/grid/GridCanvas.h"
#include "tests/KorvantUI/grid/SizedGrid.h"

#include <gtest/gtest.h>

namespace {

struct RecordingCanvas : GridCanvas {
    struct Fill {
        GridRect rect;
        GridColour colour;
    };
    std::vector<Fill> fills;
    std::wstring text;
    std::uint32_t format = 0;

    void FillRect(const GridRect& rect, GridColour colour) override {
        fills.push_back({rect, colour});
    }
    void FrameRect(const GridRect&, GridColour) override {}
    void DrawRaisedEdge(const GridRect&) override {}
    void DrawLine(int, int, int, int, GridColour) override {}
    void DrawText(const GridRect&, std::wstring_view drawn, std::uint32_t drawnFormat, GridColour,
                  const GridLogFont*) override {
        text = drawn;
        format = drawnFormat;
    }
};

constexpr GridRect kCell{0, 0, 60, 20};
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

TEST(CGridCellBase, ALongTextIsDrawnCutAndEllipsisedAndStaysWhole) {
    SizedGrid grid(2, 2);
    CGridCellBase& cell = *grid.GetCell(0, 0);
    const std::wstring text(3000, L'w');
    cell.SetText(text.c_str());
    RecordingCanvas canvas;
    ASSERT_TRUE(cell.Draw(canvas, 0, 0, kCell, false));
    EXPECT_EQ(canvas.text, text.substr(0, CGridCellBase::kMaxDrawnText));
    EXPECT_TRUE(canvas.format & GridFormat::EndEllipsis);
    EXPECT_EQ(cell.GetText(), text);
}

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
        ASSERT_EQ(canvas.fills.size(), 1u);
        EXPECT_EQ(canvas.fills[0].colour, c.fill) << std::hex << c.own << " " << c.listMode;
    }
}

TEST(CGridCellBase, ACellWithoutAGridDrawsNothing) {
    CGridCell cell;
    RecordingCanvas canvas;
    EXPECT_FALSE(cell.Draw(canvas, 0, 0, kCell, true));
    EXPECT_TRUE(canvas.fills.empty());
}

TEST(CGridCellBase, TheNotEditableOverrideIsSetOnlyByOne) {
    SizedGrid grid(2, 2);
    CGridCellBase& cell = *grid.GetCell(0, 0);
    for (int value : {1, 2, 0}) {
        cell.SetNotEditableOverride(value);
        EXPECT_EQ(cell.IsNotEditableOverridden(), value == 1) << value;
    }
}

} // namespace
