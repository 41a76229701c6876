/*
 * Derives a leaf column's list data type and title from its constants.
 */
#include "KorvantCore/attributes/TableAccessColumnHeader.h"

#include "KorvantCore/attributes/StatisticValueNames.h"
#include "KorvantCore/lists/ListDataType.h"

#include <cstdlib>

// The sign of the format affects only the display: formatPercent, -3, yields 3 just as formatReal
// does.
std::uint8_t TableAccessColumnHeader::dataType() const {
    return isPortionBar() ? std::uint8_t(ldtString) : static_cast<std::uint8_t>(std::abs(format));
}

std::string TableAccessColumnHeader::title() const {
    if (isPortionBar())
        return {};
    std::string text = StatisticValueNames::inModelLanguage(valueName);
    // Index 2 appends "[2]"; index 0 is a column too.
    if (columnIndex != -1) {
        // Appended piece by piece: GCC 12 warns falsely about a temporary built with "[" +.
        text += '[';
        text += std::to_string(columnIndex);
        text += ']';
    }
    return text;
}
