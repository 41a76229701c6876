// Where an entry stands in its unit-kind table: the row used last and how many units of it are
// still to take.
#pragma once

#include <cstdint>

struct SelectionState {
    std::int32_t row = 0;
    std::int32_t parts = 0;

    // One unit of a row of `number` units is taken.
    void countTake(std::int32_t number) {
        parts = parts != 0 ? parts - 1 : (number > 1 ? number - 1 : 0);
    }
};
