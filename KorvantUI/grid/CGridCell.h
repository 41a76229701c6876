// The text cell: every property of its own, each one set or left to the default cell.
#pragma once

#include "KorvantUI/grid/CGridCellBase.h"

#include <optional>

// Unset properties are marked by the kGridInherit values or, for the font, by an empty optional. A
// new cell and one after Reset() inherit all of them.
class KORVANT_UI_API CGridCell : public CGridCellBase {
public:
    // The class record is one static object, so its address identifies the class; its factory
    // function makes an empty cell.
    static const GridCellClass* GetThisClass();
    const GridCellClass* GetRuntimeClass() const override { return GetThisClass(); }

    void SetText(const wchar_t* text) override;
    void SetImage(int image) override { image_ = image; }
    void SetData(std::int64_t data) override { data_ = data; }
    void SetFormat(std::uint32_t format) override { format_ = format; }
    void SetCharSet(std::uint8_t charSet) override { charSet_ = charSet; }
    void SetTextClr(GridColour colour) override { textColour_ = colour; }
    void SetBackClr(GridColour colour) override { backColour_ = colour; }
    void SetFont(const GridLogFont* font) override;
    void SetMargin(unsigned margin) override { margin_ = margin; }
    void SetGrid(GridModel* grid) override { grid_ = grid; }

    const std::wstring& GetText() const override { return text_; }
    int GetImage() const override { return image_; }
    std::int64_t GetData() const override { return data_; }
    std::uint32_t GetFormat() const override;
    std::uint8_t GetCharSet() const override { return charSet_; }
    // Unlike GetFormat() and GetMargin(), the colour getters return the inherit mark as it is; the
    // drawing code replaces it with the default cell's colour.
    GridColour GetTextClr() const override { return textColour_; }
    GridColour GetBackClr() const override { return backColour_; }
    const GridLogFont* GetFont() const override;
    unsigned GetMargin() const override;
    GridModel* GetGrid() const override { return grid_; }
    // Tells an own font from an inherited one, which GetFont() alone does not show.
    bool IsDefaultFont() const override { return !font_; }

    void Reset() override;

    // Opens the grid's text editor over the cell, or passes the key to the one open.
    bool Edit(int row, int col, const GridRect& rect, int key) override;
    void EndEdit() override;
    void OnEndEdit() override { editing_ = false; }
    bool IsEditing() const override { return editing_; }

protected:
    // The stored values without the fallback to the default cell, for derived classes that must
    // see whether a property is set.
    std::uint32_t OwnFormat() const { return format_; }
    unsigned OwnMargin() const { return margin_; }
    const GridLogFont* OwnFont() const { return font_ ? &*font_ : nullptr; }

private:
    std::wstring text_;
    std::int64_t data_ = 0;
    int image_ = -1;
    std::uint32_t format_ = kGridInheritFormat;
    GridColour textColour_ = kGridInheritColour;
    GridColour backColour_ = kGridInheritColour;
    std::optional<GridLogFont> font_;
    unsigned margin_ = kGridInheritMargin;
    std::uint8_t charSet_ = 0;
    // Set from the result of opening the editor; while it is true, further keys go to the open
    // editor.
    bool editing_ = false;
    // Not owned. While it is null the getters with a fallback return 0 or null, and Edit()
    // refuses.
    GridModel* grid_ = nullptr;
};
