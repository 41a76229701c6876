// The gamma and beta functions behind the method language's built-ins, and the trimming of the
// core's free lists when a model closes.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstdint>

class KORVANT_CORE_API SpecialFunctions {
public:
    // Blocks each free list keeps after trimming.
    static constexpr std::uint32_t keptFreeBlocks = 200;

    // ln Γ(x) by a six-term Lanczos series, about 1e-10 relative; 0 for x < 0, infinity for 0.
    static double logGamma(double x);
    // The continued fraction of the incomplete beta function; NaN when 100 rounds do not
    // bring it within 3e-7, since no finite value would be right.
    static double betaContinuedFraction(double a, double b, double x);
    // The regularised incomplete beta function I_x(a, b); 0 when x > 1, a <= 0 or b <= 0.
    static double incompleteBeta(double a, double b, double x);
    // Gives every free list's blocks beyond keptFreeBlocks back to the heap.
    static void trimFreeLists();
};
