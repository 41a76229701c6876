// Values of the method language described by kind, for tables of cases: an operand or an
// expected result, made into a value and checked against one.
#pragma once

#include "KorvantCore/script/TransientObject.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace valueCases {

using T = TransientObject;

// An operand or an expected result, described by kind.
struct Value {
    std::uint8_t kind = T::kindVoid;
    double number = 0;
    const char* text = nullptr;
    T::Signature signature{};
};

inline Value integer(std::int32_t n) {
    return {T::kindInteger, static_cast<double>(n)};
}
inline Value real(double x) {
    return {T::kindReal, x};
}
inline Value of(std::uint8_t kind, double x) {
    return {kind, x};
}
inline Value magnitude(double x, T::Signature signature) {
    return {T::kindMagnitude, x, nullptr, signature};
}
inline Value text(const char* s) {
    return {T::kindString, 0, s};
}
inline Value boolean(bool b) {
    return {T::kindBoolean, b ? 1.0 : 0.0};
}
inline const Value none{};

inline void make(T& value, const Value& v) {
    switch (v.kind) {
    case T::kindInteger:
        value.setInteger(static_cast<std::int32_t>(v.number));
        break;
    case T::kindString:
        value.setString(v.text);
        break;
    case T::kindBoolean:
        value.setBoolean(v.number != 0);
        break;
    case T::kindMagnitude:
        value.setMagnitude(v.number, v.signature);
        break;
    case T::kindVoid:
        value.setVoid();
        break;
    default:
        value.setNumber(static_cast<T::Kind>(v.kind), v.number);
        break;
    }
}

inline void expectValue(const T& actual, const Value& expected) {
    ASSERT_EQ(actual.getKind(), expected.kind);
    switch (expected.kind) {
    case T::kindInteger:
        EXPECT_EQ(actual.getInteger(), static_cast<std::int32_t>(expected.number));
        break;
    case T::kindString:
        EXPECT_STREQ(actual.getString(), expected.text);
        break;
    case T::kindBoolean:
        EXPECT_EQ(actual.getBoolean(), expected.number != 0);
        break;
    case T::kindVoid:
        break;
    case T::kindMagnitude:
        EXPECT_TRUE(actual.signature() == expected.signature);
        EXPECT_DOUBLE_EQ(actual.getNumber(), expected.number);
        break;
    default:
        EXPECT_DOUBLE_EQ(actual.getNumber(), expected.number);
        break;
    }
}

// An array of the element kind filled from the list, x fastest: integers for the integer kind,
// doubles for the others.
inline void makeArray(T& array, std::uint8_t elementKind, std::int32_t x, std::int32_t y,
                      const std::vector<double>& elements, bool openSize = false) {
    array.setArray(elementKind, x, y, openSize);
    for (std::size_t i = 0; i < elements.size(); ++i) {
        if (elementKind == T::kindInteger)
            static_cast<std::int32_t*>(array.elementBlock())[i] =
                static_cast<std::int32_t>(elements[i]);
        else
            static_cast<double*>(array.elementBlock())[i] = elements[i];
    }
}

// The elements of an array of numbers as doubles; an array of texts gives none.
inline std::vector<double> elementsOf(const T& array) {
    std::vector<double> elements;
    if (array.elementKind() == T::kindString)
        return elements;
    for (std::int32_t i = 0; i < array.elementCount(); ++i)
        elements.push_back(array.elementKind() == T::kindInteger
                               ? static_cast<const std::int32_t*>(array.elementBlock())[i]
                               : static_cast<const double*>(array.elementBlock())[i]);
    return elements;
}

} // namespace valueCases
