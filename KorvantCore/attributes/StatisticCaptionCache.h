// The texts of the captions that statistics tables show, by their number in the core's texts,
// loaded once per number in the language in force and kept as UTF-8.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstdint>
#include <string>

class KORVANT_CORE_API StatisticCaptionCache {
public:
    // The text of the number; empty when the core's texts have none.
    static const std::string& caption(std::uint32_t number);
    // How many texts were loaded from the core's texts so far.
    static std::uint64_t loadCount();
    // Forgets the texts, as after a change of the language.
    static void clear();
};

inline const std::string& statisticCaption(std::uint32_t number) {
    return StatisticCaptionCache::caption(number);
}
