// Test blockers and waiting objects: the classes that really block (elements, carriers, flow
// controls) and wait (units) bring their own lists; these hold just the lists and record calls.
#pragma once

#include "KorvantCore/blocks/BlockedByList.h"
#include "KorvantCore/blocks/BlockingList.h"
#include "KorvantCore/objects/TolvaneObject.h"

#include <vector>

class TestBlocker : public TolvaneObject {
public:
    ~TestBlocker() override { list.destroy(); }

    TolvaneObject* addBlocked(TolvaneObject* waiting) override {
        list.append(waiting);
        return this;
    }
    BlockingList* blockingList() override { return &list; }
    void releaseBlocked(TolvaneObject* waiting) override {
        list.remove(waiting);
        released.push_back(waiting);
        if (log)
            log->push_back(this);
    }

    BlockingList list;
    std::vector<TolvaneObject*> released;
    // When set, every release is appended to it.
    std::vector<TestBlocker*>* log = nullptr;
};

class TestWaiter : public TolvaneObject {
public:
    ~TestWaiter() override { blockers.notifyAndClear(*this); }

    BlockedByList* blockedByList(double*& begin) override {
        begin = &blockBegin;
        return &blockers;
    }
    // Registers with the blocker as a unit does.
    void waitFor(TolvaneObject& blocker, double now) {
        if (TolvaneObject* recorded = blocker.addBlocked(this)) {
            blockers.append(recorded);
            blockBegin = now;
        }
    }

    BlockedByList blockers;
    double blockBegin = -1;
};
