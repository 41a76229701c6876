/*
 * Translates between value names and their numbers by position in the list, so reordering the
 * entries changes the numbers.
 */
#include "KorvantCore/registry/MemberValueNames.h"

#include "KorvantCore/registry/MemberRow.h"
#include "KorvantCore/util/NameCompare.h"

std::int32_t MemberValueNames::valueOf(std::span<const MemberValueName> names, const char* text) {
    if (!text)
        return 0;
    // Index 0 stands for value 1, so a match in the second entry, English or German, returns 2.
    for (std::size_t i = 0; i < names.size(); ++i)
        if (compareNamesNoCase(names[i].english, text) == 0 ||
            compareNamesNoCase(names[i].german, text) == 0)
            return static_cast<std::int32_t>(i + 1);
    return 0;
}

const char* MemberValueNames::nameOf(std::span<const MemberValueName> names, std::int32_t value) {
    // This test comes before the index is formed, so the 0 that valueOf returns for an unknown
    // text gives an empty name.
    if (value < 1 || static_cast<std::size_t>(value) > names.size())
        return "";
    const MemberValueName& name = names[value - 1];
    return modelLanguage == memberGerman ? name.german : name.english;
}
