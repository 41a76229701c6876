// The comparison of the ratio rule's entries: an entry ranks below another when it lags less
// behind its share, its deficit being weight * totalVisits / sumWeights - visits; of two equal
// deficits the smaller weight ranks below, and an excluded entry ranks below every other. The
// totals are those of the ratio iterator that owns the entries.
#pragma once

#include <cstdint>

struct SelectionContainer;

struct cmpAbsRatioDeficit {
    bool ranksBelow(const SelectionContainer& ratios, std::int32_t a, std::int32_t b) const;

    const double* sumWeights;
    const std::int32_t* totalVisits;
};
