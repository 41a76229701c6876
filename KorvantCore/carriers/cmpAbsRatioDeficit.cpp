/*
 * Compares two deficits by cross-multiplied differences of weights and visits, without dividing.
 */
#include "KorvantCore/carriers/cmpAbsRatioDeficit.h"

#include "KorvantCore/carriers/RatioInfo.h"
#include "KorvantCore/carriers/SelectionStrategy.h"

#include <vector>

bool cmpAbsRatioDeficit::ranksBelow(const SelectionContainer& ratios, std::int32_t a,
                                    std::int32_t b) const {
    const RatioInfo& first = (*ratios.ratios)[static_cast<std::size_t>(a)];
    const RatioInfo& second = (*ratios.ratios)[static_cast<std::size_t>(b)];
    if (second.excluded())
        return false;
    // Totals not yet usable count as 1.
    const double weights = *sumWeights > 0 ? *sumWeights : 1.0;
    const double total = *totalVisits != 0 ? *totalVisits : 1;
    // The counts compare with their marks, so that an excluded entry counts as very large.
    const std::uint32_t na = first.visits;
    const std::uint32_t nb = second.visits;
    const double wa = first.weight;
    const double wb = second.weight;
    // Weights 3 and 1 of 4, 8 visits in total, counts 7 and 2: 5 * 4 > 2 * 8, so the first ranks
    // below (deficits -1 and 0).
    if (wa > wb)
        return na > nb && static_cast<double>(na - nb) * weights > (wa - wb) * total;
    // Testing `na > nb` first keeps the unsigned `nb - na` from wrapping; `>=` puts the smaller
    // weight below on a tie.
    if (wa < wb)
        return na > nb || (wb - wa) * total >= static_cast<double>(nb - na) * weights;
    return na > nb;
}
