/*
 * Looks up texts by number in a table embedded in the library, parsed once and shared by all
 * callers.
 */
#include "Korvant3D/model/EngineStrings.h"

#include "KorvantBase/StringTableText.h"
#include "KorvantBase/TextConversion.h"

#include <cstddef>
#include <string_view>
#include <vector>

extern const unsigned char korvant3DStringsEn[];
// The table's length comes from here, not from a terminator.
extern const std::size_t korvant3DStringsEnSize;

const std::u16string* EngineStrings::find(std::uint32_t number) {
    // Read on the first look-up, never during static initialisation.
    static const std::vector<StringTableText::Entry> table = StringTableText::sorted(
        {reinterpret_cast<const char*>(korvant3DStringsEn), korvant3DStringsEnSize});
    return StringTableText::find(table, number);
}

std::u16string EngineStrings::text(std::uint32_t number) {
    // The pointer leads into the static table, so it outlives the call; the caller gets a copy.
    const std::u16string* found = find(number);
    return found ? *found : std::u16string();
}

std::string EngineStrings::utf8(std::uint32_t number) {
    const std::u16string* found = find(number);
    return found ? BaseDLL::toUtf8String(*found) : std::string();
}
