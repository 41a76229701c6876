// Character classes of the C locale, whatever locale is in force: the converter's readers take
// bytes above 127 for neither letters, digits nor blanks in every language.
#pragma once

namespace meshvert {

constexpr bool isAsciiLower(unsigned code) {
    return code >= 'a' && code <= 'z';
}
constexpr bool isAsciiUpper(unsigned code) {
    return code >= 'A' && code <= 'Z';
}
constexpr bool isAsciiLetter(unsigned code) {
    return isAsciiLower(code) || isAsciiUpper(code);
}
constexpr bool isAsciiDigit(unsigned code) {
    return code >= '0' && code <= '9';
}
constexpr bool isAsciiHexDigit(unsigned code) {
    return isAsciiDigit(code) || (code >= 'a' && code <= 'f') || (code >= 'A' && code <= 'F');
}
constexpr bool isAsciiSpace(unsigned code) {
    return code == ' ' || (code >= 9 && code <= 13);
}
constexpr bool isAsciiControl(unsigned code) {
    return code < 32 || code == 127;
}

} // namespace meshvert
