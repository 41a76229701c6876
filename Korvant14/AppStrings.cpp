/*
 * Looks up the program's texts by number in two tables built from embedded data. Each table is
 * parsed and sorted on its first use and then kept. The German table is asked only when the core's
 * language is German.
 */
#include "Korvant14/AppStrings.h"

#include "KorvantBase/StringTableText.h"
#include "KorvantCore/util/StringTable.h"

#include <cstddef>
#include <string_view>
#include <vector>

// Defined outside this source; the size comes separately because an array of unknown bound has
// none.
extern const unsigned char korvant14StringsEn[];
extern const std::size_t korvant14StringsEnSize;
extern const unsigned char korvant14StringsDe[];
extern const std::size_t korvant14StringsDeSize;

namespace {

using Table = std::vector<StringTableText::Entry>;

const Table& english() {
    static const Table table = StringTableText::sorted(
        {reinterpret_cast<const char*>(korvant14StringsEn), korvant14StringsEnSize});
    return table;
}

const Table& german() {
    static const Table table = StringTableText::sorted(
        {reinterpret_cast<const char*>(korvant14StringsDe), korvant14StringsDeSize});
    return table;
}

} // namespace

const std::u16string* AppStrings::find(std::uint32_t number) {
    // A number missing from the German table falls through to the English one, so an untranslated
    // text still appears.
    if (StringTable::getLanguage() == StringTable::german)
        if (const std::u16string* text = StringTableText::find(german(), number))
            return text;
    return StringTableText::find(english(), number);
}

QString AppStrings::text(Number number) {
    const std::u16string* found = find(static_cast<std::uint32_t>(number));
    // A missing text becomes an empty string, so callers need no null test.
    return found ? QString::fromStdU16String(*found) : QString();
}
