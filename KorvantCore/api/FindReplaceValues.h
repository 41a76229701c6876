// What the find-and-replace dialog asks for: the text to find, the text to put in its place and
// how the text is searched.
#pragma once

#include <string>

struct FindReplaceValues {
    std::u16string find;
    std::u16string replaceBy;
    bool matchCase = false;
    bool wholeWord = false;
    bool regularExpression = false;
};
