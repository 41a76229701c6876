// A member request of the method language for the tests: name, optional path behind it,
// arguments or the assigned value, and the result, all owned by the request.
#pragma once

#include "KorvantCore/registry/ZYQ_TableString.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/script/TransientObject.h"

#include <cstdint>
#include <memory>
#include <vector>

class List;
class NwObj;

// A member request of the method language: name, optional path behind it, arguments or the
// assigned value, and the result.
class Request {
public:
    explicit Request(const char* name, const char* rest = nullptr) : name_(name) {
        access_.name = name_.getEntry();
        access_.rest = rest;
        access_.result = &result_;
    }
    Request& number(double value, TransientObject::Kind kind = TransientObject::kindReal) {
        append().setNumber(kind, value);
        return *this;
    }
    Request& integer(std::int32_t value) {
        append().setInteger(value);
        return *this;
    }
    Request& text(const char* value) {
        append().setString(value);
        return *this;
    }
    Request& object(NwObj* value) {
        append().setObject(value);
        return *this;
    }
    Request& boolean(bool value) {
        append().setBoolean(value);
        return *this;
    }
    // A number of the kind; of the boolean kind, 0 is false and any other number true.
    Request& numberOrBoolean(double value, TransientObject::Kind kind) {
        return kind == TransientObject::kindBoolean ? boolean(value != 0) : number(value, kind);
    }
    // The value as numberOrBoolean gives it: a boolean of the boolean kind as 1 or 0.
    static double asNumberOrBoolean(const TransientObject& value, TransientObject::Kind kind) {
        if (kind == TransientObject::kindBoolean)
            return value.getBoolean() ? 1.0 : 0.0;
        return value.numericValue();
    }
    // A copy of any value.
    Request& value(const TransientObject& value) {
        append().assign(value);
        return *this;
    }
    // An open array of reals.
    Request& reals(const std::vector<double>& values) {
        append().setScalarArray(TransientObject::kindReal, sizeof(double), values.data(),
                                static_cast<std::int32_t>(values.size()));
        return *this;
    }
    Request& list(List* value) {
        append().setList(value);
        return *this;
    }
    // A read or a call with the values as arguments.
    template <class Target> const TransientObject& call(Target& target) {
        access_.arguments = arguments_.data();
        access_.argumentCount = static_cast<std::int32_t>(arguments_.size());
        target.accessMember(access_);
        return result_;
    }
    // An assignment of the one value given.
    template <class Target> const TransientObject& assign(Target& target) {
        access_.mode = MemberAccess::assignment;
        access_.assigned = arguments_.at(0);
        target.accessMember(access_);
        return result_;
    }

    // The request as the member saw it, and the values passed (for results written into them).
    const MemberAccess& access() const { return access_; }
    TransientObject& argument(std::size_t index) { return *values_.at(index); }

private:
    TransientObject& append() {
        values_.push_back(std::make_unique<TransientObject>());
        arguments_.push_back(values_.back().get());
        return *values_.back();
    }

    ZYQ_TableString name_;
    TransientObject result_;
    std::vector<std::unique_ptr<TransientObject>> values_;
    std::vector<TransientObject*> arguments_;
    MemberAccess access_;
};
