// A grid cell: its state word and the drawing every cell class shares; the properties live in
// the derived classes, unset ones fall back to the grid's default cell for the cell's position.
#pragma once

#include "KorvantUI/KorvantUIExport.h"
#include "KorvantUI/grid/GridCanvas.h"
#include "KorvantUI/grid/GridCellClass.h"
#include "KorvantUI/grid/GridItem.h"
#include "KorvantUI/grid/GridTextMeasure.h"

#include <cstdint>
#include <string>

class GridModel;
class CGridDefaultCell;

class KORVANT_UI_API CGridCellBase {
public:
    virtual ~CGridCellBase() = default;
    virtual const GridCellClass* GetRuntimeClass() const = 0;

    virtual void SetText(const wchar_t* text) = 0;
    virtual void SetImage(int image) = 0;
    virtual void SetData(std::int64_t data) = 0;
    virtual void SetState(std::uint32_t state) { state_ = state; }
    virtual void SetFormat(std::uint32_t format) = 0;
    virtual void SetCharSet(std::uint8_t charSet) = 0;
    virtual void SetTextClr(GridColour colour) = 0;
    virtual void SetBackClr(GridColour colour) = 0;
    virtual void SetFont(const GridLogFont* font) = 0;
    virtual void SetMargin(unsigned margin) = 0;
    virtual void SetGrid(GridModel* grid) = 0;
    virtual void SetCoords(int /*row*/, int /*col*/) {}

    virtual const std::wstring& GetText() const = 0;
    virtual int GetImage() const = 0;
    virtual std::int64_t GetData() const = 0;
    virtual std::uint32_t GetState() const { return state_; }
    virtual std::uint32_t GetFormat() const = 0;
    virtual std::uint8_t GetCharSet() const = 0;
    virtual GridColour GetTextClr() const = 0;
    virtual GridColour GetBackClr() const = 0;
    virtual const GridLogFont* GetFont() const = 0;
    virtual unsigned GetMargin() const = 0;
    virtual GridModel* GetGrid() const = 0;
    virtual const CGridDefaultCell* GetDefaultCell() const;
    virtual bool IsDefaultFont() const = 0;
    // The font the cell is drawn and measured in: its own, with a height and face it leaves open
    // taken from the default cell's font, else the default cell's; none (the window's) without
    // either.
    GridLogFont GetFontObject() const;

    void SetAlignment(std::uint32_t alignment) {
        SetFormat((GetFormat() & ~3u) | (alignment & 3u));
    }
    bool IsFocused() const { return GetState() & GridState::Focused; }
    bool IsSelected() const { return GetState() & GridState::Selected; }
    bool IsDropHighlighted() const { return GetState() & GridState::DropHighlighted; }
    bool IsReadOnly() const { return GetState() & GridState::ReadOnly; }
    bool IsFixed() const { return GetState() & GridState::Fixed; }
    bool IsFixedRow() const { return GetState() & GridState::FixedRow; }
    bool IsFixedCol() const { return GetState() & GridState::FixedCol; }
    bool IsModified() const { return GetState() & GridState::Modified; }
    bool IsNotEditableOverridden() const { return GetState() & GridState::NotEditableOverride; }
    void SetReadOnly() { SetState(GetState() | GridState::ReadOnly); }
    void SetNotEditableOverride(int value);
    void SetEditCanceled(bool canceled) { editCanceled_ = canceled; }
    bool IsEditCanceled() const { return editCanceled_; }
    bool IsEditable() const;

    // In-place editing: the base cell has no editor.
    virtual bool Edit(int /*row*/, int /*col*/, const GridRect& /*rect*/, int /*key*/) {
        return false;
    }
    virtual bool ValidateEdit(const std::wstring& /*text*/) const { return true; }
    // Closes an open editor and forgets a cancelled edit.
    virtual void EndEdit() { editCanceled_ = false; }
    virtual void OnEndEdit() {}
    virtual bool IsEditing() const { return false; }

    // The mouse on the cell, at a point from the cell's top left, before its grid's owner hears
    // of it; cells that act on it derive. A right click comes before the owner shows the menu.
    virtual void OnMouseOver() {}
    virtual void OnClickDown(GridPoint /*point*/) {}
    virtual void OnClick(GridPoint /*point*/) {}
    virtual void OnDblClick(GridPoint /*point*/) {}
    virtual void OnRClick(GridPoint /*point*/) {}

    // Copies the properties every cell has, through the virtual accessors.
    virtual void CopyFrom(const CGridCellBase& source);
    virtual void Reset();

    // Draws the cell into its rectangle; false, drawing nothing, without a grid, a default cell
    // or a rectangle to draw in.
    virtual bool Draw(GridCanvas& canvas, int row, int col, GridRect rect, bool erase);
    // The rectangle less the image the cell shows at its left.
    virtual GridRect GetTextRect(GridRect rect) const;
    // What a title tip shows of a cell whose text does not fit, and where.
    virtual const std::wstring& GetTipText() const { return GetText(); }
    virtual GridRect GetTipTextRect(GridRect rect) const { return GetTextRect(rect); }
    virtual int SendMessageToParent(int row, int col, int code) const;
    // The size of a text in the cell's font and format with its margins; the default cell's size
    // for no text or nothing to measure with (null: the grid's window).
    virtual GridSize GetTextExtent(const wchar_t* text,
                                   const GridTextMeasure* measure = nullptr) const;
    // The text's extent and the image beside it.
    virtual GridSize GetCellExtent(const GridTextMeasure* measure = nullptr) const;

    // The longest text a cell draws; longer ones are cut there before the ellipsis.
    static constexpr std::size_t kMaxDrawnText = 2047;

protected:
    void DrawCellText(GridCanvas& canvas, GridRect rect, GridColour colour) const;

private:
    GridColour SelectionFill(const CGridDefaultCell& defaults) const;
    // The image of the cell's index in the grid's list; none without either.
    const GridImage* ShownImage() const;
    // Draws the sort mark when the cell heads the sort column; answers the rectangle left for
    // the text.
    GridRect DrawSortMark(GridCanvas& canvas, int row, int col, GridRect rect, int margin) const;

    std::uint32_t state_ = 0;
    bool editCanceled_ = false;
};
