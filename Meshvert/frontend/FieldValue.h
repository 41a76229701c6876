// The typed value a configuration file gives a token, as the reader hands it to a block's
// token-value callback, and the counted texts and arrays it holds. A value holds one reference
// on its text, vector or list; a list holds one on each element. The handle of a nested block
// (ptr) belongs to the block's callbacks and is never released here.
#pragma once

#include "Meshvert/frontend/BasicObject.h"
#include "Meshvert/frontend/Text.h"
#include "Meshvert/frontend/Vec.h"

#include <cstdint>
#include <type_traits>

namespace meshvert {

enum class FieldType : std::int32_t {
    NoType = 0,
    TextType = 1,
    FloatType = 2,
    VecFType = 3,
    VecVecFType = 4,
    BoolType = 5,
    PtrType = 6,
    ListType = 7,
};

class RCText : public Text, public BasicObject {
public:
    explicit RCText(const char* s) : Text(s) {}
};

template <class T> class RCVec : public Vec<T>, public BasicObject {
public:
    RCVec() = default;
    RCVec(const T* source, std::uint32_t count) : Vec<T>(source, count) {}
    ~RCVec() override {
        // A list of counted objects gives up the reference it holds on each.
        if constexpr (std::is_pointer_v<T> &&
                      std::is_base_of_v<BasicObject, std::remove_pointer_t<T>>)
            for (T element : *this)
                if (element)
                    element->release();
    }
};

class FieldValue : public BasicObject {
public:
    FieldValue() = default;
    explicit FieldValue(bool value);
    explicit FieldValue(float value);
    explicit FieldValue(RCText* value);
    explicit FieldValue(RCVec<float>* value);
    explicit FieldValue(RCVec<RVec<float>>* value);
    explicit FieldValue(void* handle);
    explicit FieldValue(RCVec<FieldValue*>* value);
    FieldValue(const FieldValue&) = delete;
    FieldValue& operator=(const FieldValue&) = delete;
    ~FieldValue() override;

    // Releases what the value holds; it is NoType afterwards.
    void clear();
    void getList(RCVec<FieldValue*>*& out) const { out = list; }
    bool boolean() const { return (boolValue & 1u) != 0; }

    FieldType type = FieldType::NoType;
    float floatValue = 0.0f;
    RCText* text = nullptr;
    RCVec<float>* vecF = nullptr;
    RCVec<RVec<float>>* vecVecF = nullptr;
    std::uint32_t boolValue = 0;
    void* ptr = nullptr;
    RCVec<FieldValue*>* list = nullptr;
};

// Appends the value to the list, which takes a reference on it.
void appendToList(RCVec<FieldValue*>& list, FieldValue* value);

} // namespace meshvert
