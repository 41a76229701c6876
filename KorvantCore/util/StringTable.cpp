/*
 * Looks up texts by number in two tables built into the library, in German first when that is
 * chosen, then in English. setLanguage narrows any code to one of the two, and find reads the
 * choice at each call, so a switch needs no reloading.
 */
#include "KorvantCore/util/StringTable.h"

#include <cstddef>

extern const unsigned char korvantStringsEn[];
extern const std::size_t korvantStringsEnSize;
extern const unsigned char korvantStringsDe[];
extern const std::size_t korvantStringsDeSize;

namespace {

int language = StringTable::english;

} // namespace

int StringTable::setLanguage(int code) {
    int previous = language;
    language = code == german ? german : english;
    return previous;
}

int StringTable::getLanguage() {
    return language;
}

const std::u16string* StringTable::find(std::uint32_t number) {
    // Both tables are parsed and sorted once, at the first look-up, whichever language is set.
    // They do not change afterwards, so the pointers handed out stay valid.
    static const std::vector<Entry> englishTable = StringTableText::sorted(builtInTable(english));
    static const std::vector<Entry> germanTable = StringTableText::sorted(builtInTable(german));
    if (language == german)
        if (const std::u16string* text = StringTableText::find(germanTable, number))
            return text;
    return StringTableText::find(englishTable, number);
}

std::string_view StringTable::builtInTable(int code) {
    if (code == german)
        return {reinterpret_cast<const char*>(korvantStringsDe), korvantStringsDeSize};
    return {reinterpret_cast<const char*>(korvantStringsEn), korvantStringsEnSize};
}

std::vector<StringTable::Entry> StringTable::parse(std::string_view table,
                                                   std::vector<std::string>* faults) {
    return StringTableText::parse(table, faults);
}
