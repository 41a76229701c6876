/*
 * Searches a text for a pattern, either for one hit in a direction with optional wrapping or for
 * all matches. A search that returns invalid stores its reason in a static shared by all searches,
 * and reportInvalid turns that reason into a message. A successful search does not reset it, so
 * the report belongs right after the failed call.
 */
#include "KorvantUI/methodeditor/MethodTextSearch.h"

#include "KorvantBase/TextConversion.h"
#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantUI/framework/DialogIF.h"

#include <algorithm>
#include <utility>

TextPattern::Failure MethodTextSearch::s_lastFailure = TextPattern::Failure::none;

namespace {

constexpr std::u16string_view wordBoundary = u"\\b";

} // namespace

std::u16string MethodTextSearch::ecmaScript(std::u16string pattern, bool wholeWord) {
    BaseDLL::PerlToECMAScript(pattern.data());
    if (wholeWord) {
        // A boundary is added only at an end that lacks one, so "\bfoo" becomes "\bfoo\b".
        if (!pattern.starts_with(wordBoundary))
            pattern.insert(0, wordBoundary);
        if (!pattern.ends_with(wordBoundary))
            pattern += wordBoundary;
    }
    return pattern;
}

MethodTextSearch::Result MethodTextSearch::searchRange(const TextPattern& expression,
                                                       const std::u16string& text, bool forward,
                                                       int from, int to, Hit& hit) {
    std::vector<TextPattern::Range> matches;
    if (!expression.findAll(text, static_cast<std::size_t>(from), static_cast<std::size_t>(to),
                            matches)) {
        // A pattern that compiled fails only when the matcher gives up.
        s_lastFailure = TextPattern::Failure::complexity;
        return Result::invalid;
    }
    if (matches.empty())
        return Result::notFound;
    // A backward search also collects every match in the range and takes the last.
    const TextPattern::Range& match = forward ? matches.front() : matches.back();
    hit = {static_cast<int>(match.start), static_cast<int>(match.start + match.length)};
    return Result::found;
}

MethodTextSearch::Result MethodTextSearch::find(const std::u16string& text,
                                                const std::u16string& pattern, bool matchCase,
                                                bool forward, bool wrap, int start, int limit,
                                                Hit& hit, bool& wrapped) {
    hit = {};
    wrapped = false;
    const int length = static_cast<int>(text.size());
    start = std::clamp(start, 0, length);
    // A limit before the start or beyond the text is ignored, just like -1.
    const bool limited = limit != -1 && limit >= start && limit <= length;
    // In a text of 100 units with start 40, forward covers 40 to 100 and backward 0 to 40; a limit
    // of 60 makes it 40 to 60 in both directions.
    int from = forward || limited ? start : 0;
    int to = limited ? limit : forward ? length : start;
    if (from == to && !wrap)
        return Result::notFound;
    if (from > to)
        std::swap(from, to);
    const TextPattern expression(ecmaScript(pattern), !matchCase);
    if (!expression.valid()) {
        s_lastFailure = expression.failure();
        return Result::invalid;
    }
    // An empty range holds nothing, but the rest of the text may.
    const Result first =
        from == to ? Result::notFound : searchRange(expression, text, forward, from, to, hit);
    if (first != Result::notFound || !wrap)
        return first;
    wrapped = true;
    // The forward repeat runs from 0 to the old end rather than to the start, so a match lying
    // across the start can be found too.
    return forward ? searchRange(expression, text, true, 0, to, hit)
                   : searchRange(expression, text, false, start, length, hit);
}

MethodTextSearch::Result MethodTextSearch::findAll(const std::u16string& text,
                                                   const std::u16string& pattern, bool matchCase,
                                                   std::vector<TextPattern::Range>& matches) {
    matches.clear();
    // The pattern is compiled as given, without the conversion that find applies.
    const TextPattern expression(pattern, !matchCase);
    if (!expression.valid()) {
        s_lastFailure = expression.failure();
        return Result::invalid;
    }
    if (!expression.findAll(text, matches)) {
        // Drops what was collected before the matcher gave up, so an invalid result comes with no
        // matches.
        matches.clear();
        s_lastFailure = TextPattern::Failure::complexity;
        return Result::invalid;
    }
    return matches.empty() ? Result::notFound : Result::found;
}

void MethodTextSearch::reportInvalid() {
    VantrixAPI* facade = DialogIF::facade();
    // Without a facade there is nowhere to show the message, and the call does nothing.
    if (!facade)
        return;
    const int reason =
        static_cast<int>(TextPattern::messageFor(s_lastFailure, firstFailureMessage));
    // Taken before the message, which may reuse the place the text lies in.
    const std::u16string why = facade->CallErrorArgs(reason);
    facade->DisplayNwMessageWith(static_cast<int>(invalidPatternMessage), why.c_str(), okButton,
                                 noIcon);
}
