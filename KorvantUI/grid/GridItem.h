// The records through which a grid's cells are read and written, and the bits and codes they
// carry.
#pragma once

#include "KorvantUI/grid/CCellRange.h"

#include <cstdint>
#include <string>

using GridColour = std::uint32_t; // 0x00BBGGRR

inline constexpr GridColour kGridInheritColour = 0xFF000000;
inline constexpr std::uint32_t kGridInheritFormat = 0xFFFFFFFF;
inline constexpr unsigned kGridInheritMargin = 0xFFFFFFFF;

namespace GridState {
inline constexpr std::uint32_t Focused = 0x0001;
inline constexpr std::uint32_t Selected = 0x0002;
inline constexpr std::uint32_t DropHighlighted = 0x0004;
inline constexpr std::uint32_t ReadOnly = 0x0008;
inline constexpr std::uint32_t Fixed = 0x0010;
inline constexpr std::uint32_t FixedRow = 0x0020;
inline constexpr std::uint32_t FixedCol = 0x0040;
inline constexpr std::uint32_t Modified = 0x0080;
inline constexpr std::uint32_t NotEditableOverride = 0x0100;
} // namespace GridState

namespace GridItemMask {
inline constexpr std::uint32_t Text = 0x0001;
inline constexpr std::uint32_t Image = 0x0002;
inline constexpr std::uint32_t Param = 0x0004;
inline constexpr std::uint32_t State = 0x0008;
inline constexpr std::uint32_t BkColour = 0x0010;
inline constexpr std::uint32_t FgColour = 0x0020;
inline constexpr std::uint32_t Format = 0x0040;
inline constexpr std::uint32_t Font = 0x0080;
inline constexpr std::uint32_t Margin = 0x0100;
inline constexpr std::uint32_t All = 0xFFFFFFFF;
} // namespace GridItemMask

// Text-drawing flags of a cell's format word.
namespace GridFormat {
inline constexpr std::uint32_t Centre = 0x0001;
inline constexpr std::uint32_t Right = 0x0002;
inline constexpr std::uint32_t VCentre = 0x0004;
inline constexpr std::uint32_t Bottom = 0x0008;
inline constexpr std::uint32_t WordBreak = 0x0010;
inline constexpr std::uint32_t SingleLine = 0x0020;
inline constexpr std::uint32_t NoPrefix = 0x0800;
inline constexpr std::uint32_t EndEllipsis = 0x8000;
inline constexpr std::uint32_t WordEllipsis = 0x40000;
inline constexpr std::uint32_t ModifyString = 0x10000;
} // namespace GridFormat

// What the mouse or a key is doing in a grid.
namespace GridMouseMode {
inline constexpr int Nothing = 0;
inline constexpr int SelectAll = 1;
inline constexpr int SelectColumns = 2;
inline constexpr int SelectRows = 3;
inline constexpr int SelectCells = 4;
inline constexpr int OverRowDivider = 6;
inline constexpr int SizingRow = 7;
inline constexpr int OverColDivider = 8;
inline constexpr int SizingColumn = 9;
inline constexpr int PrepareEdit = 10;
inline constexpr int PrepareDrag = 11;
inline constexpr int Dragging = 12;
} // namespace GridMouseMode

// What the grid reports to its owner, as negative codes.
namespace GridNotify {
inline constexpr int Click = -2;
inline constexpr int DoubleClick = -3;
inline constexpr int Return = -4;
inline constexpr int RightClick = -5;
inline constexpr int KillFocus = -8;
inline constexpr int SelChanging = -100;
inline constexpr int SelChanged = -101;
inline constexpr int BeginDrag = -109;
inline constexpr int CacheHint = -113;
inline constexpr int KeyDown = -155;
inline constexpr int BeginLabelEdit = -175;
inline constexpr int EndLabelEdit = -176;
inline constexpr int GetDispInfo = -177;
inline constexpr int EndInPlaceEditUnchanged = -194;
inline constexpr int EndInPlaceEdit = -195;
inline constexpr int CancelInPlaceEdit = -196;
inline constexpr int InPlaceEditChanged = -197;
inline constexpr int FocusChanged = -198;
} // namespace GridNotify

// The system colours a grid starts from and follows when they change.
struct GridSystemColours {
    GridColour windowText = 0x000000;
    GridColour window = 0xFFFFFF;
    GridColour buttonFace = 0xF0F0F0;
    GridColour buttonShadow = 0xA0A0A0;
    GridColour greyText = 0x6D6D6D;
    GridColour highlight = 0xD77800;
};

struct GridLogFont {
    int height = 0;
    int weight = 400;
    bool italic = false;
    int escapement = 0;
    std::wstring faceName;
    bool operator==(const GridLogFont&) const = default;
};

struct _GV_ITEM {
    int row = 0;
    int col = 0;
    std::uint32_t mask = 0;
    std::uint32_t nState = 0;
    std::uint32_t nFormat = 0;
    int iImage = -1;
    GridColour crBkClr = kGridInheritColour;
    GridColour crFgClr = kGridInheritColour;
    std::int64_t lParam = 0;
    GridLogFont lfFont;
    unsigned nMargin = 0;
    std::wstring strText;
};
using GV_ITEM = _GV_ITEM;

// The header every notification record starts with.
struct GridNotifyHeader {
    const void* hwndFrom = nullptr;
    int idFrom = 0;
    int code = 0;
};

// What the column/row callback is told.
namespace GridColRowCode {
inline constexpr int RowInserted = 2;
} // namespace GridColRowCode

// Cell kinds a display answer may name; any other value means no cell there.
namespace GridCellKind {
inline constexpr int Text = 1;
inline constexpr int Combo = 2;
} // namespace GridCellKind

struct tagGV_DISPINFO {
    GridNotifyHeader hdr;
    _GV_ITEM item;
    int cellKind = GridCellKind::Text;
};
using GV_DISPINFO = tagGV_DISPINFO;

// One report to the owner: the header and the cell (or the range of a cache hint, the key of a
// key-down report, the display record of a display request).
struct GridNotification {
    GridNotifyHeader hdr;
    int row = -1;
    int col = -1;
    CCellRange range;
    int virtualKey = 0;
    tagGV_DISPINFO* dispInfo = nullptr;
};
