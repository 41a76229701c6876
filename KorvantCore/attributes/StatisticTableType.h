// The statistic table types, numbered 1 to 39: their keywords in both languages (matched in
// either; the English one is also the table's CSS class) and their caption texts.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstdint>
#include <string_view>

struct KORVANT_CORE_API StatisticTableType {
    static constexpr int count = 39;

    const char* english;
    const char* german;
    std::uint32_t caption; // a number of the core's texts

    // Type 1 to 39.
    static const StatisticTableType& of(int type);
    // The type whose keyword in either language equals the name, ignoring letter case; 0 for
    // none.
    static int byName(std::string_view name);
    // The keyword in the model's language of member names.
    const char* keyword() const;
};
