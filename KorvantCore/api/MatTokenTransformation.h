// Where the core holds a moving unit, as the 3D engine asks for it on every animation pass: the
// location and the position holder inside it, which of the location's MU animations the unit
// follows, and how far along it the unit has come.
#pragma once

#include <cstdint>

class NwObj;

struct MatTokenTransformation {
    enum SelectorKind : std::uint8_t { byName = 0, byIndex = 1, areaPoint = 2 };

    NwObj* location = nullptr;
    // Compared by identity only.
    const void* holder = nullptr;
    // A UTF-8 name, a zero-based index in the low 32 bits, or the one-based column (low 32 bits)
    // and row (high 32 bits) of an area point, by the kind.
    std::uint64_t selector = 0;
    std::uint8_t selectorKind = byName;
    // Set: position is a time along the path in seconds; clear: a fraction of its length.
    std::uint8_t timeMode = 0;
    double position = 0;
    // Radians about the vertical axis.
    double angle = 0;
    double height = 0;
};
