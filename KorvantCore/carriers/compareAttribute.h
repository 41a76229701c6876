// The comparison of the property exit rules: one connector ranks below another when the order
// holds between the property values of the stations behind them, so that the best-first heap
// gives the largest value first under `less` and the smallest under `greater`. Both values are
// measured anew at every comparison.
#pragma once

#include "KorvantCore/carriers/MatCarrierAttribute.h"

#include <cstdint>

struct SelectionContainer;

struct compareAttribute {
    enum Order : std::uint8_t { less, greater };

    bool ranksBelow(const SelectionContainer& arcs, std::int32_t a, std::int32_t b) const;

    MatCarrierAttribute::Attribute attribute;
    Order order;
};
