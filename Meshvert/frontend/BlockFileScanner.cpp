/*
 * Splits configuration text into tokens, one per call of next(), which moves position_ forward and
 * counts newlines in line_. Comments and blanks are passed over first; then the two number forms
 * are measured without moving and the longer one wins. What is neither becomes a word, a quoted
 * string or a single character, so unexpected input still yields a token for the caller to reject.
 */
#include "Meshvert/frontend/BlockFileScanner.h"

#include "Meshvert/frontend/MultibyteChars.h"

#include <cmath>
#include <cstdlib>
#include <limits>

namespace meshvert {

namespace {

using Kind = BlockFileToken::Kind;

struct Keyword {
    std::string_view word;
    Kind kind;
    bool boolean;
};

// Only these spellings count: "true" and "TRUE" are booleans, while "True" stays a String.
constexpr Keyword keywords[] = {
    {"version", Kind::Version, false}, {"VERSION", Kind::Version, false},
    {"include", Kind::Include, false}, {"INCLUDE", Kind::Include, false},
    {"true", Kind::Boolean, true},     {"TRUE", Kind::Boolean, true},
    {"veritas", Kind::Boolean, true},  {"VERITAS", Kind::Boolean, true},
    {"false", Kind::Boolean, false},   {"FALSE", Kind::Boolean, false},
    {"non", Kind::Boolean, false},     {"NON", Kind::Boolean, false},
};

// The C library's conversion in the numeric locale in force; beyond the float range the value
// becomes an infinity rather than an undefined narrowing.
float toFloat(const std::string& written) {
    const double value = std::strtod(written.c_str(), nullptr);
    // The number "-1.0e39" exceeds the float maximum of about 3.4e38 and becomes negative
    // infinity; copysign carries the sign over.
    if (std::fabs(value) > std::numeric_limits<float>::max())
        return std::copysign(std::numeric_limits<float>::infinity(), value);
    return static_cast<float>(value);
}

} // namespace

// Counts the digits starting at an index. Past the end at() gives a null character, which is no
// digit, so the loop stops there without a bounds check of its own.
std::size_t BlockFileScanner::digitsFrom(std::size_t at) const {
    std::size_t count = 0;
    while (isAsciiDigit(static_cast<unsigned char>(this->at(at + count))))
        ++count;
    return count;
}

// "-"? then digits, or digits? "." digits exponent?; 0 when none matches.
std::size_t BlockFileScanner::numberLength() const {
    // For "-1.5e3" start is one past position_, whole is 1 and fraction is 1, so end is 4
    // characters on; the exponent adds 2 and the length is 6.
    const std::size_t start = position_ + (at(position_) == '-' ? 1 : 0);
    const std::size_t whole = digitsFrom(start);
    std::size_t best = whole > 0 ? start + whole - position_ : 0;
    if (at(start + whole) == '.') {
        const std::size_t fraction = digitsFrom(start + whole + 1);
        if (fraction > 0) {
            std::size_t end = start + whole + 1 + fraction;
            // An exponent counts only behind a fraction and only with digits. "12e5" gives the
            // number 12 and then the word e5, and in "1.5e+" the number ends after 1.5.
            if (at(end) == 'e' || at(end) == 'E') {
                const std::size_t sign = at(end + 1) == '+' || at(end + 1) == '-' ? 1 : 0;
                const std::size_t exponent = digitsFrom(end + 1 + sign);
                if (exponent > 0)
                    end += 1 + sign + exponent;
            }
            best = end - position_;
        }
    }
    return best;
}

// digits "." digits "." digits; 0 when it does not match.
std::size_t BlockFileScanner::versionLength() const {
    std::size_t end = position_;
    for (int part = 0; part < 3; ++part) {
        if (part > 0) {
            if (at(end) != '.')
                return 0;
            ++end;
        }
        const std::size_t digits = digitsFrom(end);
        if (digits == 0)
            return 0;
        end += digits;
    }
    return end - position_;
}

// Moves past a comment starting at position_ and returns true, or returns false with nothing
// moved, in which case next() treats the character as ordinary input.
bool BlockFileScanner::skipComment() {
    const char c = at(position_);
    // Searched only where a comment can start: at every blank of a long line it would make
    // scanning quadratic.
    const auto lineEnd = [this] { return input_.find('\n', position_); };
    if (c == '#' || c == '!') {
        // These two characters open a comment only in the first column.
        const bool lineStart = position_ == 0 || input_[position_ - 1] == '\n';
        const std::size_t end = lineStart ? lineEnd() : std::string_view::npos;
        if (end == std::string_view::npos)
            return false;
        // Stops on the newline rather than behind it, so that next() still counts the line.
        position_ = end;
        return true;
    }
    if (c != '/')
        return false;
    if (at(position_ + 1) == '/') {
        const std::size_t end = lineEnd();
        if (end == std::string_view::npos)
            return false;
        position_ = end;
        return true;
    }
    if (at(position_ + 1) == '*') {
        const std::size_t end = lineEnd();
        const std::string_view line = input_.substr(
            position_, end == std::string_view::npos ? std::string_view::npos : end - position_);
        const std::size_t close = line.rfind("*/");
        if (close == std::string_view::npos || close < 2)
            return false;
        position_ += close + 2;
        return true;
    }
    return false;
}

BlockFileToken BlockFileScanner::next() {
    for (;;) {
        BlockFileToken token;
        token.line = line_;
        // The default token is End. position_ stays put, so further calls return End again.
        if (position_ >= input_.size())
            return token;
        if (skipComment())
            continue;
        const char c = input_[position_];
        if (c == ' ' || c == '\t') {
            ++position_;
            continue;
        }
        if (c == '\n') {
            ++line_;
            ++position_;
            continue;
        }
        const std::size_t number = numberLength();
        const std::size_t version = versionLength();
        // For "1.2.3" the version is 5 long and the number 3, so the version wins; for "1.2" the
        // version length is 0.
        if (version > number) {
            token.kind = Kind::VersionNumber;
            token.text = input_.substr(position_, version);
            position_ += version;
            return token;
        }
        if (number > 0) {
            token.kind = Kind::Number;
            token.text = input_.substr(position_, number);
            token.number = toFloat(token.text);
            position_ += number;
            return token;
        }
        if (isAsciiLetter(static_cast<unsigned char>(c))) {
            std::size_t length = 1;
            while (isAsciiLetter(static_cast<unsigned char>(at(position_ + length))) ||
                   isAsciiDigit(static_cast<unsigned char>(at(position_ + length))))
                ++length;
            token.kind = Kind::String;
            token.text = input_.substr(position_, length);
            position_ += length;
            // Compared only once the whole word is taken, so "trueish" is a String. Quoted text
            // does not pass here, so a quoted "true" is a String as well.
            for (const Keyword& keyword : keywords)
                if (keyword.word == token.text) {
                    token.kind = keyword.kind;
                    token.boolean = keyword.boolean;
                }
            return token;
        }
        if (c == '"') {
            const std::size_t close = input_.find('"', position_ + 1);
            // The next quote closes the string, so a backslash is an ordinary character in it.
            // Without a closing quote the opening one becomes a Char token.
            if (close != std::string_view::npos) {
                token.kind = Kind::String;
                token.text = input_.substr(position_ + 1, close - position_ - 1);
                position_ = close + 1;
                return token;
            }
        }
        token.kind = Kind::Char;
        token.character = c;
        ++position_;
        return token;
    }
}

} // namespace meshvert
