// What a frame's painting is asked for: where to draw, which part of the frame, and for whom.
#pragma once

#include <cstdint>

class DeviceContext;
class Network;

struct DrawRecord {
    enum Kind : std::int32_t {
        windowPainting = 1,
        // A full repaint that also draws the animation layer.
        fullRepaint = 2,
    };
    // What the view shows beside the icons.
    enum ViewFlag : std::uint32_t {
        namesShown = 1,
        iconOutlines = 0x40,
        unitNamesShown = 0x400,
    };
    struct Clip {
        std::int16_t x = 0;
        std::int16_t y = 0;
        std::int16_t width = 0;
        std::int16_t height = 0;
    };

    DeviceContext* dc = nullptr;
    std::int32_t kind = windowPainting;
    // -1 normally; 0 or more asks a child for its selection marks only.
    std::int16_t selectionMarks[2] = {-1, -1};
    // All 0: everything.
    Clip clip;
    // The child being drawn is a frame shown as a section.
    bool insideSection = false;
    std::uint32_t viewFlags = namesShown;
    // The frame whose window is painted.
    Network* frame = nullptr;
    // Where the unit being drawn stands, its reference point there; -1 while no unit is drawn.
    std::int32_t unitX = -1;
    std::int32_t unitY = -1;
    // The frame in whose coordinates that point lies (a frame shown by its icon shows units of
    // its contents in its parent); null for the unit's own frame.
    Network* unitFrame = nullptr;
};
