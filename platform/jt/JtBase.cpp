/*
 * Supplies the root type record, which has no parent, and the ownership of the companion.
 */
#include "platform/jt/JtBase.h"

const JtType* JtBase::classType() {
    static const JtType type(Jt::toolkitTypeId(1), "JtBase", nullptr, sizeof(JtBase), nullptr);
    return &type;
}

std::size_t JtBase::_memSize(bool) const {
    return type()->size();
}

JtCompanion::~JtCompanion() = default;

JtBase::~JtBase() {
    delete companion_;
}

void JtBase::setCompanion(JtCompanion* companion) {
    // Setting the companion already held must not delete it, or companion_ would point at freed
    // memory.
    if (companion == companion_)
        return;
    delete companion_;
    companion_ = companion;
}
