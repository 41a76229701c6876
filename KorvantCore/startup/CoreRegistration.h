// The core's start-up registration: one ordered list of every class and every piece of start-up
// data of the core, run once when the core starts. In list order each registration takes its
// class number, queues its record, enters its member table, builds its keyword table and adds
// its factory entries; then the class tree is numbered, the one-probe member hashes are built,
// the names queued at load are interned and the scanner's reserved words are entered. Nothing
// is interned or looked up before.
//
// A new class adds one ClassRegistration to the list in CoreRegistration.cpp, at the place its
// class number belongs.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/registry/ClassRegistration.h"

#include <span>

class KORVANT_CORE_API CoreRegistration {
public:
    // The core's registrations in the order that decides class numbers and member ids.
    static std::span<const ClassRegistration> coreList();
    // Runs the core's list, then `extra` (a test program's own classes). Once per process; a
    // second start stops the process.
    static void start(std::span<const ClassRegistration> extra = {});
    static bool started();
    // The registrations that ran, in order.
    static std::span<const ClassRegistration* const> registered();
};
