// The pause after a completion, shared by every method editor of the process: until it ends,
// typing leaves the core's symbols of the method as they are, so that the core is not asked to
// parse the text at each key right after it did.
#pragma once

#include "KorvantUI/KorvantUIExport.h"

#include <cstdint>

class KORVANT_UI_API CompletionPause {
public:
    static constexpr std::int64_t milliseconds = 5000;
    // Milliseconds from any fixed start.
    using Clock = std::int64_t (*)();

    // The pause starts now.
    static void start();
    // No pause: the next key refreshes the symbols.
    static void reset();
    static bool passed();
    // Null: the system's steady clock.
    static void setClock(Clock clock);
};
