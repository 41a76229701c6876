#include "platform/jt/JtType.h"

#include "platform/jt/JtBase.h"

JtType::JtType(const JtTypeId& id, std::string name, const JtType* base, std::size_t size,
               CreateFunction create)
    : id_(id), name_(std::move(name)), base_(base), size_(size), create_(create) {}

JtRef<JtBase> JtType::create() const {
    return create_ ? create_() : nullptr;
}

bool JtType::isA(const JtType* other) const {
    for (const JtType* type = this; type; type = type->base_) {
        if (type == other)
            return true;
    }
    return false;
}
