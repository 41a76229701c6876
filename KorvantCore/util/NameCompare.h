// Names of objects, members, files and keywords are UTF-8 texts that the core compares without
// regard to letter case, in every language a model may use. These functions compare, hash and
// walk such names on their bytes, without converting or allocating.
//
// Characters: a byte below 0x80 is one character; a lead byte below 0xE0 starts a two-byte
// character, one below 0xF0 a three-byte character and one from 0xF0 on a four-byte character.
// A sequence cut short by the terminator ends there. Two-byte characters fold to lower case
// through one table that never changes the number of UTF-8 bytes; capital theta keeps itself;
// three- and four-byte characters never fold.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstdint>

// Order of two names with letter case folded, like strcmp (only the sign counts): a shorter name
// comes before a longer one with the same start, and at the first difference an ASCII character
// comes before a two-byte one, that before a three-byte one and that before a four-byte one,
// whatever the code points.
KORVANT_CORE_API std::int32_t compareNamesNoCase(const char* first, const char* second);

// As compareNamesNoCase, but 0 as soon as the second text ends: the first starts with it.
KORVANT_CORE_API std::int32_t compareNamePrefixNoCase(const char* first, const char* second);

// Compares at most the first `byteCount` bytes of the first text, character by character with
// the second; here characters are ordered by their folded codes.
KORVANT_CORE_API std::int32_t compareNamesNoCaseN(const char* first, const char* second,
                                                  std::uint32_t byteCount);

// The text's ASCII letters folded to lower case against a keyword written in lower-case ASCII.
KORVANT_CORE_API std::int32_t compareKeywordNoCase(const char* text, const char* keyword);

// Bucket 0 to bucketCount - 1 of a name, alike for names that compare equal; "" gives bucket 0.
KORVANT_CORE_API std::uint32_t hashNameNoCase(const char* name, std::uint32_t bucketCount);

// The sum modulo 256 of the low bytes of the folded codes of the name's characters.
KORVANT_CORE_API std::uint32_t nameBucketByte(const char* name);

// Number of characters: the bytes that are not continuation bytes; a text of more than
// 2^31 - 1 characters answers 2^31 - 1.
KORVANT_CORE_API std::int32_t utf8Length(const char* text);

// The UTF-8 form of a code and a terminator, in one process-wide buffer that the next call
// overwrites.
KORVANT_CORE_API const char* codePointToUtf8(std::uint16_t code);

// Writes a code of at least U+0080 as two or three bytes and a terminator at `position`, and
// moves `position` behind the last byte written (onto the terminator).
KORVANT_CORE_API void appendUtf8(std::uint16_t code, char*& position);

// Folds every ASCII and two-byte character in place; the byte length never changes.
KORVANT_CORE_API void toLowerUtf8InPlace(char* text);

// Raises every ASCII and two-byte small letter to its capital in place (a capital of another
// length, as that of ß, is none); the byte length never changes.
KORVANT_CORE_API void toUpperUtf8InPlace(char* text);

// The folded code of the character at `position` (0 at the terminator).
KORVANT_CORE_API std::uint32_t foldedCodePointAt(const char* position);

// Whether the character at `position` may stand in a name; none beyond U+FFFF does.
KORVANT_CORE_API bool isNameCharAt(const char* position);

// Whether a code may stand in a name: "_", or a letter or decimal digit of Unicode 6.3.
KORVANT_CORE_API bool isNameCharCode(std::uint16_t code);

// The folded form of one code: below U+0800 through the table, above unchanged.
KORVANT_CORE_API std::uint16_t foldNameCode(std::uint16_t code);

// Whether the two texts are equal with their ASCII letters folded; other bytes must be equal.
KORVANT_CORE_API bool equalsIgnoringAsciiCase(const char* first, const char* second);
