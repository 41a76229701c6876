// The wall-clock wake-ups of methods that sleep without blocking: a single-shot timer of the
// user interface's thread per sleeping entry, which hands the entry back to the interpreter.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstddef>

class IntpBufferListEntry;

class KORVANT_CORE_API SleepTimers {
public:
    // False when no event loop could run the timer: the entry then sleeps until it is ended.
    static bool start(IntpBufferListEntry& entry, int milliseconds);
    // The entry no longer sleeps: its timer goes, if it has one.
    static void cancel(const IntpBufferListEntry& entry);
    static std::size_t count();
};
