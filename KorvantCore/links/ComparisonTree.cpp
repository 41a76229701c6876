/*
 * Holds the one comparison tree in a static root entry that is created on first use and afterwards
 * reset, not replaced.
 */
#include "KorvantCore/links/ComparisonTree.h"

#include "KorvantCore/links/CompArena.h"
#include "KorvantCore/links/CompTreeEntry.h"

CompTreeEntry& ComparisonTree::root() {
    static CompTreeEntry entry(CompTreeEntry::kindFolder, compSame, nullptr);
    return entry;
}

void ComparisonTree::free() {
    CompTreeEntry& entry = root();
    // The entries go before the arena, because their names and records point into it.
    entry.clear();
    entry.setName(nullptr);
    entry.setState(compSame);
    CompArena::shared().freeAll();
}
