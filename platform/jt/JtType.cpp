/*
 * Keeps a class's record and answers derivation questions by walking the base pointers, so a base
 * record must outlive those derived from it. A record made from a name alone has no base and
 * creates nothing until define fills it.
 */
#include "platform/jt/JtType.h"

#include "platform/jt/JtBase.h"

JtType::JtType(const JtTypeId& id, std::string name, const JtType* base, std::size_t size,
               CreateFunction create)
    : id_(id), name_(std::move(name)), base_(base), size_(size), create_(create) {}

JtType::JtType(std::string name) : JtType({}, std::move(name), nullptr, 0, nullptr) {}

JtRef<JtBase> JtType::create() const {
    return create_ ? create_() : nullptr;
}

// The walk starts at this type, so a type is itself; null gives false.
bool JtType::isA(const JtType* other) const {
    for (const JtType* type = this; type; type = type->base_) {
        if (type == other)
            return true;
    }
    return false;
}

void JtType::define(const JtTypeId& id, const JtType* base, std::size_t size,
                    CreateFunction create) {
    id_ = id;
    base_ = base;
    size_ = size;
    create_ = create;
}

void JtType::undefine() {
    base_ = nullptr;
    create_ = nullptr;
}
