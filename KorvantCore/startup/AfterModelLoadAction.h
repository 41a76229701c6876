// Something to do once a whole model, object or library file has been read: reports that may
// name objects only after every link is restored, and clean-ups of what lives for one load.
// Actions are queued while the file is read and run once, in the order queued, then deleted;
// a read that fails deletes them unrun. Whatever an action keeps for its load ends with it.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstddef>
#include <memory>

class KORVANT_CORE_API AfterModelLoadAction {
public:
    virtual ~AfterModelLoadAction() = default;
    AfterModelLoadAction(const AfterModelLoadAction&) = delete;
    AfterModelLoadAction& operator=(const AfterModelLoadAction&) = delete;

    static void queue(std::unique_ptr<AfterModelLoadAction> action);
    // Runs the actions queued so far; those that they queue wait for the next load.
    static void runAll();
    // The load failed: its actions go without running, so that the next load neither runs
    // nor reports anything of it.
    static void discardAll();
    static std::size_t pending();

protected:
    AfterModelLoadAction() = default;
    virtual void run() = 0;
};
