// The kinds of child windows that have context categories: their caption, colour, the
// category chosen when nothing is remembered, and the data value their categories carry.
#pragma once

#include <cstdint>
#include <span>

struct ContextKindEntry {
    int kind;
    // The program's string of the context caption.
    std::uint32_t captionString;
    // The kit's context colour number: 0 none, 2 orange, 3 yellow, 4 green, 5 blue, 6 indigo,
    // 7 violet.
    int color;
    std::uint32_t firstCategory;
    std::uint64_t data;
};

class ContextKindTable {
public:
    static std::span<const ContextKindEntry> entries();
    // The entry of the kind; null for a kind without one.
    static const ContextKindEntry* find(int kind);
    // The kind's data value with bits 16 to 63 set; 0 for a kind without entry or data.
    static std::uint64_t contextCategoryKey(int kind);
};
