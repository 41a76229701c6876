// One icon of an object: its picture with name and reference point, and its animation points
// and lines. Copies share the picture until one of them changes it; the picture made ready for
// drawing is kept with it, so a frame's painting converts nothing. The placement that turns,
// mirrors and sizes an icon is the 2 x 2 matrix m11, m12, m21, m22 of its icon table: a
// picture pixel (x, y) is shown at (m11 x + m12 y, m21 x + m22 y) from the icon's corner.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/graphics/AniObject.h"
#include "KorvantCore/registry/SpelledName.h"
#include "platform/ui/DeviceContext.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class DevicePicture;
class IconBitmap;
class ObjFileReader;
class ObjFileWriter;

class KORVANT_CORE_API TolvaneImage {
public:
    using Placement = std::array<float, 4>;
    using Point = AniObject::Point;
    using PointF = AniObject::PointF;
    static constexpr std::uint32_t notEnoughMemoryMessage = 8328;
    // Pictures are at most this many pixels on a side.
    static constexpr std::int32_t maxSide = 0x3fff;
    // An icon holds at most this many animation structures.
    static constexpr std::size_t maxStructures = 32000;
    // The loading bay of a unit that carries on its icon: a matrix shows each of its places on
    // an animation point; a line and an accumulating line show their units along one line.
    static constexpr int matrixLoadBay = 0;

    // Where and how a frame draws the picture.
    struct DrawContext {
        DeviceContext* dc = nullptr;
        // The placed picture's top-left corner in the frame.
        DeviceContext::Point topLeft;
        // What is to be drawn; all 0: everything.
        std::int32_t clipX = 0;
        std::int32_t clipY = 0;
        std::int32_t clipWidth = 0;
        std::int32_t clipHeight = 0;
        // A black frame around the icon.
        bool outline = false;
    };

    SpelledName name;
    std::int32_t width = 40;
    std::int32_t height = 40;
    bool transparent = true;
    std::int32_t refX = 0;
    std::int32_t refY = 0;
    // Null for an icon read without a picture: it is drawn black and written without one.
    std::shared_ptr<const IconBitmap> bitmap;
    // The animation points and lines; the first numInherited follow the origin's icon.
    std::vector<AniObject> structures;
    std::uint16_t numInherited = 0;
    // How many animation events a length-oriented object shows along its lines; it follows the
    // origin's icon until it is set on this one.
    static constexpr int mostEvents = 250;
    std::uint8_t numEvents = 1;
    bool numEventsSet = false;

    // A 40 x 40 icon of the name, transparent, all black; its picture is shared by every icon
    // made so.
    static TolvaneImage blackDefault(const SpelledName& name);

    static bool isIdentity(const Placement& placement);
    // The placed picture's extent.
    DeviceContext::Size drawnSize(const Placement& placement) const;
    // Where a picture point lies in the placed picture.
    PointF placePoint(PointF point, const Placement& placement) const;
    Point placePoint(Point point, const Placement& placement) const;
    // The placed picture's top-left corner when its reference point stands at the position.
    PointF topLeftFromReference(PointF position, const Placement& placement) const;
    Point topLeftFromReference(Point position, const Placement& placement) const;

    // A width or height of 0 keeps that side. Points and the reference point beyond the new
    // size move onto its last column or row; the picture keeps its top-left part and is
    // transparent beyond it. 0, or the message that refused the change.
    std::uint32_t resize(std::int32_t newWidth, std::int32_t newHeight);
    // A new picture for this icon alone; the others that shared the old one keep it.
    void setBitmap(std::shared_ptr<const IconBitmap> picture);

    // The number of structures when all are points; -1 when one is a line.
    std::int32_t laneCount() const;
    // Whether the structures show a loading bay of the type (matrixLoadBay, else a line) with
    // that many places: a point for each place of a matrix, one line for a line.
    bool fitsLoadBay(int type, std::size_t places) const;
    // Makes them show it. A matrix keeps its points in order and drops its lines and the points
    // beyond its places; the missing ones are spread along the icon's first line, or across its
    // middle. A line keeps the icon's first line, or runs through its points when they lie in a
    // row, or across its middle. Inherited structures that stay where they were stay inherited.
    void fitToLoadBay(int type, std::size_t places);

    // The placed picture, clipped to the context's rectangle; false when nothing was drawn.
    bool drawInFrame(const DrawContext& context, const Placement& placement) const;

    // The "TolvaneImage" block; readFrom starts behind its keyword and answers whether a
    // structure read waits for the object its link names, once every object is read.
    void writeTo(ObjFileWriter& writer) const;
    bool readFrom(ObjFileReader& reader);

    // What a repair after loading did.
    struct Repair {
        bool changed = false;
        // Structures without points taken out of a file's own icon; the caller says so once.
        std::int32_t removed = 0;
    };
    // After loading a file of that version (major × 1000000 + minor × 1000 + patch): phase 0
    // brings the reference point into the picture; the structures without points that older
    // files may hold are removed, or, where one must stay, become the point (0, 0).
    Repair repairAfterLoad(int phase, std::int64_t fileVersion, bool hasOrigin);
    // Phase 0 of a class object read from a file that old: as many structures are inherited
    // as the origin's icon of the same index has (none without origin), files of the version
    // that split inherited from own keep only the structures they meant, and a class without
    // origin loses those without points.
    void repairOlderClass(std::int64_t fileVersion, std::size_t originStructures, bool hasOrigin,
                          bool datesFrom1970);

private:
    // The "AniObjects" block, after its keyword; every structure read is inherited until a
    // "numInherited" behind the block says otherwise.
    bool readStructures(ObjFileReader& reader);
    // From the last structure to the first: those without points go, but a last one left
    // becomes the point (0, 0).
    std::int32_t removeStructuresWithoutPoints();
    const DevicePicture& devicePicture() const;

    // The picture made ready for drawing, and the picture it was made from.
    mutable std::shared_ptr<const DevicePicture> drawn_;
    mutable std::shared_ptr<const IconBitmap> drawnFrom_;
};
