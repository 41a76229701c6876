#include "KorvantCore/methods/NewSyntaxScanner.h"

#include "KorvantBase/PhysTime.h"
#include "KorvantCore/methods/FuncSymbolTable.h"
#include "KorvantCore/registry/KeywordHash.h"
#include "KorvantCore/script/CompileMessages.h"
#include "KorvantCore/script/CompilerState.h"
#include "KorvantCore/script/Symbol.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/script/TypeSpec.h"
#include "KorvantCore/util/CommonMessages.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <span>
#include <string>

namespace {

constexpr std::uint32_t unterminatedComment = 8136;
constexpr std::uint32_t endOfLineInString = 8273;
constexpr std::uint32_t stringTooLong = 8902;
constexpr std::uint32_t tokenTooLong = 9920;

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

bool startsName(char c) {
    auto byte = static_cast<unsigned char>(c);
    return (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') || byte == '_' ||
           byte >= 0x80;
}

bool continuesName(char c) {
    return startsName(c) || isDigit(c);
}

TransientObject* newConstant() {
    TransientObject* value = TransientObject::allocate();
    value->setStorage(TransientObject::storageConstant);
    return value;
}

using Operator = NewSyntaxScanner::Operator;

// Longer texts first, so that the longest match wins.
constexpr Operator newSyntaxOperators[] = {
    {">~=", NewSyntaxScanner::tokFuzzyGreaterEqual},
    {"<~=", NewSyntaxScanner::tokFuzzyLessEqual},
    {":=", NewSyntaxScanner::tokAssign},
    {"<=", NewSyntaxScanner::tokLessEqual},
    {">=", NewSyntaxScanner::tokGreaterEqual},
    {"/=", NewSyntaxScanner::tokNotEqual},
    {"~=", NewSyntaxScanner::tokFuzzyEqual},
    {"+=", NewSyntaxScanner::tokAddAssign},
    {"-=", NewSyntaxScanner::tokSubtractAssign},
    {"*=", NewSyntaxScanner::tokMultiplyAssign},
    {"..", NewSyntaxScanner::tokRange},
    {"->", NewSyntaxScanner::tokArrow},
};

constexpr Operator oldSyntaxOperators[] = {
    {">==", 313}, {">=!", 313}, {"<==", 314}, {"<=!", 314}, {":=", 262}, {"//", 263}, {"\\\\", 264},
    {"..", 265},  {"<=", 309},  {">=", 310},  {"/=", 311},  {"==", 312}, {"=!", 312},
};

} // namespace

// clang-format off
const NewSyntaxScanner::Rules NewSyntaxScanner::newSyntax = {
    .number = tokNumber, .string = tokString, .time = tokTime, .name = tokName,
    .function = tokFunction, .constant = tokConstant, .placeholder = tokPlaceholder,
    .newline = tokNewline, .voidWord = tokVoid, .forgetWord = tokForget, .createWord = tokCreate,
    .self = 286, .basis = 287, .current = 284, .root = 285, .rootFolder = 319,
    .keywords = &KeywordHash::newSyntax, .operators = newSyntaxOperators,
    .operatorCount = std::size(newSyntaxOperators), .slashComments = true,
    .longestString = maxTokenLength,
};

// Neither time literals nor line-feed tokens: their numbers are 0, which no scan returns.
const NewSyntaxScanner::Rules NewSyntaxScanner::oldSyntax = {
    .number = 257, .string = 258, .time = 0, .name = 259, .function = 260, .constant = 261,
    .placeholder = 328, .newline = 0, .voidWord = 315, .forgetWord = 316, .createWord = 317,
    .self = 287, .basis = 288, .current = 282, .root = 286, .rootFolder = 320,
    .keywords = &KeywordHash::oldSyntax, .operators = oldSyntaxOperators,
    .operatorCount = std::size(oldSyntaxOperators), .slashComments = false, .longestString = 1022,
};
// clang-format on

// The byte at p, or 0 at the end of the input range.
#define AT(p) ((p) < state_.endPosition ? *(p) : '\0')

void NewSyntaxScanner::setText(const char* start, std::size_t length) {
    tokenLength_ = length > maxTokenLength ? maxTokenLength : length;
    std::memcpy(tokenText_, start, tokenLength_);
    tokenText_[tokenLength_] = 0;
}

std::int32_t NewSyntaxScanner::fail(std::uint32_t message, std::int32_t line) {
    state_.line = line;
    reportErrorNo(message);
    ++state_.errorCount;
    return scanError;
}

std::int32_t NewSyntaxScanner::next(Value& value) {
    value = {};
    const char*& at = state_.readPosition;
    if (pendingLineFeed_) {
        pendingLineFeed_ = false;
        ++state_.line;
    }
    for (;;) {
        char c = AT(at);
        if (c == '\0')
            return endOfInput;
        if (c == '\n') {
            ++at;
            if (state_.newlineSwitch != 0 || rules_.newline == 0) {
                ++state_.line;
                continue;
            }
            pendingLineFeed_ = true;
            setText("\n", 1);
            return tokNewline;
        }
        if (c == ' ' || c == '\t') {
            ++at;
            continue;
        }
        char c1 = AT(at + 1);
        if ((c == '-' && c1 == '-') || (rules_.slashComments && c == '/' && c1 == '/')) {
            while (AT(at) != '\0' && AT(at) != '\n')
                ++at;
            continue;
        }
        if (c == '/' && c1 == '*') {
            if (!skipBlockComment())
                return scanError;
            continue;
        }
        break;
    }
    tokenLine_ = state_.line;
    char c = AT(at);
    if (isDigit(c))
        return scanNumber(value);
    if (c == '"')
        return scanString(value);
    if (startsName(c))
        return scanName(value);
    if (std::int32_t token = operatorToken()) {
        afterDot_ = false;
        return token;
    }
    setText(at, 1);
    ++at;
    afterDot_ = c == '.';
    // Line feeds inside parentheses are blanks (all of them are in the old syntax).
    if (rules_.newline == 0)
        return static_cast<unsigned char>(c);
    if (c == '(' && state_.newlineSwitch >= 0)
        ++state_.newlineSwitch;
    else if (c == ')' && state_.newlineSwitch > 0)
        --state_.newlineSwitch;
    return static_cast<unsigned char>(c);
}

std::int32_t NewSyntaxScanner::operatorToken() {
    const char* at = state_.readPosition;
    for (const Operator& op : std::span(rules_.operators, rules_.operatorCount)) {
        std::size_t length = std::strlen(op.text);
        std::size_t i = 0;
        while (i < length && AT(at + i) == op.text[i])
            ++i;
        if (i == length) {
            setText(at, length);
            state_.readPosition += length;
            return op.token;
        }
    }
    return 0;
}

bool NewSyntaxScanner::skipBlockComment() {
    const char*& at = state_.readPosition;
    std::int32_t startLine = state_.line;
    at += 2;
    for (;;) {
        char c = AT(at);
        if (c == '\0') {
            fail(unterminatedComment, startLine);
            return false;
        }
        if (c == '*' && AT(at + 1) == '/') {
            at += 2;
            return true;
        }
        if (c == '\n')
            ++state_.line;
        ++at;
    }
}

std::int32_t NewSyntaxScanner::scanNumber(Value& value) {
    const char* start = state_.readPosition;
    const char* at = start;
    while (isDigit(AT(at)))
        ++at;
    const char* digitsEnd = at;
    bool isTime = false;
    bool isReal = false;
    if (rules_.time != 0 && AT(at) == ':' && isDigit(AT(at + 1))) {
        isTime = true;
        for (int groups = 1; groups < 4 && AT(at) == ':' && isDigit(AT(at + 1)); ++groups) {
            ++at;
            while (isDigit(AT(at)))
                ++at;
        }
        if (AT(at) == '.' && isDigit(AT(at + 1))) {
            ++at;
            while (isDigit(AT(at)))
                ++at;
        }
    } else {
        if (AT(at) == '.' && isDigit(AT(at + 1))) {
            isReal = true;
            ++at;
            while (isDigit(AT(at)))
                ++at;
        }
        const char* exponent = at;
        if (AT(exponent) == 'e' || AT(exponent) == 'E') {
            ++exponent;
            if (AT(exponent) == '+' || AT(exponent) == '-')
                ++exponent;
            if (isDigit(AT(exponent))) {
                isReal = true;
                while (isDigit(AT(exponent)))
                    ++exponent;
                at = exponent;
            }
        }
    }
    std::size_t length = static_cast<std::size_t>(at - start);
    if (length > maxTokenLength)
        return fail(tokenTooLong, state_.line);
    setText(start, length);
    state_.readPosition = at;
    afterDot_ = false;
    if (isTime) {
        value.constant = newConstant();
        value.constant->setTime(static_cast<double>(PhysTime(tokenText_)));
        return rules_.time;
    }
    if (isReal) {
        double number = std::strtod(tokenText_, nullptr);
        // Beyond the largest real the conversion answers infinity, which the text does not say.
        if (std::isinf(number))
            return fail(CommonMessages::outOfRange, state_.line);
        value.constant = newConstant();
        value.constant->setNumber(TransientObject::kindReal, number);
        return rules_.number;
    }
    std::int64_t number = 0;
    for (const char* digit = start; digit < digitsEnd; ++digit) {
        number = number * 10 + (*digit - '0');
        if (number > 2147483647)
            return fail(CommonMessages::outOfRange, state_.line);
    }
    value.constant = newConstant();
    value.constant->setInteger(static_cast<std::int32_t>(number));
    return rules_.number;
}

std::int32_t NewSyntaxScanner::scanString(Value& value) {
    const char* start = state_.readPosition;
    const char* at = start + 1;
    std::int32_t startLine = state_.line;
    std::int32_t lineFeeds = 0;
    std::string content;
    for (;;) {
        char c = AT(at);
        if (c == '\0' || c == '\n') {
            state_.line += lineFeeds;
            return fail(endOfLineInString, startLine);
        }
        ++at;
        if (c == '"')
            break;
        if (c == '\\') {
            char escaped = AT(at);
            if (escaped == '"' || escaped == '\\' || escaped == '\n') {
                ++at;
                if (escaped == '\n')
                    ++lineFeeds;
                c = escaped;
            } else {
                content.push_back('\\');
                if (content.size() > rules_.longestString)
                    return fail(stringTooLong, startLine);
                continue;
            }
        }
        content.push_back(c);
        if (content.size() > rules_.longestString)
            return fail(stringTooLong, startLine);
    }
    state_.line += lineFeeds;
    setText(start, static_cast<std::size_t>(at - start));
    state_.readPosition = at;
    afterDot_ = false;
    value.constant = newConstant();
    value.constant->setStringN(content.data(), content.size());
    return rules_.string;
}

std::int32_t NewSyntaxScanner::scanName(Value& value) {
    const char* start = state_.readPosition;
    const char* at = start;
    while (continuesName(AT(at)))
        ++at;
    std::size_t length = static_cast<std::size_t>(at - start);
    if (length > maxTokenLength)
        return fail(tokenTooLong, state_.line);
    setText(start, length);
    state_.readPosition = at;
    bool afterDot = afterDot_;
    afterDot_ = false;
    value.text = state_.arena.copyText(start, length);
    if (const KeywordHash::Row* row = rules_.keywords().find(tokenText_)) {
        if (!afterDot || row->token == rules_.voidWord || row->token == rules_.forgetWord ||
            row->token == rules_.createWord)
            return row->token;
        return rules_.name;
    }
    if (const Symbol* symbol = FuncSymbolTable::builtins().find(tokenText_)) {
        if (!symbol->isFunction()) {
            value.symbol = symbol;
            return rules_.constant;
        }
        if (afterDot)
            return rules_.name;
        value.symbol = symbol;
        return rules_.function;
    }
    if (!afterDot)
        reclassify(value);
    if (value.nameKind == unknownName && length >= 2 &&
        static_cast<unsigned char>(start[0]) == 0xC2 &&
        static_cast<unsigned char>(start[1]) == 0xAB)
        return rules_.placeholder;
    return rules_.name;
}

std::int32_t NewSyntaxScanner::nextTokenLine() const {
    std::int32_t line = state_.line;
    const char* at = state_.readPosition;
    for (;;) {
        char c = AT(at);
        char c1 = AT(at + 1);
        if (c == '\n') {
            ++line;
            ++at;
        } else if (c == ' ' || c == '\t') {
            ++at;
        } else if ((c == '-' && c1 == '-') || (rules_.slashComments && c == '/' && c1 == '/')) {
            while (AT(at) != '\0' && AT(at) != '\n')
                ++at;
        } else if (c == '/' && c1 == '*') {
            for (at += 2; AT(at) != '\0' && !(AT(at) == '*' && AT(at + 1) == '/'); ++at)
                line += AT(at) == '\n' ? 1 : 0;
            at += AT(at) != '\0' ? 2 : 0;
        } else {
            return line;
        }
    }
}

std::int32_t NewSyntaxScanner::followingLine() const {
    return state_.line + (pendingLineFeed_ ? 1 : 0);
}

void NewSyntaxScanner::reclassify(Value& value) const {
    value.entry = state_.findVariable(value.text, value.nameKind);
    if (value.entry) {
        value.slot = value.entry->slot;
        value.type = value.entry->kind;
    }
}

#undef AT
