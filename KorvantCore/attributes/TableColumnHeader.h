// A column header of a statistics table: the header rows and leaf columns it covers, its caption
// in both languages and the statistic values that its title names.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <array>
#include <cstdint>
#include <string>

struct KORVANT_CORE_API TableColumnHeader {
    std::uint8_t rowSpan;
    std::uint8_t columnSpan;
    const char* english;
    const char* german;
    // Joined by "+" in the title, in the model's language; null where there are fewer.
    std::array<const char*, 2> titleNames;

    // The caption in the language of the core's texts.
    const char* caption() const;
    // Empty when the header names no value.
    std::string title() const;
};
