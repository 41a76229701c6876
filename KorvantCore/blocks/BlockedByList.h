// The blockers an object waits for. The owner (a unit, a flow control, a sorter) registers with
// a blocker, which answers the object to record here; when the owner moves on, is reset or is
// deleted it withdraws from all of them. The list is a member of its owner, which names itself
// where it is needed rather than every list keeping a pointer to it. Saved as object numbers until
// relinked after loading. Most objects wait for nothing or for one blocker at a time: one is kept
// in place of a record, more live in a pooled record of their own, made when the second blocker is
// recorded and given back when the owner moves on.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstddef>
#include <cstdint>

class BlockingList;
class ObjFileReader;
class ObjFileWriter;
class TolvaneObject;

class KORVANT_CORE_API BlockedByList {
public:
    // Files of a later format check the blockers' back references; older ones repair them.
    static constexpr std::int64_t checkedFormat = 14999995;

    BlockedByList() = default;
    BlockedByList(const BlockedByList&) = delete;
    BlockedByList& operator=(const BlockedByList&) = delete;
    // A unit's list nearly always holds no record when the unit goes.
    ~BlockedByList() {
        if (entries_)
            dropEntries();
    }

    std::uint32_t count() const;
    bool empty() const { return !entries_ || count() == 0; }
    TolvaneObject* at(std::uint32_t index) const;
    bool contains(const TolvaneObject* blocker) const;
    // Inline: a unit registers at every refused move, mostly with its first blocker.
    void append(TolvaneObject* blocker) {
        if (!entries_) [[likely]] {
            entries_ = markedSingle(blocker);
            return;
        }
        appendToRecord(blocker);
    }
    // The entries' record while there is one, and the heap block once the list has outgrown
    // the record's own places.
    std::size_t memUsage() const;

    // One keyword of the list, when it is pending: "blkListBy", "blkByList" or
    // "blkListByOwner"; false, nothing consumed, for any other.
    bool readFrom(ObjFileReader& reader);
    // An object number read for the list, until relinking.
    void addSavedNumber(std::uint64_t number);
    // "blkListBy", the count and the numbers, when the list holds an entry.
    void writeTo(ObjFileWriter& writer) const;
    // The numbers read become objects: unknown ones are dropped with a console line, the last
    // entry taking their place; a station node stands for its carrier.
    void relinkAfterLoad();
    // Phase 0 removes repeated entries; phase 1 checks that each blocker lists the owner
    // (`fileFormat` later than checkedFormat) or registers the owner where it does not, with
    // the lane it waits for where an older file names a two-lane track, and drops a blocker
    // that blocks nothing.
    void checkAfterLoad(TolvaneObject& owner, int phase, std::int64_t fileFormat);
    // Tells every blocker, in the order of registration, that the owner no longer waits for it,
    // and empties the list, which gives its record back unless numbers read wait for relinking.
    // A unit's list is emptied at every move and nearly always holds no record: that test is
    // made here.
    void notifyAndClear(TolvaneObject& owner) {
        if (entries_)
            notifyAndClearEntries(owner);
    }
    // Removes the blocker that owns the list, the last entry taking its place.
    void removeEntryOf(const BlockingList* list);
    // Whether a blocker of the owner holds the list as its forward or backward list.
    bool waitsIn(const BlockingList* list) const { return indexOfEntryOf(list) >= 0; }
    // The frame interfaces that hold their way for the owner let it go and leave the list.
    void dropInterfaceEntries(TolvaneObject& owner);

private:
    struct Entries;

    // A unit mostly waits for one blocker at a time: that one is kept where the record's address
    // goes, marked in the lowest bit, which no object's address has, so that a wait takes no
    // record.
    static constexpr std::uintptr_t singleMark = 1;
    static bool holdsSingle(const Entries* stored) {
        return (reinterpret_cast<std::uintptr_t>(stored) & singleMark) != 0;
    }
    static TolvaneObject* singleOf(const Entries* stored) {
        return reinterpret_cast<TolvaneObject*>(reinterpret_cast<std::uintptr_t>(stored) &
                                                ~singleMark);
    }
    static Entries* markedSingle(TolvaneObject* blocker) {
        return reinterpret_cast<Entries*>(reinterpret_cast<std::uintptr_t>(blocker) | singleMark);
    }
    // The record itself; null for none and for a single blocker.
    static Entries* recordOf(Entries* stored) { return holdsSingle(stored) ? nullptr : stored; }

    // A second blocker or more: into the record, made on first use.
    void appendToRecord(TolvaneObject* blocker);
    void dropEntries();

    // The record, made on first use.
    Entries& entries();
    void notifyAndClearEntries(TolvaneObject& owner);
    TolvaneObject** begin() const;
    TolvaneObject** end() const;
    void removeAt(std::uint32_t index);
    // The last entry whose blocker holds the list; -1 for none.
    std::int64_t indexOfEntryOf(const BlockingList* list) const;
    // Keeps the order of the others.
    void eraseAt(std::uint32_t index);
    void replaceAt(std::uint32_t index, TolvaneObject* blocker);

    Entries* entries_ = nullptr;
};
