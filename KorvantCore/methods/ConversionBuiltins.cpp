/*
 * Converts script values between numbers, booleans, texts and unit kinds. Each callback reads its
 * arguments, then leaves either a value or an error in the result object; nothing is kept between
 * calls. The tables near the end tie script names to the callbacks, so one callback can serve
 * several names, as callUnitToNum does for five, while the two templates get their unit kind from
 * the row that names them. The spans at the very end give the tables to the rest of the program.
 */
#include "KorvantCore/methods/ConversionBuiltins.h"

#include "KorvantBase/PhysTime.h"
#include "KorvantCore/methods/BuiltinArgument.h"
#include "KorvantCore/script/Interpreter.h"
#include "KorvantCore/script/UnitText.h"
#include "KorvantCore/util/CommonMessages.h"
#include "KorvantCore/util/MsgArg.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {
namespace conversions {

using T = TransientObject;
using A = BuiltinArgument;

constexpr std::uint32_t nonPositiveMessage = 8631;
constexpr std::uint32_t unsupportedUnitMessage = 9635;

// Integers and times are answered before the second argument is looked at, so a precision given
// with them changes nothing here. Other numbers are printed with 15 significant digits, or with as
// many as the precision asks for: a shown value of 1234.5 with precision 3 gives "1.23e+03".
void callNumToStr(T& result, BuiltinArguments a) {
    const T& x = a[0];
    const char* name = Interpreter::currentFunctionName();
    char text[64];
    if (x.getKind() == T::kindInteger) {
        std::snprintf(text, sizeof text, "%d", x.getInteger());
        result.setString(text);
        return;
    }
    if (x.getKind() == T::kindTime) {
        PhysTime(x.getNumber()).printTime(text, sizeof text);
        result.setString(text);
        return;
    }
    if (!A::isNumber(x)) {
        result.setArgTypeError(name, 1, "real");
        return;
    }
    // The value is held in the base unit, so dividing gives the display unit: with a factor of
    // 0.001, a length of 1.5 shows as 1500.
    double value = x.getNumber() / T::displayUnitFactor(x.getKind());
    if (a.count < 2) {
        std::snprintf(text, sizeof text, "%.15g", value);
        result.setString(text);
        return;
    }
    if (!A::isInteger(a[1])) {
        result.setArgTypeError(name, 2, "integer");
        return;
    }
    std::int32_t precision = A::integer(a[1]);
    if (precision < 1) {
        result.setErrorId(nonPositiveMessage);
        return;
    }
    // No double has more than 767 significant digits: a larger precision shows no more.
    int digits = precision < 800 ? precision : 800;
    // The first call only measures: without a buffer, snprintf returns the length needed, which
    // can go far beyond the 64 bytes of text.
    std::string shown(static_cast<std::size_t>(std::snprintf(nullptr, 0, "%.*g", digits, value)),
                      '\0');
    // The string keeps room for a terminator after its last character, hence the size plus 1;
    // without it the last character would be cut off.
    std::snprintf(shown.data(), shown.size() + 1, "%.*g", digits, value);
    result.setString(shown.c_str());
}

void callNumToBool(T& result, BuiltinArguments a) {
    result.setBoolean(A::number(a[0]) != 0);
}

void callBoolToStr(T& result, BuiltinArguments a) {
    result.setStringShared(a[0].getBoolean() ? "true" : "false");
}

void callBoolToNum(T& result, BuiltinArguments a) {
    result.setInteger(a[0].getBoolean() ? 1 : 0);
}

// The first "," stands for the decimal point.
void callStrToNum(T& result, BuiltinArguments a) {
    std::string text = a[0].getString();
    if (std::size_t comma = text.find(','); comma != std::string::npos)
        text[comma] = '.';
    // Reading stops at the first character that fits no number, and the rest is ignored: "1,234,5"
    // gives 1.234, and a text without a number gives 0.
    double value = std::strtod(text.c_str(), nullptr);
    // strtod also accepts "inf" and "nan" and returns infinity for a text such as "1e999"; none of
    // these may become the result.
    if (!std::isfinite(value)) {
        result.setErrorId(CommonMessages::outOfRange);
        return;
    }
    result.setNumber(T::kindReal, value);
}

// Setting bit 0x20 turns an ASCII capital into its small letter. A shorter text fails at its
// terminator, since 0 becomes 0x20 and matches no letter, so nothing behind the end is read.
bool isTrueText(const char* text) {
    static constexpr char word[] = "true";
    for (int i = 0; i < 4; ++i)
        if ((text[i] | 0x20) != word[i])
            return false;
    return text[4] == 0;
}

void callStrToBool(T& result, BuiltinArguments a) {
    result.setBoolean(isTrueText(a[0].getString()));
}

// Unlike num_to_str, this applies no display unit factor, so the number stays in the base unit.
void callUnitToNum(T& result, BuiltinArguments a) {
    result.setNumber(T::kindReal, A::number(a[0]));
}

template <T::Kind kind> void numberToUnit(T& result, BuiltinArguments a) {
    result.setNumber(kind, A::number(a[0]));
}

// The kind decides how UnitText::read takes the text and which kind the result gets; an unknown
// unit is reported with the function, the name as read and the units of that kind.
template <T::Kind kind> void textToUnit(T& result, BuiltinArguments a) {
    UnitText::Reading reading = UnitText::read(a[0].getString(), kind);
    if (reading.outcome == UnitText::Outcome::unknownUnit) {
        result.setErrorIdArgs3(
            unsupportedUnitMessage, MsgArg::fromString(Interpreter::currentFunctionName()),
            MsgArg::fromString(reading.name.c_str()), MsgArg::fromString(UnitText::unitList(kind)));
        return;
    }
    if (!std::isfinite(reading.value)) {
        result.setErrorId(CommonMessages::outOfRange);
        return;
    }
    result.setNumber(kind, reading.value);
}

using namespace BuiltinRows;

constexpr std::uint8_t numToStrKinds[] = {kReal, kInteger, endOfKinds};

// clang-format off
constinit const BuiltinRow<1> oneArgumentRows[] = {
    builtin(callBoolToStr, "bool_to_str", both, kString, {kBoolean}, foldConstant).describe("\"true\" or \"false\"."),
    builtin(callStrToNum, "str_to_num", both, kReal, {kString}, foldConstant).describe("The number a text begins with; a comma is a decimal point."),
    builtin(callStrToBool, "str_to_bool", both, kBoolean, {kString}, foldConstant).describe("Whether a text is \"true\" in any case of letters."),
    builtin(textToUnit<T::kindSpeed>, "str_to_speed", both, kSpeed, {kString}, foldConstant).describe("A speed typed with or without a unit name."),
    builtin(textToUnit<T::kindAcceleration>, "str_to_acceleration", both, kAcceleration, {kString}, foldConstant).describe("An acceleration typed with or without a unit name."),
    builtin(textToUnit<T::kindWeight>, "str_to_weight", both, kWeight, {kString}, foldConstant).describe("A weight typed with or without a unit name."),
    builtin(textToUnit<T::kindLength>, "str_to_length", both, kLength, {kString}, foldConstant).describe("A length typed with or without a unit name."),
    builtin(callBoolToNum, "bool_to_num", both, kInteger, {kBoolean}, foldConstant).describe("1 for true, 0 for false."),
    builtin(callNumToBool, "num_to_bool", both, kBoolean, {kReal}, foldConstant).describe("Whether a number is not 0."),
    builtin(callUnitToNum, "length_to_num", both, kReal, {kLength}, foldConstant).describe("A length in metres."),
    builtin(callUnitToNum, "weight_to_num", both, kReal, {kWeight}, foldConstant).describe("A weight in kilograms."),
    builtin(callUnitToNum, "speed_to_num", both, kReal, {kSpeed}, foldConstant).describe("A speed in metres per second."),
    builtin(callUnitToNum, "acceleration_to_num", both, kReal, {kAcceleration}, foldConstant).describe("An acceleration in metres per second squared."),
    builtin(callUnitToNum, "time_to_num", both, kReal, {kTime}, foldConstant).describe("A time in seconds."),
    builtin(numberToUnit<T::kindLength>, "num_to_length", both, kLength, {kReal}, foldConstant).describe("A number of metres as a length."),
    builtin(numberToUnit<T::kindWeight>, "num_to_weight", both, kWeight, {kReal}, foldConstant).describe("A number of kilograms as a weight."),
    builtin(numberToUnit<T::kindSpeed>, "num_to_speed", both, kSpeed, {kReal}, foldConstant).describe("A number of metres per second as a speed."),
    builtin(numberToUnit<T::kindAcceleration>, "num_to_acceleration", both, kAcceleration, {kReal}, foldConstant).describe("A number of metres per second squared as an acceleration."),
    builtin(numberToUnit<T::kindTime>, "num_to_time", both, kTime, {kReal}, foldConstant).describe("A number of seconds as a time."),
};
constinit const BuiltinVarRow variadicRows[] = {
    builtinVar(callNumToStr, "num_to_str", both, kString, 1, 2, numToStrKinds, foldConstant).describe("The text of a number in its display unit, with a number of significant digits."),
};
// clang-format on

} // namespace conversions
} // namespace

// Constant initialization makes the spans usable by initializers in other files, whatever their
// order.
constinit const std::span<const BuiltinRow<1>> ConversionBuiltins::rows1{
    conversions::oneArgumentRows};
constinit const std::span<const BuiltinVarRow> ConversionBuiltins::rowsVar{
    conversions::variadicRows};
