/*
 * Compiles a UTF-16 pattern once with PCRE2 and runs the compiled code over texts under fixed
 * limits. Searching, listing and replacing come down to next, which makes one call of the matcher
 * and folds its result into found, none or failure. forEachMatch loops over next for findAll and
 * replace and decides where each further search starts. Match results go into a record made for
 * the call, except that find keeps one for reuse.
 */
#include "KorvantBase/TextPattern.h"

// Must come before pcre2.h, which does not compile unless the unit width is defined.
#define PCRE2_CODE_UNIT_WIDTH 16
#include <algorithm>
#include <memory>
#include <pcre2.h>
#include <string_view>

namespace {

// ECMAScript's reading of the escapes \u, \x and unset back references, and a "$" that matches
// only at the end.
constexpr std::uint32_t ecmaScriptOptions =
    PCRE2_UTF | PCRE2_ALT_BSUX | PCRE2_MATCH_UNSET_BACKREF | PCRE2_DOLLAR_ENDONLY;

PCRE2_SPTR16 units(const std::u16string& text) {
    return reinterpret_cast<PCRE2_SPTR16>(text.data());
}

pcre2_code_16* codeOf(void* code) {
    return static_cast<pcre2_code_16*>(code);
}

// Owns one block of match data. Matches are handed on by reference only, since a copy would free
// the same block twice.
struct MatchData {
    pcre2_match_data_16* data;
    ~MatchData() { pcre2_match_data_free_16(data); }
};

// The matcher's compile errors by the kind of fault; any other is a fault of a group's syntax.
struct FailureRow {
    int error;
    TextPattern::Failure failure;
};
constexpr FailureRow failureRows[] = {
    {PCRE2_ERROR_END_BACKSLASH, TextPattern::Failure::escape},
    {PCRE2_ERROR_END_BACKSLASH_C, TextPattern::Failure::escape},
    {PCRE2_ERROR_UNKNOWN_ESCAPE, TextPattern::Failure::escape},
    {PCRE2_ERROR_ESCAPE_INVALID_IN_CLASS, TextPattern::Failure::escape},
    {PCRE2_ERROR_UNSUPPORTED_ESCAPE_SEQUENCE, TextPattern::Failure::escape},
    {PCRE2_ERROR_QUANTIFIER_OUT_OF_ORDER, TextPattern::Failure::braceRange},
    {PCRE2_ERROR_QUANTIFIER_TOO_BIG, TextPattern::Failure::braceRange},
    {PCRE2_ERROR_MISSING_SQUARE_BRACKET, TextPattern::Failure::brackets},
    {PCRE2_ERROR_CLASS_RANGE_ORDER, TextPattern::Failure::characterRange},
    {PCRE2_ERROR_CLASS_INVALID_RANGE, TextPattern::Failure::characterRange},
    {PCRE2_ERROR_QUANTIFIER_INVALID, TextPattern::Failure::repeat},
    {PCRE2_ERROR_INTERNAL_UNEXPECTED_REPEAT, TextPattern::Failure::repeat},
    {PCRE2_ERROR_POSIX_CLASS_NOT_IN_CLASS, TextPattern::Failure::characterClass},
    {PCRE2_ERROR_UNKNOWN_POSIX_CLASS, TextPattern::Failure::characterClass},
    {PCRE2_ERROR_POSIX_NO_SUPPORT_COLLATING, TextPattern::Failure::collatingName},
    {PCRE2_ERROR_BAD_SUBPATTERN_REFERENCE, TextPattern::Failure::backReference},
    {PCRE2_ERROR_ZERO_RELATIVE_REFERENCE, TextPattern::Failure::backReference},
    {PCRE2_ERROR_BAD_RELATIVE_REFERENCE, TextPattern::Failure::backReference},
    {PCRE2_ERROR_PARENTHESES_NEST_TOO_DEEP, TextPattern::Failure::complexity},
    {PCRE2_ERROR_PATTERN_TOO_LARGE, TextPattern::Failure::complexity},
    {PCRE2_ERROR_HEAP_FAILED, TextPattern::Failure::space},
    {PCRE2_ERROR_PARENTHESES_STACK_CHECK, TextPattern::Failure::stack},
};

TextPattern::Failure failureOf(int error) {
    for (const FailureRow& row : failureRows)
        if (row.error == error)
            return row.failure;
    return TextPattern::Failure::parentheses;
}

bool isLeadSurrogate(char16_t unit) {
    return unit >= 0xD800 && unit < 0xDC00;
}

bool isTrailSurrogate(char16_t unit) {
    return unit >= 0xDC00 && unit < 0xE000;
}

// The units of the character at i: two for a surrogate pair, one for anything else, a lone
// surrogate included.
std::size_t unitsAt(const std::u16string& text, std::size_t i) {
    // The size test comes first, so text[i + 1] is not read past the last unit. With i at the end
    // the result is 1, which moves forEachMatch's start beyond the text and ends its loop.
    return i + 1 < text.size() && isLeadSurrogate(text[i]) && isTrailSurrogate(text[i + 1]) ? 2 : 1;
}

// Every character the grammar gives a meaning of its own.
constexpr std::u16string_view metacharacters = u"\\^$.|?*+()[]{}";

} // namespace

std::u16string TextPattern::literal(const std::u16string& text) {
    std::u16string pattern;
    // Room for the worst case, where every unit gets a backslash. For example a.b becomes a\.b,
    // three units to four.
    pattern.reserve(text.size() * 2);
    for (char16_t c : text) {
        if (metacharacters.find(c) != std::u16string_view::npos)
            pattern += u'\\';
        pattern += c;
    }
    return pattern;
}

// One match: the matcher's own data and the whole match's bounds, which next copies out of it. The
// bounds count units from the beginning of the text, end exclusive, and hold a match only after
// next returned 1.
struct TextPattern::Match {
    MatchData data;
    std::size_t start = 0;
    std::size_t end = 0;
    // Counts the whole match as group 0, so a pattern with two groups has 3 here.
    std::uint32_t groups = 0;

    // Group g's bounds, false when it did not take part.
    bool group(std::uint32_t g, std::size_t& from, std::size_t& to) const {
        if (g >= groups)
            return false;
        // Bounds lie in pairs: group 2 starts at index 4 and ends at index 5. A false result
        // leaves from and to untouched.
        const PCRE2_SIZE* vector = pcre2_get_ovector_pointer_16(data.data);
        if (vector[2 * g] == PCRE2_UNSET)
            return false;
        from = vector[2 * g];
        to = vector[2 * g + 1];
        return true;
    }
};

TextPattern::TextPattern(const std::u16string& pattern, bool ignoreCase) {
    int error = 0;
    PCRE2_SIZE offset = 0;
    code_ = pcre2_compile_16(units(pattern), pattern.size(),
                             ecmaScriptOptions | (ignoreCase ? PCRE2_CASELESS : 0), &error, &offset,
                             nullptr);
    // Failing here leaves code_ and context_ null. The searching methods test code_ before they
    // use either, and the destructor's free calls accept null.
    if (!code_) {
        failure_ = failureOf(error);
        return;
    }
    auto* context = pcre2_match_context_create_16(nullptr);
    // Going over a limit makes the matcher return a negative code, which next reports as -1.
    pcre2_set_match_limit_16(context, matchLimit);
    pcre2_set_heap_limit_16(context, heapLimitKiB);
    context_ = context;
}

TextPattern::~TextPattern() {
    pcre2_match_context_free_16(static_cast<pcre2_match_context_16*>(context_));
    pcre2_code_free_16(codeOf(code_));
}

int TextPattern::next(const std::u16string& text, std::size_t length, std::size_t start,
                      bool notEmptyAtStart, Match& match) const {
    // After an empty match the same place is tried again, but only for a match that is not empty
    // and begins exactly there.
    std::uint32_t options = notEmptyAtStart ? PCRE2_NOTEMPTY_ATSTART | PCRE2_ANCHORED : 0;
    // PCRE2 is told not to check the text, so start and length must not split a surrogate pair.
    int found =
        pcre2_match_16(codeOf(code_), units(text), length, start, options | PCRE2_NO_UTF_CHECK,
                       match.data.data, static_cast<pcre2_match_context_16*>(context_));
    // PCRE2_ERROR_NOMATCH is itself negative, so it has to be sorted out before the general test
    // for errors.
    if (found == PCRE2_ERROR_NOMATCH)
        return 0;
    if (found < 0)
        return -1;
    match.groups = pcre2_get_ovector_count_16(match.data.data);
    match.group(0, match.start, match.end);
    return 1;
}

bool TextPattern::search(const std::u16string& text, std::u16string& matched) const {
    // Cleared before the text is read, so text and matched must be different strings.
    matched.clear();
    if (!code_)
        return false;
    Match match{{pcre2_match_data_create_from_pattern_16(codeOf(code_), nullptr)}};
    int found = next(text, text.size(), 0, false, match);
    if (found > 0)
        matched.assign(text, match.start, match.end - match.start);
    // A text without a match also gives true; matched is then empty, just as after an empty match.
    return found >= 0;
}

int TextPattern::find(const std::u16string& text) {
    if (!code_)
        return -1;
    // Created at the first call and then overwritten by each further one, so find must not run on
    // one object in two threads at once.
    if (!reused_)
        reused_.reset(new Match{{pcre2_match_data_create_from_pattern_16(codeOf(code_), nullptr)}});
    return next(text, text.size(), 0, false, *reused_);
}

// Takes a match, then searches on from its end. With a* on baa it takes 0 to 0, finds nothing
// longer there and steps over the b, takes 1 to 3, and finally the empty match 3 to 3. Without the
// retry and the step, an empty match would be found at the same place for ever.
bool TextPattern::forEachMatch(const std::u16string& text, std::size_t from, std::size_t to,
                               const std::function<void(const Match&)>& take) const {
    if (!code_)
        return false;
    Match match{{pcre2_match_data_create_from_pattern_16(codeOf(code_), nullptr)}};
    to = std::min(to, text.size());
    std::size_t start = from;
    bool afterEmpty = false;
    // The end itself is included so that an empty match there is found; a from beyond to gives no
    // match and true.
    while (start <= to) {
        int found = next(text, to, start, afterEmpty, match);
        if (found < 0)
            return false;
        if (found == 0) {
            if (!afterEmpty)
                break;
            // No other match at an empty match's place: go on one character further.
            afterEmpty = false;
            start += unitsAt(text, start);
            continue;
        }
        take(match);
        start = match.end;
        afterEmpty = match.start == match.end;
    }
    return true;
}

bool TextPattern::findAll(const std::u16string& text, std::vector<Range>& ranges) const {
    return findAll(text, 0, text.size(), ranges);
}

bool TextPattern::findAll(const std::u16string& text, std::size_t from, std::size_t to,
                          std::vector<Range>& ranges) const {
    // If the matcher gives up midway, the ranges found until then stay in the list.
    ranges.clear();
    return forEachMatch(text, from, to, [&](const Match& match) {
        ranges.push_back({match.start, match.end - match.start});
    });
}

// Joins the text between the matches with the expanded format; copied is the end of the last match
// written. With a* and the format x, baa becomes xbxx. The result is cleared first, so it must not
// be the string passed as text or format.
bool TextPattern::replace(const std::u16string& text, const std::u16string& format,
                          std::u16string& replaced) const {
    replaced.clear();
    std::size_t copied = 0;
    const bool complete = forEachMatch(text, 0, text.size(), [&](const Match& match) {
        replaced.append(text, copied, match.start - copied);
        // The ECMAScript substitution of the format.
        for (std::size_t i = 0; i < format.size(); ++i) {
            char16_t c = format[i];
            char16_t d = i + 1 < format.size() ? format[i + 1] : 0;
            if (c != u'$' || !d) {
                replaced += c;
                continue;
            }
            if (d == u'$') {
                replaced += u'$';
            } else if (d == u'&') {
                replaced.append(text, match.start, match.end - match.start);
            } else if (d == u'`') {
                replaced.append(text, 0, match.start);
            } else if (d == u'\'') {
                replaced.append(text, match.end, std::u16string::npos);
            } else if (d >= u'0' && d <= u'9') {
                std::uint32_t g = d - u'0';
                std::size_t used = 1;
                char16_t e = i + 2 < format.size() ? format[i + 2] : 0;
                // The second digit counts only if such a group exists: with 3 groups $12 is group
                // 1 followed by a 2, with 12 groups it is group 12.
                if (e >= u'0' && e <= u'9' && g * 10 + (e - u'0') < match.groups) {
                    g = g * 10 + (e - u'0');
                    used = 2;
                }
                // $0 and groups the pattern lacks stay as text: the $ goes out here and the digits
                // follow as ordinary characters in the next rounds.
                if (g == 0 || g >= match.groups) {
                    replaced += c;
                    continue;
                }
                std::size_t from = 0;
                std::size_t to = 0;
                if (match.group(g, from, to))
                    replaced.append(text, from, to - from);
                // Skips the digits only, as the loop's own step passes the $; the continue keeps
                // the ++i below from skipping one more.
                i += used;
                continue;
            } else {
                replaced += c;
                continue;
            }
            ++i;
        }
        copied = match.end;
    });
    if (!complete) {
        replaced.clear();
        return false;
    }
    replaced.append(text, copied, std::u16string::npos);
    return true;
}
