// One portion of what a fluid object holds as the 3D view shows it: its share of the volume
// (0 to 1) and its colour (0x00BBGGRR). The view stacks the portions in their order.
#pragma once

#include <cstdint>

struct FillingInformation {
    double fraction = 0;
    std::uint32_t colour = 0;
    bool operator==(const FillingInformation&) const = default;
};
