/*
 * Ranks two connectors by one property of the stations behind them.
 */
#include "KorvantCore/carriers/compareAttribute.h"

#include "KorvantCore/carriers/SelectionStrategy.h"

bool compareAttribute::ranksBelow(const SelectionContainer& arcs, std::int32_t a,
                                  std::int32_t b) const {
    const double first = MatCarrierAttribute::valueAt(attribute, *arcs.arcAt(a));
    const double second = MatCarrierAttribute::valueAt(attribute, *arcs.arcAt(b));
    // Both comparisons are strict, so of two equal values neither ranks below the other.
    return order == less ? first < second : first > second;
}
