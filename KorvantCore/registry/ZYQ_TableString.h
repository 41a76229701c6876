// Handle of an interned name: one pointer to its entry, never null. Two handles name the same
// thing exactly when they point to the same entry, so names compare by identity. Copying a
// handle adds a reference to its entry, destroying it drops one.
//
// Handles that static initialisers set up are queued instead (the queued constructor or
// queueInitial): they point at the placeholder entry until the core's start-up interns the
// queue. Every other handle is made after start-up.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/registry/ZYQ_TableStringEntry.h"

class EntryBlockList;

class KORVANT_CORE_API ZYQ_TableString {
public:
    struct Queued {};
    static constexpr Queued queued{};

    // The empty name.
    ZYQ_TableString();
    explicit ZYQ_TableString(const char* text);
    // For static initialisers: queues the text; the text must outlive the core's start-up.
    ZYQ_TableString(Queued, const char* text);
    ZYQ_TableString(const ZYQ_TableString& other);
    ZYQ_TableString& operator=(const ZYQ_TableString& other);
    ~ZYQ_TableString();

    // Points the handle at the entry of a text and returns that entry.
    ZYQ_TableStringEntry* assign(const char* text);
    // Drops the handle's reference; the handle then holds the empty name.
    void release();

    ZYQ_TableStringEntry* getEntry() const { return entry_; }
    const char* getText() const { return entry_->getText(); }

    bool operator==(const ZYQ_TableString& other) const { return entry_ == other.entry_; }

    // Points a handle at the placeholder without a reference and queues the text for start-up.
    static void queueInitial(ZYQ_TableString* handle, const char* text);
    // The last step of the core's start-up, after the member-hash build: frees the build's
    // unused entries into the free list, enters the empty name and interns the queued names
    // from the last queued to the first into their handles; the queue is then gone.
    static void internQueued(const EntryBlockList& buildBlocks);

private:
    ZYQ_TableStringEntry* entry_;
};
