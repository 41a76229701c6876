// The blockers an object waits for. The owner (a unit, a flow control, a sorter) registers with
// a blocker, which answers the object to record here; when the owner moves on, is reset or is
// deleted it withdraws from all of them. Saved as object numbers until relinked after loading.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstdint>
#include <memory>
#include <vector>

class BlockingList;
class ObjFileReader;
class ObjFileWriter;
class TolvaneObject;

class KORVANT_CORE_API BlockedByList {
public:
    // Files of a later format check the blockers' back references; older ones repair them.
    static constexpr std::int64_t checkedFormat = 14999995;

    explicit BlockedByList(TolvaneObject* owner) : owner_(owner) {}
    BlockedByList(const BlockedByList&) = delete;
    BlockedByList& operator=(const BlockedByList&) = delete;
    ~BlockedByList();

    TolvaneObject* owner() const { return owner_; }
    std::uint32_t count() const { return size_; }
    bool empty() const { return size_ == 0; }
    TolvaneObject* at(std::uint32_t index) const { return entries_[index]; }
    bool contains(const TolvaneObject* blocker) const;
    void append(TolvaneObject* blocker);
    // The heap block once the list has outgrown its own places.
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
    // (`fileFormat` later than checkedFormat) or registers the owner where it does not.
    void checkAfterLoad(int phase, std::int64_t fileFormat);
    // Tells every blocker, in the order of registration, that the owner no longer waits for it,
    // and empties the list.
    void notifyAndClear();
    // Removes the blocker that owns the list, the last entry taking its place.
    void removeEntryOf(const BlockingList* list);
    // Whether a blocker of the owner holds the list as its forward or backward list.
    bool waitsIn(const BlockingList* list) const { return indexOfEntryOf(list) >= 0; }
    // The frame interfaces that hold their way for the owner let it go and leave the list.
    void dropInterfaceEntries();

private:
    // A unit mostly waits for one blocker at a time: the first few entries live in the list
    // itself, so that a unit's first wait allocates nothing.
    static constexpr std::uint32_t ownPlaces = 4;

    TolvaneObject** begin() const { return entries_; }
    TolvaneObject** end() const { return entries_ + size_; }
    void removeAt(std::uint32_t index);
    // The last entry whose blocker holds the list; -1 for none.
    std::int64_t indexOfEntryOf(const BlockingList* list) const;
    // Keeps the order of the others.
    void eraseAt(std::uint32_t index);

    TolvaneObject* owner_;
    TolvaneObject* ownEntries_[ownPlaces] = {};
    TolvaneObject** entries_ = ownEntries_;
    std::uint32_t size_ = 0;
    std::uint32_t capacity_ = ownPlaces;
    // Only while the list is read: every unit holds a list.
    std::unique_ptr<std::vector<std::uint64_t>> numbers_;
};
