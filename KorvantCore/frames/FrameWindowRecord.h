// What a frame keeps while its window is open: the view, the settings every painting of the
// window starts from (the zoom as world transform, the scroll as viewport origin), the pending
// update rectangle in frame coordinates and the zoom's denominator.
#pragma once

#include "platform/ui/DeviceContext.h"

#include <cstdint>

class FrameView;

struct FrameWindowRecord {
    struct UpdateRect {
        std::int16_t x = 0;
        std::int16_t y = 0;
        // 0: empty.
        std::int16_t width = 0;
        std::int16_t height = 0;
        bool operator==(const UpdateRect&) const = default;
    };

    explicit FrameWindowRecord(FrameView& shownIn) : view(&shownIn) {}

    FrameView* view;
    // Holds no pixels: the transform and origin that the window's paintings take over.
    DeviceContext deviceContext{0, 0, 0};
    // The next painting draws everything, the animation layer too.
    bool fullRepaint = true;
    UpdateRect pendingUpdate;
    std::int32_t zoomDenominator = 1;
    // The place in the list of open frame windows.
    std::size_t openIndex = 0;
};
