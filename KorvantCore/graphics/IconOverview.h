// The overview of the edited object's icons: all of them side by side at their size, wrapped
// into rows at the window's width, the rows above the first visible one scrolled away. The same
// walk paints them and finds the icon under a click.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstdint>
#include <functional>

class DeviceContext;
class IconTable;

class KORVANT_CORE_API IconOverview {
public:
    // Paints the visible icons that meet the rectangle (left, top, right, bottom) and pulls a
    // first row beyond the last one back.
    void paint(DeviceContext& dc, const IconTable& icons, std::int32_t clientWidth,
               std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom);
    // The icon under the point: the first visible one whose right edge lies beyond x and whose
    // row reaches down to y; -1 when none does.
    std::int32_t iconAt(const IconTable& icons, std::int32_t clientWidth, std::int32_t x,
                        std::int32_t y) const;
    // One row up (while rows are scrolled away) or down.
    void scroll(bool down);
    std::int32_t firstRow() const { return firstRow_; }
    // The height of the last row walked, which the window's preferred height holds.
    std::int32_t rowHeight() const { return rowHeight_; }

private:
    struct Place {
        std::int32_t index;
        std::int32_t x;
        std::int32_t y;
        std::int32_t width;
        std::int32_t height;
        // The bottom of the icon's row, known once the row is complete.
        std::int32_t rowBottom;
    };
    // Walks the icons, handing each visible one its place; answers the rows walked.
    std::int32_t walk(const IconTable& icons, std::int32_t clientWidth,
                      const std::function<void(const Place&)>& visit) const;

    std::int32_t firstRow_ = 0;
    mutable std::int32_t rowHeight_ = 0;
};
