#include "KorvantCore/transport/WalkingNodeDeletion.h"

int WalkingNodeDeletion::pending_ = 0;

WalkingNodeDeletion::~WalkingNodeDeletion() {
    if (counted_)
        --pending_;
}

void WalkingNodeDeletion::prepare() {
    if (counted_)
        return;
    counted_ = true;
    ++pending_;
}

bool WalkingNodeDeletion::finish() {
    if (!counted_)
        return false;
    counted_ = false;
    return --pending_ == 0;
}
