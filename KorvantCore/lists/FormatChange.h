// A request to change list formats: which attributes it addresses (mask), which of those it
// removes instead of setting (reset mask), where (the whole list, a column, a row or a cell) and
// the values, kept apart for the column, the row and the cell level. Texts and prototype lists
// are borrowed: whoever takes them keeps a copy.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstdint>

class Object;

struct KORVANT_CORE_API FormatChange {
    // Mask bits of the attribute levels.
    static constexpr std::uint32_t columnWidth = 0x1;
    static constexpr std::uint32_t columnFont = 0x4;
    static constexpr std::uint32_t columnFieldColour = 0x8;
    static constexpr std::uint32_t columnFontColour = 0x10;
    static constexpr std::uint32_t columnPermission = 0x20;
    static constexpr std::uint32_t columnJustification = 0x40;
    static constexpr std::uint32_t columnCovered = 0x800000;
    static constexpr std::uint32_t rowFont = 0x80;
    static constexpr std::uint32_t rowFieldColour = 0x100;
    static constexpr std::uint32_t rowFontColour = 0x200;
    static constexpr std::uint32_t rowPermission = 0x400;
    static constexpr std::uint32_t rowJustification = 0x800;
    static constexpr std::uint32_t rowCovered = 0x1000000;
    static constexpr std::uint32_t cellFont = 0x1000;
    static constexpr std::uint32_t cellFieldColour = 0x2000;
    static constexpr std::uint32_t cellFontColour = 0x4000;
    static constexpr std::uint32_t cellPermission = 0x8000;
    static constexpr std::uint32_t cellJustification = 0x10000;
    // The data-type part. The data type brings its with-tree and single-key flags, its format
    // string and its prototype list along.
    static constexpr std::uint32_t dataType = 0x20000;
    static constexpr std::uint32_t withTree = 0x40000;
    static constexpr std::uint32_t singleKey = 0x80000;
    static constexpr std::uint32_t formatString = 0x200000;
    static constexpr std::uint32_t prototype = 0x400000;
    static constexpr std::uint32_t xmlAttribute = 0x4000000;
    static constexpr std::uint32_t dataTypePart = 0x46E0000;
    // What each level of a format entry covers.
    static constexpr std::uint32_t columnLevel = 0x80007D | dataTypePart;
    static constexpr std::uint32_t rowLevel = 0x1000F80;
    static constexpr std::uint32_t cellLevel = 0x1F000;

    // Level numbers of merges and of `levels`.
    enum Level : int { column = 0, row = 1, cell = 2 };

    // The attributes of one level; unset values as in FormatAttributes.
    struct Attributes {
        std::uint32_t fieldColour = 0x1FFFFFF;
        std::uint32_t fontColour = 0x1FFFFFF;
        std::int8_t font = -1;
        std::uint8_t permission = 0;
        std::uint8_t justification = 0;
        std::uint8_t covered = 0;
        std::int16_t width = 0; // column level only
    };

    bool wholeList = false;
    std::uint32_t mask = 0;
    std::uint32_t resetMask = 0;
    std::int32_t columnNumber = 0;
    std::int32_t rowNumber = 0;
    bool withTreeFlag = false;
    bool singleKeyFlag = false;
    bool xmlFlag = false;
    std::uint8_t dataTypeCode = 0;
    const char* formatText = nullptr;
    const Object* prototypeList = nullptr;
    Attributes levels[3];
};

// The attributes themselves, whatever the level that names them: what a format entry holds.
namespace FormatAttribute {
enum : std::uint32_t {
    font = 0x1,
    fieldColour = 0x2,
    fontColour = 0x4,
    permission = 0x8,
    justification = 0x10,
    covered = 0x20,
    width = 0x40,
    dataType = 0x80,
    withTree = 0x100,
    singleKey = 0x200,
    formatString = 0x400,
    prototype = 0x800,
    xmlAttribute = 0x1000,
};

// The attributes that a change mask addresses at a level (FormatChange::Level); the data-type
// part counts for the column and the row level.
KORVANT_CORE_API std::uint32_t ofMask(std::uint32_t mask, int level);
// The mask bits of attributes at a level.
KORVANT_CORE_API std::uint32_t toMask(std::uint32_t attributes, int level);
} // namespace FormatAttribute
