// A leaf column of a statistics table: the statistic value it reads from each row's object (or
// one column of a table-valued statistic), the format of its cells and the markup of its cells.
#pragma once

#include "KorvantCore/attributes/TableColumnHeader.h"

#include <cstdint>
#include <string>

struct KORVANT_CORE_API TableAccessColumnHeader : TableColumnHeader {
    static constexpr std::int8_t formatPercent = -3; // a real shown as a percentage
    static constexpr std::int8_t formatInteger = 2;
    static constexpr std::int8_t formatReal = 3;
    static constexpr std::int8_t formatText = 4;
    static constexpr std::int8_t formatTime = 10;

    static constexpr std::uint8_t cellInteger = 0;
    static constexpr std::uint8_t cellReal = 1;
    static constexpr std::uint8_t cellTime = 5;
    static constexpr std::uint8_t cellName = 12;    // a header cell holding the row's name
    static constexpr std::uint8_t cellCentred = 18; // the portion bar

    // Null for the portion bar.
    const char* valueName;
    // The column of a table-valued statistic; -1 for a plain value.
    std::int16_t columnIndex;
    std::int8_t format;
    std::uint8_t cellKind;

    bool isPortionBar() const { return valueName == nullptr; }
    // The list data type of the column made for the leaf.
    std::uint8_t dataType() const;
    // The value name in the model's language, with "[" the column index "]" behind it.
    std::string title() const;
};
