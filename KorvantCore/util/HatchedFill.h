// The checkered fill that marks a rectangle of a frame's view, darker while the frame's window
// is the active one; zoomed out to a half or a quarter the pattern is coarser, so that it stays
// visible.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "platform/ui/DeviceContext.h"

#include <cstdint>

class KORVANT_CORE_API HatchedFill {
public:
    static constexpr DeviceContext::Color activeColor = 0xC8B473;   // RGB(115, 180, 200)
    static constexpr DeviceContext::Color inactiveColor = 0xE1D7AF; // RGB(175, 215, 225)

    // Fills (x, y, width, height) of the view drawn at that horizontal scale.
    static void fillHatchedRect(DeviceContext& dc, bool activeWindow, double horizontalScale,
                                std::int32_t x, std::int32_t y, std::int32_t width,
                                std::int32_t height);
};
