// The chapters and sections into which the statistic table types are grouped. The exporter
// section reads its values through the member "exp"; a portion bar's colours are chosen by the
// chapter.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstdint>

struct KORVANT_CORE_API StatisticTableSection {
    static constexpr std::uint8_t exporterSection = 9;

    std::uint8_t chapter;
    std::uint8_t section;
    std::uint32_t chapterCaption; // numbers of the core's texts
    std::uint32_t sectionCaption;
    std::uint8_t firstType;
    std::uint8_t lastType;

    // The section whose types include the type (1 to 39).
    static const StatisticTableSection& of(int type);
};
