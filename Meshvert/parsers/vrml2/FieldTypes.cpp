/*
 * Translates between a field type's word, its lexer token and its kind code by linear search in
 * one table. Tokens and kinds cover separate ranges, which lets one function accept either.
 */
#include "Meshvert/parsers/vrml2/FieldTypes.h"

#include "Meshvert/parsers/vrml2/TextCompare.h"
#include "Meshvert/parsers/vrml2/VrmlTokens.h"
#include "Meshvert/parsers/vrml2/eNodeTypes.h"

#include <array>

namespace meshvert {

namespace {

// The size is fixed: a new type needs a larger number here, and a size larger than the rows would
// leave entries of token 0 and kind 0.
constexpr std::array<FieldType, 19> kFieldTypes{{
    {"SFBool", kSFBool, 54},         {"SFFloat", kSFFloat, 55},       {"MFFloat", kMFFloat, 56},
    {"MFVec3f", kMFVec3f, 57},       {"SFVec3f", kSFVec3f, 58},       {"MFVec2f", kMFVec2f, 59},
    {"SFVec2f", kSFVec2f, 60},       {"SFTime", kSFTime, 61},         {"SFNode", kSFNode, 62},
    {"MFNode", kMFNode, 63},         {"SFInt32", kSFInt32, 64},       {"MFInt32", kMFInt32, 65},
    {"SFRotation", kSFRotation, 66}, {"MFRotation", kMFRotation, 67}, {"SFColor", kSFColor, 68},
    {"MFColor", kMFColor, 69},       {"SFString", kSFString, 70},     {"MFString", kMFString, 71},
    {"SFImage", kSFImage, 72},
}};

const FieldType* typeOfToken(int token) {
    for (const FieldType& type : kFieldTypes)
        if (type.token == token)
            return &type;
    return nullptr;
}

} // namespace

std::optional<int> tokenOfTypeWord(std::string_view word) {
    for (const FieldType& type : kFieldTypes)
        if (equalsIgnoringCase(type.word, word))
            return type.token;
    return std::nullopt;
}

// Both 57 and the token kMFVec3f give kMFVec3f, so a caller need not know which of the two it
// holds.
int tokenOfTypeCode(int code) {
    for (const FieldType& type : kFieldTypes)
        if (type.token == code || type.kind == code)
            return type.token;
    return 0;
}

// Only tokens are looked up here, unlike in tokenOfTypeCode: passing the kind 57 gives
// eNoFieldPending and not 57.
int kindOfToken(int token) {
    const FieldType* type = typeOfToken(token);
    return type ? type->kind : eNoFieldPending;
}

} // namespace meshvert
