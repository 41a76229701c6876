// The deletion of a footpath or a workplace, counted with the others of the same deletion: when
// several go at once, as with the frame that holds them, the walking network changes once, when
// the last of them goes. A deletion that waits for the end of a use holds back no other.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <vector>

class TolvaneObject;

class KORVANT_CORE_API WalkingNodeDeletion {
public:
    WalkingNodeDeletion() = default;
    // A node freed without its deletion finishing counts no more.
    ~WalkingNodeDeletion();
    WalkingNodeDeletion(const WalkingNodeDeletion&) = delete;
    WalkingNodeDeletion& operator=(const WalkingNodeDeletion&) = delete;

    // The node's deletion, led by the root, is prepared; counted once however often it is
    // prepared.
    void prepare(const TolvaneObject* root);
    // The node goes: true when no other of its deletion's root is pending any more. A node
    // deleted without its deletion counted, as one read back deleted from a file, goes alone.
    bool finish(bool deleted);

private:
    struct Pending {
        const TolvaneObject* root;
        int count;
    };
    // The count of the node's root drops; true when it was the root's last.
    bool uncount();

    static std::vector<Pending> pending_;
    const TolvaneObject* root_ = nullptr;
    bool counted_ = false;
};
