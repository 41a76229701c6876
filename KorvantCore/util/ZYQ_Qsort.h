// Quicksort with the last element of a range as pivot. Not stable.
#pragma once

#include "KorvantCore/util/ZYQ_SortObjectTemplate.h"

#include <utility>

template <typename Container, typename Element, typename Compare>
class ZYQ_Qsort : public ZYQ_SortObjectTemplate<Container, Element, Compare> {
public:
    using ZYQ_SortObjectTemplate<Container, Element, Compare>::ZYQ_SortObjectTemplate;

    void sortRange(Container& items, int first, int last) override {
        while (first < last) {
            int split = partition(items, first, last);
            // The smaller side recurses and the larger one loops, so the depth stays
            // logarithmic even for presorted input.
            if (split - first < last - split) {
                sortRange(items, first, split - 1);
                first = split + 1;
            } else {
                sortRange(items, split + 1, last);
                last = split - 1;
            }
        }
    }

private:
    // Puts the pivot at its final place and answers that place; the items before it do not
    // come after it, the items behind it do not come before it.
    int partition(Container& items, int first, int last) const {
        using std::swap;
        Element pivot = items[last];
        int i = first - 1;
        int j = last;
        for (;;) {
            // The pivot itself stops the upward scan; the downward one stops at first.
            while (this->comesBefore(items[++i], pivot)) {
            }
            while (j > first && this->comesBefore(pivot, items[--j])) {
            }
            if (i >= j)
                break;
            swap(items[i], items[j]);
        }
        swap(items[i], items[last]);
        return i;
    }
};
