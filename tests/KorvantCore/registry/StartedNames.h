// Starts the interned-name table once per test process, the way the core's start-up does: the
// table opens, a member-hash build places the member name "Self" in a block of its own, then the
// names queued at load are interned.
#pragma once

class ZYQ_TableStringEntry;

void startNames();

// The entry that the build placed for the member name "Self".
ZYQ_TableStringEntry* memberSelf();
