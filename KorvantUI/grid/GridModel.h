// What a grid holds, apart from its window: the counts, the row and column sizes, the cells and
// the four default cells, the selection and the focus cell, the item access through which
// owners read and write cells, and the virtual mode in which the owner answers for every cell.
#pragma once

#include "KorvantUI/KorvantUIExport.h"
#include "KorvantUI/grid/CCellID.h"
#include "KorvantUI/grid/CGridDefaultCell.h"
#include "KorvantUI/grid/GridExtents.h"
#include "KorvantUI/grid/GridImageList.h"
#include "KorvantUI/grid/GridItem.h"
#include "KorvantUI/grid/GridSelectionMap.h"
#include "KorvantUI/grid/GridText.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class CGridCell;
class CGridCellCombo;

using GridDisplayCallback = int (*)(tagGV_DISPINFO* info, std::int64_t userValue);
using GridColRowCallback = int (*)(int code, int index, std::int64_t userValue);

class KORVANT_UI_API GridModel {
public:
    GridModel();
    GridModel(const GridModel&) = delete;
    GridModel& operator=(const GridModel&) = delete;
    virtual ~GridModel();

    static const wchar_t* const s_szTrue;
    static const wchar_t* const s_szFalse;
    static const wchar_t* const s_szEmpty;

    // Counts; false when the value is negative or the sizes cannot be had.
    bool SetRowCount(int rows);
    bool SetColumnCount(int cols);
    bool SetFixedRowCount(int fixedRows);
    bool SetFixedColumnCount(int fixedCols);
    int GetRowCount() const { return rowCount_; }
    int GetColumnCount() const { return colCount_; }
    int GetFixedRowCount() const { return fixedRowCount_; }
    int GetFixedColumnCount() const { return fixedColCount_; }

    bool SetRowHeight(int row, int height);
    bool SetColumnWidth(int col, int width);
    int GetRowHeight(int row) const;
    int GetColumnWidth(int col) const;
    int GetFixedRowHeight() const;
    int GetFixedColumnWidth() const;
    long long GetVirtualWidth() const;
    long long GetVirtualHeight() const;
    std::uint32_t GetColumnFormat(int col) const;
    const GridExtents& RowExtents() const { return rowExtents_; }
    const GridExtents& ColumnExtents() const { return colExtents_; }

    bool IsValid(int row, int col) const { return CCellID{row, col}.IsValid(rowCount_, colCount_); }
    bool IsValid(CCellID cell) const { return cell.IsValid(rowCount_, colCount_); }
    bool IsValid(const CCellRange& range) const { return range.IsValid(rowCount_, colCount_); }
    CCellRange GetCellRange() const { return {0, 0, rowCount_ - 1, colCount_ - 1}; }

    // Cells.
    CGridCellBase* GetCell(int row, int col);
    CGridCellBase* SetCellType(int row, int col, const GridCellClass* cellClass);
    void SetDefaultCellType(const GridCellClass* cellClass) { defaultCellType_ = cellClass; }
    bool IsCellTypeCheckbox(int row, int col) const;
    bool IsCellTypeCombobox(int row, int col) const;
    CGridDefaultCell* GetDefaultCell(bool fixedRow, bool fixedCol);
    const CGridDefaultCell* GetDefaultCell(bool fixedRow, bool fixedCol) const;

    // Item access: setters answer 1 or 0, getters the default when there is no cell.
    int SetItem(const _GV_ITEM* item);
    int GetItem(_GV_ITEM* item);
    int SetItemText(int row, int col, const wchar_t* text);
    int SetItemText(int row, int col, double value);
    // A time in seconds and a length in metres, as the values print themselves for the user.
    int SetItemTime(int row, int col, double seconds);
    int SetItemLength(int row, int col, double metres);
    // The text printf-formatted from `format`, or from the library's text `formatId`; 0 when
    // there is no such text or the arguments do not fit it.
    template <typename... Args>
    int SetItemTextFmt(int row, int col, const wchar_t* format, Args... args) {
        const std::optional<std::wstring> text = FormatGridText(format, args...);
        return text ? SetItemText(row, col, text->c_str()) : 0;
    }
    template <typename... Args>
    int SetItemTextFmtID(int row, int col, std::uint32_t formatId, Args... args) {
        const std::optional<std::wstring> format = LibraryText(formatId);
        return format ? SetItemTextFmt(row, col, format->c_str(), args...) : 0;
    }
    std::wstring GetItemText(int row, int col);
    int SetItemData(int row, int col, std::int64_t data);
    std::int64_t GetItemData(int row, int col);
    int SetItemImage(int row, int col, int image);
    int GetItemImage(int row, int col);
    int SetItemState(int row, int col, std::uint32_t state);
    std::uint32_t GetItemState(int row, int col);
    int SetItemFormat(int row, int col, std::uint32_t format);
    std::uint32_t GetItemFormat(int row, int col);
    int SetItemCharset(int row, int col, std::uint8_t charSet);
    std::uint8_t GetItemCharset(int row, int col);
    int SetItemBkColour(int row, int col, GridColour colour);
    GridColour GetItemBkColour(int row, int col);
    int SetItemFgColour(int row, int col, GridColour colour);
    GridColour GetItemFgColour(int row, int col);
    int SetItemFont(int row, int col, const GridLogFont* font);
    const GridLogFont* GetItemFont(int row, int col);

    // Selection and focus.
    // In a virtual grid whether the selection holds the cell, else whether the cell is marked
    // selected: a pasted cell, unmarked, is selected again with its range.
    bool IsCellSelected(int row, int col) const;
    int GetSelectedCount() const { return selection_.Count(); }
    CCellID GetFocusCell() const { return focusCell_; }
    // Moves the focus to the cell, raised to the first scrolled row and column, and reports it;
    // answers the cell that had it.
    CCellID SetFocusCell(CCellID cell);
    CCellID GetSelectionStartCell() const { return selectionStart_; }
    void SetSelectionStartCell(CCellID cell) { selectionStart_ = cell; }
    int GetMouseMode() const { return mouseMode_; }
    int SetMouseMode(int mode) { return std::exchange(mouseMode_, mode); }
    void EnableSelection(bool enable);
    bool IsSelectable() const { return selectable_; }
    // Selects exactly the range (and the cells kept from before a Ctrl selection), or with
    // `selectCells` off unselects it.
    virtual void SetSelectedRange(int minRow, int minCol, int maxRow, int maxCol,
                                  bool forceRepaint = false, bool selectCells = true);
    virtual void SetSelectedRange(const CCellRange& range, bool forceRepaint = false,
                                  bool selectCells = true);
    // The bounding range of the selected cells; (rows, columns, -1, -1) when there are none.
    CCellRange GetSelectedCellRange() const;
    void SelectAllCells();
    void SelectColumns(CCellID cell);
    void SelectRows(CCellID cell);
    void SelectCells(CCellID cell);
    void SelectCell(CCellID cell);
    // Extends the selection to the cell as the mouse mode says.
    void OnSelecting(CCellID cell);

    // Virtual mode and the owner's callbacks.
    void SetVirtualMode(bool on);
    bool GetVirtualMode() const { return virtualMode_; }
    void SetCallbackFunc(GridDisplayCallback callback, std::int64_t userValue);
    void SetColRowCallbackFunc(GridColRowCallback callback, std::int64_t userValue);
    GridColRowCallback GetColRowCallbackFunc() const { return colRowCallback_; }

    // Column 0 carries row numbers, rewritten when rows come and go.
    void setShowRowNumber(bool show) { showRowNumber_ = show; }
    bool getShowRowNumber() const { return showRowNumber_; }

    // Settings the cells' drawing reads.
    bool IsEditable() const { return editable_; }
    void SetEditable(bool editable) { editable_ = editable; }
    bool GetListMode() const { return listMode_; }
    // A list selects whole rows; a click on a row's fixed cell there selects nothing.
    void SetListMode(bool listMode) {
        listMode_ = listMode;
        fixedRowSelection_ = false;
    }
    bool GetSingleRowSelection() const { return singleRowSelection_; }
    void SetSingleRowSelection(bool single) { singleRowSelection_ = single; }
    bool GetSingleColSelection() const { return singleColSelection_; }
    void SetSingleColSelection(bool single) { singleColSelection_ = single; }
    // Fixed cells in the focus cell's row and column are drawn sunken.
    bool GetTrackFocusCell() const { return trackFocusCell_; }
    void SetTrackFocusCell(bool track) { trackFocusCell_ = track; }
    // A high-contrast desktop: selections in the system's highlight, texts in the contrasting
    // colour of their ground.
    bool GetHighContrast() const { return highContrast_; }
    void SetHighContrast(bool on) { highContrast_ = on; }
    const GridSystemColours& GetSystemColours() const { return systemColours_; }
    bool GetFrameFocusCell() const { return frameFocusCell_; }
    void SetFrameFocusCell(bool frame) { frameFocusCell_ = frame; }
    int GetGridLines() const { return gridLines_; }
    void SetGridLines(int lines) { gridLines_ = lines; }
    GridColour GetGridLineColor() const { return gridLineColour_; }
    void SetGridLineColor(GridColour colour) { gridLineColour_ = colour; }
    GridColour GetGridBkColor() const { return gridBkColour_; }
    void SetGridBkColor(GridColour colour) { gridBkColour_ = colour; }
    void SetFixedBkColor(GridColour colour);
    void SetFixedTextColor(GridColour colour);
    void SetTextColor(GridColour colour) { defaultCells_[0].SetTextClr(colour); }
    // Not-editable text is shown in its own colour when the grid shows its editable state.
    void SetNotEditableColor(GridColour colour) { notEditableColour_ = colour; }
    GridColour GetNotEditableColor() const { return notEditableColour_; }
    void SetShowEditableState(bool show) { showEditableState_ = show; }
    bool GetShowEditableState() const { return showEditableState_; }
    // The default cells' and the background's colours that are still the old system colours
    // take the new ones; colours an owner chose stay.
    void OnSysColorChange(const GridSystemColours& now);
    // All four default cells take the font, measured by the window.
    void SetDefaultFont(const GridLogFont& font);
    const GridLogFont* OnGetFont() const { return defaultCells_[0].GetFont(); }
    // The images cells show by index; the owner keeps the list.
    void SetImageList(const GridImageList* images) { imageList_ = images; }
    const GridImageList* GetImageList() const { return imageList_; }
    // The column whose header carries the sort mark, -1 for none, and the mark's direction.
    void SetSortColumn(int col) { sortColumn_ = col; }
    int GetSortColumn() const { return sortColumn_; }
    void SetSortAscending(bool ascending) { sortAscending_ = ascending; }
    bool GetSortAscending() const { return sortAscending_; }
    // What the mouse may do: resize rows and columns by their borders, hide them by resizing
    // them to 0, sort by a header click, select by a click in the fixed rows or columns, and
    // edit the fixed cells.
    void SetRowResize(bool allow) { rowResize_ = allow; }
    bool GetRowResize() const { return rowResize_; }
    void SetColumnResize(bool allow) { colResize_ = allow; }
    bool GetColumnResize() const { return colResize_; }
    void EnableRowHide(bool enable) { rowHide_ = enable; }
    bool IsRowHideEnabled() const { return rowHide_; }
    void EnableColumnHide(bool enable) { colHide_ = enable; }
    bool IsColumnHideEnabled() const { return colHide_; }
    void EnableHiddenRowUnhide(bool enable) { hiddenRowUnhide_ = enable; }
    bool IsHiddenRowUnhideEnabled() const { return hiddenRowUnhide_; }
    void EnableHiddenColUnhide(bool enable) { hiddenColUnhide_ = enable; }
    bool IsHiddenColUnhideEnabled() const { return hiddenColUnhide_; }
    void SetHeaderSort(bool sort) { headerSort_ = sort; }
    bool GetHeaderSort() const { return headerSort_; }
    void SetFixedRowSelection(bool select) { fixedRowSelection_ = select; }
    bool GetFixedRowSelection() const { return fixedRowSelection_; }
    void SetFixedColumnSelection(bool select) { fixedColSelection_ = select; }
    bool GetFixedColumnSelection() const { return fixedColSelection_; }
    void SetFixedRowsEditable(bool editable) { fixedRowsEditable_ = editable; }
    bool GetFixedRowsEditable() const { return fixedRowsEditable_; }
    void SetFixedColsEditable(bool editable) { fixedColsEditable_ = editable; }
    bool GetFixedColsEditable() const { return fixedColsEditable_; }
    // Bit 1 measures the fixed rows, bit 2 the others, when a column is sized to its cells.
    static constexpr int AutoSizeHeaders = 1, AutoSizeData = 2;
    void SetAutoSizeStyle(int style) { autoSizeStyle_ = style & 0xFF; }
    int GetAutoSizeStyle() const { return autoSizeStyle_; }

    // Sorts the scrolled rows whole by their texts in a column, as the header then marks it;
    // the selection and the focus go. False for a column outside the grid and in virtual mode,
    // where the owner holds the rows.
    bool SortItems(int col, bool ascending);

    // The selected cells' texts as the clipboard and a drag carry them: fields split by a tab,
    // lines by carriage return and line feed, unselected cells in the range empty, hidden rows
    // and columns left out. None when nothing is selected.
    std::optional<std::wstring> CopyTextFromGrid();
    // Writes such a text from the target cell on, rows appended for a block that runs past the
    // last row; a block smaller than a larger selection is repeated over it. False, changing
    // nothing, for a target that cannot be edited or a block that does not fit the selection a
    // whole number of times.
    bool PasteTextToGrid(CCellID target, const std::wstring& text, bool selectPastedCells);
    // Off, a pasted text goes whole into the target cell, its fields and lines joined by spaces.
    void SetSplitPastedText(bool split) { splitPastedText_ = split; }
    bool GetSplitPastedText() const { return splitPastedText_; }
    // Clears the texts of the cells, the selected ones when none are given; only in an editable
    // grid.
    void CutSelectedText(const GridSelectionMap* cells = nullptr);
    void SaveSelectedCellMapTo(GridSelectionMap& map) const { map = selection_; }
    // The background of the first copied cell that has one of its own, shared by all grids;
    // each copy takes it anew, none when no copied cell has one.
    static std::optional<GridColour> GetClipboardColour() { return s_clipboardColour; }
    // The cell in column 0 of the row and the clipboard trade their colours, when the cell is
    // there and the clipboard holds one.
    void SwapColorWithClipboard(int row);

    // The default size of all four default cells, which new rows and columns take.
    void SetDefCellWidth(int width);
    void SetDefCellHeight(int height);
    void SetTextBkColor(GridColour colour) { defaultCells_[0].SetBackClr(colour); }
    void SetSelectBkColor(GridColour colour) { defaultCells_[0].SetSelBkColour(colour); }

    // Appends empty rows, as inserting them does: the selection and the focus go. The index of
    // the first; -1, and no row added, when they cannot all be had.
    int AppendRows(int count);
    // Removes a row, the rows below moving up with their heights; the selection and the focus
    // go. False for a row outside the grid.
    bool DeleteRow(int row);

    // In-place editing. A cell is editable when the grid is and the cell is not read-only.
    bool IsCellEditable(int row, int col);
    // The text the next editor shows instead of its cell's, once; null forgets it.
    void SetEditText(const wchar_t* text);
    // Stores what an edit ended with, as the owner and ValidateEdit allow.
    virtual void OnEndEditCell(int row, int col, const std::wstring& text);
    virtual bool ValidateEdit(int row, int col, const std::wstring& text);
    // The window's text editor over a cell; false without a window.
    virtual bool OpenTextEditor(CGridCell& /*cell*/, int /*row*/, int /*col*/,
                                const GridRect& /*rect*/, int /*key*/) {
        return false;
    }
    virtual void PassKeyToTextEditor(int /*key*/) {}
    // What cells measure their texts with; none without a window.
    virtual const GridTextMeasure* TextMeasure() const { return nullptr; }
    virtual void CloseTextEditor() {}
    // The system's sizes cells lay out by: the side of a check mark and the width of a scroll
    // bar's arrow; a common desktop's without a window.
    static constexpr int kCheckMarkSize = 13, kScrollArrowWidth = 17;
    virtual int CheckMarkSize() const { return kCheckMarkSize; }
    virtual int ScrollArrowWidth() const { return kScrollArrowWidth; }
    // Repaints a rectangle of the window, or one cell; nothing without a window.
    virtual void InvalidateRect(const GridRect& /*rect*/) {}
    virtual bool RedrawCell(int /*row*/, int /*col*/) { return false; }
    // Where a cell is in the window now; false without a window or where it is scrolled away.
    virtual bool GetCellRect(int /*row*/, int /*col*/, GridRect* /*rect*/) { return false; }

    // With a row and a column, marks that cell (and the grid) modified or clears its mark;
    // without, sets the grid's mark. An unmodified grid has no modified cell; a change in a
    // column, or in none, drops the sort order.
    void SetModified(bool modified = true, int row = -1, int col = -1);
    bool GetModified(int row = -1, int col = -1);

    // Reports to the owner; the owner's reply, 0 when there is none.
    int SendMessageToParent(int row, int col, int code);
    int SendCacheHintToParent(const CCellRange& range);
    int SendDisplayRequestToParent(tagGV_DISPINFO* info);

protected:
    virtual std::unique_ptr<CGridCellBase> CreateCell(int row, int col);
    virtual void DestroyCell(int row, int col);
    void SetCell(int row, int col, CGridCellBase* cell);
    // The window's part: where reports go and what is repainted.
    virtual int DeliverToOwner(GridNotification& notification);
    virtual void InvalidateAll() {}
    virtual void CountsChanged() {}
    // The cells of the range are about to go or to move: an open edit of one of them ends
    // first, its text stored in its cell while that is where the edit shows it.
    virtual void EndEditingIn(const CCellRange& /*cells*/) {}
    void ApplyDefaultSizes();
    // Unselects every cell, forgets the cells kept from before and moves the focus nowhere.
    void ResetSelectedRange();
    void ForgetPreviousSelection() { previousSelection_.Clear(); }
    // Ctrl keeps the selection while a new one is added to it.
    void KeepSelection() { previousSelection_ = selection_; }
    bool HasKeptSelection() const { return previousSelection_.Count() > 0; }
    // The pre-set edit text, handed over once.
    std::optional<std::wstring> TakeEditText() { return std::exchange(editText_, std::nullopt); }
    CCellID FirstScrolledCell() const { return {fixedRowCount_, fixedColCount_}; }
    // The one way a paste, a drop or clearing changes a text: only an editable cell, as the
    // owner and ValidateEdit allow, the old text back when they refuse the new one.
    void ValidateAndModifyCellContents(int row, int col, const std::wstring& text);
    // How many rows and columns the selected range spans; one cell when nothing is selected.
    struct CellSpan {
        int rows = 1;
        int cols = 1;
    };
    CellSpan SelectedSpan() const;
    // What a paste at one target did: the cells it covers, which a paste then selects (none for
    // an empty text), and whether the text held more than one field.
    struct PastedText {
        std::optional<CCellRange> cells;
        bool multiple = false;
    };
    // PasteTextToGrid for a selection of the given span, selecting nothing, so that a caller
    // pasting at many targets reads and makes the selection once; none when it failed.
    std::optional<PastedText> PasteTextAt(CCellID target, const std::wstring& text,
                                          CellSpan selected);

private:
    static std::optional<std::wstring> LibraryText(std::uint32_t number);
    static std::optional<GridColour> s_clipboardColour;
    // Puts a changed text in a cell and keeps it as the owner and ValidateEdit allow; refused,
    // the cell, the grid's modified mark and its sort order are as they were. False when refused.
    bool ReplaceTextIfAccepted(int row, int col, const std::wstring& text,
                               const std::wstring& previous);
    using Row = std::vector<std::unique_ptr<CGridCellBase>>;
    const CGridCellBase* StoredCell(int row, int col) const;
    CGridCellBase* StoredCell(int row, int col);
    CGridCellBase* VirtualCell(int row, int col);
    const CGridCellBase* ModelCell(int col) const;
    const GridCellClass* ClassForNewCell(int col) const;
    void DestroyRowCells(int row, int fromCol);
    void CreateRowCells(int fromRow);
    void RefreshFixedState(int fromRow, int toRow, int fromCol, int toCol);
    void ForgetFocusOutside();
    std::uint32_t FixedBits(int row, int col) const;
    int SetTextOfCell(int row, int col, CGridCellBase& cell, const wchar_t* text);
    bool HasCell(int row, int col) const { return !virtualMode_ && StoredCell(row, col); }
    // A field of a split text checks a check box when it is true and unchecks it otherwise; a
    // text pasted whole goes into any cell as its text. The cell then shows as unselected.
    enum class PastedAs { Field, WholeText };
    void PasteField(int row, int col, std::wstring_view field, PastedAs pastedAs);

    int rowCount_ = 0;
    int colCount_ = 0;
    int fixedRowCount_ = 0;
    int fixedColCount_ = 0;
    GridExtents rowExtents_;
    GridExtents colExtents_;
    std::vector<std::uint32_t> colFormats_;
    std::vector<Row> rows_;
    std::array<CGridDefaultCell, 4> defaultCells_;
    const GridCellClass* defaultCellType_;
    GridSelectionMap selection_;
    GridSelectionMap previousSelection_;
    CCellID focusCell_;
    CCellID selectionStart_;
    int mouseMode_ = GridMouseMode::Nothing;
    std::optional<std::wstring> editText_;
    bool selectable_ = true;

    bool virtualMode_ = false;
    GridDisplayCallback displayCallback_ = nullptr;
    std::int64_t displayUserValue_ = 0;
    GridColRowCallback colRowCallback_ = nullptr;
    std::int64_t colRowUserValue_ = 0;

    bool showRowNumber_ = true;
    bool editable_ = true;
    bool splitPastedText_ = true;
    bool listMode_ = false;
    bool singleRowSelection_ = false;
    bool singleColSelection_ = false;
    bool frameFocusCell_ = true;
    bool trackFocusCell_ = false;
    bool highContrast_ = false;
    int gridLines_ = 3;
    GridColour gridLineColour_ = 0xAAAAAA;
    // Before the colours that start from it.
    GridSystemColours systemColours_;
    GridColour gridBkColour_;
    GridColour notEditableColour_;
    bool showEditableState_ = false;
    bool modified_ = false;
    const GridImageList* imageList_ = nullptr;
    int sortColumn_ = -1;
    bool sortAscending_ = true;
    bool rowResize_ = true;
    bool colResize_ = true;
    bool rowHide_ = true;
    bool colHide_ = true;
    bool hiddenRowUnhide_ = true;
    bool hiddenColUnhide_ = true;
    bool headerSort_ = false;
    bool fixedRowSelection_ = true;
    bool fixedColSelection_ = true;
    bool fixedRowsEditable_ = false;
    bool fixedColsEditable_ = false;
    int autoSizeStyle_ = AutoSizeHeaders | AutoSizeData;
};
