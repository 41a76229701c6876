// The completion tooltip while typing a path: when the candidates are fetched, how typing
// narrows them, and when a single candidate shows its name or its signature.
#include "KorvantCore/methods/CompletionTooltip.h"

#include "KorvantCore/methods/PathExtensionList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Answer = CompletionTooltip::Answer;

struct Candidate {
    const char* name;
    const char* displayText;
    int kind = PathExtension::method;
    int firstLine = 0;
};

struct Keystroke {
    int caret;
    char32_t typed;
    bool tooltipShown = false;
};

struct Case {
    const char* what;
    std::vector<Candidate> candidates;
    std::size_t typedBeforeFetch;
    std::vector<Keystroke> keystrokes;
    int line;
    bool typeInformation;
    Answer answer;
    std::string text;
    std::size_t nameEnd;
    int fetches;
};

TEST(CompletionTooltip, ShowsTheOneCandidateLeftAndFetchesOncePerRunOfTyping) {
    const std::vector<Candidate> two = {{"insert", "insert(object) -> boolean"},
                                        {"idle", "idle -> boolean"}};
    const Case cases[] = {
        {"two candidates show nothing", two, 0, {{10, U'.'}}, 1, false, Answer::none, "", 0, 1},
        {"the typed letter leaves one",
         two,
         1,
         {{10, U'i'}, {11, U'n'}},
         1,
         false,
         Answer::show,
         "insert",
         0,
         1},
        {"a capital leaves it too",
         two,
         1,
         {{10, U'i'}, {11, U'N'}},
         1,
         false,
         Answer::show,
         "insert",
         0,
         1},
        {"with type information the signature",
         two,
         1,
         {{10, U'i'}, {11, U'n'}},
         1,
         true,
         Answer::show,
         "insert(object) -> boolean",
         6,
         1},
        {"a name without parameters ends at the blank",
         two,
         1,
         {{10, U'i'}, {11, U'd'}},
         1,
         true,
         Answer::show,
         "idle -> boolean",
         4,
         1},
        {"a tooltip already shown is drawn anew",
         two,
         1,
         {{10, U'i'}, {11, U'n', true}},
         1,
         false,
         Answer::refresh,
         "",
         0,
         1},
        {"a letter no candidate continues drops the list",
         two,
         1,
         {{10, U'i'}, {11, U'x'}, {12, U'n'}},
         1,
         false,
         Answer::none,
         "",
         0,
         1},
        {"typing the whole name drops the list",
         {{"idle", "idle -> boolean"}},
         2,
         {{10, U'd'}, {11, U'l'}, {12, U'e'}},
         1,
         false,
         Answer::none,
         "",
         0,
         1},
        {"a moved caret fetches anew",
         two,
         1,
         {{10, U'i'}, {11, U'n'}, {30, U'n'}},
         1,
         false,
         Answer::none,
         "",
         0,
         2},
        {"a local outside its lines is no candidate",
         {{"total", "real", PathExtension::localVariable, 5}, {"tick", "tick -> integer"}},
         1,
         {{10, U't'}},
         3,
         false,
         Answer::show,
         "tick",
         0,
         1},
        {"a local on its lines is one",
         {{"total", "real", PathExtension::localVariable, 5}},
         1,
         {{10, U't'}},
         5,
         false,
         Answer::show,
         "total",
         0,
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PathExtensionList list;
        int fetches = 0;
        CompletionTooltip tooltip([&](int, std::size_t& prefixLength) {
            ++fetches;
            list.start("");
            for (const Candidate& candidate : c.candidates)
                list.add({.kind = candidate.kind,
                          .name = candidate.name,
                          .displayText = candidate.displayText,
                          .firstLine = candidate.firstLine});
            list.finish();
            prefixLength = c.typedBeforeFetch;
            return &list;
        });
        Answer answer = Answer::none;
        std::string text;
        std::size_t nameEnd = 0;
        for (const Keystroke& key : c.keystrokes)
            answer = tooltip.update(key.caret, key.typed, c.line, c.typeInformation,
                                    key.tooltipShown, text, nameEnd);
        EXPECT_EQ(answer, c.answer);
        EXPECT_EQ(text, c.text);
        EXPECT_EQ(nameEnd, c.nameEnd);
        EXPECT_EQ(fetches, c.fetches);
    }
}

TEST(CompletionTooltip, AnInvalidatedStateFetchesAtTheNextKeystroke) {
    int fetches = 0;
    CompletionTooltip tooltip([&](int, std::size_t& prefixLength) {
        ++fetches;
        prefixLength = 0;
        return static_cast<PathExtensionList*>(nullptr);
    });
    std::string text;
    std::size_t nameEnd = 0;
    EXPECT_EQ(tooltip.update(4, U'a', 1, false, false, text, nameEnd), Answer::none);
    EXPECT_EQ(tooltip.update(5, U'b', 1, false, false, text, nameEnd), Answer::none);
    EXPECT_EQ(fetches, 1);
    tooltip.invalidate();
    EXPECT_EQ(tooltip.update(6, U'c', 1, false, false, text, nameEnd), Answer::none);
    EXPECT_EQ(fetches, 2);
}

} // namespace
