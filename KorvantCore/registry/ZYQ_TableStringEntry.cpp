/*
 * Keeps one shared, counted entry per name, with one phase, one table and one entry pool as global
 * state. openTable makes the table, beginRunning hands the build's leftover entries to the pool
 * and opens interning, and the phase checks abort through startOrderFault when a step comes too
 * early or twice. A new name passes from hashName to a private text copy, a pool entry and its
 * bucket; the last release takes the same path back.
 */
#include "KorvantCore/registry/ZYQ_TableStringEntry.h"

#include "KorvantCore/registry/EntryBlockList.h"
#include "KorvantCore/registry/InternedNameTable.h"
#include "KorvantCore/registry/TableStringEntryPool.h"
#include "KorvantCore/util/NameCompare.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

namespace {

// constinit sets these before any dynamic initialiser runs, so a static handle in another file
// already finds the loading phase and a usable pool.
constinit NameTablePhase currentPhase = NameTablePhase::loading;
// Made when the core starts and kept for the life of the library, like the entries it holds.
constinit InternedNameTable* nameTable = nullptr;
constinit TableStringEntryPool entryPool;

const char placeholderText[] = "\xBF";

// Uses malloc because release and the failure paths of intern give the text back with std::free.
char* copyText(const char* text) {
    std::size_t size = std::strlen(text) + 1;
    auto* copy = static_cast<char*>(std::malloc(size));
    if (!copy)
        throw std::bad_alloc();
    return static_cast<char*>(std::memcpy(copy, text, size));
}

} // namespace

constinit ZYQ_TableStringEntry ZYQ_TableStringEntry::empty("", 0);
constinit ZYQ_TableStringEntry ZYQ_TableStringEntry::placeholder(placeholderText, 9999999);

void ZYQ_TableStringEntry::startOrderFault(const char* what, const char* name) {
    std::fprintf(stderr, "Interned names: %s%s%s%s.\n", what, name ? " (\"" : "", name ? name : "",
                 name ? "\")" : "");
    std::abort();
}

std::uint32_t ZYQ_TableStringEntry::hashName(const char* text) {
    const auto* at = reinterpret_cast<const unsigned char*>(text);
    std::uint32_t hash = 0;
    // The first two ASCII characters enter unreduced.
    if (*at && *at < 0x80) {
        // Two folded codes below 128 give at most 127 * 128 + 127 = 16383, which is under the
        // bucket count, so no reduction is needed here.
        hash = foldNameCode(*at++);
        if (*at && *at < 0x80)
            hash = hash * 128 + foldNameCode(*at++);
    }
    while (*at) {
        unsigned lead = *at++;
        std::uint32_t value;
        if (lead < 0x80) {
            value = foldNameCode(static_cast<std::uint16_t>(lead));
        } else {
            // A sequence cut short by the terminator ends there.
            unsigned next = *at ? *at++ : 0;
            // For a two-byte sequence this is the character's code: C3 A4 gives 3 * 64 + 36 = 228,
            // which is then folded.
            auto code = static_cast<std::uint16_t>((lead & 31) << 6 | (next & 63));
            if (lead < 0xE0) {
                value = foldNameCode(code);
            } else {
                unsigned third = *at ? *at++ : 0;
                // Longer sequences are only mixed, not decoded or folded: E2 82 AC gives 130 + 172
                // = 302.
                value = code + third;
                // A four-byte character takes its last byte alike.
                if (lead >= 0xF0)
                    value += *at ? *at++ : 0;
            }
        }
        hash = (hash * 128 + value) % InternedNameTable::bucketCount;
    }
    return hash;
}

// The result is borrowed: once the last reference goes, the entry may be reused for another name.
ZYQ_TableStringEntry* ZYQ_TableStringEntry::find(const char* text) {
    if (currentPhase == NameTablePhase::loading)
        startOrderFault("a name is looked up before the core has started", text);
    return nameTable->find(text, hashName(text));
}

ZYQ_TableStringEntry* ZYQ_TableStringEntry::intern(const char* text) {
    if (currentPhase != NameTablePhase::running)
        startOrderFault("a name is interned before the core has started", text);
    std::uint32_t bucket = hashName(text);
    if (ZYQ_TableStringEntry* known = nameTable->find(text, bucket)) {
        ++known->count_;
        return known;
    }
    // Copy, entry and table slot are acquired in turn, and each failure undoes the earlier steps,
    // so a throw leaves neither a half-made name nor a leak.
    char* copy = copyText(text);
    ZYQ_TableStringEntry* entry;
    try {
        entry = entryPool.take();
    } catch (...) {
        std::free(copy);
        throw;
    }
    entry->link_.text = copy;
    entry->count_ = 1;
    try {
        nameTable->add(entry, bucket);
    } catch (...) {
        // give writes the list link over the text pointer, so the copy is freed through the local
        // variable.
        entryPool.give(entry);
        std::free(copy);
        throw;
    }
    return entry;
}

void ZYQ_TableStringEntry::insert(ZYQ_TableStringEntry* entry) {
    if (currentPhase == NameTablePhase::loading)
        startOrderFault("a name is entered before the core has started", entry->link_.text);
    nameTable->add(entry, hashName(entry->link_.text));
}

void ZYQ_TableStringEntry::removeFromTable(ZYQ_TableStringEntry* entry) {
    nameTable->remove(entry, hashName(entry->link_.text));
}

ZYQ_TableStringEntry* ZYQ_TableStringEntry::newEntry() {
    return entryPool.take();
}

ZYQ_TableStringEntry* ZYQ_TableStringEntry::allocateAtSlot(std::uint32_t slot, std::uint32_t size,
                                                           EntryBlockList& blocks) {
    if (currentPhase != NameTablePhase::building)
        startOrderFault("member names are placed outside the member-hash build", nullptr);
    // A power of two shares no bit with itself minus one. Zero would pass that test too, so it is
    // checked on its own.
    if (size == 0 || (size & (size - 1)) != 0 || slot >= size)
        startOrderFault("a member name is placed at a slot outside its hash", nullptr);
    const std::uintptr_t step = std::uintptr_t{16} * size;
    for (;;) {
        // The most recent block first, as it is the one most likely to have room.
        for (std::int32_t b = blocks.count() - 1; b >= 0; --b) {
            auto start = reinterpret_cast<std::uintptr_t>(blocks.at(b));
            // Rounds the start down to a multiple of the step, then adds the slot. With size 8,
            // slot 3 and a block at 0x10050, the step is 128 and the candidate 0x10030; that lies
            // before the block, so it becomes 0x100B0, and 0x100B modulo 8 is 3.
            std::uintptr_t candidate = (start & ~(step - 16)) + std::uintptr_t{16} * slot;
            if (candidate < start)
                candidate += step;
            // With a size above 512 the step is longer than a block, which may then hold no
            // matching address; the outer loop adds blocks until one does.
            for (; candidate < start + EntryBlockList::blockBytes; candidate += step) {
                auto* entry = reinterpret_cast<ZYQ_TableStringEntry*>(candidate);
                // The entry is not marked as taken here: the caller must set its text before the
                // next call, or the same entry can be returned again.
                if (!entry->link_.text)
                    return entry;
            }
        }
        void* memory =
            std::aligned_alloc(alignof(ZYQ_TableStringEntry), EntryBlockList::blockBytes);
        if (!memory)
            throw std::bad_alloc();
        auto* block = static_cast<ZYQ_TableStringEntry*>(memory);
        for (std::int32_t i = 0; i < EntryBlockList::entriesPerBlock; ++i)
            new (block + i) ZYQ_TableStringEntry(nullptr, 0);
        try {
            blocks.append(block);
        } catch (...) {
            std::free(memory);
            throw;
        }
    }
}

void ZYQ_TableStringEntry::compact() {
    if (currentPhase != NameTablePhase::running)
        startOrderFault("the name table is compacted before the core has started", nullptr);
    nameTable->releaseEmptyOverflow();
    entryPool.compact();
}

void ZYQ_TableStringEntry::openTable() {
    if (currentPhase != NameTablePhase::loading)
        startOrderFault("the name table is opened a second time", nullptr);
    // The phase moves on only after the table exists, so a failed allocation leaves it at loading.
    nameTable = new InternedNameTable;
    currentPhase = NameTablePhase::building;
}

void ZYQ_TableStringEntry::beginRunning(const EntryBlockList& buildBlocks) {
    if (currentPhase != NameTablePhase::building)
        startOrderFault("the queued names are interned before the table is open or twice", nullptr);
    // Pooled entries hold a link where the unset text was, so allocateAtSlot must not search these
    // blocks again; leaving the building phase below bars it.
    entryPool.adoptUnused(buildBlocks);
    // This reference keeps the count above 0 however many handles come and go; otherwise release
    // would pass a string literal to free.
    empty.count_ = 1;
    insert(&empty);
    currentPhase = NameTablePhase::running;
}

NameTablePhase ZYQ_TableStringEntry::phase() {
    return currentPhase;
}

const InternedNameTable& ZYQ_TableStringEntry::table() {
    if (currentPhase == NameTablePhase::loading)
        startOrderFault("the name table is looked into before the core has started", nullptr);
    return *nameTable;
}

ZYQ_TableStringEntry* ZYQ_TableStringEntry::shareEmpty() {
    if (currentPhase != NameTablePhase::running)
        startOrderFault("an empty name is made before the core has started", nullptr);
    // Needs no lookup. The same entry is in the table, so interning its text yields it too and the
    // handles compare equal.
    ++empty.count_;
    return &empty;
}

void ZYQ_TableStringEntry::initPermanent(const char* text) {
    link_.text = text;
    count_ = 1;
}

void ZYQ_TableStringEntry::addReference() {
    // Start-up redirects only the queued handles themselves; a copy made earlier would stay on the
    // placeholder for good, so it stops here.
    if (this == &placeholder)
        startOrderFault("a queued name is used before the core has started", nullptr);
    ++count_;
}

void ZYQ_TableStringEntry::release() {
    if (--count_ != 0)
        return;
    // The order is fixed: finding the bucket needs the text, and give overwrites the pointer to
    // it.
    removeFromTable(this);
    std::free(const_cast<char*>(link_.text));
    entryPool.give(this);
}
