// The event records given back, kept to be taken again first, so that a run in its steady
// state allocates nothing per event. Inside the library only, which reaches its state
// directly: the event step gives its record back inline, once per event. Its state is hidden
// from other libraries, which give records back through EventRecord's operator delete. The
// state is defined with EventRecord, its only user.
#pragma once

#include "KorvantBase/PoolPoisoning.h"

#include <cstddef>
#include <new>

class EventRecordFreeList {
public:
    // Records given back beyond it go elsewhere.
    static constexpr std::size_t limit = 10000;

    static std::size_t size() { return state_.count; }
    static bool full() { return state_.count >= limit; }
    // The record given back last, its block of `recordSize` bytes usable again; null when none
    // waits.
    static void* take(std::size_t recordSize) {
        Link* link = state_.first;
        if (!link)
            return nullptr;
        BaseDLL::unpoisonPooled(link, recordSize);
        state_.first = link->next;
        --state_.count;
        return link;
    }
    // Keeps the block when the list has room; false when the caller must see to it. No room
    // is left while the list is closed.
    static bool give(void* block, std::size_t recordSize) {
        if (state_.count >= state_.room)
            return false;
        keep(block, recordSize);
        return true;
    }
    // Keeps the block, room or not. Under AddressSanitizer the block is poisoned whole.
    static void keep(void* block, std::size_t recordSize) {
        state_.first = new (block) Link{state_.first};
        BaseDLL::poisonPooled(block, recordSize);
        ++state_.count;
    }
    // A block given back twice aborts under AddressSanitizer.
    static void checkNotKept(const void* block, std::size_t recordSize) {
        BaseDLL::checkNotPooled(block, recordSize, "event record pool");
    }
    // While closed, give keeps nothing: its caller looks at each block first.
    static void setClosed(bool closed) { state_.room = closed ? 0 : limit; }

private:
    struct Link {
        Link* next;
    };
    struct State {
        Link* first = nullptr;
        std::size_t count = 0;
        std::size_t room = limit;
    };

    static State state_;
};
