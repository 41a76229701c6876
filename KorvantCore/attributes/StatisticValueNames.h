// The statistic values that statistics tables read from objects, by their member names in
// English and German, and how a cell shows each.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <span>
#include <string_view>

struct StatisticValueName {
    const char* english;
    const char* german; // null: the English name serves in both languages
};

namespace StatisticValueNames {

enum class Formatter { value, percent, length };

KORVANT_CORE_API std::span<const StatisticValueName> all();
// The row of the English name, or null.
KORVANT_CORE_API const StatisticValueName* find(std::string_view english);
// The name in the model's language of member names; the name itself when it has no row.
KORVANT_CORE_API const char* inModelLanguage(const char* english);
// Percentages for portions and the relative occupations, a length for the distance travelled,
// else the value's own text.
KORVANT_CORE_API Formatter formatterOf(std::string_view english);

} // namespace StatisticValueNames
