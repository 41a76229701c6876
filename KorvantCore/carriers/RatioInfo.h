// The entry of a ratio rule for one successor: how many units it was sent and its nominal
// weight. While the successor cannot take the routed unit the entry is excluded, marked by the
// top bit of its count, and drops out of the rule's totals with everything it received.
#pragma once

#include <cstdint>

struct RatioInfo {
    static constexpr std::uint32_t excludedBit = 0x80000000u;

    bool excluded() const { return (visits & excludedBit) != 0; }
    // The units sent, without the mark.
    std::uint32_t count() const { return visits & ~excludedBit; }

    // Starts at 1.
    std::uint32_t visits = 1;
    double weight = 0;
};
