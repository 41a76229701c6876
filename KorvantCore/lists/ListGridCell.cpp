/*
 * Turns a grid position into list coordinates by adding 1 to an axis whose index column or header
 * row the format hides.
 */
#include "KorvantCore/lists/ListGridCell.h"

#include "KorvantCore/lists/List.h"
#include "KorvantCore/lists/ListFormat.h"

#include <limits>

std::optional<ListGridCell> ListGridCell::of(const List& list, int gridColumn, int gridRow) {
    // Tested before the addition, which would overflow a signed int at this value.
    if (gridColumn == std::numeric_limits<int>::max() || gridRow == std::numeric_limits<int>::max())
        return std::nullopt;
    const ListFormat* format = list.format();
    const std::uint8_t flags = format ? format->flags() : ListFormat::defaultFlags;
    // With both flags clear, grid cell 0, 0 becomes list cell 1, 1; with both set it stays 0, 0.
    return ListGridCell{gridColumn + ((flags & ListFormat::rowIndexFlag) ? 0 : 1),
                        gridRow + ((flags & ListFormat::columnIndexFlag) ? 0 : 1)};
}
