// The ids of the members of array values, named once for the rows and the logic.
#pragma once

#include <cstdint>

namespace ArrayValueMember {
enum Id : std::int32_t {
    append = 1,
    insert = 2,
    dim = 3,
    yDim = 4,
    remove = 5,
    appendArray = 6,
    copyToTable = 7,
    copyFromTable = 8,
    copyToTableColumn = 9,
    copyFromTableColumn = 10,
    find = 11,
    deleteValue = 12,
    x = 13,
    y = 14,
    z = 15,
    min = 16,
    max = 17,
    sum = 18,
    sort = 19,
};
} // namespace ArrayValueMember
