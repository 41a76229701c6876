// Regular expressions in the ECMAScript grammar over UTF-16 text, matched
// by PCRE2, whose matcher keeps its backtracking state on the heap instead of recursing per
// character, so that long texts cannot exhaust the stack. A match that would take more than the
// matcher's limits is given up and reported as a failure, as an invalid pattern is.
#pragma once

#include "KorvantBase/KorvantBaseExport.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class KORVANT_BASE_API TextPattern {
public:
    // Steps and heap the matcher may spend on one search before giving up.
    static constexpr std::uint32_t matchLimit = 10'000'000;
    static constexpr std::uint32_t heapLimitKiB = 256 * 1024;

    // Compiles the pattern; valid() tells whether it compiled.
    explicit TextPattern(const std::u16string& pattern, bool ignoreCase = false);
    TextPattern(const TextPattern&) = delete;
    TextPattern& operator=(const TextPattern&) = delete;
    ~TextPattern();

    bool valid() const { return code_ != nullptr; }
    // Why a pattern did not compile, in the order of the standard library's regular-expression
    // error codes, so that messages can be numbered by it.
    enum class Failure : std::uint8_t {
        none,
        collatingName,
        characterClass,
        escape,
        backReference,
        brackets,
        parentheses,
        braces,
        braceRange,
        characterRange,
        space,
        repeat,
        complexity,
        stack,
    };
    // The message of a reason in a list of messages that follows their order from `first` on.
    static constexpr std::uint32_t messageFor(Failure failure, std::uint32_t first) {
        return first + static_cast<std::uint32_t>(failure) - 1;
    }
    Failure failure() const { return failure_; }
    // The whole first match, empty when there is none; false when the pattern is invalid or
    // the matcher gave up.
    bool search(const std::u16string& text, std::u16string& match) const;
    // Whether the pattern is found anywhere in the text: 1 found, 0 not, -1 when the pattern is
    // invalid or the matcher gave up. Repeated tests reuse one match record.
    int find(const std::u16string& text);
    // find's match alone; false as for search.
    bool contains(const std::u16string& text) { return find(text) > 0; }
    // The text with every match replaced by the format, whose "$&", "$1" to "$99", "$`", "$'"
    // and "$$" stand for the match, its groups, the text before and after it, and "$"; false as
    // for search.
    bool replace(const std::u16string& text, const std::u16string& format,
                 std::u16string& replaced) const;
    // Where the matches stand: each taken from the end of the one before, an empty match at
    // most once at a place; false as for search.
    struct Range {
        std::size_t start;
        std::size_t length;
    };
    bool findAll(const std::u16string& text, std::vector<Range>& ranges) const;
    // findAll from `from` on, the text seen as ending at `to`; what stands before `from` still
    // counts for word boundaries and look-behinds.
    bool findAll(const std::u16string& text, std::size_t from, std::size_t to,
                 std::vector<Range>& ranges) const;
    // A pattern that matches the text itself, every character the grammar reads escaped.
    static std::u16string literal(const std::u16string& text);

private:
    struct Match;
    // Calls `take` with every match in the way findAll describes.
    bool forEachMatch(const std::u16string& text, std::size_t from, std::size_t to,
                      const std::function<void(const Match&)>& take) const;
    // The next match at or after `start` in the text's first `length` units; 0 none, 1 found,
    // -1 failure.
    int next(const std::u16string& text, std::size_t length, std::size_t start,
             bool notEmptyAtStart, Match& match) const;

    Failure failure_ = Failure::none;
    void* code_ = nullptr;    // pcre2_code_16
    void* context_ = nullptr; // pcre2_match_context_16
    std::unique_ptr<Match> reused_;
};
