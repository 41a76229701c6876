// Texts by number in the line format of the string tables that the core and the user-interface
// library carry and that a language folder may hold: "number<TAB>text" with the escapes \n, \t
// and \\, comment lines beginning with # and blank lines; the texts are UTF-8.
#pragma once

#include "KorvantBase/KorvantBaseExport.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class KORVANT_BASE_API StringTableText {
public:
    struct Entry {
        std::uint32_t number;
        std::u16string text;
    };

    // The entries in the order of their lines. Each line that is neither an entry, a comment
    // nor blank is skipped and named in `faults` with its line number.
    static std::vector<Entry> parse(std::string_view table, std::vector<std::string>* faults);
    // The entries sorted by number for find; of equal numbers the first line stays first.
    static std::vector<Entry> sorted(std::string_view table);
    // The first text of the number in a sorted table; null when it has none.
    static const std::u16string* find(const std::vector<Entry>& sorted, std::uint32_t number);
};
