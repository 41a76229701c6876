// The deletion of a footpath or a workplace, counted across the core: when several go at once,
// as with the frame that holds them, the walking network changes once, when the last of them
// goes.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

class KORVANT_CORE_API WalkingNodeDeletion {
public:
    WalkingNodeDeletion() = default;
    // A node freed without its deletion finishing counts no more.
    ~WalkingNodeDeletion();
    WalkingNodeDeletion(const WalkingNodeDeletion&) = delete;
    WalkingNodeDeletion& operator=(const WalkingNodeDeletion&) = delete;

    // The node's deletion is prepared; counted once however often it is prepared.
    void prepare();
    // The node goes: true when its deletion was counted and no other is pending any more.
    bool finish();

private:
    static int pending_;
    bool counted_ = false;
};
