// Small word lists that map a word, in either language, to a value: the sort direction of lists
// and the direction of shift calendars.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstdint>

struct WordValue {
    std::int64_t value;
    const char* word; // null in the end row
};

// "up" / "auf" 1, "down" / "ab" 2.
KORVANT_CORE_API extern const WordValue sortDirectionWords[];
// "forward" / "vorwärts" 1, "backward" / "rückwärts" 2.
KORVANT_CORE_API extern const WordValue shiftDirectionWords[];

// The word of the first row of the value; "" when none.
KORVANT_CORE_API const char* findWordOf(const WordValue* rows, std::int64_t value);
// The value of the first row whose word equals the given one, letter case aside; 0 when none.
KORVANT_CORE_API std::int64_t findWordValue(const WordValue* rows, const char* word);
