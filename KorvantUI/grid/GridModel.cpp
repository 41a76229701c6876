/*
 * Holds the data side of a grid: cells, sizes, focus, selection, modified marks and the text that
 * editing and the clipboard bring in or take out. Ordinarily rows_ owns the cell objects; in
 * virtual mode it is empty, and GetCell fills a shared cell with the owner's answer at each read.
 * Shrinking, sorting and deleting end an in-place edit first and then change cells and extents
 * together. An edited or pasted text is written first and judged afterwards, and
 * ReplaceTextIfAccepted takes it back when ValidateEdit or the owner refuses.
 */
#include "KorvantUI/grid/GridModel.h"

#include "KorvantBase/PhysLength.h"
#include "KorvantBase/PhysTime.h"
#include "KorvantUI/framework/DialogIF.h"
#include "KorvantUI/grid/CGridCellCheck.h"
#include "KorvantUI/grid/CGridCellCombo.h"
#include "KorvantUI/grid/CGridCellDateTime.h"

#include <algorithm>
#include <climits>
#include <cwchar>
#include <cwctype>
#include <new>
#include <utility>

// Shared by the grids of the program, so a colour copied in one grid can be swapped into a row of
// another. CopyTextFromGrid sets or clears it, and SwapColorWithClipboard exchanges it.
std::optional<GridColour> GridModel::s_clipboardColour;
// A check cell is copied as one of these two words, and a pasted field ticks it only when it
// equals the first one exactly, in lower case.
const wchar_t* const GridModel::s_szTrue = L"true";
const wchar_t* const GridModel::s_szFalse = L"false";
const wchar_t* const GridModel::s_szEmpty = L"";

namespace {

// Virtual mode hands out these two cells, refilled for each read; a reader uses one before the
// next read on any grid.
CGridCell s_cell;
CGridCellCombo s_comboCell;
// Reads fill this one record, so a display callback that itself reads a virtual cell overwrites
// the request it is answering.
tagGV_DISPINFO s_getRecord;
// Writes have a record of their own, so a callback that reads cells while it stores a text keeps
// the row, column and text it was given.
tagGV_DISPINFO s_setRecord;

// Replaces a colour that is still the old system colour.
void Follow(GridColour& colour, GridColour old, GridColour now) {
    if (colour == old)
        colour = now;
}

} // namespace

// The initialisers read systemColours_, which must therefore be declared before the two colours
// taken from it: members are set up in the order of their declaration.
GridModel::GridModel()
    : defaultCellType_(CGridCell::GetThisClass()), gridBkColour_(systemColours_.buttonShadow),
      notEditableColour_(systemColours_.greyText) {
    for (std::size_t i = 0; i < defaultCells_.size(); ++i) {
        defaultCells_[i].SetGrid(this);
        defaultCells_[i].SetTextClr(systemColours_.windowText);
        defaultCells_[i].SetBackClr(i == 0 ? systemColours_.window : systemColours_.buttonFace);
    }
}

void GridModel::OnSysColorChange(const GridSystemColours& now) {
    // A reference, not a copy: systemColours_ has to keep the old values until the last comparison
    // is done, which is why it is assigned only near the end.
    const GridSystemColours& old = systemColours_;
    CGridDefaultCell& ordinary = defaultCells_[0];
    GridColour text = ordinary.GetTextClr(), back = ordinary.GetBackClr();
    // The ordinary text is compared with the window text in an editable grid, and with the colour
    // for cells that cannot be edited in a grid that shows that state. Otherwise it stays. A
    // colour that differs from the old system colour was set on purpose and is kept; one that
    // happens to equal it follows the change.
    if (editable_)
        Follow(text, old.windowText, now.windowText);
    else if (showEditableState_)
        Follow(text, notEditableColour_, now.greyText);
    Follow(back, old.window, now.window);
    ordinary.SetTextClr(text);
    ordinary.SetBackClr(back);
    for (std::size_t i = 1; i < defaultCells_.size(); ++i) {
        CGridDefaultCell& fixed = defaultCells_[i];
        text = fixed.GetTextClr();
        back = fixed.GetBackClr();
        Follow(text, old.windowText, now.windowText);
        Follow(back, old.buttonFace, now.buttonFace);
        fixed.SetTextClr(text);
        fixed.SetBackClr(back);
    }
    Follow(gridBkColour_, old.buttonShadow, now.buttonShadow);
    systemColours_ = now;
    notEditableColour_ = now.greyText;
    InvalidateAll();
}

void GridModel::SetDefaultFont(const GridLogFont& font) {
    for (CGridDefaultCell& cell : defaultCells_)
        cell.SetFont(&font);
}

GridModel::~GridModel() = default;

// Index 0 ordinary, 1 fixed column, 2 fixed row, 3 corner.
CGridDefaultCell* GridModel::GetDefaultCell(bool fixedRow, bool fixedCol) {
    return &defaultCells_[(fixedRow ? 2 : 0) + (fixedCol ? 1 : 0)];
}

const CGridDefaultCell* GridModel::GetDefaultCell(bool fixedRow, bool fixedCol) const {
    return &defaultCells_[(fixedRow ? 2 : 0) + (fixedCol ? 1 : 0)];
}

void GridModel::SetFixedBkColor(GridColour colour) {
    for (std::size_t i = 1; i < defaultCells_.size(); ++i)
        defaultCells_[i].SetBackClr(colour);
}

void GridModel::SetFixedTextColor(GridColour colour) {
    for (std::size_t i = 1; i < defaultCells_.size(); ++i)
        defaultCells_[i].SetTextClr(colour);
}

void GridModel::SetDefCellWidth(int width) {
    for (CGridDefaultCell& cell : defaultCells_)
        cell.SetWidth(width);
}

void GridModel::SetDefCellHeight(int height) {
    for (CGridDefaultCell& cell : defaultCells_)
        cell.SetHeight(height);
}

// Fixed rows and columns get the ordinary cell's size as well. Stored cells keep their format:
// colFormats_ only gives the format to cells created later.
void GridModel::ApplyDefaultSizes() {
    const CGridDefaultCell& defaults = defaultCells_[0];
    rowExtents_.AssignAll(static_cast<unsigned>(defaults.GetHeight()));
    colExtents_.AssignAll(static_cast<unsigned>(defaults.GetWidth()));
    colFormats_.assign(colFormats_.size(), defaults.GetFormat());
}

// With one fixed row and one fixed column, cell (0, 0) gets all three bits, 0x0070, cell (0, 3)
// gets 0x0030 and cell (1, 1) gets none.
std::uint32_t GridModel::FixedBits(int row, int col) const {
    std::uint32_t bits = 0;
    if (row < fixedRowCount_)
        bits |= GridState::Fixed | GridState::FixedRow;
    if (col < fixedColCount_)
        bits |= GridState::Fixed | GridState::FixedCol;
    return bits;
}

// The upper bounds are exclusive. When the fixed rows go from 1 to 3, the callers pass 1 and 3,
// and only rows 1 and 2 are visited. The fixed bits are replaced and the others, such as Selected,
// stay.
void GridModel::RefreshFixedState(int fromRow, int toRow, int fromCol, int toCol) {
    constexpr std::uint32_t fixedBits =
        GridState::Fixed | GridState::FixedRow | GridState::FixedCol;
    for (int row = std::max(fromRow, 0); row < std::min(toRow, rowCount_); ++row)
        for (int col = std::max(fromCol, 0); col < std::min(toCol, colCount_); ++col)
            if (CGridCellBase* cell = StoredCell(row, col))
                cell->SetState((cell->GetState() & ~fixedBits) | FixedBits(row, col));
}

bool GridModel::SetRowCount(int rows) {
    if (rows < 0)
        return false;
    // The edit ends while its row still exists. Only an edit in the rows about to go is affected.
    if (rows < rowCount_)
        EndEditingIn({rows, 0, rowCount_ - 1, colCount_ - 1});
    // Read after the edit has ended, because the owner hears of that end and may change the
    // counts.
    const int oldRows = rowCount_;
    // This has to run under the old rowCount_: DestroyCell clears the selection through
    // SetItemState, which ignores rows outside the grid, and selection_ would keep cells that are
    // gone.
    for (int row = rows; row < oldRows; ++row)
        DestroyRowCells(row, 0);
    try {
        rowExtents_.Resize(static_cast<std::size_t>(rows),
                           static_cast<unsigned>(defaultCells_[0].GetHeight()));
        // The count is set before the cells are made, because CreateRowCells loops up to it and
        // StoredCell checks positions against it.
        rowCount_ = rows;
        CreateRowCells(oldRows);
    } catch (const std::bad_alloc&) {
        // Only growth allocates: go back to the rows there were.
        rowCount_ = oldRows;
        // The 0 reaches no row: Resize keeps the leading sizes, and at least oldRows of them are
        // there whether or not the growth above succeeded.
        rowExtents_.Resize(static_cast<std::size_t>(oldRows), 0);
        if (!virtualMode_)
            rows_.resize(static_cast<std::size_t>(oldRows));
        return false;
    }
    // A grid cut from 5 rows to 1 while 2 were fixed keeps 1 fixed row.
    fixedRowCount_ = std::min(fixedRowCount_, rowCount_);
    ForgetFocusOutside();
    CountsChanged();
    return true;
}

// A focus cell the counts no longer hold goes, so that it does not come back on a new cell.
void GridModel::ForgetFocusOutside() {
    if (focusCell_ != CCellID{} && !IsValid(focusCell_))
        SetFocusCell({});
}

bool GridModel::SetColumnCount(int cols) {
    if (cols < 0)
        return false;
    if (cols < colCount_)
        EndEditingIn({0, cols, rowCount_ - 1, colCount_ - 1});
    // Taken after the edit's end, as in SetRowCount, and the cells beyond the new width are then
    // destroyed while their columns still count as valid.
    const int oldCols = colCount_;
    for (int row = 0; row < rowCount_; ++row)
        DestroyRowCells(row, cols);
    try {
        const CGridDefaultCell& defaults = defaultCells_[0];
        colExtents_.Resize(static_cast<std::size_t>(cols),
                           static_cast<unsigned>(defaults.GetWidth()));
        // CreateCell takes its format from GetColumnFormat, which answers 0 for a column beyond
        // colCount_. Formats and count must therefore both be in place before the first new cell.
        colFormats_.resize(static_cast<std::size_t>(cols), defaults.GetFormat());
        colCount_ = cols;
        for (int row = 0; row < rowCount_ && !virtualMode_; ++row) {
            Row& cells = rows_[static_cast<std::size_t>(row)];
            cells.resize(static_cast<std::size_t>(cols));
            for (int col = oldCols; col < cols; ++col)
                cells[static_cast<std::size_t>(col)] = CreateCell(row, col);
        }
    } catch (const std::bad_alloc&) {
        // Only growth allocates: go back to the columns there were.
        colCount_ = oldCols;
        colExtents_.Resize(static_cast<std::size_t>(oldCols), 0);
        colFormats_.resize(static_cast<std::size_t>(oldCols));
        // The failure may have come between two rows, so some have grown and others have not; each
        // is cut by its own length.
        for (Row& cells : rows_)
            cells.resize(std::min(cells.size(), static_cast<std::size_t>(oldCols)));
        return false;
    }
    fixedColCount_ = std::min(fixedColCount_, colCount_);
    ForgetFocusOutside();
    CountsChanged();
    return true;
}

// More fixed rows than rows make the grid grow: asking a grid of 2 rows for 5 fixed ones gives 5
// rows, all fixed. If that growth fails, the fixed count stays as it was.
bool GridModel::SetFixedRowCount(int fixedRows) {
    if (fixedRows < 0 || (fixedRows > rowCount_ && !SetRowCount(fixedRows)))
        return false;
    const int old = fixedRowCount_;
    fixedRowCount_ = fixedRows;
    RefreshFixedState(std::min(old, fixedRows), std::max(old, fixedRows), 0, colCount_);
    CountsChanged();
    return true;
}

bool GridModel::SetFixedColumnCount(int fixedCols) {
    if (fixedCols < 0 || (fixedCols > colCount_ && !SetColumnCount(fixedCols)))
        return false;
    const int old = fixedColCount_;
    fixedColCount_ = fixedCols;
    RefreshFixedState(0, rowCount_, std::min(old, fixedCols), std::max(old, fixedCols));
    CountsChanged();
    return true;
}

bool GridModel::SetRowHeight(int row, int height) {
    // As an unsigned number a negative row is larger than a valid count, so one comparison covers
    // both ends. Height 0 is allowed and hides the row, which copying then leaves out;
    // GetRowHeight answers -1 for a row that does not exist.
    if (static_cast<unsigned>(row) >= static_cast<unsigned>(rowCount_) || height < 0)
        return false;
    rowExtents_.Set(static_cast<std::size_t>(row), static_cast<unsigned>(height));
    CountsChanged();
    return true;
}

bool GridModel::SetColumnWidth(int col, int width) {
    if (static_cast<unsigned>(col) >= static_cast<unsigned>(colCount_) || width < 0)
        return false;
    colExtents_.Set(static_cast<std::size_t>(col), static_cast<unsigned>(width));
    CountsChanged();
    return true;
}

int GridModel::GetRowHeight(int row) const {
    return static_cast<unsigned>(row) < static_cast<unsigned>(rowCount_)
               ? static_cast<int>(rowExtents_.Size(static_cast<std::size_t>(row)))
               : -1;
}

int GridModel::GetColumnWidth(int col) const {
    return static_cast<unsigned>(col) < static_cast<unsigned>(colCount_)
               ? static_cast<int>(colExtents_.Size(static_cast<std::size_t>(col)))
               : -1;
}

std::uint32_t GridModel::GetColumnFormat(int col) const {
    return static_cast<unsigned>(col) < static_cast<unsigned>(colCount_)
               ? colFormats_[static_cast<std::size_t>(col)]
               : 0;
}

int GridModel::GetFixedRowHeight() const {
    return static_cast<int>(rowExtents_.Prefix(static_cast<std::size_t>(fixedRowCount_)));
}

int GridModel::GetFixedColumnWidth() const {
    return static_cast<int>(colExtents_.Prefix(static_cast<std::size_t>(fixedColCount_)));
}

long long GridModel::GetVirtualWidth() const {
    return colExtents_.Total();
}

long long GridModel::GetVirtualHeight() const {
    return rowExtents_.Total();
}

// Null stands for a virtual grid, a position outside the grid and an empty slot alike. The setters
// built on it therefore store nothing and answer 0 in all three cases.
const CGridCellBase* GridModel::StoredCell(int row, int col) const {
    if (virtualMode_ || !IsValid(row, col))
        return nullptr;
    return rows_[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)].get();
}

CGridCellBase* GridModel::StoredCell(int row, int col) {
    // as_const picks the const overload; without it this method would call itself.
    return const_cast<CGridCellBase*>(std::as_const(*this).StoredCell(row, col));
}

CGridCellBase* GridModel::GetCell(int row, int col) {
    if (!IsValid(row, col))
        return nullptr;
    return virtualMode_ ? VirtualCell(row, col) : StoredCell(row, col);
}

// Fills a request with what the grid knows, lets the display callback or, without one, the owner
// change it, and pours the result into a shared cell. What the answer leaves alone keeps the value
// of the default cell for that position. An unknown cell kind gives null, which callers treat as
// no cell.
CGridCellBase* GridModel::VirtualCell(int row, int col) {
    const CGridDefaultCell& defaults = *GetDefaultCell(row < fixedRowCount_, col < fixedColCount_);
    _GV_ITEM& item = s_getRecord.item;
    item.row = row;
    item.col = col;
    item.mask = GridItemMask::All;
    // No stored cell keeps these bits in virtual mode, so they are worked out anew from the fixed
    // counts, the selection map and the focus.
    item.nState = FixedBits(row, col) | (IsCellSelected(row, col) ? GridState::Selected : 0) |
                  (focusCell_ == CCellID{row, col} ? GridState::Focused : 0);
    item.nFormat = defaults.GetFormat();
    item.iImage = defaults.GetImage();
    item.crBkClr = defaults.GetBackClr();
    item.crFgClr = defaults.GetTextClr();
    item.lParam = defaults.GetData();
    item.lfFont = defaults.GetFont() ? *defaults.GetFont() : GridLogFont{};
    item.nMargin = defaults.GetMargin();
    // The record still holds the previous read's answer. Without this reset, an owner that sets no
    // text or kind would show those of another cell.
    item.strText.clear();
    s_getRecord.cellKind = GridCellKind::Text;
    if (displayCallback_)
        displayCallback_(&s_getRecord, displayUserValue_);
    else
        SendDisplayRequestToParent(&s_getRecord);

    CGridCell* cell = nullptr;
    if (s_getRecord.cellKind == GridCellKind::Text)
        cell = &s_cell;
    else if (s_getRecord.cellKind == GridCellKind::Combo)
        cell = &s_comboCell;
    else
        return nullptr;
    cell->SetState(item.nState);
    cell->SetFormat(item.nFormat);
    cell->SetImage(item.iImage);
    cell->SetBackClr(item.crBkClr);
    cell->SetTextClr(item.crFgClr);
    cell->SetData(item.lParam);
    cell->SetFont(&item.lfFont);
    cell->SetMargin(item.nMargin);
    cell->SetText(item.strText.c_str());
    // The cell may have served another grid or position before, so both are set at each read.
    cell->SetGrid(this);
    cell->SetCoords(row, col);
    return cell;
}

// The grid takes over the given cell and deletes it later, so it must come from new; null empties
// the slot. A virtual grid and a position outside the grid take nothing, and the cell then stays
// with the caller.
void GridModel::SetCell(int row, int col, CGridCellBase* cell) {
    if (virtualMode_ || !IsValid(row, col))
        return;
    auto& slot = rows_[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)];
    (void)slot.release(); // the caller keeps the old cell
    slot.reset(cell);
    if (cell)
        cell->SetCoords(row, col);
}

// A new cell without a default class copies the cell in row 1 of its column, or row 2.
const CGridCellBase* GridModel::ModelCell(int col) const {
    const CGridCellBase* model = StoredCell(1, col);
    return model ? model : StoredCell(2, col);
}

const GridCellClass* GridModel::ClassForNewCell(int col) const {
    if (defaultCellType_)
        return defaultCellType_;
    const CGridCellBase* model = ModelCell(col);
    return model ? model->GetRuntimeClass() : nullptr;
}

// Gives null when there is no default class and the column has no cell to copy from; the slot then
// stays empty, which the readers of stored cells allow for.
std::unique_ptr<CGridCellBase> GridModel::CreateCell(int row, int col) {
    const GridCellClass* cellClass = ClassForNewCell(col);
    if (!cellClass)
        return nullptr;
    std::unique_ptr<CGridCellBase> cell = cellClass->create();
    // Only a class copied from a model cell brings its list of options along. The cast below holds
    // because the new cell was made from that same model's class.
    if (auto* combo =
            dynamic_cast<const CGridCellCombo*>(defaultCellType_ ? nullptr : ModelCell(col)))
        static_cast<CGridCellCombo&>(*cell).SetOptions(combo->GetOptions());
    cell->SetGrid(this);
    cell->SetCoords(row, col);
    cell->SetState(cell->GetState() | FixedBits(row, col));
    cell->SetFormat(GetColumnFormat(col));
    return cell;
}

void GridModel::DestroyCell(int row, int col) {
    // Takes the cell out of selection_ before it is deleted, so that the map does not name a cell
    // that no longer exists.
    SetItemState(row, col, 0);
    rows_[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)].reset();
}

void GridModel::DestroyRowCells(int row, int fromCol) {
    if (virtualMode_ || static_cast<std::size_t>(row) >= rows_.size())
        return;
    // The row's own length counts, not colCount_.
    const int cols = static_cast<int>(rows_[static_cast<std::size_t>(row)].size());
    for (int col = fromCol; col < cols; ++col)
        if (rows_[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)])
            DestroyCell(row, col);
}

// Gives the rows from `fromRow` on their cells; a virtual grid has none.
void GridModel::CreateRowCells(int fromRow) {
    if (virtualMode_)
        return;
    // When the grid shrinks, this drops the surplus rows and the loop below has nothing to do.
    rows_.resize(static_cast<std::size_t>(rowCount_));
    for (int row = fromRow; row < rowCount_; ++row) {
        Row& cells = rows_[static_cast<std::size_t>(row)];
        cells.resize(static_cast<std::size_t>(colCount_));
        for (int col = 0; col < colCount_; ++col)
            cells[static_cast<std::size_t>(col)] = CreateCell(row, col);
    }
}

// The selection is recorded twice: selection_ lists the positions, and each stored cell has a
// Selected bit. The bit decides here, while a virtual grid has only the list. Code that changes
// one must change the other.
bool GridModel::IsCellSelected(int row, int col) const {
    if (!selectable_)
        return false;
    if (virtualMode_)
        return selection_.Contains({row, col});
    const CGridCellBase* cell = StoredCell(row, col);
    return cell && cell->IsSelected();
}

CGridCellBase* GridModel::SetCellType(int row, int col, const GridCellClass* cellClass) {
    // The owner hears of the edit's end before the cell is looked up, so it may change the grid.
    EndEditingIn({row, col, row, col});
    CGridCellBase* old = StoredCell(row, col);
    if (!old || !cellClass)
        return nullptr;
    std::unique_ptr<CGridCellBase> cell = cellClass->create();
    // The contents are copied before the assignment to the slot destroys the old cell. Pointers to
    // the old cell are invalid from then on, so callers must go on with the returned one.
    cell->CopyFrom(*old);
    CGridCellBase* result = cell.get();
    rows_[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)] = std::move(cell);
    result->SetCoords(row, col);
    return result;
}

// The first cell found in the given row, row 1 or row 0 answers for the column, so a row that does
// not exist yet still has an answer. The class is compared exactly, and a virtual grid says no
// because it stores no cells.
bool GridModel::IsCellTypeCheckbox(int row, int col) const {
    for (int probe : {row, 1, 0})
        if (const CGridCellBase* cell = StoredCell(probe, col))
            return cell->GetRuntimeClass() == CGridCellCheck::GetThisClass();
    return false;
}

bool GridModel::IsCellTypeCombobox(int row, int col) const {
    for (int probe : {row, 1, 0})
        if (const CGridCellBase* cell = StoredCell(probe, col))
            return cell->GetRuntimeClass() == CGridCellCombo::GetThisClass();
    return false;
}

// A check cell is ticked by a text that begins with T or t, so "True" and "t" tick it while "1"
// and an empty text untick it. An empty text for a date cell is not parsed but stored as plain
// text, which is how a date is emptied. Null counts as empty.
int GridModel::SetTextOfCell(int row, int col, CGridCellBase& cell, const wchar_t* text) {
    const wchar_t* given = text ? text : s_szEmpty;
    if (auto* check = dynamic_cast<CGridCellCheck*>(&cell)) {
        check->SetCheck(given[0] == L'T' || given[0] == L't');
    } else if (auto* date = dynamic_cast<CGridCellDateTime*>(&cell); date && given[0]) {
        // A date that does not exist is refused as a failure, leaving the cell as it was.
        const std::optional<std::int64_t> seconds = CGridCellDateTime::ParseDate(given);
        if (!seconds)
            return 0;
        date->SetTime(*seconds);
    } else {
        cell.SetText(given);
    }
    SetModified(true, row, col);
    return 1;
}

int GridModel::SetItemText(int row, int col, const wchar_t* text) {
    // Nothing is stored here in virtual mode: the text goes to the display callback, and a zero
    // answer counts as refused. Without a callback there is nobody to take it, and the result is
    // 0.
    if (virtualMode_) {
        if (!IsValid(row, col) || !displayCallback_)
            return 0;
        s_setRecord.item.row = row;
        s_setRecord.item.col = col;
        // Reads ask with the mask All, so Text alone lets the callback tell a write from a read.
        s_setRecord.item.mask = GridItemMask::Text;
        s_setRecord.item.strText = text ? text : s_szEmpty;
        if (!displayCallback_(&s_setRecord, displayUserValue_))
            return 0;
        InvalidateAll();
        return 1;
    }
    CGridCellBase* cell = StoredCell(row, col);
    return cell ? SetTextOfCell(row, col, *cell, text) : 0;
}

int GridModel::SetItemText(int row, int col, double value) {
    wchar_t text[64];
    // Fifteen significant digits keep 0.1 as "0.1"; seventeen would print 0.10000000000000001.
    std::swprintf(text, 64, L"%.15g", value);
    return SetItemText(row, col, text);
}

namespace {

// The unit-aware text of a value, as long as a cell takes it.
std::wstring PrintedValue(const Object& value) {
    constexpr std::size_t kLongest = 120;
    char16_t text[kLongest];
    value.printOn(text, kLongest);
    return GridTextFromUtf16(text);
}

} // namespace

int GridModel::SetItemTime(int row, int col, double seconds) {
    return SetItemText(row, col, PrintedValue(PhysTime(seconds)).c_str());
}

int GridModel::SetItemLength(int row, int col, double metres) {
    return SetItemText(row, col, PrintedValue(PhysLength(metres)).c_str());
}

// A number without a text gives no value rather than an empty string, so the caller can tell the
// two apart.
std::optional<std::wstring> GridModel::LibraryText(std::uint32_t number) {
    if (const std::u16string* text = DialogIF::LoadString(number))
        return GridTextFromUtf16(*text);
    return std::nullopt;
}

// An unticked box reads as empty here, although it is copied as "false". Cutting an unticked box
// therefore counts as no change in ValidateAndModifyCellContents.
std::wstring GridModel::GetItemText(int row, int col) {
    const CGridCellBase* cell = GetCell(row, col);
    if (!cell)
        return s_szEmpty;
    if (auto* check = dynamic_cast<const CGridCellCheck*>(cell))
        return check->GetCheck() ? s_szTrue : s_szEmpty;
    return cell->GetText();
}

int GridModel::SetItem(const _GV_ITEM* item) {
    CGridCellBase* cell = item ? StoredCell(item->row, item->col) : nullptr;
    if (!cell)
        return 0;
    SetModified(true, item->row, item->col);
    const std::uint32_t mask = item->mask;
    if (mask & GridItemMask::Text)
        SetTextOfCell(item->row, item->col, *cell, item->strText.c_str());
    if (mask & GridItemMask::Param)
        cell->SetData(item->lParam);
    if (mask & GridItemMask::Image)
        cell->SetImage(item->iImage);
    // Goes through SetItemState so that selection_ follows the Selected bit. The state is replaced
    // as a whole: one without the Modified bit removes the mark set above, while modified_ stays
    // raised.
    if (mask & GridItemMask::State)
        SetItemState(item->row, item->col, item->nState);
    if (mask & GridItemMask::Format)
        cell->SetFormat(item->nFormat);
    if (mask & GridItemMask::BkColour)
        cell->SetBackClr(item->crBkClr);
    if (mask & GridItemMask::FgColour)
        cell->SetTextClr(item->crFgClr);
    if (mask & GridItemMask::Font)
        cell->SetFont(&item->lfFont);
    if (mask & GridItemMask::Margin)
        cell->SetMargin(item->nMargin);
    return 1;
}

int GridModel::GetItem(_GV_ITEM* item) {
    const CGridCellBase* cell = item ? GetCell(item->row, item->col) : nullptr;
    if (!cell)
        return 0;
    const std::uint32_t mask = item->mask;
    if (mask & GridItemMask::Text)
        item->strText = GetItemText(item->row, item->col);
    cell = GetCell(item->row, item->col); // the text read may have refilled a virtual cell
    if (mask & GridItemMask::Param)
        item->lParam = cell->GetData();
    if (mask & GridItemMask::Image)
        item->iImage = cell->GetImage();
    if (mask & GridItemMask::State)
        item->nState = cell->GetState();
    if (mask & GridItemMask::Format)
        item->nFormat = cell->GetFormat();
    if (mask & GridItemMask::BkColour)
        item->crBkClr = cell->GetBackClr();
    if (mask & GridItemMask::FgColour)
        item->crFgClr = cell->GetTextClr();
    // A cell without a font of its own leaves the caller's lfFont as it was.
    if (mask & GridItemMask::Font && cell->GetFont())
        item->lfFont = *cell->GetFont();
    if (mask & GridItemMask::Margin)
        item->nMargin = cell->GetMargin();
    return 1;
}

int GridModel::SetItemData(int row, int col, std::int64_t data) {
    CGridCellBase* cell = StoredCell(row, col);
    if (!cell)
        return 0;
    cell->SetData(data);
    SetModified(true, row, col);
    return 1;
}

std::int64_t GridModel::GetItemData(int row, int col) {
    const CGridCellBase* cell = GetCell(row, col);
    return cell ? cell->GetData() : 0;
}

int GridModel::SetItemImage(int row, int col, int image) {
    CGridCellBase* cell = StoredCell(row, col);
    if (!cell)
        return 0;
    cell->SetImage(image);
    SetModified(true, row, col);
    return 1;
}

int GridModel::GetItemImage(int row, int col) {
    const CGridCellBase* cell = GetCell(row, col);
    return cell ? cell->GetImage() : -1;
}

// The selection map is updated before a cell is looked for. In a virtual grid the Selected bit
// thus takes effect although the answer is 0, and the other bits are lost because no cell can hold
// them.
int GridModel::SetItemState(int row, int col, std::uint32_t state) {
    if (!IsValid(row, col))
        return 0;
    const CCellID id{row, col};
    if (state & GridState::Selected)
        selection_.Add(id);
    else
        selection_.Remove(id);
    CGridCellBase* cell = StoredCell(row, col);
    if (!cell)
        return 0;
    cell->SetState(state);
    return 1;
}

std::uint32_t GridModel::GetItemState(int row, int col) {
    const CGridCellBase* cell = GetCell(row, col);
    return cell ? cell->GetState() : 0;
}

// Format, character set, colours and font are appearance: unlike text, data and image, setting
// them does not mark the cell as modified.
int GridModel::SetItemFormat(int row, int col, std::uint32_t format) {
    CGridCellBase* cell = StoredCell(row, col);
    if (!cell)
        return 0;
    cell->SetFormat(format);
    return 1;
}

std::uint32_t GridModel::GetItemFormat(int row, int col) {
    const CGridCellBase* cell = GetCell(row, col);
    return cell ? cell->GetFormat() : 0;
}

int GridModel::SetItemCharset(int row, int col, std::uint8_t charSet) {
    CGridCellBase* cell = StoredCell(row, col);
    if (!cell)
        return 0;
    cell->SetCharSet(charSet);
    return 1;
}

std::uint8_t GridModel::GetItemCharset(int row, int col) {
    const CGridCellBase* cell = GetCell(row, col);
    return cell ? cell->GetCharSet() : 0;
}

int GridModel::SetItemBkColour(int row, int col, GridColour colour) {
    CGridCellBase* cell = StoredCell(row, col);
    if (!cell)
        return 0;
    cell->SetBackClr(colour);
    return 1;
}

GridColour GridModel::GetItemBkColour(int row, int col) {
    const CGridCellBase* cell = GetCell(row, col);
    return cell ? cell->GetBackClr() : 0;
}

int GridModel::SetItemFgColour(int row, int col, GridColour colour) {
    CGridCellBase* cell = StoredCell(row, col);
    if (!cell)
        return 0;
    cell->SetTextClr(colour);
    return 1;
}

GridColour GridModel::GetItemFgColour(int row, int col) {
    const CGridCellBase* cell = GetCell(row, col);
    return cell ? cell->GetTextClr() : 0;
}

int GridModel::SetItemFont(int row, int col, const GridLogFont* font) {
    CGridCellBase* cell = StoredCell(row, col);
    if (!cell)
        return 0;
    cell->SetFont(font);
    return 1;
}

// Where there is no cell, the default cell of the matching kind answers, so a negative or too
// large position still leads to a font lookup.
const GridLogFont* GridModel::GetItemFont(int row, int col) {
    if (const CGridCellBase* cell = GetCell(row, col))
        return cell->GetFont();
    return GetDefaultCell(row >= 0 && row < fixedRowCount_, col >= 0 && col < fixedColCount_)
        ->GetFont();
}

CCellID GridModel::SetFocusCell(CCellID cell) {
    const CCellID previous = focusCell_;
    if (cell == previous)
        return previous;
    // A part of -1 means no row or no column and stays so. Other values are pushed out of the
    // headers: with one fixed row, {0, 2} becomes {1, 2}.
    if (cell.row != -1)
        cell.row = std::max(cell.row, fixedRowCount_);
    if (cell.col != -1)
        cell.col = std::max(cell.col, fixedColCount_);
    focusCell_ = cell;
    // The old cell loses its bit before the new one gets it. After the push out of the headers
    // both may be the same cell, and in the other order it would end up without focus.
    if (CGridCellBase* old = StoredCell(previous.row, previous.col))
        old->SetState(old->GetState() & ~GridState::Focused);
    if (CGridCellBase* now = StoredCell(focusCell_.row, focusCell_.col))
        now->SetState(now->GetState() | GridState::Focused);
    InvalidateAll();
    SendMessageToParent(focusCell_.row, focusCell_.col, GridNotify::FocusChanged);
    return previous;
}

void GridModel::ResetSelectedRange() {
    // Forgotten first, so that no later range brings the remembered cells back.
    ForgetPreviousSelection();
    SetSelectedRange(-1, -1, -1, -1);
    SetFocusCell({});
}

void GridModel::EnableSelection(bool enable) {
    // SetSelectedRange does nothing while selection is off. The reset before the change clears the
    // cells when selection is switched off; the one after it, when selection is switched on, drops
    // what SetItemState has put into the map meanwhile.
    ResetSelectedRange();
    selectable_ = enable;
    ResetSelectedRange();
}

void GridModel::SetSelectedRange(const CCellRange& range, bool forceRepaint, bool selectCells) {
    SetSelectedRange(range.minRow, range.minCol, range.maxRow, range.maxCol, forceRepaint,
                     selectCells);
}

// With selectCells the selection is built anew: the current cells go, those of previousSelection_
// come back and the range is added. A range that is dragged smaller thus releases the cells it no
// longer covers but keeps those selected before. Without selectCells the range alone is deselected
// and the rest stays.
void GridModel::SetSelectedRange(int minRow, int minCol, int maxRow, int maxCol,
                                 bool /*forceRepaint*/, bool selectCells) {
    if (!selectable_)
        return;
    // A negative bound means that none is given and must stay negative; the others are moved out
    // of the headers. With one fixed row, a range over rows 0 to 3 becomes 1 to 3.
    const auto raise = [](int& bound, int first) {
        if (bound >= 0)
            bound = std::max(bound, first);
    };
    raise(minRow, fixedRowCount_);
    raise(maxRow, fixedRowCount_);
    raise(minCol, fixedColCount_);
    raise(maxCol, fixedColCount_);
    // The one place in this method that switches a cell, keeping the map and the cell's bit in
    // step.
    const auto select = [this](CCellID cell, bool on) {
        if (on)
            selection_.Add(cell);
        else
            selection_.Remove(cell);
        if (CGridCellBase* stored = StoredCell(cell.row, cell.col))
            stored->SetState(on ? stored->GetState() | GridState::Selected
                                : stored->GetState() & ~GridState::Selected);
    };
    const bool allBounds = minRow >= 0 && minCol >= 0 && maxRow >= 0 && maxCol >= 0;
    bool rangeToo = true;
    if (selectCells) {
        for (const CCellID& cell : selection_.Cells()) {
            const CGridCellBase* stored = StoredCell(cell.row, cell.col);
            // A position that has left the grid, or whose slot is empty, has no bit to clear and
            // only goes from the map.
            if (!IsValid(cell) || (!virtualMode_ && !stored))
                selection_.Remove(cell);
            else if (virtualMode_ || stored->IsSelected())
                select(cell, false);
        }
        // A list with single-row selection never gets the remembered cells back, as that would
        // leave two rows selected. Elsewhere a negative minRow asks for clearing alone, and the
        // remembered cells return only when all four bounds are given.
        if (!(listMode_ && singleRowSelection_)) {
            rangeToo = minRow >= 0;
            if (rangeToo && allBounds)
                for (const CCellID& cell : previousSelection_.Cells())
                    if (IsValid(cell) && !IsCellSelected(cell.row, cell.col))
                        select(cell, true);
        }
    }
    if (rangeToo && IsValid(CCellRange{minRow, minCol, maxRow, maxCol}))
        for (int row = minRow; row <= maxRow; ++row)
            for (int col = minCol; col <= maxCol; ++col)
                if (IsCellSelected(row, col) != selectCells)
                    select({row, col}, selectCells);
    InvalidateAll();
}

CCellRange GridModel::GetSelectedCellRange() const {
    // The bounds start inside out, so an empty selection gives minimums past the grid and maximums
    // of -1; callers test the result with IsValid. The range is the frame around the cells: (1, 1)
    // and (3, 2) give rows 1 to 3 and columns 1 to 2, including cells that are not selected.
    CCellRange range{rowCount_, colCount_, -1, -1};
    for (const CCellID& cell : selection_.Cells()) {
        range.minRow = std::min(range.minRow, cell.row);
        range.minCol = std::min(range.minCol, cell.col);
        range.maxRow = std::max(range.maxRow, cell.row);
        range.maxCol = std::max(range.maxCol, cell.col);
    }
    return range;
}

void GridModel::SelectAllCells() {
    if (selectable_)
        SetSelectedRange(fixedRowCount_, fixedColCount_, rowCount_ - 1, colCount_ - 1);
}

void GridModel::SelectColumns(CCellID cell) {
    if (!selectable_ || !IsValid(cell) || cell.col < fixedColCount_)
        return;
    // The range runs from the column where the selection began, in either direction: a start at 4
    // with the mouse over 2 selects 2 to 4. With single-column selection the start is ignored.
    const int from = singleColSelection_ ? cell.col : selectionStart_.col;
    SetSelectedRange(fixedRowCount_, std::min(from, cell.col), rowCount_ - 1,
                     std::max(from, cell.col));
}

void GridModel::SelectRows(CCellID cell) {
    if (!selectable_ || !IsValid(cell) || cell.row < fixedRowCount_)
        return;
    // Single-row selection counts only in list mode; elsewhere the rows from the starting row on
    // are taken.
    const int from = listMode_ && singleRowSelection_ ? cell.row : selectionStart_.row;
    SetSelectedRange(std::min(from, cell.row), fixedColCount_, std::max(from, cell.row),
                     colCount_ - 1);
}

void GridModel::SelectCells(CCellID cell) {
    if (!selectable_ || !IsValid(cell) || cell.row < fixedRowCount_ || cell.col < fixedColCount_)
        return;
    const CCellID from = selectionStart_;
    SetSelectedRange(std::min(from.row, cell.row), std::min(from.col, cell.col),
                     std::max(from.row, cell.row), std::max(from.col, cell.col));
}

void GridModel::SelectCell(CCellID cell) {
    if (!selectable_ || !IsValid(cell) || cell.row < fixedRowCount_ || cell.col < fixedColCount_)
        return;
    SetSelectedRange(cell.row, cell.col, cell.row, cell.col);
}

// Called as the pointer or a key moves on; modes such as sizing or dragging leave the selection
// alone.
void GridModel::OnSelecting(CCellID cell) {
    switch (mouseMode_) {
    case GridMouseMode::SelectAll:
        SelectAllCells();
        break;
    case GridMouseMode::SelectColumns:
        SelectColumns(cell);
        break;
    case GridMouseMode::SelectRows:
        SelectRows(cell);
        break;
    case GridMouseMode::SelectCells:
        SelectCells(cell);
        break;
    default:
        break;
    }
}

bool GridModel::SortItems(int col, bool ascending) {
    // The owner hears of the edit's end before the grid is looked at, so it may change it.
    EndEditingIn({fixedRowCount_, 0, rowCount_ - 1, colCount_ - 1});
    if (static_cast<unsigned>(col) >= static_cast<unsigned>(colCount_) || virtualMode_)
        return false;
    SetSortColumn(col);
    SetSortAscending(ascending);
    // The selection and the focus name positions, not contents, so after the move they would point
    // at other rows.
    ResetSelectedRange();
    const auto first = static_cast<std::size_t>(fixedRowCount_);
    const auto count = static_cast<std::size_t>(rowCount_);
    if (first >= count)
        return true;
    // Row numbers are sorted instead of rows, so the rows and their heights can then be moved in
    // one agreed order. The fixed rows are left out and stay on top.
    std::vector<std::size_t> order(count - first);
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = first + i;
    // An empty slot sorts as an empty text, first in ascending order. Texts are compared by
    // character code, so "10" comes before "9".
    const auto text = [&](std::size_t row) -> const std::wstring& {
        const CGridCellBase* cell = rows_[row][static_cast<std::size_t>(col)].get();
        static const std::wstring none;
        return cell ? cell->GetText() : none;
    };
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        // Descending order swaps the operands instead of negating the result. Equal texts then
        // still compare as equal, as the sort requires, and keep their order.
        return ascending ? text(a) < text(b) : text(b) < text(a);
    });
    // Rows move whole, with their heights.
    std::vector<Row> sorted;
    std::vector<unsigned> heights;
    sorted.reserve(order.size());
    heights.reserve(order.size());
    // All rows are taken out before one is put back; written in place, a row could land on another
    // that has not been moved yet.
    for (const std::size_t row : order) {
        sorted.push_back(std::move(rows_[row]));
        heights.push_back(rowExtents_.Size(row));
    }
    for (std::size_t i = 0; i < order.size(); ++i) {
        rows_[first + i] = std::move(sorted[i]);
        rowExtents_.Set(first + i, heights[i]);
        // Cells carry their own coordinates, which must follow them to the new row.
        for (std::size_t c = 0; c < rows_[first + i].size(); ++c)
            if (CGridCellBase* cell = rows_[first + i][c].get())
                cell->SetCoords(static_cast<int>(first + i), static_cast<int>(c));
    }
    InvalidateAll();
    return true;
}

int GridModel::AppendRows(int count) {
    const int first = rowCount_;
    // The room left is compared, not the sum, because first + count could overflow an int. A count
    // below 1 and a failed allocation also give -1; otherwise the result is the index of the first
    // new row.
    if (count < 1 || count > INT_MAX - first || !SetRowCount(first + count))
        return -1;
    ResetSelectedRange();
    // The callback runs when all the new rows exist and the selection and focus are gone, so it
    // may fill the rows.
    if (colRowCallback_)
        for (int row = first; row < rowCount_; ++row)
            colRowCallback_(GridColRowCode::RowInserted, row, colRowUserValue_);
    return first;
}

bool GridModel::DeleteRow(int row) {
    if (row < 0 || row >= rowCount_)
        return false;
    // All rows from the deleted one on change their number, so an edit in a later row has to end
    // too.
    EndEditingIn({row, 0, rowCount_ - 1, colCount_ - 1});
    ResetSelectedRange();
    const auto first = static_cast<std::size_t>(row);
    const auto last = static_cast<std::size_t>(rowCount_ - 1);
    // Each later height moves up by one. Deleting row 1 of 5 gives rows 1, 2 and 3 the heights of
    // 2, 3 and 4; row 4 is left over and goes with SetRowCount at the end.
    for (std::size_t at = first; at < last; ++at)
        rowExtents_.Set(at, rowExtents_.Size(at + 1));
    if (!virtualMode_) {
        // The row's cells are destroyed first; the rotation then carries the emptied row to the
        // end, where SetRowCount drops it, and moves the others up without copying a cell.
        DestroyRowCells(row, 0);
        std::rotate(rows_.begin() + static_cast<std::ptrdiff_t>(first),
                    rows_.begin() + static_cast<std::ptrdiff_t>(first) + 1,
                    rows_.begin() + static_cast<std::ptrdiff_t>(last) + 1);
        for (std::size_t at = first; at < last; ++at)
            for (std::size_t c = 0; c < rows_[at].size(); ++c)
                if (CGridCellBase* cell = rows_[at][c].get())
                    cell->SetCoords(static_cast<int>(at), static_cast<int>(c));
    }
    SetRowCount(rowCount_ - 1);
    InvalidateAll();
    return true;
}

// With a row and a column, marks or unmarks one cell: marking raises the grid's flag, unmarking
// leaves it. With either of them negative, the grid's flag itself is set. A change in the sorted
// column, or in no particular column, forgets the sort order, since the rows may no longer be in
// it.
void GridModel::SetModified(bool modified, int row, int col) {
    if (col < 0 || col == sortColumn_)
        sortColumn_ = -1;
    if (row >= 0 && col >= 0) {
        if (CGridCellBase* cell = GetCell(row, col)) {
            const std::uint32_t state = cell->GetState() & ~GridState::Modified;
            cell->SetState(modified ? state | GridState::Modified : state);
        }
        if (modified)
            modified_ = true;
    } else {
        modified_ = modified;
    }
    // Past this point the grid counts as unmodified, so no stored cell may keep its mark:
    // SetModified(false, -1, -1) unmarks them all.
    if (modified_)
        return;
    for (int r = 0; r < rowCount_; ++r)
        for (int c = 0; c < colCount_; ++c)
            if (CGridCellBase* cell = StoredCell(r, c))
                cell->SetState(cell->GetState() & ~GridState::Modified);
}

bool GridModel::GetModified(int row, int col) {
    if (row < 0 || col < 0)
        return modified_;
    const CGridCellBase* cell = GetCell(row, col);
    return cell && cell->IsModified();
}

bool GridModel::IsCellEditable(int row, int col) {
    const CGridCellBase* cell = GetCell(row, col);
    return editable_ && cell && !cell->IsReadOnly();
}

void GridModel::SetEditText(const wchar_t* text) {
    editText_ = text ? std::optional<std::wstring>(text) : std::nullopt;
}

bool GridModel::ValidateEdit(int row, int col, const std::wstring& text) {
    const CGridCellBase* cell = GetCell(row, col);
    return !cell || cell->ValidateEdit(text);
}

// Reports the end of an edit and takes over the text unless the edit was cancelled. The cell is
// looked up after the first report and again at the end, because the owner may change the grid at
// each report and a virtual cell is refilled by each read.
void GridModel::OnEndEditCell(int row, int col, const std::wstring& text) {
    SendMessageToParent(row, col, GridNotify::KillFocus);
    CGridCellBase* cell = GetCell(row, col);
    if (!cell)
        return;
    if (!cell->IsEditCanceled()) {
        const int answer = SendMessageToParent(row, col, GridNotify::EndInPlaceEdit);
        // Read after the report, so a text the owner has just written is what the edit is compared
        // with. An answer of -1 only suppresses the report of an unchanged edit; it does not stop
        // a changed text.
        const std::wstring old = GetItemText(row, col);
        if (old != text) {
            ReplaceTextIfAccepted(row, col, text, old);
            InvalidateAll();
        } else if (answer != -1) {
            SendMessageToParent(row, col, GridNotify::EndInPlaceEditUnchanged);
        }
    }
    if ((cell = GetCell(row, col)))
        cell->OnEndEdit();
}

void GridModel::SetVirtualMode(bool on) {
    if (on == virtualMode_)
        return;
    EndEditingIn(GetCellRange());
    selection_.Clear();
    // The cells must go before the flag changes, because DestroyRowCells does nothing in virtual
    // mode. CreateRowCells below needs the new flag in turn. Returning to the ordinary mode makes
    // fresh cells and does not restore the two settings changed below.
    for (int row = 0; row < rowCount_ && !virtualMode_; ++row)
        DestroyRowCells(row, 0);
    rows_.clear();
    virtualMode_ = on;
    // The owner holds the rows: the grid cannot sort them, and measures only the headers.
    if (on) {
        headerSort_ = false;
        autoSizeStyle_ = AutoSizeHeaders;
    }
    CreateRowCells(0);
    InvalidateAll();
}

void GridModel::SetCallbackFunc(GridDisplayCallback callback, std::int64_t userValue) {
    displayCallback_ = callback;
    displayUserValue_ = userValue;
}

// The callback hears of rows added by AppendRows, not of those SetRowCount adds when called
// directly.
void GridModel::SetColRowCallbackFunc(GridColRowCallback callback, std::int64_t userValue) {
    colRowCallback_ = callback;
    colRowUserValue_ = userValue;
}

// An answer of 0 lets edits and pastes through, since the callers take only negative answers as a
// refusal.
int GridModel::DeliverToOwner(GridNotification&) {
    return 0;
}

int GridModel::SendMessageToParent(int row, int col, int code) {
    GridNotification notification;
    notification.hdr.code = code;
    notification.row = row;
    notification.col = col;
    return DeliverToOwner(notification);
}

int GridModel::SendCacheHintToParent(const CCellRange& range) {
    GridNotification notification;
    notification.hdr.code = GridNotify::CacheHint;
    notification.range = range;
    return DeliverToOwner(notification);
}

int GridModel::SendDisplayRequestToParent(tagGV_DISPINFO* info) {
    GridNotification notification;
    notification.hdr.code = GridNotify::GetDispInfo;
    notification.row = info->item.row;
    notification.col = info->item.col;
    notification.dispInfo = info;
    info->hdr.code = GridNotify::GetDispInfo;
    return DeliverToOwner(notification);
}

namespace {

// A pasted line's fields: one a tab, and one more when something follows the last tab.
int FieldCount(std::wstring_view line) {
    // "a, tab, b" has two fields, "a, tab" has one and an empty line has none. A carriage return
    // left over from the line break counts as something after the last tab, so "a, tab" with one
    // at its end has two.
    const std::size_t lastTab = line.rfind(L'\t');
    const bool tail =
        lastTab == std::wstring_view::npos ? !line.empty() : lastTab + 1 < line.size();
    return static_cast<int>(std::count(line.begin(), line.end(), L'\t')) + (tail ? 1 : 0);
}

// Each line of a pasted text with its index; a last line without a line break counts when it
// is not empty.
template <typename Body> void ForEachLine(std::wstring_view text, Body body) {
    int index = 0;
    for (std::size_t start = 0; start < text.size(); ++index) {
        const std::size_t end = text.find(L'\n', start);
        body(index, text.substr(start, end == std::wstring_view::npos ? end : end - start));
        if (end == std::wstring_view::npos)
            return;
        start = end + 1;
    }
}

// Without the white space at both ends, which takes the carriage return before a line feed.
std::wstring_view Trimmed(std::wstring_view field) {
    while (!field.empty() && std::iswspace(field.front()))
        field.remove_prefix(1);
    while (!field.empty() && std::iswspace(field.back()))
        field.remove_suffix(1);
    return field;
}

// A colour a cell has of its own: the inherit value and the other values with the top bit set
// stand for none.
bool IsOwnColour(GridColour colour) {
    return (colour & 0x80000000U) == 0;
}

// A pasted block as one cell's text: each run of tabs and line breaks between its fields
// becomes one space, so that neither fields nor lines run together.
std::wstring JoinedToOneValue(std::wstring_view text) {
    std::wstring joined;
    // A separator is only remembered here and written before the next character, so a tab and two
    // line breaks between two fields still give one space.
    bool separating = false;
    for (const wchar_t character : Trimmed(text)) {
        if (character == L'\r')
            continue;
        if (character == L'\t' || character == L'\n') {
            separating = true;
            continue;
        }
        if (separating)
            joined += L' ';
        separating = false;
        joined += character;
    }
    return joined;
}

std::wstring CopiedText(const CGridCellBase& cell) {
    if (cell.GetRuntimeClass() == CGridCellCheck::GetThisClass())
        return static_cast<const CGridCellCheck&>(cell).GetCheck() ? GridModel::s_szTrue
                                                                   : GridModel::s_szFalse;
    return cell.GetText();
}

} // namespace

std::optional<std::wstring> GridModel::CopyTextFromGrid() {
    const CCellRange range = GetSelectedCellRange();
    if (!IsValid(range))
        return std::nullopt;
    // Tells the owner of a virtual grid which cells are about to be read; the range of -1 after
    // the loop ends the hint.
    if (virtualMode_)
        SendCacheHintToParent(range);
    s_clipboardColour.reset();
    std::wstring text;
    for (int row = range.minRow; row <= range.maxRow; ++row) {
        // A hidden row adds neither text nor a line break, and a hidden column adds no tab.
        if (GetRowHeight(row) == 0)
            continue;
        for (int col = range.minCol; col <= range.maxCol; ++col) {
            if (GetColumnWidth(col) == 0)
                continue;
            // The range may hold cells that are not selected. They add no text but keep their tab,
            // so the columns stay aligned: with only (1, 1) and (2, 2) selected, the first line is
            // the first text and a tab, the second a tab and the other text. IsCellSelected does
            // not refill the virtual cell that is still in use here.
            if (const CGridCellBase* cell = GetCell(row, col); cell && IsCellSelected(row, col)) {
                text += CopiedText(*cell);
                // The first selected cell with a colour of its own decides; later ones are
                // ignored.
                if (!s_clipboardColour && IsOwnColour(cell->GetBackClr()))
                    s_clipboardColour = cell->GetBackClr();
            }
            if (col < range.maxCol)
                text += L'\t';
        }
        if (row < range.maxRow)
            text += L"\r\n";
    }
    if (virtualMode_)
        SendCacheHintToParent({-1, -1, -1, -1});
    return text;
}

GridModel::CellSpan GridModel::SelectedSpan() const {
    const CCellRange selected = GetSelectedCellRange();
    if (!IsValid(selected))
        return {};
    return {selected.maxRow - selected.minRow + 1, selected.maxCol - selected.minCol + 1};
}

bool GridModel::PasteTextToGrid(CCellID target, const std::wstring& text, bool selectPastedCells) {
    // The size of the selection is taken before the paste, because AppendRows clears the selection
    // when the block needs more rows. No value means that the paste was refused, while a value
    // without cells means that there was nothing to paste.
    const std::optional<PastedText> pasted = PasteTextAt(target, text, SelectedSpan());
    if (!pasted)
        return false;
    if (selectPastedCells && pasted->cells)
        SetSelectedRange(*pasted->cells, true);
    return true;
}

std::optional<GridModel::PastedText>
GridModel::PasteTextAt(CCellID target, const std::wstring& text, CellSpan selected) {
    if (!IsValid(target) || !IsCellEditable(target.row, target.col))
        return std::nullopt;
    if (text.empty())
        return PastedText{};
    // The last row and column are inclusive: a target at (2, 3) and a span of 2 by 4 give rows 2
    // to 3 and columns 3 to 6.
    const auto covering = [target](CellSpan span) {
        return CCellRange{target.row, target.col, target.row + span.rows - 1,
                          target.col + span.cols - 1};
    };
    // Without splitting, the whole text goes into the target cell alone, while the range handed
    // back still has the size of the selection.
    if (!splitPastedText_) {
        PasteField(target.row, target.col, JoinedToOneValue(text), PastedAs::WholeText);
        return PastedText{covering(selected)};
    }
    int lines = 0, columns = 0;
    // A first pass only measures the block, so that a refusal comes before a cell is touched.
    ForEachLine(text, [&](int index, std::wstring_view line) {
        lines = index + 1;
        columns = std::max(columns, FieldCount(line));
    });
    // A selection of more than one cell must be a whole multiple of the block in both directions:
    // 4 by 2 cells take a block of 2 by 1, while 3 by 2 cells refuse it. An empty or single-cell
    // selection takes the block's own size.
    CellSpan span = selected;
    if (span.rows <= 1 && span.cols <= 1) {
        // A text of line breaks alone has no fields but still covers one column. Missing rows are
        // added, as when 4 lines at row 8 of a 10-row grid add 2; columns are not, and PasteField
        // drops the fields beyond the last one.
        span = {lines, std::max(columns, 1)};
        // All the rows the block needs or none, so that a paste that cannot be had leaves
        // the grid as it was.
        if (const int missing = target.row + lines - rowCount_;
            missing > 0 && AppendRows(missing) < 0)
            return std::nullopt;
        InvalidateAll();
    } else if (columns == 0 || span.rows % lines != 0 || span.cols % columns != 0) {
        // A text of line breaks alone has no block to repeat.
        return std::nullopt;
    }
    ForEachLine(text, [&](int index, std::wstring_view line) {
        const int fields = FieldCount(line);
        // A shorter line leaves the cells to its right as they were; they are not emptied.
        for (int k = 0; k < fields; ++k) {
            const std::size_t tab = line.find(L'\t');
            PasteField(target.row + index, target.col + k, Trimmed(line.substr(0, tab)),
                       PastedAs::Field);
            line.remove_prefix(tab == std::wstring_view::npos ? line.size() : tab + 1);
        }
    });
    return PastedText{covering(span), lines > 1 || columns > 1};
}

void GridModel::PasteField(int row, int col, std::wstring_view field, PastedAs pastedAs) {
    CGridCellBase* cell = IsValid(row, col) ? GetCell(row, col) : nullptr;
    if (!cell)
        return;
    // As a field, only the exact word "true" ticks a check cell. A whole text takes the ordinary
    // way through SetTextOfCell, where a leading T or t is enough.
    if (pastedAs == PastedAs::Field && cell->GetRuntimeClass() == CGridCellCheck::GetThisClass())
        static_cast<CGridCellCheck*>(cell)->SetCheck(field == s_szTrue);
    else
        ValidateAndModifyCellContents(row, col, std::wstring(field));
    // Looked up again, because the owner was asked during the change and may have replaced the
    // cell.
    if (CGridCellBase* pasted = GetCell(row, col))
        pasted->SetState(pasted->GetState() & ~GridState::Selected);
}

// The cell in column 0 carries the row's colour. A second call on the same row brings the old
// colour back, provided it was the cell's own; if the cell had only inherited one, nothing is kept
// and the second call does nothing.
void GridModel::SwapColorWithClipboard(int row) {
    CGridCellBase* cell = IsValid(row, 0) ? GetCell(row, 0) : nullptr;
    if (!cell || !s_clipboardColour)
        return;
    const GridColour previous = cell->GetBackClr();
    cell->SetBackClr(*s_clipboardColour);
    s_clipboardColour = IsOwnColour(previous) ? std::optional(previous) : std::nullopt;
    RedrawCell(row, 0);
}

// Empties the given cells, or the current selection when there is no list. It does not copy them,
// so the caller copies first. Each cell is asked for separately, and one whose change is refused
// keeps its text while the others go on.
void GridModel::CutSelectedText(const GridSelectionMap* cells) {
    if (!editable_)
        return;
    for (const CCellID& cell : (cells ? *cells : selection_).Cells())
        ValidateAndModifyCellContents(cell.row, cell.col, s_szEmpty);
}

// The owner is asked twice: before the change, where a negative answer stops it, and in
// ReplaceTextIfAccepted with the new text already in the cell. An equal text ends in between, so
// it sets no mark and leaves the sort order alone.
void GridModel::ValidateAndModifyCellContents(int row, int col, const std::wstring& text) {
    if (!IsValid(row, col) || !IsCellEditable(row, col) ||
        SendMessageToParent(row, col, GridNotify::BeginLabelEdit) < 0)
        return;
    const std::wstring previous = GetItemText(row, col);
    if (previous == text)
        return;
    if (ReplaceTextIfAccepted(row, col, text, previous)) {
        // SetItemText has already marked a stored cell; in a virtual grid this call is what raises
        // modified_.
        SetModified(true, row, col);
        RedrawCell(row, col);
    }
}

bool GridModel::ReplaceTextIfAccepted(int row, int col, const std::wstring& text,
                                      const std::wstring& previous) {
    const std::uint32_t previousState = GetItemState(row, col);
    const bool gridWasModified = modified_;
    const int sortColumn = sortColumn_;
    // The owner and ValidateEdit judge the text in the cell; the text marks the cell and the
    // grid modified and drops the sort order, so a refusal puts all of them back.
    SetItemText(row, col, text.c_str());
    if (ValidateEdit(row, col, text) &&
        SendMessageToParent(row, col, GridNotify::EndLabelEdit) >= 0)
        return true;
    // The text goes back first, because writing it marks the cell and the grid once more; state,
    // flag and sort column follow and undo that. For a check cell the old text is "true" or empty,
    // which restores its tick.
    SetItemText(row, col, previous.c_str());
    SetItemState(row, col, previousState);
    modified_ = gridWasModified;
    sortColumn_ = sortColumn;
    return false;
}
