// The grid's paint surface on a QPainter.
#pragma once

#include "KorvantUI/grid/GridCanvas.h"

class QColor;
class QPainter;
class QRect;

// Borrows the painter: it must be active during each drawing call and must outlive the canvas.
class QtGridCanvas : public GridCanvas {
public:
    explicit QtGridCanvas(QPainter& painter) : painter_(painter) {}

    void FillRect(const GridRect& rect, GridColour colour) override;
    void FrameRect(const GridRect& rect, GridColour colour) override;
    void DrawRaisedEdge(const GridRect& rect) override;
    void DrawSunkenEdge(const GridRect& rect) override;
    void DrawLine(int x1, int y1, int x2, int y2, GridColour colour) override;
    void DrawImage(const GridImage& image, int left, int top) override;
    void DrawSortMark(const GridRect& bounds, bool up) override;
    void DrawCheckBox(const GridRect& box, bool checked) override;
    // The height of the letter M in the given font; a null font, or one without a face name, means
    // the painter's current font.
    int CapitalHeight(const GridLogFont* font) override;
    void DrawText(const GridRect& rect, std::wstring_view text, std::uint32_t format,
                  GridColour colour, const GridLogFont* font) override;

    // Expects red in the lowest byte, then green, then blue.
    static QColor ToQColor(GridColour colour);
    // The rectangle from a grid rectangle's near corner up to, not into, its far one.
    static QRect ToQRect(const GridRect& rect);

private:
    // Draws a one-pixel edge just inside the rectangle; the raised and sunken edges differ only in
    // the colours they pass.
    void DrawEdge(const GridRect& rect, const QColor& topLeft, const QColor& bottomRight);

    QPainter& painter_;
};
