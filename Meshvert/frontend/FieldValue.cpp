/*
 * Takes and gives up the references behind a typed value. Each constructor for a counted object
 * adds a reference of its own, leaving the creator's in place, and clear, which the destructor
 * also runs, releases it.
 */
#include "Meshvert/frontend/FieldValue.h"

namespace meshvert {

namespace {

template <class Counted> Counted* referenced(Counted* object) {
    if (object)
        object->addRef();
    return object;
}

// Setting the pointer to null lets clear run again, as it does in the destructor, without a second
// release.
template <class Counted> void releaseAndForget(Counted*& object) {
    if (object)
        object->release();
    object = nullptr;
}

} // namespace

FieldValue::FieldValue(bool value) : type(FieldType::BoolType), boolValue(value ? 1u : 0u) {}

FieldValue::FieldValue(float value) : type(FieldType::FloatType), floatValue(value) {}

FieldValue::FieldValue(RCText* value) : type(FieldType::TextType), text(referenced(value)) {}

FieldValue::FieldValue(RCVec<float>* value) : type(FieldType::VecFType), vecF(referenced(value)) {}

FieldValue::FieldValue(RCVec<RVec<float>>* value)
    : type(FieldType::VecVecFType), vecVecF(referenced(value)) {}

FieldValue::FieldValue(void* handle) : type(FieldType::PtrType), ptr(handle) {}

FieldValue::FieldValue(RCVec<FieldValue*>* value)
    : type(FieldType::ListType), list(referenced(value)) {}

FieldValue::~FieldValue() {
    clear();
}

void FieldValue::clear() {
    releaseAndForget(text);
    releaseAndForget(vecF);
    releaseAndForget(vecVecF);
    releaseAndForget(list);
    type = FieldType::NoType;
    floatValue = 0.0f;
    boolValue = 0;
    ptr = nullptr;
}

// Pairs with the release of each element in ~RCVec. The value must not be null, even though that
// destructor skips null elements.
void appendToList(RCVec<FieldValue*>& list, FieldValue* value) {
    value->addRef();
    list.append(value);
}

} // namespace meshvert
