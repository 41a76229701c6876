#include "KorvantCore/registry/MemberNameIndex.h"

#include "KorvantCore/registry/EntryBlockList.h"
#include "KorvantCore/registry/MemberTable.h"
#include "KorvantCore/registry/RegistrationFault.h"
#include "KorvantCore/registry/ZYQ_TableString.h"
#include "KorvantCore/registry/ZYQ_TableStringEntry.h"
#include "KorvantCore/util/NameCompare.h"

#include <algorithm>
#include <array>

namespace {

bool hashesBuilt = false;

// The core's own registrations fit these, so the lists do not grow while the core starts.
constexpr std::size_t initialTables = 195;
constexpr std::size_t initialGroups = 790;

} // namespace

MemberNameIndex::MemberNameIndex() : names_(nameBuckets), sharedNames_(sharedNameBuckets) {
    tables_.reserve(initialTables);
    groups_.reserve(initialGroups);
}

MemberNameIndex::~MemberNameIndex() = default;

MemberNameIndex& MemberNameIndex::global() {
    static MemberNameIndex index;
    return index;
}

bool MemberNameIndex::built() {
    return hashesBuilt;
}

std::uint32_t MemberNameIndex::slotsFor(std::uint32_t highestSlot) {
    if (highestSlot >= MemberTable::maxRows)
        RegistrationFault::stop("slot index %u lies beyond the %u slots a member hash may have.",
                                highestSlot, MemberTable::maxRows);
    std::uint32_t slots = 1;
    while (highestSlot > 0 && slots <= highestSlot)
        slots *= 2;
    return slots;
}

void MemberNameIndex::add(MemberTable& table) {
    const MemberRow* rows = table.rows_;
    if (!rows)
        RegistrationFault::stop("member table \"%s\" has no rows to register.", table.name_);
    std::uint32_t count = 0;
    while (!rows[count].isEnd())
        ++count;
    if (count > MemberTable::maxRows)
        RegistrationFault::stop("member table \"%s\" has %u rows; a member table holds at most %u.",
                                table.name_, count, MemberTable::maxRows);
    if (rows[count].table != &table)
        RegistrationFault::stop("the end row of member table \"%s\" names another table.",
                                table.name_);
    tables_.push_back(&table);
    for (const MemberRow* row = rows; !row->isEnd(); ++row) {
        std::vector<NameItem>& bucket = names_[hashNameNoCase(row->name, nameBuckets)];
        auto item = std::find_if(bucket.begin(), bucket.end(), [row](const NameItem& i) {
            return compareNamesNoCase(i.name, row->name) == 0;
        });
        if (item == bucket.end()) {
            bucket.push_back({row->name, &table});
            continue;
        }
        std::int32_t group;
        if (item->table == &table) {
            group = -1;
        } else if (item->table) {
            // The name's second table: it becomes shared.
            group = static_cast<std::int32_t>(groups_.size());
            sharedNames_[hashNameNoCase(row->name, sharedNameBuckets)].push_back(
                {row->name, group});
            groups_.push_back(SharedNameGroup{row->name, {item->table}, {}});
            linkSharedGroups(group, *item->table);
            item->table = nullptr;
        } else {
            group = groupOf(row->name);
            if (groups_[group].tables.back() == &table)
                group = -1;
        }
        if (group < 0)
            RegistrationFault::stop("member table \"%s\" holds the name \"%s\" twice.", table.name_,
                                    row->name);
        groups_[group].tables.push_back(&table);
        linkSharedGroups(group, table);
    }
    table.rowBytes_ = count * static_cast<std::uint32_t>(sizeof(MemberRow));
    table.highestSlot_ = count > 0 ? count - 1 : 0;
}

std::int32_t MemberNameIndex::groupOf(const char* name) const {
    if (sharedNames_.empty())
        return -1;
    for (const SharedItem& item : sharedNames_[hashNameNoCase(name, sharedNameBuckets)])
        if (compareNamesNoCase(item.name, name) == 0)
            return item.group;
    return -1;
}

void MemberNameIndex::linkSharedGroups(std::int32_t group, const MemberTable& table) {
    for (const MemberRow* row = table.rows_; !row->isEnd(); ++row) {
        std::int32_t other = groupOf(row->name);
        if (other < 0 || other == group || groups_[group].isLinkedTo(other))
            continue;
        groups_[group].links.push_back(other);
        groups_[other].links.push_back(group);
    }
}

void MemberNameIndex::assignSharedSlots() {
    std::vector<std::int32_t> order;
    order.reserve(groups_.size());
    while (order.size() < groups_.size()) {
        std::size_t taken = order.size();
        for (auto g = static_cast<std::int32_t>(groups_.size()) - 1; g >= 0; --g) {
            SharedNameGroup& group = groups_[g];
            if (!group.pending || group.links.size() >= sharedSlots)
                continue;
            for (std::int32_t other : group.links)
                groups_[other].unlink(g);
            group.pending = false;
            order.push_back(g);
        }
        if (order.size() == taken)
            RegistrationFault::stop("the %zu shared member names left cannot be given slots below "
                                    "%u: each is held together with %u or more others.",
                                    groups_.size() - taken, sharedSlots, sharedSlots);
    }
    for (auto number = order.rbegin(); number != order.rend(); ++number) {
        SharedNameGroup& group = groups_[*number];
        std::array<bool, sharedSlots> used{};
        for (std::int32_t other : group.links)
            used[static_cast<std::size_t>(groups_[other].slot)] = true;
        auto slot =
            static_cast<std::int32_t>(std::find(used.begin(), used.end(), false) - used.begin());
        group.slot = slot;
        for (MemberTable* table : group.tables)
            table->highestSlot_ = std::max(table->highestSlot_, static_cast<std::uint32_t>(slot));
    }
}

void MemberNameIndex::placeSharedNames(EntryBlockList& blocks) {
    for (auto g = groups_.rbegin(); g != groups_.rend(); ++g) {
        std::uint32_t highest = 0;
        for (const MemberTable* table : g->tables)
            highest = std::max(highest, table->highestSlot_);
        ZYQ_TableStringEntry* entry = ZYQ_TableStringEntry::allocateAtSlot(
            static_cast<std::uint32_t>(g->slot), slotsFor(highest), blocks);
        entry->initPermanent(g->name);
        ZYQ_TableStringEntry::insert(entry);
    }
}

void MemberNameIndex::fillHash(MemberTable& table, EntryBlockList& blocks) {
    std::uint32_t slots = slotsFor(table.highestSlot_);
    auto* hash = new MemberTable::Slot[slots]();
    std::uint32_t rows = table.rowCount();
    std::vector<bool> placed(rows);
    // The shared names first: their entries' addresses already decide their slots.
    for (std::uint32_t i = 0; i < rows; ++i) {
        const MemberRow& row = table.rows_[i];
        ZYQ_TableStringEntry* entry = ZYQ_TableStringEntry::find(row.name);
        if (!entry)
            continue;
        std::uintptr_t slot = (reinterpret_cast<std::uintptr_t>(entry) / 16) & (slots - 1);
        if (hash[slot].entry)
            RegistrationFault::stop("member names \"%s\" and \"%s\" of table \"%s\" fell on one "
                                    "slot.",
                                    hash[slot].row->name, row.name, table.name_);
        hash[slot] = {entry, &row};
        placed[i] = true;
    }
    std::uint32_t cursor = 0;
    for (std::uint32_t i = 0; i < rows; ++i) {
        if (placed[i])
            continue;
        while (hash[cursor].entry)
            ++cursor;
        const MemberRow& row = table.rows_[i];
        ZYQ_TableStringEntry* entry = ZYQ_TableStringEntry::allocateAtSlot(cursor, slots, blocks);
        entry->initPermanent(row.name);
        ZYQ_TableStringEntry::insert(entry);
        hash[cursor] = {entry, &row};
    }
    table.hash_ = hash;
    table.mask_ = 16 * slots - 16;
}

void MemberNameIndex::dropNames() {
    names_.clear();
    names_.shrink_to_fit();
    sharedNames_.clear();
    sharedNames_.shrink_to_fit();
    groups_.clear();
    groups_.shrink_to_fit();
}

void MemberNameIndex::buildPerfectHashes() {
    if (hashesBuilt)
        RegistrationFault::stop("the member hashes are built a second time.");
    ZYQ_TableStringEntry::openTable();
    MemberNameIndex& index = global();
    index.names_.clear();
    index.names_.shrink_to_fit();
    index.assignSharedSlots();
    EntryBlockList blocks;
    index.placeSharedNames(blocks);
    for (auto table = index.tables_.rbegin(); table != index.tables_.rend(); ++table)
        fillHash(**table, blocks);
    index.dropNames();
    hashesBuilt = true;
    ZYQ_TableString::internQueued(blocks);
}
