// The core's texts by number (from 8000 up), in English and German. The tables are text files
// in KorvantCore/resources, one per language, built into the library; they are read on the
// first look-up, never during static initialisation.
#pragma once

#include "KorvantBase/StringTableText.h"
#include "KorvantCore/KorvantCoreExport.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class KORVANT_CORE_API StringTable {
public:
    static constexpr int english = 7;
    static constexpr int german = 10;

    using Entry = StringTableText::Entry;

    // Chooses the language of the texts: German for 10, English for any other code. Answers
    // the code chosen before.
    static int setLanguage(int code);
    static int getLanguage();

    // The text in the chosen language, else in English; null when no table has the number.
    static const std::u16string* find(std::uint32_t number);

    // A table as built into the library, in its line format.
    static std::string_view builtInTable(int language);
    // Reads a table in the line format of StringTableText.
    static std::vector<Entry> parse(std::string_view table, std::vector<std::string>* faults);
};
