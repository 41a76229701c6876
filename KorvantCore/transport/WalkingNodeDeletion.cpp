/*
 * Keeps one shared count per deletion root: preparing a node raises it, finishing or destroying
 * the node lowers it, and whoever brings it to zero removes the root's entry.
 */
#include "KorvantCore/transport/WalkingNodeDeletion.h"

#include <algorithm>

std::vector<WalkingNodeDeletion::Pending> WalkingNodeDeletion::pending_;

WalkingNodeDeletion::~WalkingNodeDeletion() {
    if (counted_)
        uncount();
}

void WalkingNodeDeletion::prepare(const TolvaneObject* root) {
    if (counted_)
        return;
    counted_ = true;
    root_ = root;
    const auto entry =
        std::find_if(pending_.begin(), pending_.end(),
                     [root](const Pending& pending) { return pending.root == root; });
    if (entry != pending_.end())
        ++entry->count;
    else
        pending_.push_back({root, 1});
}

bool WalkingNodeDeletion::finish(bool deleted) {
    return counted_ ? uncount() : deleted;
}

bool WalkingNodeDeletion::uncount() {
    // Cleared first, so that the destructor after finish() does not count the node down a second
    // time.
    counted_ = false;
    const auto entry =
        std::find_if(pending_.begin(), pending_.end(),
                     [this](const Pending& pending) { return pending.root == root_; });
    if (--entry->count > 0)
        return false;
    pending_.erase(entry);
    return true;
}
