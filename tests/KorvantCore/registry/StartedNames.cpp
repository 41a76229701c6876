#include "tests/KorvantCore/registry/StartedNames.h"

#include "KorvantCore/registry/EntryBlockList.h"
#include "KorvantCore/registry/ZYQ_TableString.h"
#include "KorvantCore/registry/ZYQ_TableStringEntry.h"

#include <cstdlib>
#include <cstring>

namespace {

ZYQ_TableStringEntry* selfEntry = nullptr;

} // namespace

void startNames() {
    if (ZYQ_TableStringEntry::phase() == NameTablePhase::running)
        return;
    ZYQ_TableStringEntry::openTable();
    // Like the build's blocks: zero-filled and kept for the life of the process; its free
    // entries join the free list.
    void* block = std::aligned_alloc(alignof(ZYQ_TableStringEntry), EntryBlockList::blockBytes);
    std::memset(block, 0, EntryBlockList::blockBytes);
    EntryBlockList buildBlocks;
    buildBlocks.append(static_cast<ZYQ_TableStringEntry*>(block));
    selfEntry = static_cast<ZYQ_TableStringEntry*>(block) + 5;
    selfEntry->initPermanent("Self");
    ZYQ_TableStringEntry::insert(selfEntry);
    ZYQ_TableString::internQueued(buildBlocks);
}

ZYQ_TableStringEntry* memberSelf() {
    return selfEntry;
}
