/*
 * Builds a member-access request piece by piece and sends it to an object. The value methods each
 * append one TransientObject and return the request, so they chain; call or assign then sets the
 * mode in the one MemberAccess record and passes it to accessMember. The outcome lands in result_,
 * which the record has pointed to since construction.
 */
#include "tests/KorvantCore/objects/NwObjRequest.h"

NwObjRequest::NwObjRequest(const char* member) : name_(member) {
    access_.name = name_.getEntry();
    access_.result = &result_;
}

TransientObject& NwObjRequest::append() {
    // Each value has its own heap allocation, so the pointers in arguments_ stay valid when
    // values_ grows.
    values_.push_back(std::make_unique<TransientObject>());
    arguments_.push_back(values_.back().get());
    return *values_.back();
}

NwObjRequest& NwObjRequest::integer(std::int32_t value) {
    append().setInteger(value);
    return *this;
}

NwObjRequest& NwObjRequest::real(double value) {
    append().setNumber(TransientObject::kindReal, value);
    return *this;
}

NwObjRequest& NwObjRequest::boolean(bool value) {
    append().setBoolean(value);
    return *this;
}

NwObjRequest& NwObjRequest::text(const char* value) {
    append().setString(value);
    return *this;
}

NwObjRequest& NwObjRequest::object(NwObj* value) {
    append().setObject(value);
    return *this;
}

NwObjRequest& NwObjRequest::list(List* value) {
    append().setList(value);
    return *this;
}

NwObjRequest& NwObjRequest::value(const TransientObject& value) {
    append().assign(value);
    return *this;
}

NwObjRequest& NwObjRequest::rest(const char* path) {
    access_.rest = path;
    return *this;
}

bool NwObjRequest::call(NwObj& target) {
    access_.mode = 0;
    if (!arguments_.empty()) {
        access_.arguments = arguments_.data();
        access_.argumentCount = static_cast<std::int32_t>(arguments_.size());
    }
    return target.accessMember(access_);
}

bool NwObjRequest::assign(NwObj& target) {
    access_.mode = MemberAccess::assignment;
    // Throws std::out_of_range if no value was appended; values after the first are ignored.
    access_.assigned = values_.at(0).get();
    return target.accessMember(access_);
}

std::string NwObjRequest::errorText() const {
    const char* text = result_.getErrorText();
    return text ? text : "";
}
