/*
 * Works out small answers from texts and single values and leaves them in the result object of the
 * call. The two splitting functions share one tokenizer and both digests share one hexadecimal
 * formatter; the other functions stand alone. Texts are zero-terminated bytes: splitting and
 * hashing go byte by byte, while strlen, chr and ascii deal in characters. No state is kept
 * between calls, and the tables at the end bind the functions to their script names and argument
 * kinds.
 */
#include "KorvantCore/methods/TextBuiltins.h"

#include "KorvantBase/Sha3Digest.h"
#include "KorvantCore/methods/BuiltinArgument.h"
#include "KorvantCore/script/Interpreter.h"
#include "KorvantCore/startup/Sha1.h"
#include "KorvantCore/util/CommonMessages.h"
#include "KorvantCore/util/MsgArg.h"
#include "KorvantCore/util/NameCompare.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {
namespace texts {

using T = TransientObject;
constexpr std::uint32_t digestRefusedMessage = 9929;
// The most arguments to_str and sprint take.
constexpr std::int16_t mostPrinted = 100;

const char* text0(BuiltinArguments a, std::int32_t i) {
    return a[i].getString();
}

// The tokens between runs of separator bytes; none is empty.
std::vector<std::string> tokensOf(const char* text, const char* separators) {
    std::vector<std::string> tokens;
    const char* p = text;
    while (*p) {
        // Every byte of separators counts by itself, so ", " splits at commas and at blanks alike.
        // For ",a,,b," the rounds give "a" and "b"; the last round skips the final comma, finds
        // length 0 and adds nothing. Without separators the whole text is one token. Each round
        // moves p by at least one byte, which ends the loop.
        p += std::strspn(p, separators);
        std::size_t length = std::strcspn(p, separators);
        if (length > 0)
            tokens.emplace_back(p, length);
        p += length;
    }
    return tokens;
}

void callSplitString(T& result, BuiltinArguments a) {
    std::vector<std::string> tokens = tokensOf(text0(a, 0), text0(a, 1));
    // The tokens die with this function, so each array element gets its own duplicate. A text
    // without tokens gives an array of size 0.
    result.setArray(T::kindString, static_cast<std::int32_t>(tokens.size()), 0, true);
    auto** texts = static_cast<char**>(result.elementBlock());
    for (std::size_t i = 0; i < tokens.size(); ++i)
        texts[i] = BaseDLL::FastStrDup1(tokens[i].c_str());
}

void callSplitStringToNum(T& result, BuiltinArguments a) {
    std::vector<std::string> tokens = tokensOf(text0(a, 0), text0(a, 1));
    std::vector<double> numbers;
    for (const std::string& token : tokens) {
        // strtod takes the longest number at the start of the token: "12x" gives 12, and "abc"
        // gives 0 without an error. "1e999" overflows to infinity and is refused below, as are
        // "inf" and "nan".
        double number = std::strtod(token.c_str(), nullptr);
        if (!std::isfinite(number)) {
            result.setErrorId(CommonMessages::outOfRange);
            return;
        }
        numbers.push_back(number);
    }
    // The array is created only after all tokens have passed, so an error never leaves a
    // half-filled array behind.
    result.setArray(T::kindReal, static_cast<std::int32_t>(numbers.size()), 0, true);
    // An empty vector may give a null pointer, which memcpy must not be handed even for zero
    // bytes.
    if (!numbers.empty())
        std::memcpy(result.elementBlock(), numbers.data(), numbers.size() * sizeof(double));
}

std::string hexOf(const std::uint8_t* bytes, std::size_t count) {
    std::string text;
    // Two digits and the terminating zero. The padding in the format keeps each byte at two
    // digits, 10 becoming "0a", so the 20 bytes of a SHA-1 digest always give 40 characters.
    char pair[3];
    for (std::size_t i = 0; i < count; ++i) {
        std::snprintf(pair, sizeof pair, "%02x", bytes[i]);
        text += pair;
    }
    return text;
}

// The digest of the text's bytes and its terminating zero.
void callSha1(T& result, BuiltinArguments a) {
    const char* text = text0(a, 0);
    Sha1 digest;
    // The added 1 takes in the terminating zero, so the digest differs from the SHA-1 of the bare
    // text, and even an empty text feeds one byte. Dropping it would change every digest that
    // scripts have kept.
    digest.update(text, std::strlen(text) + 1);
    std::optional<Sha1::Value> value = digest.final();
    if (!value) {
        result.setErrorIdString(digestRefusedMessage, "SHA-1");
        return;
    }
    result.setString(hexOf(value->data(), value->size()).c_str());
}

void callSha3(T& result, BuiltinArguments a) {
    const char* text = text0(a, 0);
    std::uint8_t digest[BaseDLL::sha3DigestSize];
    // Unlike callSha1, this leaves the terminating zero out.
    BaseDLL::FIPS202_SHA3_256(reinterpret_cast<const std::uint8_t*>(text), std::strlen(text),
                              digest);
    result.setString(hexOf(digest, sizeof digest).c_str());
}

void callStrlen(T& result, BuiltinArguments a) {
    result.setInteger(utf8Length(text0(a, 0)));
}

void callStrHash(T& result, BuiltinArguments a) {
    const auto* p = reinterpret_cast<const unsigned char*>(text0(a, 0));
    // Each step multiplies by 131 and adds the next byte, wrapping at 32 bits: "ab" gives 97 * 131
    // + 98 = 12805. The empty text gives 0. Reading unsigned bytes keeps the number the same where
    // plain char is signed.
    std::uint32_t h = *p;
    if (*p)
        for (++p; *p; ++p)
            h = h * 131u + *p;
    // Clearing the top bit keeps the answer from being negative.
    result.setInteger(static_cast<std::int32_t>(h & 0x7FFFFFFFu));
}

void callChr(T& result, BuiltinArguments a) {
    // Only the low 16 bits count, so 65537 gives the same character as 1. Code 0 answers the empty
    // text, since a zero byte would end the text anyway.
    auto code = static_cast<std::uint16_t>(BuiltinArgument::integer(a[0]) & 0xFFFF);
    result.setString(code == 0 ? "" : codePointToUtf8(code));
}

void callAscii(T& result, BuiltinArguments a) {
    const char* name = Interpreter::currentFunctionName();
    if (a[0].getKind() != T::kindString) {
        result.setArgTypeError(name, 1, "string");
        return;
    }
    const auto* p = reinterpret_cast<const unsigned char*>(text0(a, 0));
    // Without a position an empty text answers 0. With a position the same text runs into the
    // invalid-value error below.
    if (a.count < 2) {
        if (!*p) {
            result.setInteger(0);
            return;
        }
    } else if (!BuiltinArgument::isInteger(a[1])) {
        result.setArgTypeError(name, 2, "integer");
        return;
    }
    std::int32_t position = a.count < 2 ? 1 : BuiltinArgument::integer(a[1]);
    // The lead byte tells how many bytes the character takes. The skipping loop also stops at the
    // terminating zero, so a sequence cut short at the end of the text is not read past.
    auto length = [](unsigned char lead) {
        return lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    };
    // Positions start at 1. In "aé" position 2 skips one byte and stands on "é"; position 3
    // arrives at the terminating zero, clears reached and ends in the error, as does position 0.
    bool reached = position >= 1;
    for (std::int32_t i = 1; reached && i < position; ++i) {
        for (int n = length(*p); n > 0 && *p; --n)
            ++p;
        reached = *p != 0;
    }
    if (!reached || !*p) {
        result.setInvalidArgValueError(name, 2);
        return;
    }
    std::uint32_t code = *p;
    // Puts the payload bits of three bytes together: for "€", E2 82 AC, the first two give 0x082,
    // and shifting by 6 and adding 0x2C gives 0x20AC, or 8364. The two-byte branch turns C3 A9
    // into 3 * 64 + 41 = 233.
    if (*p >= 0xE0 && p[1] && p[2])
        code = ((((p[0] << 6) & 0x7FFu) | (p[1] & 0x3Fu)) << 6 | (p[2] & 0x3Fu)) & 0xFFFFu;
    else if (*p >= 0x80 && p[1])
        code = (p[0] & 0x1Fu) << 6 | (p[1] & 0x3Fu);
    result.setInteger(static_cast<std::int32_t>(code));
}

// The plain texts of all arguments, one after the other.
void callToStr(T& result, BuiltinArguments a) {
    std::string text;
    for (std::int32_t i = 0; i < a.count; ++i)
        a[i].printOn(text);
    result.setString(text.c_str());
}

void callNumToHex(T& result, BuiltinArguments a) {
    char text[16];
    // The value is printed as unsigned, in lower case and without a prefix: 255 gives "ff" and -1
    // gives "ffffffff", so at most eight digits go into the buffer.
    std::snprintf(text, sizeof text, "%x",
                  static_cast<std::uint32_t>(BuiltinArgument::integer(a[0])));
    result.setString(text);
}

void callGetUnit(T& result, BuiltinArguments a) {
    const T& value = a[0];
    std::uint8_t kind = value.getKind();
    // A magnitude carries its own unit and is asked for it. A time always answers "s", and for the
    // other kinds the unit depends on the kind alone.
    if (kind == T::kindMagnitude)
        result.setString(value.magnitudeUnitText().c_str());
    else if (kind == T::kindTime)
        result.setStringShared("s");
    else
        result.setString(T::displayUnitText(kind));
}

using namespace BuiltinRows;

constexpr std::uint8_t printedKinds[] = {kAny, endOfKinds};
constexpr std::uint8_t asciiKinds[] = {kString, kInteger, endOfKinds};

// clang-format off
constinit const BuiltinRow<1> oneArgumentRows[] = {
    builtin(callNumToHex, "num_to_hex", both, kString, {kInteger}, foldConstant).describe("The hexadecimal text of an integer."),
    builtin(callChr, "chr", both, kString, {kInteger}, foldConstant).describe("The character of a code."),
    builtin(callStrlen, "strlen", both, kInteger, {kString}, foldConstant).describe("The number of characters of a text."),
    builtin(callStrHash, "strHash", both, kInteger, {kString}, foldConstant).describe("A hash number of a text."),
    builtin(callSha1, "computeSHA1Hash", both, kString, {kString}, foldConstant).describe("The SHA-1 digest of a text and its terminating zero."),
    builtin(callSha3, "computeSHA3Hash", both, kString, {kString}, foldConstant).describe("The SHA3-256 digest of a text."),
    builtin(callGetUnit, "getUnit", both, kString, {kAny}, foldReadsState).describe("The display unit of a value's kind."),
};
constinit const BuiltinRow<2> twoArgumentRows[] = {
    builtin(callSplitString, "splitString", both, kArray, {kString, kString}).describe("The tokens of a text between separators."),
    builtin(callSplitStringToNum, "splitStringToNum", both, kArray, {kString, kString}).describe("The numbers of a text between separators."),
};
// to_str and sprint are two names for one function with the same limits; change both rows
// together.
constinit const BuiltinVarRow variadicRows[] = {
    builtinVar(callToStr, "to_str", both, kString, 1, mostPrinted, printedKinds, foldConstant).describe("The texts of all arguments, one after the other."),
    builtinVar(callToStr, "sprint", unlisted, kString, 1, mostPrinted, printedKinds, foldConstant),
    builtinVar(callAscii, "ascii", both, kInteger, 1, 2, asciiKinds, foldConstant).describe("The code of the character at a position."),
};
// clang-format on

} // namespace texts
} // namespace

constinit const std::span<const BuiltinRow<1>> TextBuiltins::rows1{texts::oneArgumentRows};
constinit const std::span<const BuiltinRow<2>> TextBuiltins::rows2{texts::twoArgumentRows};
constinit const std::span<const BuiltinVarRow> TextBuiltins::rowsVar{texts::variadicRows};
