// The columns of the statistics tables: for each group of rows (common, resource, product,
// driving, exporter, broker and type figures) the column number, data type, width and the
// English and German names, each group ended by a row of column 0. A kind lays out its table
// from the common group and the groups it shows.
#pragma once

#include <cstdint>

struct StatisticsColumn {
    std::int16_t column;
    std::uint8_t dataType;
    std::int16_t width;
    const char* english;
    const char* german;
};

namespace StatisticsColumns {

extern const StatisticsColumn common[];
extern const StatisticsColumn resource[];
extern const StatisticsColumn product[];
extern const StatisticsColumn driving[];
extern const StatisticsColumn exporter[];
extern const StatisticsColumn broker[];
extern const StatisticsColumn type[];

// The display format of a column of the type: reals "-5.2", integers "9", else none.
const char* formatText(std::uint8_t dataType);

} // namespace StatisticsColumns
