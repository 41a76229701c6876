// How far the pointer must travel with a button held before a press becomes a drag: the
// platform's start-drag distance, read once.
#pragma once

#include "platform/PlatformExport.h"

class KORVANT_PLATFORM_API DragDistance {
public:
    // The distance in pixels along each axis; the platform's default while no graphical
    // application runs.
    static int pixels();
};
