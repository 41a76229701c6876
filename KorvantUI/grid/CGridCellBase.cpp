/*
 * Draws and measures a cell through its virtual getters, so that a derived class need only supply
 * the properties. Draw() works from the back to the front: background or selection, edges of fixed
 * cells, image, sort mark, then text, with the rectangle shrinking on the way. The extent methods
 * compute the size that text, margins and image ask for. Colours, fonts and sizes that a cell
 * lacks come from the default cell, which the grid chooses by whether the cell lies in a fixed row
 * or column.
 */
#include "KorvantUI/grid/CGridCellBase.h"

#include "KorvantUI/grid/CGridDefaultCell.h"
#include "KorvantUI/grid/GridCanvas.h"
#include "KorvantUI/grid/GridModel.h"

#include <algorithm>

namespace {

constexpr GridColour kCellSelectionColour = 0xD2C38C;
constexpr GridColour kLineSelectionColour = 0xEBE6CD;
constexpr int kUprightEscapement = 900;

// Averages each 8-bit channel by itself, rounding down, so that no carry spills into the next one:
// channels 0x8C and 0x01 give 141 / 2 = 70, or 0x46.
GridColour Average(GridColour a, GridColour b) {
    GridColour result = 0;
    for (int shift : {0, 8, 16})
        result |= ((((a >> shift) & 0xFF) + ((b >> shift) & 0xFF)) / 2) << shift;
    return result;
}

// One pixel more at the right and at the bottom, for fills and edges; the cell's content stays
// within the narrower rectangle.
GridRect Widened(GridRect rect) {
    return {rect.left, rect.top, rect.right + 1, rect.bottom + 1};
}

} // namespace

const CGridDefaultCell* CGridCellBase::GetDefaultCell() const {
    const GridModel* grid = GetGrid();
    // Null without a grid, so callers must be ready for a cell that has no defaults.
    return grid ? grid->GetDefaultCell(IsFixedRow(), IsFixedCol()) : nullptr;
}

// Only 1 sets the bit; any other value clears it. The remaining state bits are kept.
void CGridCellBase::SetNotEditableOverride(int value) {
    std::uint32_t state = GetState() & ~GridState::NotEditableOverride;
    SetState(value == 1 ? state | GridState::NotEditableOverride : state);
}

bool CGridCellBase::IsEditable() const {
    const GridModel* grid = GetGrid();
    return grid && grid->IsEditable() && !IsReadOnly();
}

// Format and margin come through getters that may already have resolved the default, in which case
// the copy holds them as values of its own. The font is passed as null when inherited, so the copy
// goes on following its default cell.
void CGridCellBase::CopyFrom(const CGridCellBase& source) {
    SetGrid(source.GetGrid());
    SetText(source.GetText().c_str());
    SetImage(source.GetImage());
    SetData(source.GetData());
    SetState(source.GetState());
    SetFormat(source.GetFormat());
    SetTextClr(source.GetTextClr());
    SetBackClr(source.GetBackClr());
    SetFont(source.IsDefaultFont() ? nullptr : source.GetFont());
    SetMargin(source.GetMargin());
}

// Clears just what this class holds; derived classes call it and then reset their own properties.
void CGridCellBase::Reset() {
    state_ = 0;
    editCanceled_ = false;
}

int CGridCellBase::SendMessageToParent(int row, int col, int code) const {
    GridModel* grid = GetGrid();
    return grid ? grid->SendMessageToParent(row, col, code) : 0;
}

// Needs a cell with a grid, which Draw() has checked. A cell with a background of its own gets the
// mean of that and the selection colour, so it stays recognisable while selected.
GridColour CGridCellBase::SelectionFill(const CGridDefaultCell& defaults) const {
    const GridModel& grid = *GetGrid();
    const bool lineSelection =
        (grid.GetListMode() && grid.GetSingleRowSelection()) || grid.GetSingleColSelection();
    const GridColour selection = grid.GetHighContrast() ? grid.GetSystemColours().highlight
                                 : lineSelection        ? kLineSelectionColour
                                                        : kCellSelectionColour;
    const GridColour own = GetBackClr();
    if (own != kGridInheritColour && own != defaults.GetBackClr())
        return Average(selection, own);
    return selection;
}

const GridImage* CGridCellBase::ShownImage() const {
    const GridModel* grid = GetGrid();
    const GridImageList* images = grid ? grid->GetImageList() : nullptr;
    return images ? images->Image(GetImage()) : nullptr;
}

// Moves the text past the image: one 16 pixels wide with a margin of 3 shifts the left edge by 20.
GridRect CGridCellBase::GetTextRect(GridRect rect) const {
    if (const GridImage* image = ShownImage())
        rect.left += image->width + static_cast<int>(GetMargin()) + 1;
    return rect;
}

// An own font may be partial: a height of 0 or an empty face name is taken from the default cell's
// font, while its other fields stay its own.
GridLogFont CGridCellBase::GetFontObject() const {
    const CGridDefaultCell* defaults = GetDefaultCell();
    const GridLogFont* fallback = defaults ? defaults->GetFont() : nullptr;
    const GridLogFont* own = IsDefaultFont() ? nullptr : GetFont();
    if (!own)
        return fallback ? *fallback : GridLogFont{};
    GridLogFont font = *own;
    if (fallback && font.height == 0)
        font.height = fallback->height;
    if (fallback && font.faceName.empty())
        font.faceName = fallback->faceName;
    return font;
}

GridSize CGridCellBase::GetTextExtent(const wchar_t* text, const GridTextMeasure* measure) const {
    const GridModel* grid = GetGrid();
    const CGridDefaultCell* defaults = GetDefaultCell();
    if (!measure && grid)
        measure = grid->TextMeasure();
    // Empty text, or no means of measuring, gives the default cell's size as it is, with no
    // margins added.
    if (!text || !text[0] || !measure)
        return defaults ? GridSize{defaults->GetWidth(), defaults->GetHeight()} : GridSize{};
    const std::wstring_view shown(text);
    const GridLogFont fontObject = GetFontObject();
    const GridLogFont* font = &fontObject;
    GridSize size;
    const std::uint32_t lineBits = GridFormat::WordBreak | GridFormat::SingleLine;
    // Word breaking counts only when the single-line bit is not set as well.
    if ((GetFormat() & lineBits) == GridFormat::WordBreak) {
        // Broken at the widest of its lines, as the text is drawn.
        int widest = 0;
        // The test is <=, so the empty line after a trailing line break is measured too; starting
        // at the very end of a view is allowed and yields an empty part.
        for (std::size_t start = 0; start <= shown.size();) {
            std::size_t end = shown.find(L'\n', start);
            if (end == std::wstring_view::npos)
                end = shown.size();
            widest = std::max(
                widest, measure->TextExtent(shown.substr(start, end - start), font, -1).width);
            start = end + 1;
        }
        // The spare pixel keeps the widest line from being broken again.
        size = measure->TextExtent(shown, font, widest + 1);
    } else {
        size = measure->TextExtent(shown, font, -1);
    }
    const int margin = static_cast<int>(GetMargin());
    // A text of 50 by 12 with a margin of 3 becomes 62 by 18.
    size.width += 4 * margin;
    size.height += 2 * margin;
    // Upright text swaps the two sides and adds the wide margin once more: 62 by 18 becomes 18 by
    // 74.
    if (font->escapement == kUprightEscapement || font->escapement == -kUprightEscapement)
        size = {size.height, size.width + 4 * margin};
    return size;
}

GridSize CGridCellBase::GetCellExtent(const GridTextMeasure* measure) const {
    GridSize size = GetTextExtent(GetText().c_str(), measure);
    if (const GridImage* image = ShownImage()) {
        size.width += image->width + 1;
        // The image stands beside the text, so widths add up while the taller of the two sets the
        // height.
        size.height = std::max(size.height, image->height + 1);
    }
    return size;
}

// Returns the rectangle left for the text. Draw() must have found a grid before.
GridRect CGridCellBase::DrawSortMark(GridCanvas& canvas, int row, int col, GridRect rect,
                                     int margin) const {
    const GridModel& grid = *GetGrid();
    if (row != 0 || col != grid.GetSortColumn())
        return rect;
    const GridLogFont font = GetFontObject();
    // The mark is 4 pixels smaller than a capital letter and at most the cell's height less 4. A
    // capital height of 14 in a cell 20 high gives 10; with the right edge at 100, the mark starts
    // at 90 and the text must end there.
    int size = canvas.CapitalHeight(&font) - 4;
    const int height = rect.bottom - rect.top;
    if (size >= height - 4)
        size = height - 4;
    if (size <= 0 || size + rect.left >= rect.right + 2 * margin)
        return rect;
    // With upright text the mark is centred at the bottom and takes no width from the text.
    const bool upright = font.escapement == kUprightEscapement;
    const int left = upright ? rect.left + (rect.right - rect.left - size) / 2 : rect.right - size;
    canvas.DrawSortMark({left, rect.bottom - size - 2, left + size, rect.bottom - 1},
                        grid.GetSortAscending());
    if (!upright)
        rect.right -= size;
    return rect;
}

bool CGridCellBase::Draw(GridCanvas& canvas, int row, int col, GridRect rect, bool erase) {
    const GridModel* grid = GetGrid();
    const CGridDefaultCell* defaults = GetDefaultCell();
    if (!grid || !defaults || rect.IsEmpty())
        return false;
    const GridColour ownBack = GetBackClr();
    const GridColour back = ownBack != kGridInheritColour ? ownBack : defaults->GetBackClr();
    // A cell with its own background is filled even when the caller asks for no erasing.
    erase = erase || ownBack != kGridInheritColour;
    GridColour text = GetTextClr() != kGridInheritColour ? GetTextClr() : defaults->GetTextClr();
    // In high contrast a background other than the window's needs a text colour derived from it,
    // as the configured one may not be readable there.
    if (grid->GetHighContrast() && back != grid->GetSystemColours().window)
        text = CGridDefaultCell::ContrastTextColour(back);
    const bool gridLines = grid->GetGridLines() != 0;

    // Focus and drop highlight go before selection: such a cell keeps its normal background and
    // text colour, with a frame if the grid wants one.
    if (IsFocused() || IsDropHighlighted()) {
        GridRect area = gridLines ? rect : Widened(rect);
        // A selected cell is filled here regardless of erase, to paint over a selection colour
        // drawn earlier.
        if (erase || IsSelected())
            canvas.FillRect(Widened(rect), back);
        if (grid->GetFrameFocusCell())
            canvas.FrameRect(area, text);
        rect = {area.left, area.top + 1, area.right - 1, area.bottom - 1};
    } else if (IsSelected()) {
        canvas.FillRect(Widened(rect), SelectionFill(*defaults));
        text = defaults->GetSelTextColour();
    } else if (erase) {
        canvas.FillRect(Widened(rect), back);
    }
    if (IsFixed() && gridLines) {
        const CCellID focus = grid->GetFocusCell();
        // A header in the focus cell's row or column looks pressed in; the other fixed cells look
        // raised.
        const bool tracked = grid->GetTrackFocusCell() && grid->IsValid(focus) &&
                             (focus.row == row || focus.col == col);
        if (tracked)
            canvas.DrawSunkenEdge(Widened(rect));
        else
            canvas.DrawRaisedEdge(Widened(rect));
        rect = {rect.left + 1, rect.top + 1, rect.right - 1, rect.bottom - 1};
    }
    const int margin = static_cast<int>(GetMargin());
    rect.left += margin;
    rect.right -= margin;
    // Adding both margins back compares the image with the width and height before the margins
    // were taken off the sides; one that does not fit is left out.
    if (const GridImage* image = ShownImage())
        if (image->width < rect.right - rect.left + 2 * margin &&
            image->height < rect.bottom - rect.top + 2 * margin)
            canvas.DrawImage(*image, rect.left, rect.top);
    // Must come before the text, since it narrows the rectangle that the text may use.
    rect = DrawSortMark(canvas, row, col, rect, margin);
    DrawCellText(canvas, rect, text);
    return true;
}

void CGridCellBase::DrawCellText(GridCanvas& canvas, GridRect rect, GridColour colour) const {
    const GridLogFont font = GetFontObject();
    const std::wstring& text = GetText();
    // A view of at most kMaxDrawnText characters into the cell's own string, without a copy.
    const std::wstring_view drawn(text.data(), std::min(text.size(), kMaxDrawnText));
    GridRect textRect = GetTextRect(rect);
    // The text gets one pixel more above and below than the cell's content area.
    --textRect.top;
    ++textRect.bottom;
    // The ellipsis and no-prefix bits are added for drawing only; the cell's format, which
    // GetTextExtent() reads, is unchanged.
    canvas.DrawText(textRect, drawn,
                    GetFormat() | GridFormat::WordEllipsis | GridFormat::EndEllipsis |
                        GridFormat::ModifyString | GridFormat::NoPrefix,
                    colour, &font);
}
