// The tracker over the clicked item of a frame's vector-graphics selection: a drag from one of
// its handles moves those edges, a drag from elsewhere moves the whole rectangle. While it runs
// the selection's outlines show where the release would put them; the release applies the move
// or the scaling (snapped to the grid unless Alt is held), Escape leaves everything.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/frames/FrameMouseGrab.h"
#include "KorvantCore/graphics/NwGraphicBase.h"

#include <cstdint>

class KORVANT_CORE_API GraphicTracker final : public FrameMouseGrab {
public:
    // The handles a rectangle offers, one bit each: corners top-left, top-right, bottom-right,
    // bottom-left, then the middles of the top, right, bottom and left sides.
    static std::uint32_t handleMask(const GraphicRect& rect);
    // The handle under the point, or -1.
    static int handleAt(const GraphicRect& rect, std::int32_t x, std::int32_t y);
    static constexpr std::int32_t handleSize = 6;
    // The factor that scales one extent to the other; 1 where the first is 0.
    static double scaleFactor(std::int32_t from, std::int32_t to) {
        return from == 0 ? 1.0 : double(to) / from;
    }

    // `rect` is the clicked item's (a line's points unnormalised); `clicked` the clicked
    // element, null for a group.
    GraphicTracker(Network& frame, const FrameView& window, const GraphicRect& rect,
                   NwGraphicBase* clicked, std::int32_t x, std::int32_t y);
    bool take(ObjCommand& command) override;
    void cancel() override;
    void paintOver(DeviceContext& dc) const override;
    const GraphicRect& rect() const { return rect_; }

private:
    void follow(std::int32_t x, std::int32_t y);

    GraphicRect start_;
    GraphicRect rect_;
    NwGraphicBase* clicked_;
    int handle_;
    std::int32_t pressX_;
    std::int32_t pressY_;
};
