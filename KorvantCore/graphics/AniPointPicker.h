// The choice of one of another object's animation structures, while the icon editor links a
// structure of a frame's icon to an object that has several: the object's current icon
// enlarged to fit the screen with its structures over it, and the structure nearest to a
// click. The window that shows it asks the editor for it, so it never outlives the object.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "platform/ui/DeviceContext.h"

#include <cstdint>
#include <string>

class NwIcon;
class TolvaneImage;

class KORVANT_CORE_API AniPointPicker {
public:
    static constexpr int mostZoom = 5;
    // The window leaves this much of the screen free on each side together.
    static constexpr std::int32_t screenMargin = 60;
    static constexpr std::uint32_t backgroundColor = 0xE5E5E5;

    // The zoom at which the icon fits the screen less the margin: whole, at most 5, while it
    // fits at least once, else the fraction that shrinks it to fit.
    static double zoomFor(std::int32_t iconWidth, std::int32_t iconHeight, std::int32_t screenWidth,
                          std::int32_t screenHeight);

    // The object's structures are offered at a zoom that fits its icon on the screen. The
    // object tells the editor when it goes meanwhile.
    void show(NwIcon& object, std::int32_t screenWidth, std::int32_t screenHeight);
    void clear();
    // The object offered; null while none is.
    NwIcon* object() const { return object_; }
    double zoom() const { return zoom_; }
    // The window's client area: the icon at the zoom, to the nearest pixel.
    DeviceContext::Size clientSize() const;

    // The background, the icon at the zoom, then its structures.
    void paint(DeviceContext& dc) const;
    // The structure nearest to the client point; -1 when the icon has none.
    std::int32_t structureAt(std::int32_t x, std::int32_t y) const;
    // The tip over the structure that begins under the client point; empty where none does.
    std::string tipAt(std::int32_t x, std::int32_t y) const;

private:
    // The object's current icon; null without one.
    const TolvaneImage* icon() const;
    // The image coordinate nearest to a client coordinate, and the one of the pixel under it.
    std::int32_t nearestPixel(std::int32_t client) const;
    std::int32_t pixelUnder(std::int32_t client) const;

    NwIcon* object_ = nullptr;
    double zoom_ = 1;
};
