// The names of every registered member table, and the build that turns them into one-probe
// hashes. While tables register, the index finds the names that occur in more than one table
// and groups them; the build then gives every shared name a slot below 256 that no other shared
// name of any of its tables has, places an interned entry for each shared name and then for
// every other name at an address that selects a free slot of its table, interns the names
// queued at load, and drops the index. The hashes are read-only from then on.
//
// The core's index is global(); test programs may make indexes of their own to look at the
// grouping and the slots before anything is placed.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/registry/SharedNameGroup.h"

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

class EntryBlockList;
class MemberTable;

class KORVANT_CORE_API MemberNameIndex {
public:
    static constexpr std::uint32_t nameBuckets = 2777;
    static constexpr std::uint32_t sharedNameBuckets = 503;
    // Shared names take slots below this; a group with as many links cannot be ordered.
    static constexpr std::uint32_t sharedSlots = 256;

    MemberNameIndex();
    MemberNameIndex(const MemberNameIndex&) = delete;
    MemberNameIndex& operator=(const MemberNameIndex&) = delete;
    ~MemberNameIndex();

    // The registration of a table's rows (MemberTable::registerRows for the global index).
    void add(MemberTable& table);
    // Orders the shared names so that each has fewer than 256 links to the names ordered after
    // it, gives slots in reverse order and raises each table's highest slot index to the slots
    // of its shared names. Stops the start when no order exists.
    void assignSharedSlots();

    std::span<MemberTable* const> tables() const { return tables_; }
    std::int32_t groupCount() const { return static_cast<std::int32_t>(groups_.size()); }
    const SharedNameGroup& group(std::int32_t number) const { return groups_[number]; }
    // The group of a shared name, -1 for a name of one table or of none.
    std::int32_t groupOf(const char* name) const;

    static MemberNameIndex& global();
    // The core's start: opens the interned-name table, lays out every registered table's hash,
    // interns the names queued at load. Once.
    static void buildPerfectHashes();
    static bool built();
    // The slots of a table whose highest slot index is given: 1 for 0, else the smallest power
    // of two above it. Stops the start for an index of 450 or more.
    static std::uint32_t slotsFor(std::uint32_t highestSlot);

private:
    struct NameItem {
        const char* name;
        MemberTable* table; // null once the name is shared
    };
    struct SharedItem {
        const char* name;
        std::int32_t group;
    };

    void linkSharedGroups(std::int32_t group, const MemberTable& table);
    void placeSharedNames(EntryBlockList& blocks);
    static void fillHash(MemberTable& table, EntryBlockList& blocks);
    void dropNames();

    std::vector<MemberTable*> tables_;
    std::vector<std::vector<NameItem>> names_;
    std::vector<std::vector<SharedItem>> sharedNames_;
    std::vector<SharedNameGroup> groups_;
};
