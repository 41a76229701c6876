// The grid window every table of the system is shown and edited in: the cells of its model
// painted with their fixed rows and columns and grid lines, scrolled by whole rows and columns,
// and its reports sent to the owner window.
#pragma once

#include "KorvantUI/KorvantUIExport.h"
#include "KorvantUI/grid/CInPlaceEdit.h"
#include "KorvantUI/grid/GridCanvas.h"
#include "KorvantUI/grid/GridModel.h"
#include "KorvantUI/grid/QtGridTextMeasure.h"

#include <QAbstractScrollArea>
#include <QImage>
#include <QPointer>
#include <QTimer>

#include <optional>

class CTitleTip;
class GridOwner;
class ObjLink;
class QDrag;
class QMimeData;
class QPainter;

class KORVANT_UI_API CGridCtrl : public QAbstractScrollArea, public GridModel {
    Q_OBJECT

public:
    static constexpr std::uint32_t WS_HSCROLL = 0x00100000;
    static constexpr std::uint32_t WS_VSCROLL = 0x00200000;
    static constexpr std::uint32_t s_dwDefaultStyle = 0x50810000;
    // Windows scroll-bar codes.
    static constexpr int SB_HORZ = 0, SB_VERT = 1, SB_BOTH = 3;
    static constexpr int SB_LINEUP = 0, SB_LINEDOWN = 1, SB_PAGEUP = 2, SB_PAGEDOWN = 3,
                         SB_THUMBPOSITION = 4, SB_THUMBTRACK = 5, SB_TOP = 6, SB_BOTTOM = 7;

    explicit CGridCtrl(int rows = 0, int cols = 0, int fixedRows = 0, int fixedCols = 0,
                       QWidget* parent = nullptr);

    ~CGridCtrl() override;

    bool Create(const QRect& rect, QWidget* parent, int id, std::uint32_t style = s_dwDefaultStyle);
    // Takes over a window placed by a dialog's template.
    virtual void PreSubclassWindow() { Initialise(); }
    // Moves and sizes the window, then gives `col` the width the other columns leave.
    void ResizeWindow(const QRect& rect, int col);
    // Gives `col` the client width the other columns leave, unless that is under 30 pixels.
    void ResizeColumn(int col);
    int GetDlgCtrlID() const { return id_; }
    // The window reports go to; without one, the parent window when it takes reports.
    void SetOwner(GridOwner* owner) { owner_ = owner; }
    // The core's list the grid shows; the grid holds the link until it goes.
    void setListObjLink(ObjLink* link) { listLink_ = link; }
    ObjLink* getListObjLink() const { return listLink_; }

    // Geometry in viewport pixels; a cell's rectangle ends one past its grid lines' pixel.
    bool GetCellOrigin(int row, int col, QPoint* origin);
    bool GetCellRect(int row, int col, GridRect* rect) override;
    CCellID GetCellFromPt(QPoint point, bool allowFixed = true);
    CCellID GetTopleftNonFixedCell(bool force = false);
    CCellRange GetVisibleNonFixedCellRange(GridRect* rect = nullptr, bool force = false);

    // While drawing is off the grid paints nothing and keeps its scroll bars; turning it on
    // repaints everything, and with `resetScrollBars` lays the scroll bars out anew.
    void SetRedraw(bool allow, bool resetScrollBars = false);
    bool GetRedraw() const { return allowDraw_; }
    // Repaints one cell, a row or a column; false for what is not drawn now.
    bool RedrawCell(int row, int col) override;
    bool RedrawRow(int row);
    bool RedrawColumn(int col);
    // From the top-left cell's origin to the bottom-right cell's far corner.
    bool GetCellRangeRect(const CCellRange& range, GridRect* rect);

    void ResetScrollBars();
    bool IsHScrollEnabled() const { return barsShown_ & 1; }
    bool IsVScrollEnabled() const { return barsShown_ & 2; }
    void OnVScroll(int code);
    void OnHScroll(int code);
    int GetScrollPos32(int bar) const;

    void OnDraw(GridCanvas& canvas, const GridRect& clip);

    // Scrolls whole rows and columns until the cell is in the window.
    void EnsureVisible(int row, int col);
    bool IsCellVisible(int row, int col);

    // Keys: Tab moves between cells; Enter in the last row appends one.
    void SetHandleTabKey(bool handle) { handleTabKey_ = handle; }
    void SetReturnAppendsRow(bool append) { returnAppendsRow_ = append; }
    enum class KeyHandling { Default, Handled, Swallowed };
    // A key going down, as its virtual-key code: the owner's report, then the move of the
    // focus cell with the selection following. Default when the key is not the grid's.
    KeyHandling OnKeyDown(int virtualKey, Qt::KeyboardModifiers modifiers);

    // The edit commands, which the edit menu and the grid's keys run: copy puts the selected
    // texts on the clipboard, cut then clears them, paste writes the clipboard's text into
    // the selection (a single value into every cell, a block once at its top left).
    virtual void OnEditCut();
    virtual void OnEditCopy();
    virtual void OnEditPaste();
    virtual void OnEditSelectAll();
    // Whether each command can run now, for the menu to enable it.
    bool CanEditCut() const;
    bool CanEditCopy() const;
    bool CanEditPaste();
    bool CanEditSelectAll() const;

    // Starts editing a cell; `key` is what started it (1 a mouse click).
    virtual void OnEditCell(int row, int col, int key);
    // Ends an open editor, as scrolling or resizing does.
    virtual void EndEditing();
    // The editor's reports: a change, Escape, and its end with the key that ended it.
    void OnInPlaceEditChanged(int row, int col, const std::wstring& text);
    void OnCancelInPlaceEdit(int row, int col);
    void OnEndInPlaceEdit(int row, int col, const std::wstring& text, int lastKey,
                          Qt::KeyboardModifiers modifiers);
    CInPlaceEdit* GetInPlaceEdit() const { return editor_; }
    // A right click or the menu key at a point: the cell there takes the focus and the
    // selection, and the owner is told to show its menu.
    void OnContextMenu(QPoint point);

    // The mouse, at points in the viewport: what the grid's Qt events call.
    void OnLButtonDown(Qt::KeyboardModifiers modifiers, QPoint point);
    void OnLButtonUp(QPoint point);
    void OnLButtonDblClk(QPoint point);
    void OnMouseMove(QPoint point);
    void OnMouseWheel(int wheelDelta);
    void OnKillFocus();
    // While the left button selects, extends the selection toward a mouse outside the cells.
    void OnTimer();
    // A left click in a header row (sorts and selects columns) or in a fixed column (selects
    // rows).
    virtual void OnFixedRowClick(CCellID cell);
    virtual void OnFixedColumnClick(CCellID cell);
    // The mouse left the selection's border with the button down: the selected texts are
    // dragged, and a move within this grid clears the cells it did not overwrite.
    virtual void OnBeginDrag();
    void EnableDragAndDrop(bool enable) { dragAndDrop_ = enable; }
    bool GetDragAndDrop() const { return dragAndDrop_; }
    // A drop copies even without Ctrl.
    void SetDropEffectCopy(bool copy) { dropEffectCopy_ = copy; }
    // What a drag over the grid may do at a point of the viewport: one of the drop effects;
    // the cell that would take the drop is highlighted.
    static constexpr int kDropNone = 0, kDropCopy = 1, kDropMove = 2;
    virtual int OnDragEnter(const QMimeData* data, Qt::KeyboardModifiers keys, QPoint point);
    virtual int OnDragOver(const QMimeData* data, Qt::KeyboardModifiers keys, QPoint point);
    virtual void OnDragLeave();
    // Pastes the dragged text at the highlighted cell; false when it takes none.
    virtual bool OnDrop(const QMimeData* data, int dropEffect, QPoint point);
    // A drag resting near an edge of the scrolled cells scrolls the grid toward that edge a
    // line at a time, with copy as its effect while Ctrl is held, else move; none where the
    // point is near no edge.
    virtual int OnDragScroll(Qt::KeyboardModifiers keys, QPoint point);
    // One step of that scrolling; the cell under the resting drag then takes the highlight.
    void OnDragScrollTimer();
    // The whole text of a cell too narrow for it, shown while the mouse rests on the cell.
    void EnableTitleTips(bool enable) { titleTips_ = enable; }
    bool GetTitleTips() const { return titleTips_; }
    void SetTitleTipTextClr(GridColour colour) { titleTipTextClr_ = colour; }
    void SetTitleTipBackClr(GridColour colour) { titleTipBackClr_ = colour; }
    GridColour GetTitleTipTextClr() const { return titleTipTextClr_; }
    GridColour GetTitleTipBackClr() const { return titleTipBackClr_; }
    // The point from the cell's top left; (0, 0) when the cell is not shown.
    GridPoint GetPointClicked(int row, int col, QPoint point);
    // Sizes a column to its widest cell of the rows `style` names (0: the grid's style), or a
    // row to its tallest cell; false for a hidden one or one outside the grid.
    bool AutoSizeColumn(int col, int style = 0, bool resetScrollBars = true);
    bool AutoSizeRow(int row, bool resetScrollBars = true);
    // Lines one wheel notch scrolls; negative for a page.
    void SetWheelScrollLines(int lines) { wheelLines_ = lines; }

protected:
    // False while any grid runs it.
    bool Initialise();
    bool OpenTextEditor(CGridCell& cell, int row, int col, const GridRect& rect, int key) override;
    void PassKeyToTextEditor(int key) override;
    void CloseTextEditor() override;
    bool event(QEvent* event) override;
    const GridTextMeasure* TextMeasure() const override { return &textMeasure_; }
    int CheckMarkSize() const override;
    int ScrollArrowWidth() const override;
    void InvalidateRect(const GridRect& rect) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    // Follows the system's colours and the font the window is given.
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    // Runs the drag loop offering the actions and answers what the drop did.
    virtual Qt::DropAction ExecDrag(QDrag* drag, Qt::DropActions offered);
    // What a drag shows under the mouse: the focus cell as drawn, clear where it shows the
    // ordinary cells' background, the mouse at its bottom right corner. None when the focus
    // cell is not shown.
    virtual std::optional<QImage> CreateDragImage(QPoint* hotSpot);

    int DeliverToOwner(GridNotification& notification) override;
    void InvalidateAll() override;
    void CountsChanged() override;
    void EndEditingIn(const CCellRange& cells) override;

private:
    // The window reports go to: the one set, else the parent when it takes them.
    GridOwner* Owner() const;
    // Ends the edit open in the focus cell or in any other.
    void EndEditingAnywhere();
    void FollowPalette();
    void TakeWindowFont();
    void MeasureDefaultCells();
    void EraseBackground(GridCanvas& canvas, const GridRect& clip, const GridRect& visible);
    void DrawGridLines(GridCanvas& canvas, const CCellRange& visible, const GridRect& visibleRect);
    int ScrollStep(int bar, int code) const;
    void FollowScrollBarAction(int bar, int action);
    // Whether a Tab moves between the cells: while the grid handles Tab and Ctrl is not held.
    bool TakesTab(const QKeyEvent& event) const;
    // Starts editing the focus cell with a typed character; false when it is none to start with.
    bool OnChar(const QKeyEvent* event);
    CCellID MovedFocus(int virtualKey, Qt::KeyboardModifiers modifiers);
    // Ctrl+C, Ctrl+X, Ctrl+V, Ctrl+A, Ctrl+Insert, Shift+Insert and Delete; false for any other
    // key.
    bool RanEditCommand(int virtualKey, Qt::KeyboardModifiers modifiers);
    static bool IsEditCommandKey(const QKeyEvent& event);
    // Where the paste command writes: the selection, else the focus cell, else the first
    // scrolled cell; invalid when there is none of them.
    CCellRange PasteTargetRange();
    // Pastes into the range cell by cell, column by column, and gives what to select then: a
    // block written once at the top left, or the range a single value went into. It stops at
    // an edited cell, whose editor takes the clipboard, and where a paste fails; none when
    // nothing was written.
    std::optional<CCellRange> PasteIntoRange(const CCellRange& range, const std::wstring& text);
    // False when nothing is selected, the clipboard then left as it was.
    bool CopySelectionToClipboard();
    // F2 in an object column of the list shown opens what the cell names, as a double click;
    // false for any other column, which edits in place.
    bool OpenedAsDoubleClick(CCellID cell);
    void ScrollIntoView(int bar, int index);
    // The cell under a point, a point past the last row or column counting as on it.
    CCellID CellNearestTo(QPoint point);
    // The size of a column (or a row) and a point's place along the columns (or rows).
    int SizeAlong(bool column, int index) const {
        return column ? GetColumnWidth(index) : GetRowHeight(index);
    }
    static int Along(bool column, QPoint point) { return column ? point.x() : point.y(); }
    // Near a border between the column (or row) headers.
    bool OnDivider(bool column, QPoint point);
    bool RedrawLine(bool column, int index);
    bool OnSelectionBorder(QPoint point);
    // Over a row or column border where resizing is on: the resize cursor and mode; false
    // elsewhere, the mode left as it was.
    bool EnterDividerMode(QPoint point);
    void FollowHoverZone(QPoint point);
    void BeginSizing(bool column, QPoint point);
    void FinishSizing(bool column, QPoint point);
    // The nearest shown column (or row) at or before one; -1 when all are hidden.
    int ShownAtOrBefore(bool column, int index) const;
    void AutoSizeAtDivider(bool column, QPoint point, CCellID cell);
    void EditOnDoubleClick(QPoint point, CCellID cell);
    void TellCellClicked(CCellID cell, QPoint point);
    void StopMouseSelection();
    void ShowTitleTip(CCellID cell);
    void HideTitleTip();
    void HighlightDropTarget(bool on);
    // Toward which edges a drag at the point scrolls: -1, 0 or 1 across and down.
    QPoint DragScrollDirection(QPoint point) const;
    void StopDragScroll();

    // The mouse: whether the left button is down, where and on which cell it went down, the
    // last cell the selection was extended to, the row or column being sized.
    bool leftButtonDown_ = false;
    int modeBeforePress_ = GridMouseMode::Nothing;
    QPoint clickDownPoint_;
    CCellID clickDownCell_;
    CCellID lastSelectingCell_;
    int sizedIndex_ = -1;
    int sizedEdge_ = 0;
    std::optional<int> sizingLine_; // x or y of the line that follows the mouse while sizing
    int wheelLines_ = 3;
    bool rightButtonDown_ = false;
    bool dragAndDrop_ = false;
    bool dropEffectCopy_ = false;
    CCellID dropTargetCell_;
    // The last place of a drag over the grid, for the steps its scrolling takes while it rests.
    struct DragOverPlace {
        QPointer<const QMimeData> data;
        Qt::KeyboardModifiers keys;
        QPoint point;
    };
    std::optional<DragOverPlace> dragOverPlace_;
    QTimer dragScroll_;
    QTimer autoScroll_;
    bool titleTips_ = true;
    GridColour titleTipTextClr_ = kGridInheritColour;
    GridColour titleTipBackClr_ = kGridInheritColour;
    CTitleTip* titleTip_ = nullptr; // a child window, made for the first tip

    GridOwner* owner_ = nullptr;
    ObjLink* listLink_ = nullptr;
    int id_ = 0;
    unsigned barStyles_ = 0; // bit 0 horizontal, bit 1 vertical
    unsigned barsShown_ = 0;
    CCellID topLeftCache_;
    bool topLeftValid_ = false;
    bool allowDraw_ = true;
    bool handleTabKey_ = true;
    bool returnAppendsRow_ = true;
    QPointer<CInPlaceEdit> editor_;
    QtGridTextMeasure textMeasure_;
};
