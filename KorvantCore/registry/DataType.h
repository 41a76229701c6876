// The data-type codes of member results and parameters, and their keywords.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstdint>

enum DataType : std::uint8_t {
    dtVoid = 0,
    dtBoolean = 1,
    dtInteger = 2,
    dtReal = 3,
    dtString = 4,
    dtObject = 5,
    dtList = 6,
    dtStack = 8,
    dtQueue = 9,
    dtTable = 10,
    dtSequence = 11,
    dtListRange = 12,
    dtDate = 13,
    dtDateTime = 14,
    dtTimeOrDateTime = 15,
    dtMethod = 16,
    dtNetwork = 17,
    dtObjectPath = 18,
    dtPath = 19,
    dtLength = 20,
    dtWeight = 21,
    dtSpeed = 22,
    dtAcceleration = 23,
    dtMoney = 24,
    dtTime = 25,
    dtTolvaneObj = 26, // shown as "object", in signatures as "any"
    dtArray = 27,
    dtAny = 28,
    dtRepeat = 29, // the code after it may repeat
};

// The keyword of a code; "???" for a code without one.
KORVANT_CORE_API const char* dataTypeName(std::uint8_t code);
// The code of a keyword, the whole text compared with ASCII letters folded; 0 for any other text,
// "void" and "boolean" among them ("bool" is the keyword read back).
KORVANT_CORE_API std::uint8_t parseDataTypeName(const char* text);
