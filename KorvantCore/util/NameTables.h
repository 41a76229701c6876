// The character tables of the name comparison, generated from the Unicode 6.3 character data by
// tools/generate_name_tables.py into NameTables.cpp. Internal to the core's name functions.
#pragma once

#include <cstdint>

// Codes below this limit (the one- and two-byte characters of UTF-8) fold and are tested
// through direct tables.
inline constexpr std::uint32_t nameTableLimit = 0x800;

// The lower-case form of each code below the limit; a code whose lower-case form needs another
// number of UTF-8 bytes, and capital theta, keep themselves.
extern const std::uint16_t nameFoldingTable[nameTableLimit];

// 1 for the name characters below the limit, else 0.
extern const std::uint8_t nameCharTable[nameTableLimit];

// From the limit up: entry (code - limit) / 32 gives the start of a 32-code block in
// categoryBlocks, which holds the general-category number of each code of the block.
inline constexpr std::uint32_t categoryBlockSize = 32;
inline constexpr std::uint32_t categoryBlockCount = (0x10000 - nameTableLimit) / categoryBlockSize;
extern const std::uint16_t categoryBlockStarts[categoryBlockCount];
extern const std::uint8_t categoryBlocks[];

// The category numbers of names: the letters (1 to 5) and the decimal digits (9).
inline constexpr std::uint32_t nameCategoryMask = 0x23E;
