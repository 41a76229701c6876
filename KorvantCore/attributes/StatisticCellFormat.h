// The texts of the value cells of statistics tables.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <string>

class TransientObject;

namespace StatisticCellFormat {

// An integer as it stands, a number as its real, anything else as 0; times 100 with two
// decimals and "%".
KORVANT_CORE_API std::string formatPercent(const TransientObject& value);
// A real with eight significant digits, "&nbsp;" for void, "-&nbsp;" for a value not
// available, else the value's own text of at most 80 characters.
KORVANT_CORE_API std::string formatStatisticValue(const TransientObject& value);
// The value's own text of at most 80 characters, cut before a character it would split.
KORVANT_CORE_API std::string cutText(const TransientObject& value);
// A length in the length unit in effect with two decimals and the unit's name.
KORVANT_CORE_API std::string formatLength(const TransientObject& value);

} // namespace StatisticCellFormat
