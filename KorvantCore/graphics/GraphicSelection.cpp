/*
 * Finds entries by comparing addresses in a linear search; arguments must not be null, since each
 * entry's unused pointer is null and would match.
 */
#include "KorvantCore/graphics/GraphicSelection.h"

#include <algorithm>

bool GraphicSelection::contains(const NwGraphicBase* element) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [element](const Entry& entry) { return entry.element == element; });
}

bool GraphicSelection::contains(const NwGraphicBaseContainer* group) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [group](const Entry& entry) { return entry.group == group; });
}
