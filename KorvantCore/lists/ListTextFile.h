// A list as a tab-separated text file: one line per row from the header row on, the row name
// first, cells separated by a tab, empty cells written as nothing, each line ended by CR LF,
// in a code page.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstdint>

class List;
class TransientObject;

class KORVANT_CORE_API ListTextFile {
public:
    static constexpr std::uint32_t cannotWriteMessage = 8292;
    static constexpr std::uint32_t cannotOpenMessage = 8369;
    static constexpr std::uint32_t cannotReadMessage = 8291;
    static constexpr std::uint32_t lineErrorMessage = 8591;

    // The texts the list shows for its cells. A file that cannot be opened gives 8369, a write
    // that fails 8292, in a message box or, for a method, in its result (false when quiet);
    // true only when everything was written, and then the result is true.
    static bool save(List& list, const char16_t* path, int codePage,
                     TransientObject* result = nullptr, bool quiet = false);
    // The file's lines into the list through its cell texts, each parsed for its column's data
    // type: the first line the column names, the first field of each line the row name. A file
    // that cannot be opened or read gives 8369 and leaves the list as it was. A cell the list
    // refuses ends the reading with 8591 naming its line and false; the lines before it stay
    // read.
    static bool read(List& list, const char16_t* path, int codePage);
};
