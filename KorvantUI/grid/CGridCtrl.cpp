#include "KorvantUI/grid/CGridCtrl.h"

#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantUI/framework/DialogIF.h"
#include "KorvantUI/grid/CGridCellBase.h"
#include "KorvantUI/grid/GridOwner.h"
#include "KorvantUI/grid/QtGridCanvas.h"

#include <QContextMenuEvent>
#include <QFontInfo>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>

#include <algorithm>
#include <array>
#include <utility>

namespace {

constexpr std::uint32_t WS_VISIBLE = 0x10000000;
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
        if (entered_)
            flag_ = false;
    }
    bool entered() const { return entered_; }

private:
    bool& flag_;
    bool entered_;
};

// Keys as the owner knows them in a key-down report; letters and digits are their own codes.
constexpr std::array<std::pair<int, int>, 16> kVirtualKeys{{{Qt::Key_Backspace, 0x08},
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

int VirtualKey(int qtKey) {
    if ((qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) || (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9))
        return qtKey;
    for (const auto& [key, code] : kVirtualKeys)
        if (key == qtKey)
            return code;
    return 0;
}

GridColour ToGridColour(const QColor& colour) {
    return static_cast<GridColour>(colour.red()) | static_cast<GridColour>(colour.green()) << 8 |
           static_cast<GridColour>(colour.blue()) << 16;
}

GridSystemColours SystemColoursOf(const QPalette& palette) {
    return {ToGridColour(palette.color(QPalette::Active, QPalette::WindowText)),
            ToGridColour(palette.color(QPalette::Active, QPalette::Base)),
            ToGridColour(palette.color(QPalette::Active, QPalette::Button)),
            ToGridColour(palette.color(QPalette::Active, QPalette::Dark)),
            ToGridColour(palette.color(QPalette::Disabled, QPalette::Text))};
}

GridLogFont LogFontOf(const QFont& font) {
    GridLogFont logFont;
    logFont.faceName = font.family().toStdWString();
    logFont.height = -QFontInfo(font).pixelSize();
    logFont.weight = font.weight();
    logFont.italic = font.italic();
    return logFont;
}

bool IsReturn(const QKeyEvent* event) {
    return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}

} // namespace

CGridCtrl::CGridCtrl(int rows, int cols, int fixedRows, int fixedCols, QWidget* parent)
    : QAbstractScrollArea(parent) {
    setFocusPolicy(Qt::StrongFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    connect(verticalScrollBar(), &QAbstractSlider::actionTriggered, this,
            [this](int action) { FollowScrollBarAction(SB_VERT, action); });
    connect(horizontalScrollBar(), &QAbstractSlider::actionTriggered, this,
            [this](int action) { FollowScrollBarAction(SB_HORZ, action); });
    OnSysColorChange(SystemColoursOf(palette()));
    TakeWindowFont();
    SetRowCount(rows);
    SetColumnCount(cols);
    SetFixedRowCount(fixedRows);
    SetFixedColumnCount(fixedCols);
}

CGridCtrl::~CGridCtrl() {
    if (VantrixAPI* facade = DialogIF::facade())
        facade->ForgetObjLink(listLink_);
}

void CGridCtrl::TakeWindowFont() {
    SetDefaultFont(LogFontOf(font()));
    MeasureDefaultCells();
}

void CGridCtrl::changeEvent(QEvent* event) {
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::PaletteChange) {
        OnSysColorChange(SystemColoursOf(palette()));
    } else if (event->type() == QEvent::FontChange) {
        TakeWindowFont();
        viewport()->update();
    }
}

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
    if (VantrixAPI* facade = DialogIF::facade(); facade && listLink_)
        facade->ForgetObjLink(listLink_);
    listLink_ = nullptr;
    return true;
}

void CGridCtrl::ResizeWindow(const QRect& rect, int col) {
    setGeometry(rect);
    ResizeColumn(col);
}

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

CCellID CGridCtrl::GetTopleftNonFixedCell(bool force) {
    if (topLeftValid_ && !force)
        return topLeftCache_;
    // Scrolling moves by whole rows and columns, so the position is where one of them starts:
    // the first one from the fixed ones on at which the sizes before it reach the position.
    const auto reaching = [](const GridExtents& extents, int from, long long position) {
        const long long count = static_cast<long long>(extents.Count());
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

bool CGridCtrl::GetCellRect(int row, int col, GridRect* rect) {
    QPoint origin;
    if (!GetCellOrigin(row, col, &origin))
        return false;
    *rect = {origin.x(), origin.y(), origin.x() + GetColumnWidth(col) - 1,
             origin.y() + GetRowHeight(row) - 1};
    return true;
}

CCellID CGridCtrl::GetCellFromPt(QPoint point, bool allowFixed) {
    CCellID cell;
    const CCellID topLeft = GetTopleftNonFixedCell();
    if (!allowFixed && !IsValid(topLeft))
        return cell;
    const auto locate = [allowFixed](const GridExtents& extents, int position, int fixedEdge,
                                     int first) {
        if (position < 0 || (position < fixedEdge && !allowFixed))
            return -1;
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

void CGridCtrl::ResetScrollBars() {
    topLeftValid_ = false;
    const QSize full = maximumViewportSize();
    const int fixedWidth = GetFixedColumnWidth(), fixedHeight = GetFixedRowHeight();
    QScrollBar* horizontal = horizontalScrollBar();
    QScrollBar* vertical = verticalScrollBar();
    if (full.width() - fixedWidth <= 0 || full.height() - fixedHeight <= 0) {
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        barsShown_ = 0;
        return;
    }
    const int extent = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    const long long virtualWidth = GetVirtualWidth(), virtualHeight = GetVirtualHeight();
    int width = full.width(), height = full.height();
    bool needH = virtualWidth > width + 1;
    if (needH && (barStyles_ & 1))
        height -= extent;
    const bool needV = virtualHeight > height + 1;
    if (barStyles_ & 2)
        width -= extent; // a created vertical bar stays, disabled when nothing scrolls
    if (needV && !needH) {
        needH = virtualWidth > width + 1;
        if (needH && (barStyles_ & 1))
            height -= extent;
    }
    const auto setUp = [](QScrollBar* bar, bool needed, long long total, int page) {
        const int maximum = needed ? static_cast<int>(std::max(0LL, total - page)) : 0;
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
        return size(index);
    }
    case SB_PAGEUP:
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
            scrollBar->setSliderPosition(scrollBar->value() + ScrollStep(bar, code));
        }
}

void CGridCtrl::scrollContentsBy(int, int) {
    topLeftValid_ = false;
    viewport()->update();
}

void CGridCtrl::resizeEvent(QResizeEvent* event) {
    const ReentryGuard guard(s_resizing);
    if (!guard.entered())
        return;
    EndEditing();
    QAbstractScrollArea::resizeEvent(event);
    ResetScrollBars();
}

void CGridCtrl::CountsChanged() {
    ResetScrollBars();
    viewport()->update();
}

void CGridCtrl::InvalidateAll() {
    viewport()->update();
}

void CGridCtrl::paintEvent(QPaintEvent* event) {
    QPainter painter(viewport());
    QtGridCanvas canvas(painter);
    const QRect clip = event->rect();
    OnDraw(canvas, {clip.left(), clip.top(), clip.right() + 1, clip.bottom() + 1});
}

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

void CGridCtrl::OnDraw(GridCanvas& canvas, const GridRect& clip) {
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
            cell->SetCoords(row, col);
            cell->Draw(canvas, row, col, rect, false);
        }
    };
    // Walks rows (or columns) from an edge, each cell starting one past the previous one's far
    // pixel, skipping hidden ones and those outside the clip.
    const auto walk = [](int from, int to, int start, int clipLow, int clipHigh, auto size,
                         auto body) {
        int far = start - 1;
        for (int i = from; i <= to; ++i) {
            const int extent = size(i);
            if (extent == 0)
                continue;
            const int near = far + 1;
            far = near + extent - 1;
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
    drawBlock(0, fixedRows - 1, 0, 0, fixedCols - 1, 0);
    drawBlock(visible.minRow, visible.maxRow, fixedHeight, 0, fixedCols - 1, 0);
    drawBlock(0, fixedRows - 1, 0, visible.minCol, visible.maxCol, fixedWidth);
    drawBlock(visible.minRow, visible.maxRow, fixedHeight, visible.minCol, visible.maxCol,
              fixedWidth);
    DrawGridLines(canvas, visible, visibleRect);
    if (GetVirtualMode())
        SendCacheHintToParent({});
}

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

int CGridCtrl::DeliverToOwner(GridNotification& notification) {
    notification.hdr.hwndFrom = this;
    notification.hdr.idFrom = id_;
    if (notification.dispInfo)
        notification.dispInfo->hdr = notification.hdr;
    GridOwner* owner = owner_ ? owner_ : dynamic_cast<GridOwner*>(parentWidget());
    return owner ? owner->OnGridNotify(notification) : 0;
}

void CGridCtrl::keyPressEvent(QKeyEvent* event) {
    GridNotification notification;
    notification.hdr.code = GridNotify::KeyDown;
    notification.virtualKey = VirtualKey(event->key());
    notification.row = GetFocusCell().row;
    notification.col = GetFocusCell().col;
    const bool swallowed = DeliverToOwner(notification) < 0;
    // Enter belongs to the grid, so that a dialog's default button does not take it.
    if (swallowed || IsReturn(event))
        event->accept();
    else
        event->ignore();
}

void CGridCtrl::keyReleaseEvent(QKeyEvent* event) {
    if (IsReturn(event) && IsValid(GetFocusCell())) {
        SendMessageToParent(GetFocusCell().row, GetFocusCell().col, GridNotify::Return);
        event->accept();
        return;
    }
    event->ignore();
}

void CGridCtrl::contextMenuEvent(QContextMenuEvent* event) {
    CCellID cell = GetCellFromPt(event->pos(), true);
    if (!IsValid(cell))
        cell = {};
    SendMessageToParent(cell.row, cell.col, GridNotify::RightClick);
    event->accept();
}
