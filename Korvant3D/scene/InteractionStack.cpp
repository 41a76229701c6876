/*
 * Keeps the stack from ever running empty, since top() reads the last entry without a check.
 */
#include "Korvant3D/scene/InteractionStack.h"

InteractionStack::InteractionStack() {
    entries_.push_back(std::make_unique<InteractionBase>());
}

void InteractionStack::push(std::unique_ptr<InteractionBase> interaction) {
    // A null entry would make top() and popIf dereference null, so it is dropped.
    if (interaction)
        entries_.push_back(std::move(interaction));
}

bool InteractionStack::popIf(const XQHRuntimeClass& record, bool orDerived) {
    if (entries_.size() < 2)
        return false;
    const InteractionBase& top = *entries_.back();
    if (!(orDerived ? top.isKindOf(record) : top.isMemberOf(record)))
        return false;
    // Runs the interaction's destructor, which for InteractionExtend also deletes its pointer
    // object.
    entries_.pop_back();
    return true;
}
