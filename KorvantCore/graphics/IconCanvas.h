// The drawing on the icon editor's canvas that other windows share: the animation structures
// of an icon, as dots joined by lines, in the colour that tells whether they are linked, and
// the tip over one of them.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/graphics/AniObject.h"

#include <cstdint>
#include <string>

class DeviceContext;
class NwIcon;
class TolvaneImage;

class KORVANT_CORE_API IconCanvas {
public:
    static constexpr std::uint32_t unlinkedFrameColor = 0x0000FF;
    static constexpr std::uint32_t structureColor = 0xFF0000;
    // The structure the editor is linking, and one that a structure elsewhere links to.
    static constexpr std::uint32_t linkingColor = 0x0000BE;
    static constexpr std::uint32_t linkedFromOutsideColor = 0xFFC800;

    // The structures of the editor's working image when the object is the edited one, else of
    // the object's current icon, at the zoom; a window that shrinks a large icon to fit the
    // screen draws them at a zoom below 1.
    static void drawStructures(const NwIcon& object, DeviceContext& dc, double zoom);
    // The tip over the image pixel of the object's icon: what the structure whose first point
    // lies there is and, for a frame, how it is linked; empty where none begins.
    static std::string structureTip(const NwIcon& object, const TolvaneImage& image,
                                    AniObject::Point pixel);

private:
    static constexpr const char* numberFont = "Tahoma";
    static constexpr int numberFontSize = 8;
    // A label whose bottom would lie above this goes below its first point.
    static constexpr std::int32_t minimumLabelBottom = 15;
    // Over each structure's first point its number, or the object and point it links to.
    static void drawNumbers(const TolvaneImage& image, DeviceContext& dc, double zoom,
                            std::int32_t canvasWidth);
};
