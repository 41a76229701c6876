// The row index cell of a statistics table: the corner of the head (a caption) or a body row's
// label (an object, whose name serves when the text is empty, or a plain text).
#pragma once

#include <cstdint>
#include <string>

class NwObj;

struct StatisticTableRowHeader {
    enum Kind : std::int8_t { empty = -1, caption = 0, object = 1, text = 2 };

    std::uint8_t rowSpan = 1;
    Kind kind = empty;
    std::uint32_t captionNumber = 0;
    NwObj* target = nullptr;
    std::string label;
};
