// The dotted rectangle a user drags from an empty spot of a frame window: on release it selects
// every child (or, in graphics-editing mode, every graphic) it meets or, started with Ctrl and
// Shift, zooms the window to it; Escape ends it and nothing changes.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/frames/FrameMouseGrab.h"

#include <cstdint>

class Network;

class KORVANT_CORE_API RubberBand final : public FrameMouseGrab {
public:
    // `graphics` selects the frame's vector graphics instead of its children.
    enum class Purpose : std::uint8_t { select, zoom, graphics };
    // x, y, width and height in frame coordinates.
    struct Band {
        std::int32_t x = 0;
        std::int32_t y = 0;
        std::int32_t width = 0;
        std::int32_t height = 0;
        bool operator==(const Band&) const = default;
    };

    // Starts at the point of the frame shown in the window; with `extend` the selection so far
    // stays.
    RubberBand(Network& frame, const FrameView& window, std::int32_t x, std::int32_t y, bool extend,
               Purpose purpose);
    bool take(ObjCommand& command) override;
    void cancel() override;
    void paintOver(DeviceContext& dc) const override;

    // The band between the two corners, normalised; each value ends at the frame's extent
    // limit, so a band drawn far out in a frame zoomed out does not wrap.
    static Band between(std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1);
    Band band() const { return between(startX_, startY_, endX_, endY_); }

private:
    void finish();

    std::int32_t startX_;
    std::int32_t startY_;
    std::int32_t endX_;
    std::int32_t endY_;
    bool extend_;
    Purpose purpose_;
};
