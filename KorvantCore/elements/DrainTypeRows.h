// The rows of the part types a drain deleted, read from its type statistics as the pages and
// tables that show them need them.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <array>
#include <string>
#include <vector>

class PE_Drain;

class KORVANT_CORE_API DrainTypeRows {
public:
    // Production, transport and storage: how a category stands in a portion bar.
    struct Category {
        const char* word;
        const char* colour;
    };
    static constexpr std::array<Category, 3> categories = {{
        {"production", "#049000"},
        {"transport", "#FFB90F"},
        {"storage", "#CD2626"},
    }};

    struct Row {
        std::string name;
        double meanLifeTime = 0;
        double throughput = 0;
        double throughputPerHour = 0;
        // The time the units' statistics covered; the shares are of it.
        double covered = 0;
        // Per category, the sum of the mean times of its states.
        std::array<double, categories.size()> categorySums{};
        // The mean time working in production.
        double valueAdded = 0;
    };

    // None while the drain keeps no type statistics.
    static std::vector<Row> of(const PE_Drain& drain);
};
