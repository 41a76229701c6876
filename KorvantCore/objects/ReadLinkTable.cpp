/*
 * Keeps the numbers in one map keyed by object address: the setters fill an entry, take and
 * forgetHeld remove it. Each change sets held_ to the map's size again, because the header's
 * inline forget decides by held_ alone whether to look in the map.
 */
#include "KorvantCore/objects/ReadLinkTable.h"

#include <unordered_map>

namespace {

std::unordered_map<const NwObj*, ReadLinkTable::Numbers>& readNumbers() {
    static std::unordered_map<const NwObj*, ReadLinkTable::Numbers> table;
    return table;
}

} // namespace

std::size_t ReadLinkTable::held_ = 0;

void ReadLinkTable::setOrigin(const NwObj& object, std::int32_t number) {
    auto& table = readNumbers();
    // The index operator creates a missing entry with both numbers 0, so either setter may come
    // first.
    table[&object].origin = number;
    held_ = table.size();
}

void ReadLinkTable::setLocation(const NwObj& object, std::int32_t number) {
    auto& table = readNumbers();
    table[&object].location = number;
    held_ = table.size();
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
    held_ = table.size();
    return numbers;
}

void ReadLinkTable::forgetHeld(const NwObj& object) {
    auto& table = readNumbers();
    table.erase(&object);
    held_ = table.size();
}
