#include "Korvant14/ContextKindTable.h"

#include <algorithm>

namespace {

constexpr ContextKindEntry kinds[] = {
    {-1, 33300, 0, 0, ~std::uint64_t{0}}, // normal categories: "File"
    {1, 33127, 4, 33301, 0xFFFF01},       // a frame: "Frame"
    {2, 33128, 3, 33301, 0xFFFF02},       // the 3D view: "3D"
    {3, 33129, 5, 33430, 0xFFFF03},       // the method editor: "Method"
    {4, 33130, 7, 33470, 0xFFFF04},       // a table: "List"
    {5, 33131, 2, 33491, 0xFFFF05},       // the icon editor: "Icon"
    {6, 33132, 6, 33519, 0xFFFF06},       // a frame's user-defined tab: "User"
};

} // namespace

std::span<const ContextKindEntry> ContextKindTable::entries() {
    return kinds;
}

const ContextKindEntry* ContextKindTable::find(int kind) {
    const auto found = std::find_if(std::begin(kinds), std::end(kinds),
                                    [kind](const ContextKindEntry& e) { return e.kind == kind; });
    return found == std::end(kinds) ? nullptr : found;
}

std::uint64_t ContextKindTable::contextCategoryKey(int kind) {
    const ContextKindEntry* entry = find(kind);
    return entry && entry->data ? entry->data | 0xFFFFFFFFFFFF0000u : 0;
}
