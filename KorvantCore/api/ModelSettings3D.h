// The 3D part of a model's settings, which the 3D engine reads through the facade.
#pragma once

#include "KorvantCore/api/GridConfigurationData.h"

#include <cstdint>

struct ModelSettings3D {
    double curvePrecision = 0.05;             // metres
    std::int32_t screenCoverageThreshold = 1; // pixels
    bool showStateColors = false;
    GridConfigurationData grid;

    bool operator==(const ModelSettings3D&) const = default;
};
