// The zoom factors of a frame window, each with its denominator: the smallest n for which n
// times the factor is whole, so that frame coordinates fall on whole pixels.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <array>
#include <cstdint>

class KORVANT_CORE_API ZoomSteps {
public:
    struct Step {
        float zoom;
        std::int32_t denominator;
    };
    static const std::array<Step, 14> steps;

    // The denominator of a factor of the table, by exact equality; 1 for any other.
    static std::int32_t denominatorOf(float zoom);
};
