/*
 * Searches word lists in both directions, row by row up to the null word, so the first matching
 * row wins.
 */
#include "KorvantCore/registry/WordValue.h"

#include "KorvantCore/util/NameCompare.h"

// Row order matters: value 2 gives "down", while both "down" and "ab" give 2.
const WordValue sortDirectionWords[] = {
    {1, "up"}, {1, "auf"}, {2, "down"}, {2, "ab"}, {0, nullptr},
};

const WordValue shiftDirectionWords[] = {
    {1, "forward"}, {1, "vorwärts"}, {2, "backward"}, {2, "rückwärts"}, {0, nullptr},
};

std::int64_t findWordValue(const WordValue* rows, const char* word) {
    for (const WordValue* row = rows; row->word; ++row)
        if (compareNamesNoCase(row->word, word) == 0)
            return row->value;
    return 0;
}

const char* findWordOf(const WordValue* rows, std::int64_t value) {
    for (const WordValue* row = rows; row->word; ++row)
        if (row->value == value)
            return row->word;
    return "";
}
