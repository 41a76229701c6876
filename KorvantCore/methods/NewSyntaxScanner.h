// The scanner of the method language's default syntax: turns the compiler state's input range
// into the parser's tokens (longest match; on equal length the earlier rule wins) and
// classifies names as reserved words, built-ins, parameters, locals or unknown names. It reads
// the shared line counter, newline switch and declaration tables of the compiler state.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstddef>
#include <cstdint>

class CompilerState;
class Symbol;
class TransientObject;
struct TypeSpec;

class KORVANT_CORE_API NewSyntaxScanner {
public:
    // The fixed token numbers the parser's tables are built on; characters are their codes.
    enum Token : std::int32_t {
        endOfInput = 0,
        scanError = -1,
        tokNumber = 257,
        tokString = 258,
        tokTime = 259,
        tokName = 260,
        tokFunction = 261,
        tokConstant = 262,
        tokNewline = 263,
        tokAssign = 264,
        tokRange = 267,
        tokLessEqual = 308,
        tokGreaterEqual = 309,
        tokNotEqual = 310,
        tokFuzzyEqual = 311,
        tokFuzzyGreaterEqual = 312,
        tokFuzzyLessEqual = 313,
        tokVoid = 314,
        tokForget = 315,
        tokCreate = 316,
        tokPlaceholder = 327, // a name that begins with "«": an unfilled template placeholder
        tokArrow = 329,
        tokAddAssign = 330,
        tokSubtractAssign = 331,
        tokMultiplyAssign = 332,
    };
    // Name kinds of tokName.
    enum NameKind : std::int32_t { unknownName = 0, localName = 1, parameterName = 2 };

    static constexpr std::size_t maxTokenLength = 1024;

    // What a token carries. A constant is a new value the receiver owns.
    struct Value {
        const char* text = nullptr; // a name's text, in the compilation's arena
        TypeSpec* entry = nullptr;  // the declared variable of a name
        const Symbol* symbol = nullptr;
        TransientObject* constant = nullptr;
        std::int32_t nameKind = unknownName;
        // The variable's slot and declared kind, copied: the tables may grow before the name
        // is used.
        std::int32_t slot = 0;
        std::uint8_t type = 0;
    };

    explicit NewSyntaxScanner(CompilerState& state) : state_(state) {}
    NewSyntaxScanner(const NewSyntaxScanner&) = delete;
    NewSyntaxScanner& operator=(const NewSyntaxScanner&) = delete;

    // Before each compilation.
    void reset() {
        afterDot_ = false;
        pendingLineFeed_ = false;
        tokenLength_ = 0;
        tokenText_[0] = 0;
    }
    // The next token, 0 at the end of input, -1 after an error that is reported and counted.
    std::int32_t next(Value& value);
    // The text of the last token, as the syntax-error report quotes it.
    const char* tokenText() const { return tokenText_; }
    // The line after the last line-feed token: its count is taken when the next token is read,
    // so that messages about the statement it ends name the statement's line.
    std::int32_t followingLine() const;
    // The name kind and entry of a name read before the parameters existed, looked up again.
    void reclassify(Value& value) const;

private:
    std::int32_t scanNumber(Value& value);
    std::int32_t scanString(Value& value);
    std::int32_t scanName(Value& value);
    bool skipBlockComment();
    std::int32_t fail(std::uint32_t message, std::int32_t line);
    void setText(const char* start, std::size_t length);
    std::int32_t operatorToken();

    CompilerState& state_;
    bool afterDot_ = false;
    bool pendingLineFeed_ = false;
    std::size_t tokenLength_ = 0;
    char tokenText_[maxTokenLength + 1] = {};
};
