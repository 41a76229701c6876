/*
 * Maps event type codes to display names and names back to codes. One predicate decides which
 * codes have a name, and every lookup passes through it before a number is formed or an array is
 * indexed. The UTF-16 name is looked up in the string table on each call, while the UTF-8 name and
 * the search by name share a cache filled on first use.
 */
#include "KorvantCore/events/EventType.h"

#include "KorvantBase/TextConversion.h"
#include "KorvantCore/util/NameCompare.h"
#include "KorvantCore/util/StringTable.h"

#include <array>
#include <string>

namespace {

// The names are texts of the string tables, numbered from here on by code.
constexpr std::uint32_t firstNameId = 30000;

constexpr bool hasName(std::int32_t code) {
    if (code < 2 || code > lastEventType)
        return false;
    switch (code) {
    case 14:
    case 26:
    case 29:
    case 31:
    case 46:
    case 47:
        return false;
    default:
        // Leaves 35 to 44 nameless, as well as the codes listed above.
        return code <= 34 || code == 45 || code >= 48;
    }
}

// The names in both languages in UTF-8, read once from the built-in tables, so that a search by
// name does not depend on the language chosen for display.
struct NameCache {
    std::array<std::string, lastEventType + 1> english;
    std::array<std::string, lastEventType + 1> german;

    NameCache() {
        fill(english, StringTable::english);
        fill(german, StringTable::german);
    }

    static void fill(std::array<std::string, lastEventType + 1>& names, int language) {
        for (const StringTable::Entry& entry :
             StringTable::parse(StringTable::builtInTable(language), nullptr)) {
            // Keeps the subtraction below from wrapping and the index inside the arrays: 30012
            // becomes code 12.
            if (entry.number < firstNameId || entry.number > firstNameId + lastEventType)
                continue;
            const auto code = static_cast<std::int32_t>(entry.number - firstNameId);
            if (hasName(code))
                names[code] = BaseDLL::ConvertToUtf8(entry.text.c_str());
        }
    }
};

const NameCache& nameCache() {
    static const NameCache cache;
    return cache;
}

} // namespace

std::uint32_t eventTypeNameId(std::int32_t code) {
    // 0 means no name, as real numbers start at 30002.
    return hasName(code) ? firstNameId + static_cast<std::uint32_t>(code) : 0;
}

const char16_t* eventTypeName(std::int32_t code) {
    const std::uint32_t id = eventTypeNameId(code);
    const std::u16string* text = id ? StringTable::find(id) : nullptr;
    return text ? text->c_str() : u"";
}

const char* eventTypeNameUtf8(std::int32_t code) {
    if (!hasName(code))
        return "";
    const NameCache& cache = nameCache();
    // The pointer stays valid after a language change, since both arrays persist unchanged.
    return (StringTable::getLanguage() == StringTable::german ? cache.german : cache.english)[code]
        .c_str();
}

std::int32_t eventTypeByName(const char* name) {
    if (!name)
        return 0;
    const NameCache& cache = nameCache();
    // Runs downwards, so the highest code wins where several share a name.
    for (std::int32_t code = lastEventType; code >= 1; --code) {
        if (!hasName(code))
            continue;
        if (compareNamesNoCase(name, cache.english[code].c_str()) == 0 ||
            compareNamesNoCase(name, cache.german[code].c_str()) == 0)
            return code;
    }
    return 0;
}
