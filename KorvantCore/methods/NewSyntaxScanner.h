// The scanner of the method language: turns the compiler state's input range into the parser's
// tokens (longest match; on equal length the earlier rule wins) and classifies names as reserved
// words, built-ins, parameters, locals or unknown names. It reads the shared line counter,
// newline switch and declaration tables of the compiler state. The default syntax and the old
// syntax differ only in the rules it is given: token numbers, reserved words, operators, line
// feeds, comments, time literals and the longest string.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstddef>
#include <cstdint>

class CompilerState;
class KeywordHash;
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

    struct Operator {
        const char* text;
        std::int32_t token;
    };
    // What sets a syntax's scanner apart, as data.
    struct Rules {
        std::int32_t number, string, time, name, function, constant, placeholder, newline;
        // The reserved words that stay words after a ".".
        std::int32_t voidWord, forgetWord, createWord;
        // The object keywords, as the parser's actions tell them apart.
        std::int32_t self, basis, current, root, rootFolder;
        KeywordHash& (*keywords)();
        const Operator* operators; // longer texts first
        std::size_t operatorCount;
        bool slashComments;        // "//" starts a line comment
        std::size_t longestString; // bytes of content
    };
    // The default syntax's rules: line feeds are tokens, time literals; the old syntax's: line
    // feeds are blanks, "//" and "\\" are operators, no time literals.
    static const Rules newSyntax;
    static const Rules oldSyntax;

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

    explicit NewSyntaxScanner(CompilerState& state, const Rules& rules = newSyntax)
        : state_(state), rules_(rules) {}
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
    // The line the last token began on; the line the next one begins on, unread.
    std::int32_t tokenLine() const { return tokenLine_; }
    std::int32_t nextTokenLine() const;
    const Rules& rules() const { return rules_; }

private:
    std::int32_t scanNumber(Value& value);
    std::int32_t scanString(Value& value);
    std::int32_t scanName(Value& value);
    bool skipBlockComment();
    std::int32_t fail(std::uint32_t message, std::int32_t line);
    void setText(const char* start, std::size_t length);
    std::int32_t operatorToken();

    CompilerState& state_;
    const Rules& rules_;
    std::int32_t tokenLine_ = 1;
    bool afterDot_ = false;
    bool pendingLineFeed_ = false;
    std::size_t tokenLength_ = 0;
    char tokenText_[maxTokenLength + 1] = {};
};
