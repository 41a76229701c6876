// The regular-expression searches of the method editor over a copy of its text: one match
// forward or backward within a range, round the end when asked, and every match of the text.
// Patterns are written in Perl's style ("\<" and "\>" for word boundaries) and matched in the
// ECMAScript grammar; an invalid one is reported to the user once per search.
#pragma once

#include "KorvantBase/TextPattern.h"
#include "KorvantUI/KorvantUIExport.h"

#include <string>
#include <vector>

class KORVANT_UI_API MethodTextSearch {
public:
    static constexpr unsigned invalidPatternMessage = 8522;
    // The reasons of an invalid pattern, in the order of TextPattern::Failure from 1.
    static constexpr unsigned firstFailureMessage = 9610;
    // The message shows OK and no icon.
    static constexpr int okButton = 1;
    static constexpr int noIcon = 0;

    enum class Result { found, notFound, invalid };
    struct Hit {
        int start = -1;
        int end = -1;
    };

    // The pattern in the grammar the matcher reads; with whole word it is held between word
    // boundaries, unless it already starts or ends with one.
    static std::u16string ecmaScript(std::u16string pattern, bool wholeWord = false);
    // The first match forward, or the last backward, within the range from `start` to `limit`
    // (-1, or a limit outside the text or before `start`: the text's end forward, its start
    // backward). Not found and `wrap`: `wrapped` is set and the rest of the text is searched
    // once, an empty range too: forward from the text's start to the range's end, backward from
    // `start` to the text's end.
    static Result find(const std::u16string& text, const std::u16string& pattern, bool matchCase,
                       bool forward, bool wrap, int start, int limit, Hit& hit, bool& wrapped);
    // Every match of the pattern in text order.
    static Result findAll(const std::u16string& text, const std::u16string& pattern, bool matchCase,
                          std::vector<TextPattern::Range>& matches);
    // The message of the last invalid pattern that find or findAll met.
    static void reportInvalid();

private:
    static Result searchRange(const TextPattern& expression, const std::u16string& text,
                              bool forward, int from, int to, Hit& hit);
    static TextPattern::Failure s_lastFailure;
};
