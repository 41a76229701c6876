// The whole structure of the ribbon as data: the application menu, the normal categories and
// the categories of the context kinds, read in order up to the terminator. Nothing changes it
// at run time.
#pragma once

#include "Korvant14/RibbonLayoutEntry.h"

#include <cstdint>
#include <span>

class RibbonLayoutTable {
public:
    // The program's table, its terminator last.
    static std::span<const RibbonLayoutEntry> entries();
    // The first entry of the table whose id is `id`, else the terminator; the id with all bits
    // set gives an all-empty entry.
    static const RibbonLayoutEntry& find(std::span<const RibbonLayoutEntry> table,
                                         std::uint32_t id);
};
