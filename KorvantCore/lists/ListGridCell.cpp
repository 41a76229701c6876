#include "KorvantCore/lists/ListGridCell.h"

#include "KorvantCore/lists/List.h"
#include "KorvantCore/lists/ListFormat.h"

ListGridCell ListGridCell::of(const List& list, int gridColumn, int gridRow) {
    const ListFormat* format = list.format();
    const std::uint8_t flags = format ? format->flags() : ListFormat::defaultFlags;
    return {gridColumn + ((flags & ListFormat::rowIndexFlag) ? 0 : 1),
            gridRow + ((flags & ListFormat::columnIndexFlag) ? 0 : 1)};
}
