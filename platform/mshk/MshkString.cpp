/*
 * Stores text through JtString and hands out copies in memory from JtPlatform, which the caller
 * owns.
 */
#include "platform/mshk/MshkString.h"

#include "platform/jt/JtPlatform.h"

#include <algorithm>

int MshkString::setString(const char* utf8) {
    text_.setString(utf8);
    return 1;
}

int MshkString::setString(const char16_t* text) {
    text_.setString(text);
    return 1;
}

int MshkString::getString(char16_t*& text, std::int32_t& length) const {
    const std::u16string& units = text_.text();
    // One unit more than the text, for the terminator: "abc" takes 4 units, or 8 bytes, yet its
    // reported length is 3.
    text = static_cast<char16_t*>(JtPlatform::alloc((units.size() + 1) * sizeof(char16_t)));
    if (!text) {
        length = 0;
        return 0;
    }
    std::copy(units.begin(), units.end(), text);
    text[units.size()] = u'\0';
    length = static_cast<std::int32_t>(units.size());
    return 1;
}
