// One element of an array value: its position from indexes, checked against the dimensions,
// and its value read out. Elements are stored by kind: integers in 4 bytes, booleans in 1,
// texts as owned pointers, paths in place, any-values as records, the rest as doubles.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstdint>

class TransientObject;

class KORVANT_CORE_API ArrayElement {
public:
    // The position of the element (0-based, the first index running fastest), or the message
    // that refuses the indexes: 9450 an index that is no integer, 8478 one out of range, 9451
    // a count of indexes that does not fit the array's dimensions.
    struct Position {
        std::int32_t position = 0;
        std::uint32_t error = 0;
    };
    static Position locate(const TransientObject& array, const TransientObject* const* indexes,
                           std::int32_t count);

    // The element as a value of its own: numbers, booleans and texts copied (a missing text is
    // empty), a path referred to in place, an any-value copied (a missing one is void).
    static void read(const TransientObject& array, std::int32_t position, TransientObject& result);
};
