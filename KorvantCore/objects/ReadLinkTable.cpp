#include "KorvantCore/objects/ReadLinkTable.h"

#include <unordered_map>

namespace {

std::unordered_map<const NwObj*, ReadLinkTable::Numbers>& readNumbers() {
    static std::unordered_map<const NwObj*, ReadLinkTable::Numbers> table;
    return table;
}

} // namespace

void ReadLinkTable::setOrigin(const NwObj& object, std::int32_t number) {
    readNumbers()[&object].origin = number;
}

void ReadLinkTable::setLocation(const NwObj& object, std::int32_t number) {
    readNumbers()[&object].location = number;
}

ReadLinkTable::Numbers ReadLinkTable::take(const NwObj& object) {
    auto& table = readNumbers();
    if (table.empty())
        return {};
    auto found = table.find(&object);
    if (found == table.end())
        return {};
    const Numbers numbers = found->second;
    table.erase(found);
    return numbers;
}

void ReadLinkTable::forget(const NwObj& object) {
    if (auto& table = readNumbers(); !table.empty())
        table.erase(&object);
}
