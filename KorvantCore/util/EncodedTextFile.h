// Text files in a code page: 1200 is UTF-16 little endian with the byte-order mark FF FE, 65001
// UTF-8 with the mark EF BB BF, any other code page the 8-bit code page without a mark.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstdio>

// Opens a stream, always in binary mode ("t" becomes "b"). The mode's first character decides:
// "w" creates or truncates and writes the mark of the code page; "a" appends, writing the mark
// only into a new file; "r" reads. A "c" in the mode turns buffering off. Reading and
// appending to an existing file find the code page from its mark; `actualCodePage` receives
// the code page in force (0 when no mark). Null when the file cannot be opened, the mode is
// not one of these or the mark cannot be written (a file this call created is then removed).
KORVANT_CORE_API std::FILE* openEncodedTextFile(const char16_t* path, const char16_t* mode,
                                                int codePage, int* actualCodePage);

// "unicode", "utf8", "utf-8", "utf16" or "utf-16" without regard to case set the code page to
// 1200 or 65001; any other keyword leaves it. True when the code page is then not -1.
KORVANT_CORE_API bool parseEncodingKeyword(const char* keyword, int& codePage);

// The code page a method names: the UTF-8 default for an empty text, an encoding keyword,
// "ansi" (any case) for the system's code page 0, or a number up to 65535; -1 for anything else.
KORVANT_CORE_API int codePageOfText(const char* text);

// 2 for 1200 (UTF-16), 3 for 65001 (UTF-8), 0 otherwise.
KORVANT_CORE_API int encodingKindOf(int codePage);
