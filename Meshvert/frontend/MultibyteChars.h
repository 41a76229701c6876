// C-string searches that step over whole characters of the current multibyte code page: the
// single-byte C functions while a character is one byte, else character by character through
// the installed mblen. Both functions can be replaced process-wide (tests install a code page
// of their own this way). The single-byte character classes are those of the whole converter.
#pragma once

#include "Meshvert/AsciiChars.h"

#include <cstddef>

namespace meshvert {

using MaxCharBytesFunction = int (*)();
using MblenFunction = int (*)(const char*, std::size_t);

// Null restores the C runtime's MB_CUR_MAX.
void setMaxCharBytesFunction(MaxCharBytesFunction function);
int maxCharBytes();
// Null restores the C runtime's mblen; returns the function now installed.
MblenFunction setMblenFunction(MblenFunction function);
int mblenFunction(const char* s, std::size_t n);

// The start of the character after the one at p.
const char* nextChar(const char* p);
const char* findChar(const char* s, char c);
const char* findLastChar(const char* s, char c);
// Bytes of the leading run of characters in (not in) the set.
std::size_t spanOf(const char* s, const char* set);
std::size_t spanNotOf(const char* s, const char* set);
const char* findSubstring(const char* s, const char* part);

} // namespace meshvert
