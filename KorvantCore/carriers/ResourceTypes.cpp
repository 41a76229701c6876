#include "KorvantCore/carriers/ResourceTypes.h"

#include "KorvantCore/util/StringTable.h"

namespace {

// The names of the keyword texts belong to the language resources, which this system does not
// take over: they are its own.
constexpr ResourceTypes::Row typeRows[] = {
    {1, "Production", "Produktion"},
    {2, "Transport", "Transport"},
    {3, "Storage", "Lager"},
};

} // namespace

std::span<const ResourceTypes::Row> ResourceTypes::rows() {
    return typeRows;
}

const char* ResourceTypes::nameOf(std::uint8_t type) {
    for (const Row& row : typeRows)
        if (row.type == type)
            return StringTable::getLanguage() == StringTable::german ? row.german : row.english;
    return nullptr;
}
