// The MU animation redirections of an object: an MU path of the object may be redirected to
// another, so that units sent along the first follow the second. Targets are held weakly: a
// redirection whose target was deleted leads nowhere and stays until it is replaced or
// cancelled. Entry is the animation entry type; it tells its deletion (DeletionNotifier).
#pragma once

#include "Korvant3D/model/GenObjLink.h"

#include <memory>
#include <vector>

template <class Entry> class MUAnimationRedirections {
public:
    // False, nothing changed, when the redirection would close a circle (an entry redirected to
    // itself included); else the first redirection of `from` leads to `to` now.
    bool redirect(const Entry* from, Entry* to) {
        if (!from || !to || leadsTo(to, from))
            return false;
        if (Pair* pair = pairOf(from)) {
            pair->target = std::make_unique<GenObjLink<Entry>>(to);
            return true;
        }
        pairs_.push_back({from, std::make_unique<GenObjLink<Entry>>(to)});
        return true;
    }

    // The first redirection of `from` goes; the last one takes its place.
    void cancel(const Entry* from) {
        for (std::size_t i = 0; i < pairs_.size(); ++i)
            if (pairs_[i].from == from) {
                pairs_[i] = std::move(pairs_.back());
                pairs_.pop_back();
                return;
            }
    }

    // Where `from` leads, or null.
    Entry* target(const Entry* from) const {
        const Pair* pair = pairOf(from);
        return pair ? pair->target->object() : nullptr;
    }

    int count() const { return static_cast<int>(pairs_.size()); }

private:
    struct Pair {
        const Entry* from;
        std::unique_ptr<GenObjLink<Entry>> target;
    };

    Pair* pairOf(const Entry* from) {
        for (Pair& pair : pairs_)
            if (pair.from == from)
                return &pair;
        return nullptr;
    }
    const Pair* pairOf(const Entry* from) const {
        return const_cast<MUAnimationRedirections*>(this)->pairOf(from);
    }

    // Whether the chain of live redirections from `start` reaches `end`; a chain is never
    // longer than the table.
    bool leadsTo(const Entry* start, const Entry* end) const {
        const Entry* at = start;
        for (std::size_t step = 0; at && step <= pairs_.size(); ++step) {
            if (at == end)
                return true;
            at = target(at);
        }
        return false;
    }

    std::vector<Pair> pairs_;
};
