// The progress of writing or reading the object blocks of a 3D text: one engine-wide count of
// blocks, shown on the core's progress bar unless the 3D facade blocks it. While reading, the
// same count numbers the object blocks in the order they stand.
#pragma once

#include "Korvant3D/Korvant3DExport.h"

#include <cstdint>

class KORVANT_3D_API ObjectBlockProgress {
public:
    // A new count for a text of about `objectTotal` objects, scaled to the bar.
    static void start(std::uint64_t objectTotal);
    // One block more; the bar moves when the scaled count changes. Not counted while blocked.
    static void step();
    // Counted: each true blocks once more, each false once less.
    static void block(bool on);
    static bool blocked();
    static std::uint64_t count();
};
