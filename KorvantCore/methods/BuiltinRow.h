// The rows that describe the built-in functions of the method language: the implementing
// function, the name and the language it belongs to, the kinds of the parameters and the result,
// and whether a call with constant arguments may be evaluated by the compiler. Each family keeps
// its rows as constant tables, one row a line, made with the builders below:
//
//     constinit const BuiltinRow<2> rows2[] = {
//         builtin(callPoisson, "z_poisson", both, kReal, {kInteger, kReal}).describe("..."),
//     };
//     constexpr std::uint8_t roundKinds[] = {kReal, kInteger, endOfKinds};
//     constinit const BuiltinVarRow rowsVar[] = {
//         builtinVar(callRound, "round", both, kReal, 1, 2, roundKinds, foldConstant),
//     };
//
// The families' tables are listed per arity in FuncSymbolTable.cpp.
#pragma once

#include "KorvantCore/script/TransientObject.h"

#include <array>
#include <cstddef>
#include <cstdint>

// The arguments of a call, in parameter order.
struct BuiltinArguments {
    TransientObject* const* values = nullptr;
    std::int32_t count = 0;

    TransientObject& operator[](std::int32_t i) const { return *values[i]; }
};

// Writes the result into the void value it is given, or turns it into an error value.
using BuiltinFunction = void (*)(TransientObject& result, BuiltinArguments arguments);

// The language a row's name belongs to.
enum BuiltinLanguage : std::int32_t {
    builtinEnglish = 7,
    builtinGerman = 10,
    builtinBoth = 30,
    builtinUnlisted = 31, // both languages, not offered in name lists
    builtinOutdated = 32, // still compiled, with a warning
};

// Compile-time evaluation of calls whose arguments are all constants.
enum BuiltinFold : std::int32_t {
    foldNever = 0,
    foldReadsState = 1, // reads the model or the application without changing them
    foldConstant = 2,   // may be evaluated by the compiler
};

// A result of the arguments' own numeric kind, shown as "real".
inline constexpr std::uint8_t kindNumericResult = 36;
// Ends the parameter kinds of a variadic row.
inline constexpr std::uint8_t endOfKinds = 0xFF;

struct BuiltinRowHead {
    BuiltinFunction function;
    const char* name;
    std::int32_t language;
    std::int32_t resultKind;
    std::int32_t foldClass;
    // One line of what the function does, for the reference of users; the first row of a
    // function carries it.
    const char* purpose;
};

// A row of a fixed-arity table.
template <std::size_t N> struct BuiltinRow : BuiltinRowHead {
    std::array<std::uint8_t, N> parameterKinds;

    constexpr BuiltinRow describe(const char* text) const {
        BuiltinRow row = *this;
        row.purpose = text;
        return row;
    }
};

// A row of the variadic table: parameters beyond the kind string take its last kind.
struct BuiltinVarRow : BuiltinRowHead {
    std::int16_t minimumCount;
    std::int16_t maximumCount;          // 32767: no limit
    const std::uint8_t* parameterKinds; // ended by endOfKinds

    constexpr BuiltinVarRow describe(const char* text) const {
        BuiltinVarRow row = *this;
        row.purpose = text;
        return row;
    }
};

namespace BuiltinRows {

inline constexpr BuiltinLanguage english = builtinEnglish;
inline constexpr BuiltinLanguage german = builtinGerman;
inline constexpr BuiltinLanguage both = builtinBoth;
inline constexpr BuiltinLanguage unlisted = builtinUnlisted;
inline constexpr BuiltinLanguage outdated = builtinOutdated;
inline constexpr std::uint8_t kInteger = TransientObject::kindInteger;
inline constexpr std::uint8_t kReal = TransientObject::kindReal;
inline constexpr std::uint8_t kString = TransientObject::kindString;
inline constexpr std::uint8_t kBoolean = TransientObject::kindBoolean;
inline constexpr std::uint8_t kObject = TransientObject::kindObject;
inline constexpr std::uint8_t kVoid = TransientObject::kindVoid;
inline constexpr std::uint8_t kAny = TransientObject::kindAny;
inline constexpr std::uint8_t kLength = TransientObject::kindLength;
inline constexpr std::uint8_t kWeight = TransientObject::kindWeight;
inline constexpr std::uint8_t kSpeed = TransientObject::kindSpeed;
inline constexpr std::uint8_t kTime = TransientObject::kindTime;
inline constexpr std::uint8_t kAcceleration = TransientObject::kindAcceleration;
inline constexpr std::uint8_t kDate = TransientObject::kindDate;
inline constexpr std::uint8_t kDateTime = TransientObject::kindDateTime;
inline constexpr std::uint8_t kList = TransientObject::kindList;
inline constexpr std::uint8_t kArray = TransientObject::kindArray;
inline constexpr std::uint8_t kNumeric = kindNumericResult;
inline constexpr std::int16_t noLimit = 32767;

constexpr BuiltinRow<0> builtin(BuiltinFunction function, const char* name,
                                BuiltinLanguage language, std::uint8_t result,
                                BuiltinFold fold = foldNever) {
    return {{function, name, language, result, fold, nullptr}, {}};
}

template <std::size_t N>
constexpr BuiltinRow<N> builtin(BuiltinFunction function, const char* name,
                                BuiltinLanguage language, std::uint8_t result,
                                const std::uint8_t (&parameters)[N], BuiltinFold fold = foldNever) {
    BuiltinRow<N> row{};
    row.function = function;
    row.name = name;
    row.language = language;
    row.resultKind = result;
    row.foldClass = fold;
    for (std::size_t i = 0; i < N; ++i)
        row.parameterKinds[i] = parameters[i];
    return row;
}

// The kind string lives with the table: pass a static array ending in endOfKinds.
constexpr BuiltinVarRow builtinVar(BuiltinFunction function, const char* name,
                                   BuiltinLanguage language, std::uint8_t result,
                                   std::int16_t minimum, std::int16_t maximum,
                                   const std::uint8_t* kinds, BuiltinFold fold = foldNever) {
    BuiltinVarRow row{};
    row.function = function;
    row.name = name;
    row.language = language;
    row.resultKind = result;
    row.foldClass = fold;
    row.minimumCount = minimum;
    row.maximumCount = maximum;
    row.parameterKinds = kinds;
    return row;
}

} // namespace BuiltinRows
