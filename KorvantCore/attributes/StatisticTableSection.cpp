/*
 * Finds the chapter and section of a table type by a search through inclusive ranges, which run
 * from 1 to 39 without a gap.
 */
#include "KorvantCore/attributes/StatisticTableSection.h"

#include "KorvantCore/attributes/StatisticTableType.h"

namespace {

// clang-format off
constexpr StatisticTableSection sections[] = {
    {1, 1, 8862, 8862, 1, 13},
    {1, 2, 8862, 9330, 14, 15},
    {1, 3, 8862, 9328, 16, 19},
    {2, 1, 9628, 9628, 20, 20},
    {3, 4, 8825, 9331, 21, 22},
    {3, 5, 8825, 9332, 23, 23},
    {4, 6, 8251, 9333, 24, 28},
    {4, 7, 8251, 9334, 29, 29},
    {5, 8, 9436, 8122, 30, 32},
    {5, 9, 9436, 9335, 33, 35},
    {5, 10, 9436, 9329, 36, 39},
};
// clang-format on

} // namespace

// Type 29 passes over {24, 28} and finds section 7; a number outside every range gets the first
// section, not an error.
const StatisticTableSection& StatisticTableSection::of(int type) {
    for (const StatisticTableSection& row : sections)
        if (type >= row.firstType && type <= row.lastType)
            return row;
    return sections[0];
}
