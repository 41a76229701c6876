#include "Meshvert/frontend/BasicObject.h"

namespace meshvert {

int BasicObject::addRef() {
    return ++count_;
}

int BasicObject::release() {
    const int remaining = --count_;
    if (remaining != 0 && remaining != -1)
        return remaining;
    delete this;
    return 0;
}

int BasicObject::releaseKeep() {
    int remaining = --count_;
    if (remaining < 0) {
        count_ = 0;
        remaining = 0;
    }
    return remaining;
}

} // namespace meshvert
