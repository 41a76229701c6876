// Conversions between the core's UTF-8, the user interface's UTF-16 and the 8-bit code page.
// Each result lies in one of eight rotating buffers and stays valid until eight further
// conversions; callers that keep a text copy it. A null text gives a null result.
#pragma once

#include "KorvantBase/KorvantBaseExport.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace BaseDLL {

// The 8-bit code page, numbered as Windows numbers code pages; 0, the system's 8-bit code page,
// is Windows-1252. A code page this system cannot convert gives empty texts.
KORVANT_BASE_API void setCodePage(std::uint32_t codePage);
KORVANT_BASE_API std::uint32_t getCodePage();

KORVANT_BASE_API const char16_t* ConvertToUnicode(const char* utf8);
// The same as a text of its own; a null text gives an empty one.
KORVANT_BASE_API std::u16string toUnicodeString(const char* utf8);
KORVANT_BASE_API const char* ConvertToUtf8(const char16_t* text);
// The same as a text of its own, without the rotating buffers, so that any thread may convert.
KORVANT_BASE_API std::string toUtf8String(std::u16string_view text);
KORVANT_BASE_API const char16_t* ConvertAnsiToUnicode(const char* ansi);
KORVANT_BASE_API const char* ConvertToAnsi(const char16_t* text);
// These two take two buffers: one for the UTF-16 step, one for the result.
KORVANT_BASE_API const char* ConvertAnsiToUtf8(const char* ansi);
KORVANT_BASE_API const char* ConvertUtf8ToAnsi(const char* utf8);

// Cuts the UTF-8 text to at most `limit` bytes, never inside a character.
KORVANT_BASE_API void CutUtf8(std::string& text, std::size_t limit);
// Replaces every surrogate unit by U+FFFD in place, so that each character is a single unit.
KORVANT_BASE_API void LimitToBasicMultilingualPlane(char16_t* text);
// Rewrites the word boundaries \< and \> that users type into ECMAScript's \b, in place;
// escaped backslashes are respected. The text keeps its length.
KORVANT_BASE_API void PerlToECMAScript(char16_t* pattern);

} // namespace BaseDLL
