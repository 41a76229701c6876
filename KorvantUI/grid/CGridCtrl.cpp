/*
 * Puts a grid model on screen as a Qt scroll area and turns Qt events into selecting, editing,
 * resizing, sorting, clipboard and drag actions. The Qt handlers translate an event and pass it to
 * the grid's own methods, which choose by the current mouse mode and report to the owner through
 * notifications. Positions come from prefix sums of the row and column sizes together with a
 * cached top-left cell, which has to be marked stale when scrolling or sizes change. Changes reach
 * the screen by asking the viewport to repaint; paintEvent then draws the visible cells.
 */
#include "KorvantUI/grid/CGridCtrl.h"

#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantUI/framework/DialogIF.h"
#include "KorvantUI/framework/HighContrastScheme.h"
#include "KorvantUI/grid/CGridCell.h"
#include "KorvantUI/grid/CInPlaceEdit.h"
#include "KorvantUI/grid/CTitleTip.h"
#include "KorvantUI/grid/GridOwner.h"
#include "KorvantUI/grid/QtGridCanvas.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QCursor>
#include <QDrag>
#include <QDragEnterEvent>
#include <QFontInfo>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QScrollBar>
#include <QStyle>
#include <QWheelEvent>

#include <algorithm>
#include <array>
#include <climits>
#include <cstdlib>
#include <utility>

namespace {

constexpr std::uint32_t WS_VISIBLE = 0x10000000;
// ResizeColumn leaves a column as it is rather than make it narrower than this many pixels.
constexpr int kNarrowestResizedColumn = 30;

// Shared by all grids: a grid resized while another one's resize runs (or its own, through a
// scroll bar that comes or goes) is not laid out again, nor is a grid initialised twice at once.
bool s_initialising = false;
bool s_resizing = false;

// Sets a shared flag for its lifetime; `entered` is false when the flag was set already.
class ReentryGuard {
public:
    explicit ReentryGuard(bool& flag) : flag_(flag), entered_(!flag) { flag_ = true; }
    ReentryGuard(const ReentryGuard&) = delete;
    ReentryGuard& operator=(const ReentryGuard&) = delete;
    ~ReentryGuard() {
        // Only the guard that found the flag clear resets it. If a nested guard did so too, the
        // section would open again while the outer one is still running.
        if (entered_)
            flag_ = false;
    }
    bool entered() const { return entered_; }

private:
    bool& flag_;
    bool entered_;
};

// Keys as the owner knows them in a key-down report; letters and digits are their own codes.
constexpr std::array<std::pair<int, int>, 18> kVirtualKeys{{{Qt::Key_Backspace, 0x08},
                                                            {Qt::Key_Shift, 0x10},
                                                            {Qt::Key_Control, 0x11},
                                                            {Qt::Key_Tab, 0x09},
                                                            {Qt::Key_Return, 0x0D},
                                                            {Qt::Key_Enter, 0x0D},
                                                            {Qt::Key_Escape, 0x1B},
                                                            {Qt::Key_Space, 0x20},
                                                            {Qt::Key_PageUp, 0x21},
                                                            {Qt::Key_PageDown, 0x22},
                                                            {Qt::Key_End, 0x23},
                                                            {Qt::Key_Home, 0x24},
                                                            {Qt::Key_Left, 0x25},
                                                            {Qt::Key_Up, 0x26},
                                                            {Qt::Key_Right, 0x27},
                                                            {Qt::Key_Down, 0x28},
                                                            {Qt::Key_Insert, 0x2D},
                                                            {Qt::Key_Delete, 0x2E}}};

namespace VK {
// The letters are their character codes, which equal Qt's key codes for them, so VirtualKey can
// pass those through unchanged.
constexpr int A = 'A', C = 'C', V = 'V', X = 'X', Backspace = 0x08, Insert = 0x2D, Delete = 0x2E;
constexpr int Tab = 0x09, Return = 0x0D, Escape = 0x1B, PageUp = 0x21, PageDown = 0x22, End = 0x23,
              Home = 0x24, Left = 0x25, Up = 0x26, Right = 0x27, Down = 0x28, F1 = 0x70, F2 = 0x71;
} // namespace VK

// F2 or a double click: the editor starts with the cell's text rather than a typed character.
constexpr int kEditStartedWithItsText = 1;

// How near a border the mouse takes it: a row or column border to resize, the selection's
// border to drag.
constexpr int kResizeCaptureRange = 3;
constexpr int kSelectionBorderRange = 2;
constexpr int kAutoScrollInterval = 25; // milliseconds
// How near an edge of the scrolled cells a drag scrolls, and how often.
constexpr int kDragScrollMargin = 16;
constexpr int kDragScrollInterval = 50; // milliseconds
// Qt gives wheel angles in eighths of a degree, so the usual notch of 15 degrees arrives as 120.
constexpr int kWheelNotch = 120;
constexpr int kLeastTitleTipBottom = 15;

// The rectangle of pixels from a cell rectangle's near corner to its far one.
QRect CellPixels(const GridRect& rect) {
    // The far corner of a cell rectangle is its last pixel, hence the added 1: left 10 and right
    // 29 make a width of 20.
    return QRect(rect.left, rect.top, rect.right - rect.left + 1, rect.bottom - rect.top + 1);
}

// Letters and digits pass unchanged, and the function keys follow one another in both codings, so
// F5 becomes the code of F1 plus 4. A key without a match gives 0, which no edit command and no
// move of the focus cell uses.
int VirtualKey(int qtKey) {
    if ((qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) || (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9))
        return qtKey;
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F12)
        return VK::F1 + (qtKey - Qt::Key_F1);
    // Qt reports Shift+Tab as a key of its own. Its Shift is put back by keyPressEvent, since the
    // code returned here no longer tells the two apart.
    if (qtKey == Qt::Key_Backtab)
        return VK::Tab;
    for (const auto& [key, code] : kVirtualKeys)
        if (key == qtKey)
            return code;
    return 0;
}

// Packs red into the lowest byte, then green, then blue: red 1, green 2 and blue 3 give 0x030201.
GridColour ToGridColour(const QColor& colour) {
    return static_cast<GridColour>(colour.red()) | static_cast<GridColour>(colour.green()) << 8 |
           static_cast<GridColour>(colour.blue()) << 16;
}

GridSystemColours SystemColoursOf(const QPalette& palette) {
    // The list is positional, so its order has to match the order in which GridSystemColours takes
    // its colours. Only the fourth-named text colour of the palette, the disabled one, comes from
    // another group than the active one.
    return {ToGridColour(palette.color(QPalette::Active, QPalette::WindowText)),
            ToGridColour(palette.color(QPalette::Active, QPalette::Base)),
            ToGridColour(palette.color(QPalette::Active, QPalette::Button)),
            ToGridColour(palette.color(QPalette::Active, QPalette::Dark)),
            ToGridColour(palette.color(QPalette::Disabled, QPalette::Text)),
            ToGridColour(palette.color(QPalette::Active, QPalette::Highlight))};
}

GridLogFont LogFontOf(const QFont& font) {
    GridLogFont logFont;
    logFont.faceName = font.family().toStdWString();
    // By the Windows LOGFONT convention a negative height is the size of the characters in pixels.
    // QFontInfo gives that size also for a font that was set in points.
    logFont.height = -QFontInfo(font).pixelSize();
    logFont.weight = font.weight();
    logFont.italic = font.italic();
    return logFont;
}

bool IsReturn(const QKeyEvent* event) {
    return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}

bool IsTab(const QKeyEvent* event) {
    return event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab;
}

// The keys of the edit commands, in the order they run: Ctrl+Shift+Insert copies, then pastes.
// A key runs with one of the modifiers it names held, or with any when it names none.
struct EditCommandKey {
    int virtualKey;
    Qt::KeyboardModifiers held;
    void (*run)(CGridCtrl& grid);
};
constexpr std::array kEditCommandKeys{
    EditCommandKey{VK::Insert, Qt::ControlModifier, [](CGridCtrl& grid) { grid.OnEditCopy(); }},
    EditCommandKey{VK::C, Qt::ControlModifier, [](CGridCtrl& grid) { grid.OnEditCopy(); }},
    EditCommandKey{VK::A, Qt::ControlModifier, [](CGridCtrl& grid) { grid.OnEditSelectAll(); }},
    EditCommandKey{VK::V, Qt::ControlModifier, [](CGridCtrl& grid) { grid.OnEditPaste(); }},
    EditCommandKey{VK::X, Qt::ControlModifier, [](CGridCtrl& grid) { grid.OnEditCut(); }},
    EditCommandKey{VK::Insert, Qt::ShiftModifier, [](CGridCtrl& grid) { grid.OnEditPaste(); }},
    EditCommandKey{VK::Delete, {}, [](CGridCtrl& grid) { grid.CutSelectedText(); }},
};

// Alt without Ctrl makes a key the window's, for its menus.
bool IsWindowsKey(Qt::KeyboardModifiers modifiers) {
    // Ctrl together with Alt stays with the grid: Windows reports AltGr, which types characters,
    // as that pair.
    return (modifiers & Qt::AltModifier) && !(modifiers & Qt::ControlModifier);
}

bool Runs(const EditCommandKey& key, int virtualKey, Qt::KeyboardModifiers modifiers) {
    if (IsWindowsKey(modifiers))
        return false;
    return key.virtualKey == virtualKey && (!key.held || (modifiers & key.held));
}

} // namespace

CGridCtrl::CGridCtrl(int rows, int cols, int fixedRows, int fixedCols, QWidget* parent)
    : QAbstractScrollArea(parent), textMeasure_(font()) {
    setFocusPolicy(Qt::StrongFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Qt emits actionTriggered before the bar's value changes, so FollowScrollBarAction can put a
    // step of whole rows or columns in place of Qt's own fixed step.
    connect(verticalScrollBar(), &QAbstractSlider::actionTriggered, this,
            [this](int action) { FollowScrollBarAction(SB_VERT, action); });
    connect(horizontalScrollBar(), &QAbstractSlider::actionTriggered, this,
            [this](int action) { FollowScrollBarAction(SB_HORZ, action); });
    // Without tracking Qt sends mouse moves only while a button is held, and the border cursors,
    // the title tips and the cells' OnMouseOver would get nothing to work from.
    viewport()->setMouseTracking(true);
    // Drops land on the viewport, in its coordinates; whether one is taken the grid decides.
    viewport()->setAcceptDrops(true);
    autoScroll_.setInterval(kAutoScrollInterval);
    connect(&autoScroll_, &QTimer::timeout, this, &CGridCtrl::OnTimer);
    dragScroll_.setInterval(kDragScrollInterval);
    connect(&dragScroll_, &QTimer::timeout, this, &CGridCtrl::OnDragScrollTimer);
    // A setting of zero lines keeps the value wheelLines_ already has. A negative value has a
    // meaning of its own in OnMouseWheel, which then scrolls by pages.
    if (const int lines = QApplication::wheelScrollLines(); lines != 0)
        wheelLines_ = lines;
    FollowPalette();
    TakeWindowFont();
    SetRowCount(rows);
    SetColumnCount(cols);
    SetFixedRowCount(fixedRows);
    SetFixedColumnCount(fixedCols);
}

CGridCtrl::~CGridCtrl() {
    // The editor was built with a reference to this grid, so it is told to give up before the grid
    // goes away.
    if (editor_)
        editor_->Abandon();
    if (VantrixAPI* facade = DialogIF::facade())
        facade->ForgetObjLink(listLink_);
}

void CGridCtrl::FollowPalette() {
    OnSysColorChange(SystemColoursOf(palette()));
    SetHighContrast(HighContrastScheme::isOn(palette()));
}

// The window's font feeds three things that have to agree: the measuring of texts, the default
// cells' font and the default cells' measured size. They are updated together so that a column
// sized by measuring fits the text as it is drawn.
void CGridCtrl::TakeWindowFont() {
    textMeasure_.SetWindowFont(font());
    SetDefaultFont(LogFontOf(font()));
    MeasureDefaultCells();
}

void CGridCtrl::changeEvent(QEvent* event) {
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::PaletteChange) {
        FollowPalette();
    } else if (event->type() == QEvent::FontChange) {
        TakeWindowFont();
        viewport()->update();
    }
}

// Passes on the width of a space, the width of a sample of twelve letters between spaces, and one
// and a half line heights, so a line of 16 pixels gives 24. The four default cells, one for each
// pairing of fixed or scrolled row and column, get the same values.
void CGridCtrl::MeasureDefaultCells() {
    const QFontMetrics metrics(font());
    const QSize size = metrics.size(Qt::TextSingleLine, QStringLiteral(" XXXXXXXXXXXX "));
    for (bool fixedRow : {false, true})
        for (bool fixedCol : {false, true})
            GetDefaultCell(fixedRow, fixedCol)
                ->SetMeasuredSize(
                    static_cast<unsigned>(metrics.horizontalAdvance(QLatin1Char(' '))),
                    size.width(), size.height() * 3 / 2);
}

bool CGridCtrl::Create(const QRect& rect, QWidget* parent, int id, std::uint32_t style) {
    setParent(parent);
    setGeometry(rect);
    id_ = id;
    // Bit 1 stands for the horizontal bar and bit 2 for the vertical one. ResetScrollBars shows no
    // bar whose bit is clear, however large the grid is.
    barStyles_ = ((style & WS_HSCROLL) ? 1u : 0u) | ((style & WS_VSCROLL) ? 2u : 0u);
    ApplyDefaultSizes();
    ResetScrollBars();
    if (style & WS_VISIBLE)
        show();
    return true;
}

bool CGridCtrl::Initialise() {
    const ReentryGuard guard(s_initialising);
    if (!guard.entered())
        return false;
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    // One pixel larger and back, so that the frame is laid out anew.
    const QRect kept = geometry();
    setGeometry(kept.adjusted(-1, -1, 1, 1));
    setGeometry(kept);
    // A grid initialised again starts without a link to the core's list. While listLink_ is null,
    // OpenedAsDoubleClick answers false and cells are edited in place.
    if (VantrixAPI* facade = DialogIF::facade(); facade && listLink_)
        facade->ForgetObjLink(listLink_);
    listLink_ = nullptr;
    return true;
}

void CGridCtrl::ResizeWindow(const QRect& rect, int col) {
    setGeometry(rect);
    ResizeColumn(col);
}

// Gives the column what the others leave of the viewport. With a viewport of 500 pixels and 420
// taken by the other columns it becomes 80 wide; with less than 30 left it keeps its width. The
// rest of the grid is not touched.
void CGridCtrl::ResizeColumn(int col) {
    if (GetColumnWidth(col) < 0)
        return;
    const auto fitToClient = [this, col] {
        const long long others = GetVirtualWidth() - GetColumnWidth(col);
        const long long left = viewport()->width() - others;
        if (left < kNarrowestResizedColumn)
            return false;
        SetColumnWidth(col, static_cast<int>(left));
        return true;
    };
    const int clientWidth = viewport()->width();
    // A scroll bar that came or went with the new width changes the client once more.
    if (fitToClient() && viewport()->width() != clientWidth)
        fitToClient();
}

int CGridCtrl::GetScrollPos32(int bar) const {
    return bar == SB_VERT ? verticalScrollBar()->value() : horizontalScrollBar()->value();
}

// The answer is cached until topLeftValid_ is cleared, so a change of sizes or of the scroll
// position has to clear it or pass force. With no fixed rows and rows of 20 pixels, position 40
// gives row 2, and position 50 gives row 3, the first whose preceding rows reach it.
CCellID CGridCtrl::GetTopleftNonFixedCell(bool force) {
    if (topLeftValid_ && !force)
        return topLeftCache_;
    // Scrolling moves by whole rows and columns, so the position is where one of them starts:
    // the first one from the fixed ones on at which the sizes before it reach the position.
    const auto reaching = [](const GridExtents& extents, int from, long long position) {
        const long long count = static_cast<long long>(extents.Count());
        // Without any scrolling the first scrolled index is the answer. When all rows or columns
        // are fixed that index equals the count and names no cell, which GetCellFromPt tests for.
        if (position <= 0 || from >= count - 1)
            return from;
        const long long found = static_cast<long long>(
            extents.LowerBound(extents.Prefix(static_cast<std::size_t>(from)) + position));
        return static_cast<int>(std::min(std::max<long long>(found, from), count - 1));
    };
    topLeftCache_.row = reaching(RowExtents(), GetFixedRowCount(), GetScrollPos32(SB_VERT));
    topLeftCache_.col = reaching(ColumnExtents(), GetFixedColumnCount(), GetScrollPos32(SB_HORZ));
    topLeftValid_ = true;
    return topLeftCache_;
}

// The range is inclusive and takes in a last row or column that is only partly in view. Without
// fixed rows, with rows of 20 and a client 50 high, it ends at row 2 and the rectangle at 50; if
// the grid has just two rows, it ends at row 1 and the rectangle at 40.
CCellRange CGridCtrl::GetVisibleNonFixedCellRange(GridRect* rect, bool force) {
    const CCellID topLeft = GetTopleftNonFixedCell(force);
    const QRect client = viewport()->rect();
    // The last one whose far edge reaches the client's edge, and that edge; or the last one
    // and its far edge when all of them end inside the client.
    const auto lastVisible = [](const GridExtents& extents, int first, int fixedEdge,
                                int clientEdge, int* farEdge) {
        const long long count = static_cast<long long>(extents.Count());
        const long long firstStart = extents.Prefix(static_cast<std::size_t>(first));
        const long long reached =
            static_cast<long long>(extents.LowerBound(firstStart + clientEdge - fixedEdge));
        long long index = std::max<long long>(reached - 1, first);
        if (index < count) {
            *farEdge = clientEdge;
        } else {
            index = count;
            *farEdge = fixedEdge + static_cast<int>(extents.Total() - firstStart);
        }
        // With no scrolled rows or columns, first equals the count and the result lies one below
        // it. The range is then empty, and loops from its minimum to its maximum do not run.
        return static_cast<int>(std::min(index, count - 1));
    };
    int bottom = 0, right = 0;
    const int maxRow =
        lastVisible(RowExtents(), topLeft.row, GetFixedRowHeight(), client.height(), &bottom);
    const int maxCol =
        lastVisible(ColumnExtents(), topLeft.col, GetFixedColumnWidth(), client.width(), &right);
    if (rect)
        *rect = {0, 0, right, bottom};
    return {topLeft.row, topLeft.col, maxRow, maxCol};
}

// Fails for an invalid cell and for one scrolled off above or to the left. A cell beyond the right
// or bottom edge still gets an origin, which then lies outside the viewport; IsCellVisible makes
// the test for that side.
bool CGridCtrl::GetCellOrigin(int row, int col, QPoint* origin) {
    if (!IsValid(row, col))
        return false;
    const CCellID topLeft = GetTopleftNonFixedCell();
    if ((row >= GetFixedRowCount() && row < topLeft.row) ||
        (col >= GetFixedColumnCount() && col < topLeft.col))
        return false;
    // The fixed ones before it, then the scrolled ones from the top-left one to it.
    const auto offset = [](const GridExtents& extents, int index, int fixedCount,
                           int firstScrolled) {
        // With one fixed row and all rows 20 high, row 5 scrolled to the top puts row 7 at 20 +
        // (140 - 100) = 60. For a fixed row only the first sum counts, so headers keep their place
        // while the cells scroll.
        long long sum = extents.Prefix(static_cast<std::size_t>(std::min(index, fixedCount)));
        if (index > firstScrolled)
            sum += extents.Prefix(static_cast<std::size_t>(index)) -
                   extents.Prefix(static_cast<std::size_t>(firstScrolled));
        return static_cast<int>(sum);
    };
    origin->setX(offset(ColumnExtents(), col, GetFixedColumnCount(), topLeft.col));
    origin->setY(offset(RowExtents(), row, GetFixedRowCount(), topLeft.row));
    return true;
}

// The far edges are the last pixels inside the cell, not the first ones past it. A hidden row or
// column of size 0 therefore gets a far edge one before its near edge.
bool CGridCtrl::GetCellRect(int row, int col, GridRect* rect) {
    QPoint origin;
    if (!GetCellOrigin(row, col, &origin))
        return false;
    *rect = {origin.x(), origin.y(), origin.x() + GetColumnWidth(col) - 1,
             origin.y() + GetRowHeight(row) - 1};
    return true;
}

// Finds the row and the column independently of each other. Left of or above the viewport, or over
// the headers when those are not allowed, the index on that axis is -1, so callers test the result
// with IsValid before they use it.
CCellID CGridCtrl::GetCellFromPt(QPoint point, bool allowFixed) {
    CCellID cell;
    const CCellID topLeft = GetTopleftNonFixedCell();
    if (!allowFixed && !IsValid(topLeft))
        return cell;
    const auto locate = [allowFixed](const GridExtents& extents, int position, int fixedEdge,
                                     int first) {
        if (position < 0 || (position < fixedEdge && !allowFixed))
            return -1;
        // Within the headers the position counts from the first row or column, past them from the
        // top-left scrolled one. With headers of 20 pixels and sizes of 100 before the top-left
        // row, position 35 is looked up at 100 + 15 = 115.
        const long long offset =
            position < fixedEdge
                ? position
                : extents.Prefix(static_cast<std::size_t>(first)) + (position - fixedEdge);
        return static_cast<int>(extents.IndexAt(offset));
    };
    cell.col = locate(ColumnExtents(), point.x(), GetFixedColumnWidth(), topLeft.col);
    cell.row = locate(RowExtents(), point.y(), GetFixedRowHeight(), topLeft.row);
    return cell;
}

// Switching the drawing back on repaints the whole viewport once, since changes made meanwhile
// were not shown. ResetScrollBars leaves the bars alone while drawing is off, so a caller that
// changed sizes in that time asks for it when switching on.
void CGridCtrl::SetRedraw(bool allow, bool resetScrollBars) {
    const bool turnedOn = allow && !allowDraw_;
    allowDraw_ = allow;
    if (turnedOn)
        viewport()->update();
    if (resetScrollBars)
        ResetScrollBars();
}

// False means that no repaint was asked for, because drawing is off or the cell is out of view.
// The painting itself comes later, when Qt sends the paint event.
bool CGridCtrl::RedrawCell(int row, int col) {
    GridRect rect;
    if (!allowDraw_ || !IsCellVisible(row, col) || !GetCellRect(row, col, &rect))
        return false;
    viewport()->update(CellPixels(rect));
    return true;
}

bool CGridCtrl::RedrawRow(int row) {
    return RedrawLine(false, row);
}

bool CGridCtrl::RedrawColumn(int col) {
    return RedrawLine(true, col);
}

// The fixed cells across the column (or row) and the visible ones: the others are not drawn now.
bool CGridCtrl::RedrawLine(bool column, int index) {
    const CCellRange visible = GetVisibleNonFixedCellRange();
    const int fixed = column ? GetFixedRowCount() : GetFixedColumnCount();
    const int first = column ? visible.minRow : visible.minCol;
    const int last = column ? visible.maxRow : visible.maxCol;
    const auto redraw = [&](int across) {
        return column ? RedrawCell(across, index) : RedrawCell(index, across);
    };
    bool all = true;
    // The call stands left of the && so that it still runs after an earlier cell failed; the other
    // way round, the first failure would leave the rest of the line unpainted.
    for (int across = 0; across < fixed; ++across)
        all = redraw(across) && all;
    for (int across = first; across <= last && across >= 0; ++across)
        all = redraw(across) && all;
    return all;
}

// Both corner cells need a place in the view: a range whose first row has been scrolled off the
// top gives no rectangle, even if its later rows are shown.
bool CGridCtrl::GetCellRangeRect(const CCellRange& range, GridRect* rect) {
    QPoint origin;
    if (!GetCellOrigin(range.minRow, range.minCol, &origin))
        return false;
    GridRect last;
    if (!GetCellRect(range.maxRow, range.maxCol, &last))
        return false;
    *rect = {origin.x(), origin.y(), last.right, last.bottom};
    return true;
}

// Starts from the size the viewport has without bars and takes off the bars that will be shown,
// because each of them narrows the room of the other axis. The cached top-left cell is marked
// stale before the early return, so a size change made while drawing is off is noticed too.
void CGridCtrl::ResetScrollBars() {
    topLeftValid_ = false;
    if (!allowDraw_)
        return;
    const QSize full = maximumViewportSize();
    const int fixedWidth = GetFixedColumnWidth(), fixedHeight = GetFixedRowHeight();
    QScrollBar* horizontal = horizontalScrollBar();
    QScrollBar* vertical = verticalScrollBar();
    // Headers that fill the window leave no room for scrolled cells, so both bars go.
    if (full.width() - fixedWidth <= 0 || full.height() - fixedHeight <= 0) {
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        barsShown_ = 0;
        return;
    }
    const int extent = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    const long long virtualWidth = GetVirtualWidth(), virtualHeight = GetVirtualHeight();
    int width = full.width(), height = full.height();
    // A total just one pixel larger than the room does not call for a bar yet.
    bool needH = virtualWidth > width + 1;
    if (needH && (barStyles_ & 1))
        height -= extent;
    const bool needV = virtualHeight > height + 1;
    if (barStyles_ & 2)
        width -= extent; // a created vertical bar stays, disabled when nothing scrolls
    // The vertical bar takes width from the columns, so the need for a horizontal one is tested
    // again: 495 pixels of columns fit into 500, but not into the 483 left beside a bar of 17.
    if (needV && !needH) {
        needH = virtualWidth > width + 1;
        if (needH && (barStyles_ & 1))
            height -= extent;
    }
    const auto setUp = [](QScrollBar* bar, bool needed, long long total, int page) {
        const int maximum = needed ? static_cast<int>(std::max(0LL, total - page)) : 0;
        // Qt keeps a bar's value within its range, so a bar that is no longer needed falls back to
        // 0 and the grid returns to its start.
        bar->setRange(0, maximum);
        bar->setPageStep(std::max(page, 1));
        bar->setEnabled(maximum > 0);
    };
    barsShown_ = 0;
    if ((barStyles_ & 1) && needH) {
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        barsShown_ |= 1;
    } else {
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    }
    setUp(horizontal, (barStyles_ & 1) && needH, virtualWidth, width - fixedWidth);
    if (barStyles_ & 2) {
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        barsShown_ |= 2;
    } else {
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    }
    setUp(vertical, (barStyles_ & 2) && needV, virtualHeight, height - fixedHeight);
}

// Answers the signed distance in pixels that a scroll code stands for, or 0 where there is nowhere
// to go. It reads topLeftCache_ directly and does not refresh it, so callers first call
// GetTopleftNonFixedCell, as OnVScroll, OnHScroll and FollowScrollBarAction do. Without that, the
// step would be the size of a row that is no longer at the top.
int CGridCtrl::ScrollStep(int bar, int code) const {
    const bool vert = bar == SB_VERT;
    const QScrollBar* scrollBar = vert ? verticalScrollBar() : horizontalScrollBar();
    const int position = scrollBar->value(), maximum = scrollBar->maximum();
    const int count = vert ? GetRowCount() : GetColumnCount();
    const int fixedCount = vert ? GetFixedRowCount() : GetFixedColumnCount();
    const auto size = [&](int i) { return vert ? GetRowHeight(i) : GetColumnWidth(i); };
    const int topLeft = vert ? topLeftCache_.row : topLeftCache_.col;
    const int page = vert ? viewport()->height() - GetFixedRowHeight()
                          : viewport()->width() - GetFixedColumnWidth();
    switch (code) {
    case SB_LINEUP: {
        if (position <= 0 || topLeft <= fixedCount)
            return 0;
        // The step is the size of the row or column before the top-left one. Hidden ones have size
        // 0 and would make the scrolling stand still, so they are passed over.
        int index = topLeft - 1;
        while (index > fixedCount && size(index) == 0)
            --index;
        return -std::min(size(index), position);
    }
    case SB_LINEDOWN: {
        if (position >= maximum)
            return 0;
        int index = topLeft;
        while (index < count - 1 && size(index) == 0)
            ++index;
        // The step is not limited here, because the scroll bar itself keeps its value within its
        // range.
        return size(index);
    }
    case SB_PAGEUP:
        // A page is a number of pixels and need not end where a row starts. GetTopleftNonFixedCell
        // afterwards takes the first row that reaches the position, so the view still begins with
        // a whole row.
        return position > 0 ? -std::min(page, position) : 0;
    case SB_PAGEDOWN:
        return position < maximum ? std::min(page, maximum - position) : 0;
    case SB_TOP:
        return -position;
    case SB_BOTTOM:
        return maximum - position;
    default:
        return 0;
    }
}

void CGridCtrl::OnVScroll(int code) {
    if (code > SB_BOTTOM)
        return;
    GetTopleftNonFixedCell();
    verticalScrollBar()->setValue(verticalScrollBar()->value() + ScrollStep(SB_VERT, code));
}

void CGridCtrl::OnHScroll(int code) {
    if (code > SB_BOTTOM)
        return;
    GetTopleftNonFixedCell();
    horizontalScrollBar()->setValue(horizontalScrollBar()->value() + ScrollStep(SB_HORZ, code));
}

void CGridCtrl::FollowScrollBarAction(int bar, int action) {
    static constexpr std::array<std::pair<int, int>, 6> codes{
        {{QAbstractSlider::SliderSingleStepAdd, SB_LINEDOWN},
         {QAbstractSlider::SliderSingleStepSub, SB_LINEUP},
         {QAbstractSlider::SliderPageStepAdd, SB_PAGEDOWN},
         {QAbstractSlider::SliderPageStepSub, SB_PAGEUP},
         {QAbstractSlider::SliderToMinimum, SB_TOP},
         {QAbstractSlider::SliderToMaximum, SB_BOTTOM}}};
    for (const auto& [sliderAction, code] : codes)
        if (sliderAction == action) {
            GetTopleftNonFixedCell();
            QScrollBar* scrollBar = bar == SB_VERT ? verticalScrollBar() : horizontalScrollBar();
            // Qt takes the slider position as the bar's new value once this signal returns, so the
            // step is added there. An action missing from the table, such as dragging the slider,
            // keeps the position Qt gave it.
            scrollBar->setSliderPosition(scrollBar->value() + ScrollStep(bar, code));
        }
}

// Qt calls this when the value of a bar changes, whatever changed it: a key, the wheel, the bar or
// EnsureVisible. The distances are not used; the whole viewport is painted again, since the
// headers stay in place while the cells move.
void CGridCtrl::scrollContentsBy(int, int) {
    // An editor or a tip stays over the cell it was opened on: it ends before the view moves on.
    EndEditingAnywhere();
    HideTitleTip();
    topLeftValid_ = false;
    viewport()->update();
}

void CGridCtrl::resizeEvent(QResizeEvent* event) {
    const ReentryGuard guard(s_resizing);
    if (!guard.entered())
        return;
    // The editor was placed for the old layout, so editing ends before the base class and the
    // scroll bars take on the new size.
    EndEditingAnywhere();
    QAbstractScrollArea::resizeEvent(event);
    ResetScrollBars();
}

void CGridCtrl::CountsChanged() {
    ResetScrollBars();
    viewport()->update();
}

void CGridCtrl::EndEditingAnywhere() {
    EndEditing();
    // The core may have opened the edit on a cell other than the focus cell.
    EndEditingIn(GetCellRange());
}

void CGridCtrl::EndEditingIn(const CCellRange& cells) {
    // Only an editor open on one of the given cells is ended; one elsewhere in the grid stays
    // open.
    if (editor_ && editor_->EditsWithin(cells))
        editor_->EndEdit();
}

void CGridCtrl::InvalidateAll() {
    viewport()->update();
}

void CGridCtrl::InvalidateRect(const GridRect& rect) {
    viewport()->update(QtGridCanvas::ToQRect(rect));
}

int CGridCtrl::CheckMarkSize() const {
    return style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, this);
}

int CGridCtrl::ScrollArrowWidth() const {
    return style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
}

void CGridCtrl::paintEvent(QPaintEvent* event) {
    QPainter painter(viewport());
    QtGridCanvas canvas(painter);
    const QRect clip = event->rect();
    // Qt's right() and bottom() are the last pixels inside a rectangle, so 1 is added to get far
    // edges just past the clip.
    OnDraw(canvas, {clip.left(), clip.top(), clip.right() + 1, clip.bottom() + 1});
    if (sizingLine_) {
        // The border being dragged, two pixels wide across the window.
        const QRect line = GetMouseMode() == GridMouseMode::SizingColumn
                               ? QRect(*sizingLine_, 0, 2, viewport()->height())
                               : QRect(0, *sizingLine_, viewport()->width(), 2);
        painter.fillRect(line, palette().color(QPalette::WindowText));
    }
}

// Fills from the general to the particular: the grid's colour over the whole clip, then the
// corner, the left headers, the top headers and the scrolled cells in their default colours. Later
// fills lie over earlier ones, so the order counts. What no row or column covers keeps the grid's
// colour.
void CGridCtrl::EraseBackground(GridCanvas& canvas, const GridRect& clip, const GridRect& visible) {
    const int fixedWidth = GetFixedColumnWidth(), fixedHeight = GetFixedRowHeight();
    canvas.FillRect(clip, GetGridBkColor());
    canvas.FillRect({0, 0, fixedWidth, fixedHeight}, GetDefaultCell(true, true)->GetBackClr());
    canvas.FillRect({0, clip.top, fixedWidth, visible.bottom},
                    GetDefaultCell(false, true)->GetBackClr());
    canvas.FillRect({fixedWidth - 1, 0, visible.right, fixedHeight},
                    GetDefaultCell(true, false)->GetBackClr());
    canvas.FillRect({fixedWidth, fixedHeight, visible.right, visible.bottom},
                    GetDefaultCell(false, false)->GetBackClr());
}

// Paints the background, then the cells, then the grid lines over them. In virtual mode the owner
// is told the visible range before the first cell is read and gets a default range after the last
// one, so it can have the data at hand while the cells are drawn. With drawing switched off,
// nothing at all is painted.
void CGridCtrl::OnDraw(GridCanvas& canvas, const GridRect& clip) {
    if (!allowDraw_)
        return;
    if (clip.IsEmpty() || GetColumnCount() == 0 || GetRowCount() == 0) {
        canvas.FillRect(clip, GetGridBkColor());
        return;
    }
    GridRect visibleRect;
    const CCellRange visible = GetVisibleNonFixedCellRange(&visibleRect);
    EraseBackground(canvas, clip, visibleRect);
    if (GetVirtualMode())
        SendCacheHintToParent(visible);

    const auto drawCell = [&](int row, int col, const GridRect& rect) {
        if (CGridCellBase* cell = GetCell(row, col)) {
            // The cell learns its place before it draws; CGridCellCheck needs it later to ask the
            // grid for its current rectangle.
            cell->SetCoords(row, col);
            cell->Draw(canvas, row, col, rect, false);
        }
    };
    // Walks rows (or columns) from an edge, each cell starting one past the previous one's far
    // pixel, skipping hidden ones and those outside the clip.
    const auto walk = [](int from, int to, int start, int clipLow, int clipHigh, auto size,
                         auto body) {
        // Starting one pixel before the first cell lets each step take far + 1 as its near edge.
        // From 20, sizes of 10 and 15 give the spans 20 to 29 and 30 to 44.
        int far = start - 1;
        for (int i = from; i <= to; ++i) {
            const int extent = size(i);
            if (extent == 0)
                continue;
            const int near = far + 1;
            far = near + extent - 1;
            // What follows begins even further on, so the walk can end here. A cell that ends
            // before the clip is only skipped, since later ones may reach into it.
            if (near > clipHigh)
                break;
            if (far < clipLow)
                continue;
            body(i, near, far);
        }
    };
    const auto rowHeight = [this](int row) { return GetRowHeight(row); };
    const auto colWidth = [this](int col) { return GetColumnWidth(col); };
    const auto drawBlock = [&](int rowFrom, int rowTo, int top, int colFrom, int colTo, int left) {
        walk(rowFrom, rowTo, top, clip.top, clip.bottom, rowHeight, [&](int row, int y0, int y1) {
            walk(colFrom, colTo, left, clip.left, clip.right, colWidth,
                 [&](int col, int x0, int x1) {
                     drawCell(row, col, {x0, y0, x1, y1});
                 });
        });
    };
    const int fixedRows = GetFixedRowCount(), fixedCols = GetFixedColumnCount();
    const int fixedHeight = GetFixedRowHeight(), fixedWidth = GetFixedColumnWidth();
    // The corner comes first, then the left headers, the top headers and the scrolled cells.
    // Headers start at 0 whatever the scroll position, and scrolled cells start where the headers
    // end.
    drawBlock(0, fixedRows - 1, 0, 0, fixedCols - 1, 0);
    drawBlock(visible.minRow, visible.maxRow, fixedHeight, 0, fixedCols - 1, 0);
    drawBlock(0, fixedRows - 1, 0, visible.minCol, visible.maxCol, fixedWidth);
    drawBlock(visible.minRow, visible.maxRow, fixedHeight, visible.minCol, visible.maxCol,
              fixedWidth);
    DrawGridLines(canvas, visible, visibleRect);
    if (GetVirtualMode())
        SendCacheHintToParent({});
}

// Setting 1 draws the lines below rows, 2 those right of columns, and 3 both. A line lies on the
// last pixel of its cell, so a column from 50 to 79 has it at 79. Hidden rows and columns are
// passed over, as their line would fall on the one before. Headers get no lines here.
void CGridCtrl::DrawGridLines(GridCanvas& canvas, const CCellRange& visible,
                              const GridRect& visibleRect) {
    const int lines = GetGridLines();
    const int fixedHeight = GetFixedRowHeight(), fixedWidth = GetFixedColumnWidth();
    if (lines == 2 || lines == 3)
        for (int col = visible.minCol, x = fixedWidth; col <= visible.maxCol; ++col) {
            if (GetColumnWidth(col) == 0)
                continue;
            x += GetColumnWidth(col);
            canvas.DrawLine(x - 1, fixedHeight, x - 1, visibleRect.bottom, GetGridLineColor());
        }
    if (lines == 1 || lines == 3)
        for (int row = visible.minRow, y = fixedHeight; row <= visible.maxRow; ++row) {
            if (GetRowHeight(row) == 0)
                continue;
            y += GetRowHeight(row);
            canvas.DrawLine(fixedWidth, y - 1, visibleRect.right, y - 1, GetGridLineColor());
        }
}

// Fills in the sender and its id, also in the attached record, which carries a header of its own.
// Without an owner the answer is 0, which OnKeyDown takes as leave to go on, because it stops only
// on a negative one.
int CGridCtrl::DeliverToOwner(GridNotification& notification) {
    notification.hdr.hwndFrom = this;
    notification.hdr.idFrom = id_;
    if (notification.dispInfo)
        notification.dispInfo->hdr = notification.hdr;
    GridOwner* owner = Owner();
    return owner ? owner->OnGridNotify(notification) : 0;
}

// An owner that was set wins; otherwise the parent widget serves if it implements GridOwner. The
// parent is asked at each call, so a grid moved to another parent reports to the new one.
GridOwner* CGridCtrl::Owner() const {
    return owner_ ? owner_ : dynamic_cast<GridOwner*>(parentWidget());
}

bool CGridCtrl::event(QEvent* event) {
    // The edit keys are the grid's while it has the focus, not the edit menu's of its window.
    if (event->type() == QEvent::ShortcutOverride &&
        IsEditCommandKey(*static_cast<QKeyEvent*>(event))) {
        // Accepting the override makes Qt deliver the key as an ordinary key press instead of
        // triggering the shortcut that has the same keys.
        event->accept();
        return true;
    }
    // Tab moves between cells rather than along the dialog.
    if (event->type() == QEvent::KeyPress) {
        // The base class uses Tab to move the focus to the next widget, so keyPressEvent has to be
        // called from here before the base class sees the event.
        auto* key = static_cast<QKeyEvent*>(event);
        if (IsTab(key) && TakesTab(*key)) {
            keyPressEvent(key);
            return true;
        }
    }
    return QAbstractScrollArea::event(event);
}

bool CGridCtrl::TakesTab(const QKeyEvent& event) const {
    return handleTabKey_ && !(event.modifiers() & Qt::ControlModifier);
}

void CGridCtrl::keyPressEvent(QKeyEvent* event) {
    HideTitleTip();
    // Of the keys held with Alt alone only F10, which asks for the menu, is the grid's.
    if (IsWindowsKey(event->modifiers()) && event->key() != Qt::Key_F10) {
        event->ignore();
        return;
    }
    // Enter belongs to the grid, so that a dialog's default button does not take it; it moves
    // the focus cell when it is released.
    if (IsReturn(event)) {
        event->accept();
        return;
    }
    // Ctrl+Tab is the window's: it turns the page of a tab widget around the grid.
    if (IsTab(event) && (event->modifiers() & Qt::ControlModifier)) {
        event->ignore();
        return;
    }
    Qt::KeyboardModifiers modifiers = event->modifiers();
    // Shift+F10 asks for the menu of the cell under the mouse, as the menu key does.
    if (event->key() == Qt::Key_F10 && (modifiers & Qt::ShiftModifier)) {
        OnContextMenu(viewport()->mapFromGlobal(QCursor::pos()));
        event->accept();
        return;
    }
    // Backtab stands for Shift+Tab, but VirtualKey gives the same code for both keys. MovedFocus
    // goes left only when it sees the Shift modifier, so it is added here.
    if (event->key() == Qt::Key_Backtab)
        modifiers |= Qt::ShiftModifier;
    // Default means the grid has no use for the key as a command, so it may be typed. Swallowed
    // means that the owner refused it or that the focus cell was lost meanwhile; the key is then
    // accepted, but nothing is typed.
    const KeyHandling handling = OnKeyDown(VirtualKey(event->key()), modifiers);
    // A Tab goes on as a typed character too, after its move of the focus cell.
    const bool typed =
        handling == KeyHandling::Default || (handling == KeyHandling::Handled && IsTab(event));
    if ((typed && OnChar(event)) || handling != KeyHandling::Default)
        event->accept();
    else
        event->ignore();
}

// The Enter that keyPressEvent only accepted does its work here. The focus cell moves first, so
// the owner's Return report names the cell it arrived at.
void CGridCtrl::keyReleaseEvent(QKeyEvent* event) {
    if (IsReturn(event) && !IsWindowsKey(event->modifiers()) && IsValid(GetFocusCell())) {
        OnKeyDown(VK::Return, event->modifiers());
        SendMessageToParent(GetFocusCell().row, GetFocusCell().col, GridNotify::Return);
        viewport()->update();
        event->accept();
        return;
    }
    event->ignore();
}

// Starts an edit with a typed character, which goes along as the key that opened the editor. True
// means that the key was meant for an edit, even if OnEditCell then turns the cell down as not
// editable.
bool CGridCtrl::OnChar(const QKeyEvent* event) {
    const QString text = event->text();
    // A Tab types itself, whatever text the platform gives Shift+Tab.
    const char16_t character = IsTab(event) ? VK::Tab : text.isEmpty() ? 0 : text.at(0).unicode();
    // Of the control characters only Backspace starts an edit, the cell's text from its end, and
    // a Tab the grid does not move between the cells with, all the text selected.
    const bool startsEdit =
        character >= 0x20 ? character != 0x7F
                          : character == VK::Backspace || (character == VK::Tab && !handleTabKey_);
    if (!startsEdit)
        return false;
    if (!CInPlaceEdit::TypesCharacter(event->modifiers()))
        return false;
    // No edit begins in the middle of selecting, resizing or dragging. The modes that only tell
    // what the mouse is resting on do not stand in the way.
    const int mode = GetMouseMode();
    if (mode != GridMouseMode::Nothing && mode != GridMouseMode::OverRowDivider &&
        mode != GridMouseMode::OverColDivider && mode != GridMouseMode::PrepareDrag)
        return false;
    const CCellID focus = GetFocusCell();
    if (!IsValid(focus))
        return false;
    OnEditCell(focus.row, focus.col, character);
    return true;
}

// True tells the caller that the double click was handled and no edit should follow. Without the
// core's facade, without a linked list or for another column type it is false, so an ordinary grid
// goes on to edit the cell.
bool CGridCtrl::OpenedAsDoubleClick(CCellID cell) {
    VantrixAPI* facade = DialogIF::facade();
    // Object cells name objects: the list opens the object instead of editing its name.
    if (!facade || !listLink_ ||
        facade->GetColumnDataType(listLink_, cell.col) != VantrixAPI::objectColumnType)
        return false;
    const QPoint screen = QCursor::pos();
    facade->ListDblClick(listLink_, cell.col, cell.row, screen.x(), screen.y());
    return true;
}

// The owner hears of the key first, and a negative answer ends the matter. The focus cell is
// tested once more afterwards, because the owner may have changed the grid during the call. Then
// come the edit commands, F2 and finally the moves of the focus cell; the first of these that
// knows the key takes it.
CGridCtrl::KeyHandling CGridCtrl::OnKeyDown(int virtualKey, Qt::KeyboardModifiers modifiers) {
    if (!IsValid(GetFocusCell()))
        return KeyHandling::Default;
    GridNotification notification;
    notification.hdr.code = GridNotify::KeyDown;
    notification.virtualKey = virtualKey;
    notification.row = GetFocusCell().row;
    notification.col = GetFocusCell().col;
    if (DeliverToOwner(notification) < 0 || !IsValid(GetFocusCell()))
        return KeyHandling::Swallowed;
    if (RanEditCommand(virtualKey, modifiers))
        return KeyHandling::Handled;
    const CCellID focus = GetFocusCell();
    if (virtualKey == VK::F2) {
        if (!OpenedAsDoubleClick(focus))
            OnEditCell(focus.row, focus.col, kEditStartedWithItsText);
        return KeyHandling::Handled;
    }
    const CCellID next = MovedFocus(virtualKey, modifiers);
    if (next.row < 0)
        return KeyHandling::Default;
    if (next == focus)
        return KeyHandling::Handled;
    // The key changes the selection only while the mouse is idle. During a mouse selection OnTimer
    // sends arrow keys here just to move the focus cell and scroll, and extends the selection
    // itself.
    if (GetMouseMode() == GridMouseMode::Nothing) {
        ForgetPreviousSelection();
        SetMouseMode(GetListMode() ? GridMouseMode::SelectRows : GridMouseMode::SelectCells);
        // With Shift the start cell stays where it was, so the selection stretches from it to the
        // new cell. For Tab the Shift only gives the direction, so a new selection starts there
        // too.
        if (!(modifiers & Qt::ShiftModifier) || virtualKey == VK::Tab)
            SetSelectionStartCell(next);
        SendMessageToParent(next.row, next.col, GridNotify::SelChanging);
        OnSelecting(next);
        SendMessageToParent(next.row, next.col, GridNotify::SelChanged);
        SetMouseMode(GridMouseMode::Nothing);
    }
    SetFocusCell(next);
    EnsureVisible(next.row, next.col);
    return KeyHandling::Handled;
}

bool CGridCtrl::IsEditCommandKey(const QKeyEvent& event) {
    const int key = VirtualKey(event.key());
    return std::ranges::any_of(kEditCommandKeys, [&](const EditCommandKey& command) {
        return Runs(command, key, event.modifiers());
    });
}

bool CGridCtrl::RanEditCommand(int virtualKey, Qt::KeyboardModifiers modifiers) {
    bool ran = false;
    for (const EditCommandKey& key : kEditCommandKeys) {
        if (Runs(key, virtualKey, modifiers)) {
            key.run(*this);
            ran = true;
        }
    }
    return ran;
}

// False, leaving the clipboard as it was, when there is no text to copy. OnEditCut depends on this
// answer: it empties the cells only after their texts reached the clipboard.
bool CGridCtrl::CopySelectionToClipboard() {
    const std::optional<std::wstring> text = CopyTextFromGrid();
    if (!text)
        return false;
    QGuiApplication::clipboard()->setText(QString::fromStdWString(*text));
    return true;
}

void CGridCtrl::OnEditCopy() {
    CopySelectionToClipboard();
}

void CGridCtrl::OnEditCut() {
    if (IsEditable() && CopySelectionToClipboard())
        CutSelectedText();
}

// The selection if there is one, else the focus cell, else the top-left scrolled cell, the last
// two as a range of one cell. In a grid without scrolled cells the last choice is not valid, which
// OnEditPaste tests before it writes.
CCellRange CGridCtrl::PasteTargetRange() {
    if (const CCellRange selected = GetSelectedCellRange(); IsValid(selected))
        return selected;
    const CCellID focus = GetFocusCell();
    const CCellID cell = IsValid(focus) ? focus : GetTopleftNonFixedCell();
    return {cell.row, cell.col, cell.row, cell.col};
}

void CGridCtrl::OnEditPaste() {
    if (!IsEditable())
        return;
    const CCellRange range = PasteTargetRange();
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    if (!IsValid(range) || !data || !data->hasText())
        return;
    if (const std::optional<CCellRange> pasted = PasteIntoRange(range, data->text().toStdWString()))
        SetSelectedRange(*pasted, true);
}

// Walks the range column by column and returns the cells to select afterwards: the cells of a
// pasted block, or the whole range once a single value went into its first cell. Nothing is
// returned when the paste already ended at the first cell, for instance in the open editor, and
// the selection then stays as it is.
std::optional<CCellRange> CGridCtrl::PasteIntoRange(const CCellRange& range,
                                                    const std::wstring& text) {
    // The cells a value goes into do not change how far the paste reaches: the selection is
    // read once, before the first of them.
    const CellSpan selected = SelectedSpan();
    std::optional<CCellRange> written;
    for (int col = range.minCol; col <= range.maxCol; ++col) {
        for (int row = range.minRow; row <= range.maxRow; ++row) {
            // An editor open on the cell does the pasting itself, and the walk ends there.
            if (editor_ && editor_->Edits(row, col)) {
                editor_->PasteClipboard();
                return written;
            }
            // The owner can have a paste into column 0 below row 0 set the cell's background from
            // a colour on the clipboard. Text is then not written there, even when the clipboard
            // holds no colour.
            if (col == 0 && row > 0 && Owner() && Owner()->PastesColourIntoFirstColumn()) {
                if (const std::optional<GridColour> colour = GetClipboardColour()) {
                    SetItemBkColour(row, col, *colour);
                    RedrawCell(row, col);
                }
                return written;
            }
            const std::optional<PastedText> done = PasteTextAt({row, col}, text, selected);
            if (!done)
                return written;
            // A block is written once, from the top left; a single value goes into every cell.
            if (done->multiple)
                return done->cells;
            written = range;
        }
    }
    return written;
}

void CGridCtrl::OnEditSelectAll() {
    if (!IsSelectable())
        return;
    SendMessageToParent(clickDownCell_.row, clickDownCell_.col, GridNotify::SelChanging);
    SelectAllCells();
    SendMessageToParent(GetFocusCell().row, GetFocusCell().col, GridNotify::SelChanged);
}

bool CGridCtrl::CanEditCopy() const {
    return GetSelectedCount() > 0;
}

bool CGridCtrl::CanEditCut() const {
    return IsEditable() && GetSelectedCount() > 0;
}

bool CGridCtrl::CanEditPaste() {
    const CCellID focus = GetFocusCell();
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    return IsValid(focus) && IsCellEditable(focus.row, focus.col) && data && data->hasText();
}

bool CGridCtrl::CanEditSelectAll() const {
    return IsSelectable();
}

// The focus cell a key moves to; row -1 for a key that is not the grid's.
CCellID CGridCtrl::MovedFocus(int virtualKey, Qt::KeyboardModifiers modifiers) {
    const int rows = GetRowCount(), cols = GetColumnCount();
    const int fixedRows = GetFixedRowCount(), fixedCols = GetFixedColumnCount();
    // The nearest row or column in a direction that is not hidden; -1 when there is none.
    const auto rowBelow = [&](int from) {
        for (int row = from + 1; row < rows; ++row)
            if (GetRowHeight(row) > 0)
                return row;
        return -1;
    };
    const auto rowAbove = [&](int from) {
        for (int row = from - 1; row >= fixedRows; --row)
            if (GetRowHeight(row) > 0)
                return row;
        return -1;
    };
    const auto colRight = [&](int from) {
        for (int col = from + 1; col < cols; ++col)
            if (GetColumnWidth(col) > 0)
                return col;
        return -1;
    };
    const auto colLeft = [&](int from) {
        for (int col = from - 1; col >= fixedCols; --col)
            if (GetColumnWidth(col) > 0)
                return col;
        return -1;
    };
    const bool shift = modifiers & Qt::ShiftModifier, ctrl = modifiers & Qt::ControlModifier;
    // Tells how many rows the view moved by comparing the top-left row before and after. The focus
    // cell then moves by the same number and so keeps its place in the window, even when row
    // heights differ.
    const auto scrolledRows = [this](int code) {
        const int before = GetTopleftNonFixedCell().row;
        OnVScroll(code);
        return GetTopleftNonFixedCell(true).row - before;
    };
    CCellID next = GetFocusCell();
    switch (virtualKey) {
    case VK::Down:
        if (const int row = rowBelow(next.row); row >= 0)
            next.row = row;
        break;
    case VK::Up:
        if (const int row = rowAbove(next.row); row >= 0)
            next.row = row;
        break;
    case VK::Return:
        // In the last row Enter appends a row only if the grid is editable and returnAppendsRow_
        // is set; elsewhere it just moves down. Shift also takes the focus to the first scrolled
        // column. If appending fails, the row stays.
        if ((IsEditable() && returnAppendsRow_) || rowBelow(next.row) >= 0) {
            if (shift)
                next.col = fixedCols;
            const int below = rowBelow(next.row);
            const int row = below >= 0 ? below : AppendRows(1);
            if (row >= 0)
                next.row = row;
        }
        break;
    case VK::Tab:
    case VK::Right:
    case VK::Left: {
        // At the right end Tab runs on to the first shown column of the next row, and at the left
        // end Shift+Tab goes to the last shown column of the row above. The arrow keys stop at the
        // edge instead.
        const bool tab = virtualKey == VK::Tab;
        if (virtualKey == VK::Right || (tab && !shift)) {
            if (const int col = colRight(next.col); col >= 0) {
                next.col = col;
            } else if (const int row = rowBelow(next.row); tab && row >= 0) {
                next = {row, colRight(fixedCols - 1)};
            }
        } else if (const int col = colLeft(next.col); col >= 0) {
            next.col = col;
        } else if (tab && next.row > fixedRows) {
            const int above = rowAbove(next.row);
            next = {above >= 0 ? above : fixedRows, colLeft(cols)};
        }
        break;
    }
    case VK::PageDown:
        // When the view did not move it is already at its end, so the focus goes straight to the
        // last row. PageUp does the same toward the first scrolled row.
        if (const int moved = scrolledRows(SB_PAGEDOWN); moved > 0)
            next.row = std::min(next.row + moved, rows - 1);
        else
            next.row = rows - 1;
        break;
    case VK::PageUp:
        if (const int moved = -scrolledRows(SB_PAGEUP); moved > 0)
            next.row = std::max(next.row - moved, fixedRows);
        else
            next.row = fixedRows;
        break;
    case VK::Home:
        if (ctrl) {
            OnVScroll(SB_TOP);
            next.row = fixedRows;
        }
        OnHScroll(SB_TOP);
        // colRight answers -1 when no scrolled column is shown, and the maximum then falls back to
        // the first scrolled one.
        next.col = std::max(colRight(fixedCols - 1), fixedCols);
        if (GetRowHeight(next.row) == 0)
            if (const int row = rowBelow(next.row); row >= 0)
                next.row = row;
        break;
    case VK::End:
        if (ctrl) {
            OnVScroll(SB_BOTTOM);
            next.row = rows - 1;
        }
        OnHScroll(SB_BOTTOM);
        next.col = std::max(colLeft(cols), fixedCols);
        // The row reached may be hidden. The nearest shown one above takes its place, while Home
        // looks for one below, so both search back into the grid.
        if (GetRowHeight(next.row) == 0)
            if (const int row = rowAbove(next.row); row >= 0)
                next.row = row;
        break;
    default:
        return {-1, -1};
    }
    return next;
}

// Moves the bar no further than needed to show the whole row or column. With no fixed rows, rows
// of 20, a page of 50 and position 0, row 3 ends at 80, so the view has to start at 30 or later;
// row 2 is the first to do so, and the position becomes 40.
void CGridCtrl::ScrollIntoView(int bar, int index) {
    const bool vert = bar == SB_VERT;
    const GridExtents& extents = vert ? RowExtents() : ColumnExtents();
    const int fixedCount = vert ? GetFixedRowCount() : GetFixedColumnCount();
    // Fixed rows and columns do not scroll, so there is nothing to move for them.
    if (index < fixedCount)
        return;
    QScrollBar* scrollBar = vert ? verticalScrollBar() : horizontalScrollBar();
    const long long fixedSize = extents.Prefix(static_cast<std::size_t>(fixedCount));
    const long long start = extents.Prefix(static_cast<std::size_t>(index)) - fixedSize;
    const long long end = extents.Prefix(static_cast<std::size_t>(index) + 1) - fixedSize;
    const int page =
        (vert ? viewport()->height() : viewport()->width()) - static_cast<int>(fixedSize);
    long long position = scrollBar->value();
    if (start < position) {
        position = start;
    } else if (end > position + page) {
        // The first row (or column) from which this one ends inside the window.
        const std::size_t first = extents.LowerBound(fixedSize + end - page);
        // A row taller than the page cannot be shown whole. The minimum then puts its start at the
        // top of the view instead of scrolling past it.
        position = std::min(start, extents.Prefix(first) - fixedSize);
    }
    scrollBar->setValue(static_cast<int>(position));
}

void CGridCtrl::EnsureVisible(int row, int col) {
    if (!IsValid(row, col))
        return;
    ScrollIntoView(SB_VERT, row);
    ScrollIntoView(SB_HORZ, col);
    topLeftValid_ = false;
}

// A cell that is only partly in view counts as visible. Cells scrolled off above or to the left
// already fail in GetCellRect, so only the far edges are tested here.
bool CGridCtrl::IsCellVisible(int row, int col) {
    GridRect rect;
    if (!GetCellRect(row, col, &rect))
        return false;
    const QRect client = viewport()->rect();
    return rect.left < client.width() && rect.top < client.height();
}

// The cell is scrolled into view before its rectangle is read, because the editor is placed on
// that rectangle and a later scroll would end the edit. The owner is asked last and can refuse
// with a negative answer. A cell that is invalid or not editable ends the call without a word to
// the owner.
void CGridCtrl::OnEditCell(int row, int col, int key) {
    HideTitleTip();
    if (!IsValid(row, col) || !IsCellEditable(row, col))
        return;
    EnsureVisible(row, col);
    GridRect rect;
    if (!IsCellVisible(row, col) || !GetCellRect(row, col, &rect))
        return;
    if (SendMessageToParent(row, col, GridNotify::BeginLabelEdit) < 0)
        return;
    // The cell is fetched only after the owner has answered: a handler that changes the grid's
    // cells could leave an earlier pointer dangling.
    if (CGridCellBase* cell = GetCell(row, col)) {
        // A new edit starts with nothing cancelled.
        cell->SetEditCanceled(false);
        cell->Edit(row, col, rect, key);
    }
}

// Reaches only the editor of the focus cell. EndEditingAnywhere also covers an edit that was
// opened on another cell.
void CGridCtrl::EndEditing() {
    const CCellID focus = GetFocusCell();
    if (CGridCellBase* cell = IsValid(focus) ? GetCell(focus.row, focus.col) : nullptr)
        cell->EndEdit();
}

// An editor that is still open is abandoned first, so the grid has one text editor at a time. A
// text from TakeEditText, when there is one, is edited in place of the cell's own. The cell's
// format and character set go along with the rectangle.
bool CGridCtrl::OpenTextEditor(CGridCell& cell, int row, int col, const GridRect& rect, int key) {
    if (editor_)
        editor_->Abandon();
    const std::optional<std::wstring> preset = TakeEditText();
    CInPlaceEdit::Placement placement;
    placement.row = row;
    placement.col = col;
    placement.rect = CellPixels(rect);
    placement.format = cell.GetFormat();
    placement.charSet = cell.GetCharSet();
    editor_ = new CInPlaceEdit(*this, placement, preset ? *preset : cell.GetText(), key);
    return true;
}

void CGridCtrl::PassKeyToTextEditor(int key) {
    if (editor_)
        editor_->TypeCharacter(static_cast<wchar_t>(key));
}

void CGridCtrl::CloseTextEditor() {
    if (editor_)
        editor_->EndEdit();
}

void CGridCtrl::OnInPlaceEditChanged(int row, int col, const std::wstring& text) {
    // The record lives on the stack for the length of the call, so an owner that needs the text
    // later has to copy it.
    tagGV_DISPINFO record;
    record.item.row = row;
    record.item.col = col;
    record.item.mask = GridItemMask::Text;
    record.item.strText = text;
    GridNotification notification;
    notification.hdr.code = GridNotify::InPlaceEditChanged;
    notification.row = row;
    notification.col = col;
    notification.dispInfo = &record;
    DeliverToOwner(notification);
}

void CGridCtrl::OnCancelInPlaceEdit(int row, int col) {
    if (CGridCellBase* cell = GetCell(row, col))
        cell->SetEditCanceled(true);
}

void CGridCtrl::OnEndInPlaceEdit(int row, int col, const std::wstring& text, int lastKey,
                                 Qt::KeyboardModifiers modifiers) {
    // Cleared before anything else, since storing the text and handling the key below can reach
    // code that ends or opens an editor, and that code must not find the finished one.
    editor_ = nullptr;
    OnEndEditCell(row, col, text);
    // The codes from PageUp to Down are contiguous and take in End, Home and the arrows. Together
    // with Tab they are the keys that end an edit here and go on to another cell; after the others
    // the focus stays.
    const bool moves = lastKey == VK::Tab || (lastKey >= VK::PageUp && lastKey <= VK::Down);
    if (!moves)
        return;
    OnKeyDown(lastKey, modifiers);
    const CCellID focus = GetFocusCell();
    // The edit goes on in the cell the key led to. OnEditCell turns down an invalid focus cell or
    // one that is not editable, and the chain of edits ends there.
    OnEditCell(focus.row, focus.col, lastKey);
}

// Qt sends the menu request of a right click once, on the button's press or release as the
// platform has it; it stands for the right button's release.
void CGridCtrl::contextMenuEvent(QContextMenuEvent* event) {
    OnContextMenu(event->pos());
    event->accept();
}

// Serves the right click, the menu key and Shift+F10 alike. A point outside the cells is reported
// as row and column -1, so that the owner can still show a menu for the empty area; otherwise the
// clicked cell hears of it before the owner does.
void CGridCtrl::OnContextMenu(QPoint point) {
    CCellID cell = GetCellFromPt(point, true);
    EndEditing();
    if (!IsValid(cell)) {
        SendMessageToParent(-1, -1, GridNotify::RightClick);
        return;
    }
    // The menu is for the cell clicked: it takes the focus and, unless it is selected, the
    // selection.
    SetFocusCell({});
    SetFocusCell(cell);
    // A click on a header acts on the nearest scrolled cell: with one fixed row, header cell 0 of
    // column 3 becomes row 1 of column 3.
    cell = {std::max(cell.row, GetFixedRowCount()), std::max(cell.col, GetFixedColumnCount())};
    if (!IsCellSelected(cell.row, cell.col))
        SelectCell(cell);
    QPoint origin;
    if (CGridCellBase* clicked = GetCell(cell.row, cell.col);
        clicked && GetCellOrigin(cell.row, cell.col, &origin))
        clicked->OnRClick({point.x() - origin.x(), point.y() - origin.y()});
    SendMessageToParent(cell.row, cell.col, GridNotify::RightClick);
}

// The right button's menu comes with Qt's context-menu event.
void CGridCtrl::mousePressEvent(QMouseEvent* event) {
    HideTitleTip();
    if (event->button() != Qt::LeftButton) {
        // No tips while the right button is down.
        if (event->button() == Qt::RightButton)
            rightButtonDown_ = true;
        QAbstractScrollArea::mousePressEvent(event);
        return;
    }
    // Kept because the press below may change the mode; mouseDoubleClickEvent puts this one back.
    modeBeforePress_ = GetMouseMode();
    OnLButtonDown(event->modifiers(), event->position().toPoint());
    event->accept();
}

void CGridCtrl::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        if (event->button() == Qt::RightButton)
            rightButtonDown_ = false;
        QAbstractScrollArea::mouseReleaseEvent(event);
        return;
    }
    OnLButtonUp(event->position().toPoint());
    event->accept();
}

void CGridCtrl::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    // Qt delivers the double click's own press first: the double click takes its place, in
    // the mode the mouse had before it.
    if (leftButtonDown_) {
        // The press may have started the selection timer or the dragging of a border. Both end
        // here, so that they do not run on beside the double click.
        StopMouseSelection();
        sizingLine_.reset();
        SetMouseMode(modeBeforePress_);
    }
    OnLButtonDblClk(event->position().toPoint());
    event->accept();
}

void CGridCtrl::mouseMoveEvent(QMouseEvent* event) {
    OnMouseMove(event->position().toPoint());
    event->accept();
}

void CGridCtrl::wheelEvent(QWheelEvent* event) {
    OnMouseWheel(event->angleDelta().y());
    event->accept();
}

void CGridCtrl::focusOutEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusOutEvent(event);
    OnKillFocus();
}

// Moves the point into the area that rows and columns cover, so a press or a drag beyond the last
// cell still picks that cell. With 100 pixels covered the last one is 99, and a point at 150 is
// taken as 99. The result is an invalid cell when nothing is covered.
CCellID CGridCtrl::CellNearestTo(QPoint point) {
    const CCellID topLeft = GetTopleftNonFixedCell();
    // The last pixel the fixed and the scrolled rows (or columns) cover.
    const auto lastPixel = [](const GridExtents& extents, int fixedCount, int firstScrolled) {
        long long covered = extents.Prefix(static_cast<std::size_t>(fixedCount));
        if (firstScrolled >= fixedCount)
            covered += extents.Total() - extents.Prefix(static_cast<std::size_t>(firstScrolled));
        return static_cast<int>(std::min<long long>(covered - 1, INT_MAX));
    };
    const int right = lastPixel(ColumnExtents(), GetFixedColumnCount(), topLeft.col);
    const int bottom = lastPixel(RowExtents(), GetFixedRowCount(), topLeft.row);
    if (right < 0 || bottom < 0)
        return {};
    return GetCellFromPt({std::clamp(point.x(), 0, right), std::clamp(point.y(), 0, bottom)});
}

// Column borders are taken only over the top headers and row borders only over the left ones. For
// a column from 50 with a width of 30, the points 50 to 52 are near its start and 78 and 79 near
// its end. The start of the first column does not count, as no column before it could be resized.
bool CGridCtrl::OnDivider(bool column, QPoint point) {
    if (Along(!column, point) >= (column ? GetFixedRowHeight() : GetFixedColumnWidth()))
        return false;
    const CCellID cell = CellNearestTo(point);
    QPoint origin;
    if (!IsValid(cell) || !GetCellOrigin(cell.row, cell.col, &origin))
        return false;
    const int index = column ? cell.col : cell.row;
    const int near = Along(column, origin), at = Along(column, point);
    return (at - near < kResizeCaptureRange && index != 0) ||
           near + SizeAlong(column, index) - at < kResizeCaptureRange;
}

// A border is taken from both of its sides, so the cells just outside the selected range are
// tested as well: the row above it near its bottom edge counts like the first selected row near
// its top edge. The other axis has to lie within the range, which keeps the border from running on
// across the grid.
bool CGridCtrl::OnSelectionBorder(QPoint point) {
    if (GetSelectedCount() == 0)
        return false;
    const CCellID cell = GetCellFromPt(point);
    GridRect rect;
    if (!IsValid(cell) || !GetCellRect(cell.row, cell.col, &rect))
        return false;
    const CCellRange selected = GetSelectedCellRange();
    const bool nearTop = point.y() - rect.top <= kSelectionBorderRange;
    const bool nearBottom = rect.bottom - point.y() <= kSelectionBorderRange;
    const bool nearLeft = point.x() - rect.left <= kSelectionBorderRange;
    const bool nearRight = rect.right - point.x() <= kSelectionBorderRange;
    if (cell.col >= selected.minCol && cell.col <= selected.maxCol &&
        ((cell.row == selected.minRow && nearTop) ||
         (cell.row == selected.minRow - 1 && nearBottom) ||
         (cell.row == selected.maxRow && nearBottom) ||
         (cell.row == selected.maxRow + 1 && nearTop)))
        return true;
    return cell.row >= selected.minRow && cell.row <= selected.maxRow &&
           ((cell.col == selected.minCol && nearLeft) ||
            (cell.col == selected.minCol - 1 && nearRight) ||
            (cell.col == selected.maxCol && nearRight) ||
            (cell.col == selected.maxCol + 1 && nearLeft));
}

// Column borders are tried first, so in the corner where both could match the column wins. The
// cursor and the mode are set together; the mode is what OnLButtonDown looks at to begin a resize.
bool CGridCtrl::EnterDividerMode(QPoint point) {
    if (GetColumnResize() && OnDivider(true, point)) {
        viewport()->setCursor(Qt::SizeHorCursor);
        SetMouseMode(GridMouseMode::OverColDivider);
        return true;
    }
    if (GetRowResize() && OnDivider(false, point)) {
        viewport()->setCursor(Qt::SizeVerCursor);
        SetMouseMode(GridMouseMode::OverRowDivider);
        return true;
    }
    return false;
}

// The mode also remembers which zone the mouse is in, so the arrow cursor is put back only when a
// zone is left. While earlier selections are kept beside the current one, the selection's border
// is not offered for dragging.
void CGridCtrl::FollowHoverZone(QPoint point) {
    if (EnterDividerMode(point))
        return;
    if (HasKeptSelection() || !OnSelectionBorder(point)) {
        if (GetMouseMode() != GridMouseMode::Nothing) {
            viewport()->setCursor(Qt::ArrowCursor);
            SetMouseMode(GridMouseMode::Nothing);
        }
    } else {
        viewport()->setCursor(Qt::SizeAllCursor);
        SetMouseMode(GridMouseMode::PrepareDrag);
    }
}

// While the left button is down, the mode chosen by the press decides what a move does; otherwise
// the zone under the mouse chooses the mode. Moves outside the viewport are dropped unless a drag
// is on, and OnTimer continues the selection out there.
void CGridCtrl::OnMouseMove(QPoint point) {
    // The tip lets the mouse through to the grid: it goes when the mouse leaves its cell.
    if (titleTip_ && titleTip_->isVisible() && !titleTip_->Covers(point))
        titleTip_->Hide();
    if (!viewport()->rect().contains(point) && GetMouseMode() != GridMouseMode::Dragging)
        return;
    const int mode = GetMouseMode();
    if (leftButtonDown_ && mode != GridMouseMode::Nothing) {
        if (IsValid(clickDownCell_)) {
            switch (mode) {
            case GridMouseMode::SelectColumns:
            case GridMouseMode::SelectRows:
            case GridMouseMode::SelectCells: {
                const CCellID cell = CellNearestTo(point);
                if (!IsValid(cell))
                    return;
                // Moves within one cell would select the same range again, so only a change of
                // cell does any work.
                if (cell != lastSelectingCell_) {
                    OnSelecting(cell);
                    lastSelectingCell_ = cell;
                }
                break;
            }
            case GridMouseMode::SizingRow:
                // Only the line follows the mouse for now. The size itself changes in
                // FinishSizing, when the button is released.
                sizingLine_ = point.y();
                viewport()->update();
                break;
            case GridMouseMode::SizingColumn:
                sizingLine_ = point.x();
                viewport()->update();
                break;
            case GridMouseMode::PrepareEdit:
            case GridMouseMode::PrepareDrag:
                // A press that a release would have turned into an edit becomes a drag as soon as
                // the mouse moves.
                SetMouseMode(GridMouseMode::PrepareDrag);
                OnBeginDrag();
                break;
            default:
                break;
            }
        }
    } else {
        FollowHoverZone(point);
    }
    if (GetMouseMode() == GridMouseMode::Nothing && (titleTips_ || !GetVirtualMode())) {
        const CCellID cell = GetCellFromPt(point);
        if (CGridCellBase* hovered = IsValid(cell) ? GetCell(cell.row, cell.col) : nullptr)
            hovered->OnMouseOver();
        if (titleTips_ && IsValid(cell))
            ShowTitleTip(cell);
        else if (titleTip_)
            titleTip_->ForgetHoverRect();
    }
}

// Offers no tip while the right button is down, over a cell being edited, or for an empty text.
// The tip window is made on first use and kept for later cells. It gets the text's rectangle and
// the cell's, and the font the cell is drawn in.
void CGridCtrl::ShowTitleTip(CCellID cell) {
    CGridCellBase* hovered = GetCell(cell.row, cell.col);
    GridRect rect;
    if (rightButtonDown_ || !hovered || hovered->GetTipText().empty() || hovered->IsEditing() ||
        !GetCellRect(cell.row, cell.col, &rect))
        return;
    GridRect tip = hovered->GetTipTextRect(rect);
    tip.bottom = std::max(tip.bottom, kLeastTitleTipBottom);
    if (!titleTip_)
        titleTip_ = new CTitleTip(viewport());
    const GridLogFont font = hovered->GetFontObject();
    titleTip_->Show(QtGridCanvas::ToQRect(tip), QString::fromStdWString(hovered->GetTipText()),
                    CellPixels(rect), QtGridTextMeasure::FontOf(&font, this->font()),
                    titleTipTextClr_, titleTipBackClr_);
}

void CGridCtrl::HideTitleTip() {
    if (titleTip_)
        titleTip_->Hide();
}

bool CGridCtrl::viewportEvent(QEvent* event) {
    // Back over the same cell from outside, its tip shows again.
    if (event->type() == QEvent::Leave && titleTip_) {
        titleTip_->Hide();
        titleTip_->ForgetHoverRect();
    }
    return QAbstractScrollArea::viewportEvent(event);
}

// The point as the cells' click handlers expect it, counted from the cell's top left. For a cell
// without a place in the view it falls back to a default point.
GridPoint CGridCtrl::GetPointClicked(int row, int col, QPoint point) {
    QPoint origin;
    if (!GetCellOrigin(row, col, &origin))
        return {};
    return {point.x() - origin.x(), point.y() - origin.y()};
}

// Records what the moves and the release work from: the point, the cell, the button and the mode.
// Presses on a border or on the selection's edge return before the selection changes, and
// otherwise the owner hears SelChanging before it does. With no cell near the point only the
// button, the point and the invalid cell are recorded.
void CGridCtrl::OnLButtonDown(Qt::KeyboardModifiers modifiers, QPoint point) {
    setFocus(Qt::MouseFocusReason);
    clickDownPoint_ = point;
    leftButtonDown_ = true;
    clickDownCell_ = CellNearestTo(point);
    if (!IsValid(clickDownCell_))
        return;
    // With Shift an earlier start cell stays, so the click stretches the selection from there. If
    // none was set yet, the focus cell serves, and it is read before this press moves it.
    if (!(modifiers & Qt::ShiftModifier))
        SetSelectionStartCell(clickDownCell_);
    else if (!IsValid(GetSelectionStartCell()))
        SetSelectionStartCell(GetFocusCell());
    EndEditing();
    if (CGridCellBase* cell = GetCell(clickDownCell_.row, clickDownCell_.col))
        cell->OnClickDown(GetPointClicked(clickDownCell_.row, clickDownCell_.col, point));
    // The press grabs the mouse until the release, as Qt does for every press.
    if (GetMouseMode() == GridMouseMode::Nothing)
        EnterDividerMode(point);
    switch (GetMouseMode()) {
    case GridMouseMode::OverColDivider:
        BeginSizing(true, point);
        return;
    case GridMouseMode::OverRowDivider:
        BeginSizing(false, point);
        return;
    case GridMouseMode::PrepareDrag:
        // The press waits on the selection's border: a move from here starts a drag, and a release
        // without one counts as a click that drops the selection.
        return;
    default:
        break;
    }
    SendMessageToParent(clickDownCell_.row, clickDownCell_.col, GridNotify::SelChanging);
    // With Ctrl the cells selected so far stay selected beside the new ones; without it they are
    // let go.
    if (modifiers & Qt::ControlModifier)
        KeepSelection();
    else
        ForgetPreviousSelection();
    lastSelectingCell_ = clickDownCell_;
    if (clickDownCell_.row < GetFixedRowCount()) {
        OnFixedRowClick(clickDownCell_);
    } else if (clickDownCell_.col < GetFixedColumnCount()) {
        OnFixedColumnClick(clickDownCell_);
    } else {
        SetMouseMode(GetListMode() ? GridMouseMode::SelectRows : GridMouseMode::SelectCells);
        SetFocusCell(clickDownCell_);
        OnSelecting(clickDownCell_);
        // While the mouse rests beyond the cells no moves arrive, so the timer goes on scrolling
        // and selecting until the release stops it.
        autoScroll_.start();
    }
}

// Passes over hidden rows or columns toward the start and answers -1 when none before is shown.
// With widths of 50, 0 and 0, index 2 gives 0.
int CGridCtrl::ShownAtOrBefore(bool column, int index) const {
    while (index >= 0 && SizeAlong(column, index) <= 0)
        --index;
    return index;
}

// Finds which row or column the pressed border belongs to. Near the start of a cell it is the one
// before it, near the end the cell itself, so where columns 2 and 3 meet at 100, a press at 99 and
// one at 101 both resize column 2. The later moves only draw the line; FinishSizing uses what is
// stored here.
void CGridCtrl::BeginSizing(bool column, QPoint point) {
    SetMouseMode(column ? GridMouseMode::SizingColumn : GridMouseMode::SizingRow);
    const int count = column ? GetColumnCount() : GetRowCount();
    const int last = count - 1;
    int index = column ? clickDownCell_.col : clickDownCell_.row;
    // A last column (or row) too narrow to take has its border at the end of the cells.
    if (SizeAlong(column, last) < kResizeCaptureRange) {
        GridRect visible;
        GetVisibleNonFixedCellRange(&visible);
        if (std::abs(Along(column, point) - (column ? visible.right : visible.bottom)) <
            kResizeCaptureRange)
            index = last;
    }
    const auto originOf = [&](int i, QPoint* origin) {
        return column ? GetCellOrigin(0, i, origin) : GetCellOrigin(i, 0, origin);
    };
    QPoint origin;
    if (!originOf(index, &origin))
        return;
    const bool leftBorder = Along(column, point) - Along(column, origin) < kResizeCaptureRange;
    // With unhiding allowed, the hidden column right before the pressed border is the one that
    // gets resized, which opens it again.
    const bool unhide = column ? IsHiddenColUnhideEnabled() : IsHiddenRowUnhideEnabled();
    // Without unhiding, the border belongs to the nearest shown one before it; a right border
    // of the last one is its own.
    if (!unhide && (leftBorder || index + 1 < count)) {
        // The offset steps to the column before the border and back, so that the decrement further
        // down still lands on the shown one. With column 2 hidden and a press at the start of 3,
        // the search from 2 finds 1, the index becomes 2, and the decrement makes it 1.
        const int offset = leftBorder ? 1 : 0;
        const int shown = ShownAtOrBefore(column, index - offset);
        if (shown < 0) {
            SetMouseMode(GridMouseMode::Nothing);
            return;
        }
        index = shown + offset;
    }
    // As long as sizingLine_ holds a value, paintEvent draws the dragged border there.
    sizingLine_ = Along(column, point);
    viewport()->update();
    if (leftBorder && (index < last || SizeAlong(column, last) >= kResizeCaptureRange)) {
        if (!originOf(--index, &origin)) {
            SetMouseMode(GridMouseMode::Nothing);
            sizingLine_.reset();
            return;
        }
    } else if (!originOf(index, &origin)) {
        return;
    }
    // Both are set only when a column or row was found. The edge is its near one, from which
    // FinishSizing measures the new size.
    sizedIndex_ = index;
    sizedEdge_ = Along(column, origin);
}

// The new size is the distance from the stored near edge to the release: an edge at 100 and a
// release at 160 give 60. A release before the edge gives 0, which hides the column or row, or 1
// where hiding is not allowed. A release at the point of the press changes nothing.
void CGridCtrl::FinishSizing(bool column, QPoint point) {
    sizingLine_.reset();
    viewport()->update();
    if (point == clickDownPoint_ || point == QPoint(0, 0) || sizedIndex_ < 0)
        return;
    const bool hide = column ? IsColumnHideEnabled() : IsRowHideEnabled();
    const int size = std::max(Along(column, point) - sizedEdge_, hide ? 0 : 1);
    if (column)
        SetColumnWidth(sizedIndex_, size);
    else
        SetRowHeight(sizedIndex_, size);
    ResetScrollBars();
    viewport()->update();
}

void CGridCtrl::TellCellClicked(CCellID cell, QPoint point) {
    if (CGridCellBase* clicked = IsValid(cell) ? GetCell(cell.row, cell.col) : nullptr)
        clicked->OnClick(GetPointClicked(cell.row, cell.col, point));
}

void CGridCtrl::StopMouseSelection() {
    autoScroll_.stop();
}

// The mode that the press and the moves left behind picks the action. Afterwards the mode, the
// cursor and the resized index go back to their idle values, whichever branch ran, so that the
// next press starts clean.
void CGridCtrl::OnLButtonUp(QPoint point) {
    leftButtonDown_ = false;
    StopMouseSelection();
    const CCellID focus = GetFocusCell();
    switch (GetMouseMode()) {
    case GridMouseMode::PrepareEdit:
        OnEditCell(focus.row, focus.col, kEditStartedWithItsText);
        break;
    case GridMouseMode::PrepareDrag:
        // Released on the selection's border without moving: a click that drops the selection.
        TellCellClicked(focus, point);
        SendMessageToParent(clickDownCell_.row, clickDownCell_.col, GridNotify::Click);
        SendMessageToParent(clickDownCell_.row, clickDownCell_.col, GridNotify::SelChanging);
        ResetSelectedRange();
        SendMessageToParent(GetFocusCell().row, GetFocusCell().col, GridNotify::SelChanged);
        break;
    case GridMouseMode::SizingColumn:
        FinishSizing(true, point);
        break;
    case GridMouseMode::SizingRow:
        FinishSizing(false, point);
        break;
    default:
        // Ends a selection or a plain click. SelChanged goes out before the cell's own OnClick and
        // the Click report, so their handlers work with the finished selection.
        SendMessageToParent(focus.row, focus.col, GridNotify::SelChanged);
        TellCellClicked(focus, point);
        SendMessageToParent(clickDownCell_.row, clickDownCell_.col, GridNotify::Click);
        break;
    }
    SetMouseMode(GridMouseMode::Nothing);
    viewport()->setCursor(Qt::ArrowCursor);
    sizedIndex_ = -1;
    if (IsValid(clickDownCell_)) {
        const int id = id_;
        // Queued, so the owner's command runs after this release has been dealt with. Qt drops the
        // call if the grid is deleted before then, as the grid is its context object. The owner is
        // looked up only when the call runs.
        QMetaObject::invokeMethod(
            this,
            [this, id] {
                GridOwner* owner = owner_ ? owner_ : dynamic_cast<GridOwner*>(parentWidget());
                if (owner)
                    owner->OnGridCommand(id);
            },
            Qt::QueuedConnection);
    }
    // The mouse is free again: what is under it decides the next mode, a double click on a
    // border included.
    FollowHoverZone(point);
}

// Near the start of the cell the border belongs to the column or row before it, and hidden ones
// are passed over to the nearest shown one. At the start of the first one the index becomes -1,
// and nothing is resized.
void CGridCtrl::AutoSizeAtDivider(bool column, QPoint point, CCellID cell) {
    QPoint origin;
    if (!GetCellOrigin(cell.row, cell.col, &origin))
        return;
    const int index = column ? cell.col : cell.row;
    const int meant =
        Along(column, point) - Along(column, origin) < kResizeCaptureRange ? index - 1 : index;
    const int shown = ShownAtOrBefore(column, meant);
    if (shown >= 0 && (column ? AutoSizeColumn(shown, GetAutoSizeStyle()) : AutoSizeRow(shown)))
        viewport()->update();
}

// Only a double click within the text area opens the editor, so one on an image or on a check box
// at the cell's left does not. Header cells need the matching setting as well, and in list mode
// they stay closed.
void CGridCtrl::EditOnDoubleClick(QPoint point, CCellID cell) {
    CGridCellBase* clicked = GetCell(cell.row, cell.col);
    GridRect rect;
    if (!clicked || !GetCellRect(cell.row, cell.col, &rect))
        return;
    const GridRect text = clicked->GetTextRect(rect);
    if (point.x() < text.left || point.x() > text.right || point.y() < text.top ||
        point.y() > text.bottom || (!IsValid(clickDownCell_) && !GetListMode()))
        return;
    // The lowest row and column that may be edited. An editable header opens just its innermost
    // line: with two fixed rows, row 1 can be edited and row 0 cannot.
    int firstRow = GetFixedRowCount(), firstCol = GetFixedColumnCount();
    if (!GetListMode()) {
        if (GetFixedRowsEditable())
            --firstRow;
        // Row numbers are counted, not edited.
        if (GetFixedColsEditable() && !(getShowRowNumber() && GetFixedColumnCount() == 1))
            --firstCol;
    }
    if (cell.row >= firstRow && cell.col >= firstCol)
        OnEditCell(cell.row, cell.col, kEditStartedWithItsText);
}

void CGridCtrl::OnLButtonDblClk(QPoint point) {
    const CCellID cell = CellNearestTo(point);
    if (!IsValid(cell))
        return;
    switch (GetMouseMode()) {
    case GridMouseMode::OverColDivider:
        AutoSizeAtDivider(true, point, cell);
        break;
    case GridMouseMode::OverRowDivider:
        AutoSizeAtDivider(false, point, cell);
        break;
    case GridMouseMode::Nothing:
        EditOnDoubleClick(point, cell);
        // The cell is looked up again, because opening the editor asks the owner, who may have
        // changed the grid.
        if (CGridCellBase* clicked = GetCell(cell.row, cell.col))
            clicked->OnDblClick(GetPointClicked(cell.row, cell.col, point));
        SendMessageToParent(cell.row, cell.col, GridNotify::DoubleClick);
        break;
    default:
        break;
    }
}

void CGridCtrl::OnFixedRowClick(CCellID cell) {
    if (!IsValid(cell))
        return;
    // Sorting comes before selecting, so the focus and the selection are set in the new order of
    // the rows.
    if (GetHeaderSort()) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        // A click on the column already sorted turns its order round; another column starts
        // ascending.
        const bool ascending = cell.col != GetSortColumn() || !GetSortAscending();
        SortItems(cell.col, ascending);
        QApplication::restoreOverrideCursor();
        viewport()->update();
    }
    if (!GetFixedColumnSelection())
        return;
    const CCellID topLeft = GetTopleftNonFixedCell();
    if (cell.col < GetFixedColumnCount()) {
        // In the corner, where fixed rows and columns meet, the click means the whole grid, and
        // later moves of the mouse keep that mode.
        SetMouseMode(GridMouseMode::SelectAll);
        SetFocusCell(topLeft);
    } else {
        SetMouseMode(GridMouseMode::SelectColumns);
        SetFocusCell({topLeft.row, cell.col});
    }
    OnSelecting(cell);
}

// The counterpart of OnFixedRowClick for the left headers, without any sorting. A click in the
// corner selects everything, and one beside a row selects rows.
void CGridCtrl::OnFixedColumnClick(CCellID cell) {
    if (!IsValid(cell) || !GetFixedRowSelection())
        return;
    if (cell.row < GetFixedRowCount()) {
        SetMouseMode(GridMouseMode::SelectAll);
        SetFocusCell(GetTopleftNonFixedCell());
    } else {
        SetMouseMode(GridMouseMode::SelectRows);
        SetFocusCell(clickDownCell_);
    }
    OnSelecting(cell);
}

// Takes the text and the selected cells before the drag begins, since a drop on this grid changes
// both, and then waits in ExecDrag until the drag has ended. The source cells are emptied only
// after a move; a copy or an abandoned drag leaves them alone.
void CGridCtrl::OnBeginDrag() {
    if (!dragAndDrop_)
        return;
    const std::optional<std::wstring> text = CopyTextFromGrid();
    if (!text)
        return;
    GridSelectionMap dragged;
    SaveSelectedCellMapTo(dragged);
    const CCellRange selected = GetSelectedCellRange();
    SendMessageToParent(selected.minRow, selected.minCol, GridNotify::BeginDrag);
    SetMouseMode(GridMouseMode::Dragging);
    // The drag takes ownership of its mime data, and Qt deletes the drag object itself when it is
    // done, so neither is deleted here.
    auto* data = new QMimeData;
    data->setText(QString::fromStdWString(*text));
    auto* drag = new QDrag(this);
    drag->setMimeData(data);
    QPoint hotSpot;
    if (const std::optional<QImage> image = CreateDragImage(&hotSpot)) {
        drag->setPixmap(QPixmap::fromImage(*image));
        drag->setHotSpot(hotSpot);
    }
    const Qt::DropAction result = ExecDrag(drag, Qt::CopyAction | Qt::MoveAction | Qt::LinkAction);
    // The drag loop took the button's release.
    leftButtonDown_ = false;
    StopMouseSelection();
    if (GetMouseMode() == GridMouseMode::Dragging)
        SetMouseMode(GridMouseMode::Nothing);
    if (!(result & Qt::MoveAction))
        return;
    // A drop on this grid selected the pasted cells: the others of the source are emptied. A
    // drop elsewhere left the selection as it was, and the source keeps its texts.
    GridSelectionMap pasted;
    SaveSelectedCellMapTo(pasted);
    // A source cell that the drop has filled again must keep its new text: with rows 1 to 3
    // dropped on rows 2 to 4, only row 1 is left to empty.
    for (const CCellID& cell : pasted.Cells())
        dragged.Remove(cell);
    CutSelectedText(&dragged);
}

// Draws the focus cell alone, whatever else is selected, with its top left at the image's origin.
// Without a focus cell in the view there is no image, and the drag goes on without one.
std::optional<QImage> CGridCtrl::CreateDragImage(QPoint* hotSpot) {
    const CCellID focus = GetFocusCell();
    GridRect rect;
    CGridCellBase* cell = IsValid(focus) ? GetCell(focus.row, focus.col) : nullptr;
    if (!cell || !GetCellRect(focus.row, focus.col, &rect))
        return std::nullopt;
    const QSize size = CellPixels(rect).size();
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    {
        // The inner block ends the painter before the loop below writes to the image's pixels
        // directly.
        QPainter painter(&image);
        QtGridCanvas canvas(painter);
        cell->Draw(canvas, focus.row, focus.col, {0, 0, size.width() - 1, size.height() - 1}, true);
    }
    const GridColour background = GetDefaultCell(false, false)->GetBackClr();
    if (background != kGridInheritColour) {
        // Pixels of exactly the default background colour become transparent, so the text floats
        // over the target. A blended pixel at the edge of a letter differs from that colour and
        // stays.
        const QRgb clear = QtGridCanvas::ToQColor(background).rgb();
        for (int y = 0; y < image.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x)
                if (line[x] == clear)
                    line[x] = qRgba(0, 0, 0, 0);
        }
    }
    *hotSpot = QPoint(size.width(), size.height());
    return image;
}

Qt::DropAction CGridCtrl::ExecDrag(QDrag* drag, Qt::DropActions offered) {
    // Move is the action proposed when no modifier key asks for another.
    return drag->exec(offered, Qt::MoveAction);
}

void CGridCtrl::HighlightDropTarget(bool on) {
    CGridCellBase* cell = GetCell(dropTargetCell_.row, dropTargetCell_.col);
    if (!cell)
        return;
    // The bit is cleared first and set again only when wanted, so the cell's other state bits
    // survive and a repeated call does no harm.
    const std::uint32_t state = cell->GetState() & ~GridState::DropHighlighted;
    cell->SetState(on ? state | GridState::DropHighlighted : state);
    RedrawCell(dropTargetCell_.row, dropTargetCell_.col);
}

int CGridCtrl::OnDragEnter(const QMimeData* data, Qt::KeyboardModifiers keys, QPoint point) {
    if (!dragAndDrop_ || !data->hasText())
        return kDropNone;
    dropTargetCell_ = GetCellFromPt(point, false);
    if (!IsValid(dropTargetCell_) || !IsCellEditable(dropTargetCell_.row, dropTargetCell_.col))
        return kDropNone;
    HighlightDropTarget(true);
    return (keys & Qt::ControlModifier) ? kDropCopy : kDropMove;
}

int CGridCtrl::OnDragOver(const QMimeData* data, Qt::KeyboardModifiers keys, QPoint point) {
    if (!dragAndDrop_ || !IsEditable() || !data->hasText())
        return kDropNone;
    const CCellID cell = GetCellFromPt(point, false);
    // Over the headers or past the cells no cell is the target: the mark is taken off and the
    // target forgotten, so that a drop there finds none.
    if (!IsValid(cell)) {
        OnDragLeave();
        dropTargetCell_ = {};
        return kDropNone;
    }
    if (!IsCellEditable(cell.row, cell.col))
        return kDropNone;
    if (cell != dropTargetCell_) {
        // The mark comes off the old cell before dropTargetCell_ changes, because OnDragLeave
        // finds that cell through it. Done the other way round, the old cell would stay
        // highlighted.
        OnDragLeave();
        dropTargetCell_ = cell;
        HighlightDropTarget(true);
    }
    return ((keys & Qt::ControlModifier) || dropEffectCopy_) ? kDropCopy : kDropMove;
}

void CGridCtrl::OnDragLeave() {
    if (IsValid(dropTargetCell_))
        HighlightDropTarget(false);
}

// The drop goes into dropTargetCell_, the cell last highlighted, rather than one worked out from
// the point. Whether it may be edited is tested again, as this can have changed since the last
// move.
bool CGridCtrl::OnDrop(const QMimeData* data, int /*dropEffect*/, QPoint /*point*/) {
    SetMouseMode(GridMouseMode::Nothing);
    if (!dragAndDrop_ || !IsValid(dropTargetCell_) ||
        !IsCellEditable(dropTargetCell_.row, dropTargetCell_.col))
        return false;
    OnDragLeave();
    return PasteTextToGrid(dropTargetCell_, data->text().toStdWString(), true);
}

// Gives -1, 0 or 1 for each axis. In a client 200 wide with headers of 40 and a margin of 16, a
// point below 56 scrolls left and one from 184 on scrolls right. The near margin counts from the
// end of the headers, so the headers themselves scroll too.
QPoint CGridCtrl::DragScrollDirection(QPoint point) const {
    const QRect client = viewport()->rect();
    const auto toward = [](int at, int nearEnd, int farEnd) {
        if (at < nearEnd + kDragScrollMargin)
            return -1;
        return at >= farEnd - kDragScrollMargin ? 1 : 0;
    };
    return {toward(point.x(), GetFixedColumnWidth(), client.width()),
            toward(point.y(), GetFixedRowHeight(), client.height())};
}

int CGridCtrl::OnDragScroll(Qt::KeyboardModifiers keys, QPoint point) {
    if (DragScrollDirection(point).isNull())
        return kDropNone;
    return (keys & Qt::ControlModifier) ? kDropCopy : kDropMove;
}

void CGridCtrl::OnDragScrollTimer() {
    if (!dragOverPlace_ || !dragOverPlace_->data) {
        StopDragScroll();
        return;
    }
    const QPoint toward = DragScrollDirection(dragOverPlace_->point);
    if (toward.x() != 0)
        OnHScroll(toward.x() < 0 ? SB_LINEUP : SB_LINEDOWN);
    if (toward.y() != 0)
        OnVScroll(toward.y() < 0 ? SB_LINEUP : SB_LINEDOWN);
    // After the scroll another cell lies under a mouse that has not moved, so the target and its
    // highlight are worked out again.
    OnDragOver(dragOverPlace_->data, dragOverPlace_->keys, dragOverPlace_->point);
}

void CGridCtrl::StopDragScroll() {
    dragScroll_.stop();
    // The place holds a pointer to the drag's mime data, which must not be used once the drag has
    // left or ended.
    dragOverPlace_.reset();
}

namespace {

void AnswerDrag(QDropEvent& event, int effect) {
    if (effect == CGridCtrl::kDropNone) {
        event.ignore();
        return;
    }
    // The action set here is what the source's drag returns in the end. OnBeginDrag reads it to
    // decide whether the moved cells are to be emptied.
    event.setDropAction(effect == CGridCtrl::kDropCopy ? Qt::CopyAction : Qt::MoveAction);
    event.accept();
}

} // namespace

void CGridCtrl::dragEnterEvent(QDragEnterEvent* event) {
    OnDragEnter(event->mimeData(), event->modifiers(), event->position().toPoint());
    // Qt follows every enter with a move, which decides; the moves come only to a window that
    // took the enter, so an enter over a header still lets the drag go on to the cells.
    if (dragAndDrop_ && event->mimeData()->hasText())
        event->accept();
    else
        event->ignore();
}

void CGridCtrl::dragMoveEvent(QDragMoveEvent* event) {
    const QPoint point = event->position().toPoint();
    const int effect = OnDragOver(event->mimeData(), event->modifiers(), point);
    const int scrolling = OnDragScroll(event->modifiers(), point);
    if (scrolling == kDropNone) {
        StopDragScroll();
        AnswerDrag(*event, effect);
        return;
    }
    // The timer scrolls from this stored place, so the scrolling goes on while the mouse rests
    // near the edge and sends no new moves.
    dragOverPlace_ = DragOverPlace{event->mimeData(), event->modifiers(), point};
    if (!dragScroll_.isActive())
        dragScroll_.start();
    // Over the headers or a cell that takes no drop the drag still scrolls.
    AnswerDrag(*event, effect != kDropNone ? effect : scrolling);
}

void CGridCtrl::dragLeaveEvent(QDragLeaveEvent* event) {
    StopDragScroll();
    OnDragLeave();
    event->accept();
}

void CGridCtrl::dropEvent(QDropEvent* event) {
    StopDragScroll();
    // Anything but a copy is answered as a move, after which a source grid empties the cells it
    // gave away.
    const int effect = event->dropAction() == Qt::CopyAction ? kDropCopy : kDropMove;
    if (OnDrop(event->mimeData(), effect, event->position().toPoint()))
        AnswerDrag(*event, effect);
    else
        event->ignore();
}

// Turning the wheel forward gives a positive delta and scrolls up. With 3 lines a notch, 120 gives
// three steps up, -240 six steps down, and a finer delta of 40 one step. In page mode, which a
// negative wheelLines_ selects, a delta short of a whole notch does nothing.
void CGridCtrl::OnMouseWheel(int wheelDelta) {
    const int notches = wheelDelta / kWheelNotch;
    if (wheelLines_ < 0) {
        for (int i = 0; i < std::abs(notches); ++i)
            OnVScroll(notches > 0 ? SB_PAGEUP : SB_PAGEDOWN);
        return;
    }
    const int lines = wheelLines_ * wheelDelta / kWheelNotch;
    for (int i = 0; i < std::abs(lines); ++i)
        OnVScroll(lines > 0 ? SB_LINEUP : SB_LINEDOWN);
}

void CGridCtrl::OnKillFocus() {
    SendMessageToParent(-1, -1, GridNotify::KillFocus);
    // Without the focus the release may not arrive here, so the timer is stopped now and does not
    // go on selecting.
    StopMouseSelection();
}

// Runs while the button is held for a selection. When the mouse is beyond the cells it sends an
// arrow key, which moves the focus cell one step and scrolls it into view, and then extends the
// selection to the cell at the nearest edge. Both axes are looked at, so beyond a corner it moves
// diagonally.
void CGridCtrl::OnTimer() {
    const QPoint mouse = viewport()->mapFromGlobal(QCursor::pos());
    const QRect client = viewport()->rect();
    const int fixedHeight = GetFixedRowHeight(), fixedWidth = GetFixedColumnWidth();
    QPoint target(std::clamp(mouse.x(), 0, std::max(client.width() - 1, 0)), mouse.y());
    bool outside = false;
    if (mouse.y() > client.bottom()) {
        OnKeyDown(VK::Down, Qt::NoModifier);
        target.setY(client.bottom());
        outside = true;
    } else if (mouse.y() < fixedHeight) {
        OnKeyDown(VK::Up, Qt::NoModifier);
        target.setY(fixedHeight + 1);
        outside = true;
    }
    // Headers higher than the window would put the target past the bottom edge, so it is brought
    // back inside the client.
    target.setY(std::clamp(target.y(), 0, std::max(client.height() - 1, 0)));
    if (mouse.x() > client.right()) {
        OnKeyDown(VK::Right, Qt::NoModifier);
        target.setX(client.right());
        outside = true;
    } else if (mouse.x() < fixedWidth) {
        OnKeyDown(VK::Left, Qt::NoModifier);
        target.setX(fixedWidth + 1);
        outside = true;
    }
    if (outside)
        OnSelecting(GetCellFromPt(target));
}

// Makes the column as wide as its widest measured cell, reading each row in the chosen part.
// Hidden columns are refused, so they do not reappear this way. A style of 0 stands for the grid's
// own setting; of another value only the low byte counts.
bool CGridCtrl::AutoSizeColumn(int col, int style, bool resetScrollBars) {
    if (GetColumnWidth(col) < 1)
        return false;
    style = style ? style & 0xFF : GetAutoSizeStyle();
    // Headers alone end at the last fixed row, and data alone start just after it. With one fixed
    // row and ten rows in all, the rows are 0 to 0, 1 to 9, or 0 to 9 for both.
    const int fromRow = (style & AutoSizeHeaders) ? 0 : GetFixedRowCount();
    const int toRow = (style & AutoSizeData) ? GetRowCount() - 1 : GetFixedRowCount() - 1;
    if (GetVirtualMode())
        SendCacheHintToParent({fromRow, col, toRow, col});
    int width = 0;
    for (int row = fromRow; row <= toRow; ++row)
        if (const CGridCellBase* cell = GetCell(row, col))
            width = std::max(width, cell->GetCellExtent(TextMeasure()).width);
    // A range of -1 closes the hint, once the last cell has been measured.
    if (GetVirtualMode())
        SendCacheHintToParent({-1, -1, -1, -1});
    SetColumnWidth(col, width);
    if (resetScrollBars)
        ResetScrollBars();
    return true;
}

// Makes the row as high as its tallest cell, with the header cells measured too. A hidden row is
// refused and stays hidden. Callers that size many rows can leave the scroll bars for the end.
bool CGridCtrl::AutoSizeRow(int row, bool resetScrollBars) {
    if (GetRowHeight(row) < 1)
        return false;
    if (GetVirtualMode())
        SendCacheHintToParent({row, 0, row, GetColumnCount()});
    int height = 0;
    for (int col = 0; col < GetColumnCount(); ++col)
        if (const CGridCellBase* cell = GetCell(row, col))
            height = std::max(height, cell->GetCellExtent(TextMeasure()).height);
    if (GetVirtualMode())
        SendCacheHintToParent({-1, -1, -1, -1});
    SetRowHeight(row, height);
    if (resetScrollBars)
        ResetScrollBars();
    return true;
}
