#include "Korvant3D/model/MovableInstanceTable.h"

#include <algorithm>

MovableObject* MovableInstanceTable::instance(int number) const {
    const auto found = instances_.find(number);
    return found == instances_.end() ? nullptr : found->second;
}

void MovableInstanceTable::enter(int number, MovableObject* instance) {
    instances_[number] = instance;
    highest_ = std::max(highest_, number);
}

void MovableInstanceTable::remove(int number, const MovableObject* instance) {
    const auto found = instances_.find(number);
    if (found == instances_.end() || found->second != instance)
        return;
    instances_.erase(found);
    if (instances_.empty())
        highest_ = 0;
}
