// The texts of list cells as the readers and writers of other formats take them.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstdint>
#include <string>

class List;

class KORVANT_CORE_API ListCellTexts {
public:
    // A string cell's own text; empty for a cell of any other value.
    static std::string stringText(const List& list, std::int32_t column, std::int32_t row);
    // The cell's text as the list shows it.
    static std::string shownText(List& list, std::int32_t column, std::int32_t row);
};
