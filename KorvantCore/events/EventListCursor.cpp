/*
 * Walks the list's heap in handling order without reordering it, keeping a second heap of
 * candidate places beside it.
 */
#include "KorvantCore/events/EventListCursor.h"

#include "KorvantCore/events/EventList.h"

#include <algorithm>

EventListCursor::EventListCursor(const EventList& list) : list_(list) {
    // Otherwise a record the step already took, whose entry still sits on top, would be handed out
    // again.
    list.settle();
    if (!list.isEmpty())
        frontier_.push_back(0);
}

EventRecord* EventListCursor::next() {
    // The heap hands out its entries in order when each visited place passes on its children.
    if (frontier_.empty())
        return nullptr;
    const EventHeap& heap = list_.heap_;
    // Compares in reverse, because the standard heap functions bring the greatest element to the
    // front.
    const auto later = [&heap](std::size_t a, std::size_t b) { return heap.at(b) < heap.at(a); };
    std::pop_heap(frontier_.begin(), frontier_.end(), later);
    const std::size_t place = frontier_.back();
    frontier_.pop_back();
    const std::size_t first = EventHeap::firstChild(place);
    for (std::size_t child = first; child < first + EventHeap::arity && child < heap.size();
         ++child) {
        frontier_.push_back(child);
        std::push_heap(frontier_.begin(), frontier_.end(), later);
    }
    return heap.at(place).record;
}
