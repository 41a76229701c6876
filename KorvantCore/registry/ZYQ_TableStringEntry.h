// One interned name: its UTF-8 text and its reference count, 16 bytes on a 16-byte boundary.
// The member hashes take an entry's address divided by 16 as its hash code, so entries never
// move: they live in blocks of 512 and are reused through a free list.
//
// The table of interned names is global to the core. It opens when the core starts; from then
// on names are found and inserted, and once the names queued at load are interned every name
// may be interned. Doing any of that earlier is a programming fault and stops the process with
// a message, since the member-hash build would otherwise place names on slots already taken.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstdint>

class EntryBlockList;
class InternedNameTable;

enum class NameTablePhase {
    loading,  // names may only be queued
    building, // the table is open: find and insert, while the member hashes are laid out
    running,  // the queued names are interned: everything
};

class KORVANT_CORE_API ZYQ_TableStringEntry {
public:
    ZYQ_TableStringEntry() = default;
    constexpr ZYQ_TableStringEntry(const char* text, std::int32_t count)
        : link_{text}, count_(count) {}
    ZYQ_TableStringEntry(const ZYQ_TableStringEntry&) = delete;
    ZYQ_TableStringEntry& operator=(const ZYQ_TableStringEntry&) = delete;

    // The empty name: entered at start-up with a reference of its own that it never drops.
    static ZYQ_TableStringEntry empty;
    // What queued handles point at until the queue is interned; never in the table, never freed.
    static ZYQ_TableStringEntry placeholder;

    // Bucket 0 to 32998 of a text, alike for texts that differ only in letter case.
    static std::uint32_t hashName(const char* text);
    // The entry of a text, without taking a reference; null when the name is not interned.
    static ZYQ_TableStringEntry* find(const char* text);
    // The entry of a text with one more reference, made with a private copy of the text when
    // the name is new. A name interned again in other letter case keeps its first spelling.
    static ZYQ_TableStringEntry* intern(const char* text);
    // Puts an entry that has its text and count into its bucket.
    static void insert(ZYQ_TableStringEntry* entry);
    // Takes an entry out of its bucket.
    static void removeFromTable(ZYQ_TableStringEntry* entry);
    // A free entry: count 0, text unset.
    static ZYQ_TableStringEntry* newEntry();
    // For the member-hash build: a free entry of the build's blocks whose address selects the
    // slot in hashes of the size (a power of two above the slot); the entries of a block are
    // free while their text is unset. Takes a new zero-filled block when none has one.
    static ZYQ_TableStringEntry* allocateAtSlot(std::uint32_t slot, std::uint32_t size,
                                                EntryBlockList& blocks);
    // Returns memory once a model is closed: empty overflow arrays and blocks of free entries.
    static void compact();

    // Opens the table; the first step of the core's start-up, before the member hashes.
    static void openTable();
    static NameTablePhase phase();
    // The table, for looking into buckets; it exists from openTable on.
    static const InternedNameTable& table();

    const char* getText() const { return link_.text; }
    std::int32_t getCount() const { return count_; }

    // Gives a new entry a text that is not copied and never freed, and the one reference it
    // keeps for the life of the library: the entries that the member-hash build places.
    void initPermanent(const char* text);
    void addReference();
    // Drops one reference; the last one takes the entry out of the table, frees its text and
    // puts the entry on the free list.
    void release();

private:
    friend class TableStringEntryPool;
    friend class ZYQ_TableString;

    // The start-up step after the member hashes: frees the build's unused entries into the free
    // list and enters the empty name; interning is open afterwards.
    static void beginRunning(const EntryBlockList& buildBlocks);
    static ZYQ_TableStringEntry* shareEmpty();
    [[noreturn]] static void startOrderFault(const char* what, const char* name);

    // A free entry keeps the next free entry where its text would be.
    union Link {
        const char* text;
        ZYQ_TableStringEntry* nextFree;
    };

    alignas(16) Link link_; // puts every entry on a 16-byte boundary
    std::int32_t count_;
};

static_assert(sizeof(ZYQ_TableStringEntry) == 16 && alignof(ZYQ_TableStringEntry) == 16);
