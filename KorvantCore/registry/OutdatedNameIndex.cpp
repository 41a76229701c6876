/*
 * Gathers outdated member names into buckets chosen by the address of the interned entry, then
 * drops those that are still current somewhere. Build walks the tables backwards and keeps one
 * item for each name, adding ambiguities when a further table replaces the name differently. It
 * relies on MemberTable::find, so the member hashes must be built first.
 */
#include "KorvantCore/registry/OutdatedNameIndex.h"

#include "KorvantCore/registry/MemberRow.h"
#include "KorvantCore/registry/MemberTable.h"
#include "KorvantCore/util/NameCompare.h"

#include <algorithm>

namespace {

// Whether the name is a current (listed) member name of some registered table.
bool isCurrentName(const ZYQ_TableStringEntry* name) {
    for (const MemberTable* table : MemberTable::tableList()) {
        const MemberRow* row = table->find(name);
        // This relies on the order of the language codes: those of listed rows lie below
        // memberUnlisted.
        if (row && row->language < memberUnlisted)
            return true;
    }
    return false;
}

} // namespace

std::uint32_t OutdatedNameIndex::bucketOf(const ZYQ_TableStringEntry* name) {
    // The low four address bits are dropped before the remainder is taken: 0x2010 / 16 = 513, and
    // 513 % 512 gives bucket 1.
    return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(name) / 16 % bucketCount);
}

OutdatedNameIndex::Item* OutdatedNameIndex::findItem(const ZYQ_TableStringEntry* name) {
    for (Item& item : buckets_[bucketOf(name)])
        if (item.name.getEntry() == name)
            return &item;
    return nullptr;
}

const OutdatedNameIndex::Item* OutdatedNameIndex::find(const ZYQ_TableStringEntry* name) const {
    return const_cast<OutdatedNameIndex*>(this)->findItem(name);
}

std::size_t OutdatedNameIndex::size() const {
    std::size_t count = 0;
    for (const std::vector<Item>& bucket : buckets_)
        count += bucket.size();
    return count;
}

void OutdatedNameIndex::build() {
    std::span<MemberTable* const> tables = MemberTable::tableList();
    for (auto table = tables.rbegin(); table != tables.rend(); ++table) {
        for (const MemberRow* row = (*table)->getRows(); !row->isEnd(); ++row) {
            if (row->language != memberOutdated)
                continue;
            ZYQ_TableString name(row->name);
            Item* item = findItem(name.getEntry());
            if (!item) {
                buckets_[bucketOf(name.getEntry())].push_back({name, row, {}});
                continue;
            }
            const MemberTable* other = item->row->owningTable();
            if (other == *table)
                continue;
            const char* current = (*table)->nameInModelLanguage(row->id);
            // Without a current name for the id, this table cannot say what replaced the outdated
            // one, so it adds nothing.
            if (!current)
                continue;
            const char* otherCurrent = other->nameInModelLanguage(item->row->id);
            // The row held so far leads to no current name, so this one, which does, takes its
            // place.
            if (!otherCurrent) {
                item->row = row;
                continue;
            }
            if (compareNamesNoCase(otherCurrent, current) == 0)
                continue;
            // If one table replaces "old" by "a" and the next by "b", the list becomes the first
            // table's row "old" and the second's row "b". A third table that also says "b" adds
            // nothing.
            if (item->ambiguities.empty())
                item->ambiguities.push_back(item->row);
            // Interning the text first is necessary because find compares entries by address, not
            // by letters.
            ZYQ_TableString currentName(current);
            const MemberRow* meant = (*table)->find(currentName.getEntry());
            bool known = std::any_of(item->ambiguities.begin(), item->ambiguities.end(),
                                     [current](const MemberRow* listed) {
                                         return compareNamesNoCase(listed->name, current) == 0;
                                     });
            if (meant && !known)
                item->ambiguities.push_back(meant);
        }
    }
    // This waits until all tables are collected, since a name outdated in one table may be current
    // in any other.
    for (std::vector<Item>& bucket : buckets_)
        std::erase_if(bucket, [](const Item& item) { return isCurrentName(item.name.getEntry()); });
}
