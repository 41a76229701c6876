// The tokens of a configuration file: at each place the longest match, a tie going to the
// earlier rule (comments, blanks, numbers, version numbers, keywords, booleans, quoted strings,
// words, single characters). Comments that run to the end of a line need the line's newline.
#pragma once

#include <string>
#include <string_view>

namespace meshvert {

struct BlockFileToken {
    enum class Kind { End, Number, VersionNumber, Version, Include, Boolean, String, Char };
    Kind kind = Kind::End;
    // The string's or version number's text, or the number as written.
    std::string text;
    float number = 0.0f;
    bool boolean = false;
    char character = '\0';
    int line = 1;

    bool is(char c) const { return kind == Kind::Char && character == c; }
};

class BlockFileScanner {
public:
    explicit BlockFileScanner(std::string_view input) : input_(input) {}

    BlockFileToken next();
    int line() const { return line_; }

private:
    bool skipComment();
    std::size_t numberLength() const;
    std::size_t versionLength() const;
    std::size_t digitsFrom(std::size_t at) const;
    char at(std::size_t index) const { return index < input_.size() ? input_[index] : '\0'; }

    std::string_view input_;
    std::size_t position_ = 0;
    int line_ = 1;
};

} // namespace meshvert
