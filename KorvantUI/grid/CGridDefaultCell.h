// The template a grid's cells take their unset properties from: one for ordinary cells, one for
// fixed columns, one for fixed rows and one for the corner.
#pragma once

#include "KorvantUI/grid/CGridCell.h"

class KORVANT_UI_API CGridDefaultCell : public CGridCell {
public:
    CGridDefaultCell();

    // Default cells are never selected or edited.
    void SetState(std::uint32_t) override {}
    std::uint32_t GetState() const override { return CGridCell::GetState() | GridState::ReadOnly; }
    void SetData(std::int64_t) override {}
    // A default cell's properties are its own: there is nothing behind it.
    std::uint32_t GetFormat() const override { return OwnFormat(); }
    unsigned GetMargin() const override { return OwnMargin(); }
    const GridLogFont* GetFont() const override { return OwnFont(); }
    const CGridDefaultCell* GetDefaultCell() const override { return this; }

    // Without a screen to measure on the size is fixed; the grid measures its font and calls
    // SetMeasuredSize.
    void SetFont(const GridLogFont* font) override;
    void SetMeasuredSize(unsigned margin, int width, int height);

    int GetWidth() const { return width_; }
    int GetHeight() const { return height_; }
    void SetWidth(int width) { width_ = width; }
    void SetHeight(int height) { height_ = height; }
    int GetSpareInt() const { return spareInt_; }
    void SetSpareInt(int value) { spareInt_ = value; }
    GridColour GetSpareColour() const { return spareColour_; }
    void SetSpareColour(GridColour colour) { spareColour_ = colour; }
    GridColour GetSelBkColour() const { return selBkColour_; }
    void SetSelBkColour(GridColour colour) { selBkColour_ = colour; }
    GridColour GetSelTextColour() const { return selTextColour_; }
    void SetSelTextColour(GridColour colour) { selTextColour_ = colour; }

    static GridColour ContrastTextColour(GridColour background);

private:
    int width_ = 30;
    int height_ = 10;
    int spareInt_ = 0;
    GridColour spareColour_;
    GridColour selBkColour_;
    GridColour selTextColour_;
};
