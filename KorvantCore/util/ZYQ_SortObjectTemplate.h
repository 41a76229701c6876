// A sorting object over a container of Elements, indexed from 0, ordered by a Compare whose
// call (a, b) answers whether a comes before b (a strict order).
#pragma once

#include "KorvantCore/util/ZYQ_SortObject.h"

#include <utility>

template <typename Container, typename Element, typename Compare>
class ZYQ_SortObjectTemplate : public ZYQ_SortObject {
public:
    explicit ZYQ_SortObjectTemplate(Compare compare = Compare()) : compare_(std::move(compare)) {}

    // Sorts the items from first to last, both included.
    virtual void sort(Container& items, int first, int last) { sortRange(items, first, last); }
    virtual void sortRange(Container& items, int first, int last) = 0;

protected:
    bool comesBefore(const Element& a, const Element& b) const { return compare_(a, b); }

private:
    Compare compare_;
};
