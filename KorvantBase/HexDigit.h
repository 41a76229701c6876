// The value of one hexadecimal digit, either case, for the readers of colours, escapes and
// message headers.
#pragma once

// -1 for a character that is no hexadecimal digit.
constexpr int hexDigitValue(char c) noexcept {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}
