// The text test of the object search: whether a search text occurs in a name, a value or a
// source text. Taken literally it matches as a substring, with letter case folded unless case
// matters, and with whole words only where no name character touches it on either side; taken as
// a regular expression it matches where the expression finds something.
#pragma once

#include "KorvantBase/TextPattern.h"
#include "KorvantCore/KorvantCoreExport.h"

#include <memory>
#include <string>

class KORVANT_CORE_API SearchText {
public:
    struct Options {
        bool matchCase = false;
        bool wholeWord = false;
        bool regularExpression = false;
    };

    // The UTF-8 search text; a regular expression is compiled here (see valid()).
    SearchText(std::string text, const Options& options);
    SearchText(const SearchText&) = delete;
    SearchText& operator=(const SearchText&) = delete;
    ~SearchText();

    // False for a regular expression that does not compile; failure() says why.
    bool valid() const;
    TextPattern::Failure failure() const;
    // Whether the UTF-8 text holds the search text; an empty text never does, nor does any
    // text while the expression is invalid.
    bool matches(const char* text);

private:
    bool occursLiterally(const char* text) const;

    std::string text_;
    Options options_;
    std::unique_ptr<TextPattern> pattern_;
};
