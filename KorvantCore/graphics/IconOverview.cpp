/*
 * Lays icons out from left to right in rows and uses that one layout both to paint them and to
 * find the one under a point. paint() and iconAt() hand walk() a function that receives each
 * visible icon with its place, so a click matches the picture when both get the same client width.
 * Rows scrolled away are still walked, since they decide where later rows begin, but they take up
 * no height.
 */
#include "KorvantCore/graphics/IconOverview.h"

#include "KorvantCore/displays/IconTable.h"
#include "KorvantCore/graphics/TolvaneImage.h"
#include "platform/ui/DeviceContext.h"

#include <algorithm>
#include <vector>

std::int32_t IconOverview::walk(const IconTable& icons, std::int32_t clientWidth,
                                const std::function<void(const Place&)>& visit) const {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t rowHeight = 0;
    std::int32_t skip = firstRow_;
    // Starts at 1, so an empty table also counts as one row.
    std::int32_t rows = 1;
    // The visible icons of the row being walked wait for its bottom.
    std::vector<Place> row;
    auto finishRow = [&](std::int32_t bottom) {
        for (Place& place : row) {
            place.rowBottom = bottom;
            visit(place);
        }
        row.clear();
    };
    for (std::int32_t index = 0; index < icons.count(); ++index) {
        const TolvaneImage& icon = icons.at(index);
        rowHeight = std::max(rowHeight, icon.height);
        if (skip < 1)
            row.push_back({index, x, y, icon.width, icon.height, 0});
        // The width is tested after the icon has its place, so the icon that reaches the edge
        // still belongs to this row. At a client width of 100, icons 32 wide stand at 0, 33, 66
        // and 99, and the fifth starts a new row.
        if (x + icon.width + 1 < clientWidth) {
            x += icon.width + 1;
            continue;
        }
        // The next icon starts a row.
        finishRow(y + rowHeight);
        x = 0;
        // A scrolled-away row leaves y at 0, so the first visible row begins at the top.
        if (skip > 0)
            --skip;
        else
            y += rowHeight + 1;
        rowHeight_ = rowHeight;
        rowHeight = 0;
        if (index + 1 < icons.count())
            ++rows;
    }
    // A last row that did not reach the edge is still waiting here for its bottom.
    if (!row.empty()) {
        finishRow(y + rowHeight);
        rowHeight_ = rowHeight;
    }
    return rows;
}

void IconOverview::paint(DeviceContext& dc, const IconTable& icons, std::int32_t clientWidth,
                         std::int32_t left, std::int32_t top, std::int32_t right,
                         std::int32_t bottom) {
    constexpr TolvaneImage::Placement unplaced = {1, 0, 0, 1};
    // The row count corrects the scroll position only after this paint, so the corrected row shows
    // from the next one.
    const std::int32_t rows = walk(icons, clientWidth, [&](const Place& place) {
        if (place.x >= right || place.y >= bottom || place.x + place.width <= left ||
            place.y + place.height <= top)
            return;
        TolvaneImage::DrawContext context;
        context.dc = &dc;
        context.topLeft = {place.x, place.y};
        icons.at(place.index).drawInFrame(context, unplaced);
    });
    // Scrolled beyond the last row: back to it.
    if (firstRow_ >= rows)
        firstRow_ = std::max(0, rows - 1);
}

std::int32_t IconOverview::iconAt(const IconTable& icons, std::int32_t clientWidth, std::int32_t x,
                                  std::int32_t y) const {
    std::int32_t found = -1;
    walk(icons, clientWidth, [&](const Place& place) {
        // The walk cannot be stopped, so the first match is kept. The row's bottom is compared,
        // not the icon's, so a point below a short icon still finds it.
        if (found < 0 && place.x + place.width > x && place.rowBottom >= y)
            found = place.index;
    });
    return found;
}

// Scrolling down has no limit here; paint() brings the row back.
void IconOverview::scroll(bool down) {
    if (down)
        ++firstRow_;
    else if (firstRow_ > 0)
        --firstRow_;
}
