/*
 * Stores a text cell's own properties and resolves the unset ones. Format, font and margin fall
 * back to the grid's default cell inside their getters, which needs SetGrid() to have been called.
 * Editing is handed to the grid's one text editor, with a flag telling whether this cell has it
 * open.
 */
#include "KorvantUI/grid/CGridCell.h"

#include "KorvantUI/grid/CGridDefaultCell.h"
#include "KorvantUI/grid/GridModel.h"

const GridCellClass* CGridCell::GetThisClass() {
    static const GridCellClass cellClass{
        "CGridCell", [] { return std::unique_ptr<CGridCellBase>(new CGridCell); }};
    return &cellClass;
}

// Null leaves the old text in place; an empty string clears it.
void CGridCell::SetText(const wchar_t* text) {
    if (text)
        text_ = text;
}

void CGridCell::SetFont(const GridLogFont* font) {
    if (font)
        font_ = *font;
    else
        font_.reset();
}

std::uint32_t CGridCell::GetFormat() const {
    if (format_ != kGridInheritFormat)
        return format_;
    const CGridDefaultCell* defaults = GetDefaultCell();
    return defaults ? defaults->GetFormat() : 0;
}

const GridLogFont* CGridCell::GetFont() const {
    if (font_)
        return &*font_;
    const CGridDefaultCell* defaults = GetDefaultCell();
    return defaults ? defaults->GetFont() : nullptr;
}

unsigned CGridCell::GetMargin() const {
    if (margin_ != kGridInheritMargin)
        return margin_;
    const CGridDefaultCell* defaults = GetDefaultCell();
    return defaults ? defaults->GetMargin() : 0;
}

// The grid is dropped too, so the cell has no defaults and cannot be edited until SetGrid() is
// called again.
void CGridCell::Reset() {
    CGridCellBase::Reset();
    text_.clear();
    image_ = -1;
    format_ = kGridInheritFormat;
    data_ = 0;
    grid_ = nullptr;
    charSet_ = 0;
    editing_ = false;
    textColour_ = kGridInheritColour;
    backColour_ = kGridInheritColour;
    margin_ = kGridInheritMargin;
    font_.reset();
}

bool CGridCell::Edit(int row, int col, const GridRect& rect, int key) {
    if (!grid_)
        return false;
    if (editing_)
        grid_->PassKeyToTextEditor(key);
    else
        editing_ = grid_->OpenTextEditor(*this, row, col, rect, key);
    // True says that the cell has a grid, not that the editor opened; IsEditing() tells that.
    return true;
}

void CGridCell::EndEdit() {
    CGridCellBase::EndEdit();
    // The flag stays set here; OnEndEdit() clears it.
    if (editing_ && grid_)
        grid_->CloseTextEditor();
}
