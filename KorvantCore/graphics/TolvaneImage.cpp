/*
 * Places, draws, resizes and repairs one icon. The same 2 x 2 placement serves geometry and
 * painting: points are mapped by measuring to the last pixel of a side, while painting works with
 * its far edge, and both must keep that difference of one pixel to agree. Resizing makes a new
 * picture instead of altering the shared one, and the copy prepared for drawing is renewed when
 * the bitmap pointer has changed. The repairs after loading choose by file version what happens to
 * structures without points, and rely on the inherited structures standing at the front of the
 * list.
 */
#include "KorvantCore/graphics/TolvaneImage.h"

#include "KorvantCore/startup/IconBitmap.h"
#include "KorvantCore/util/CommonMessages.h"
#include "platform/ui/DevicePicture.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace {

constexpr DeviceContext::Color black = 0x000000;
// Files newer than these know no structures without points.
constexpr std::int64_t currentStructuresVersion = 16000000;
// Version 14.1.0. Files up to and including it take the path through repairOlderClass; newer ones
// up to 16.0.0 need only the shorter repair in repairAfterLoad.
constexpr std::int64_t cleanedStructuresVersion = 14001000;

// Values closer to zero than 1e-14 count as zero, so that lastPixelOffset takes no pixel off for
// them.
double sign(double value) {
    return value >= 1e-14 ? 1.0 : value <= -1e-14 ? -1.0 : 0.0;
}

// A side's extent under one matrix entry, one pixel short of its far edge.
double lastPixelOffset(double entry, double side) {
    // A side of 40 gives 39 under the entry 1, -39 under -1 and 0 under 0.
    return entry * side - sign(entry);
}

double negativePart(double value) {
    return value < 0.0 ? -value : 0.0;
}

AniObject::Point rounded(AniObject::PointF point) {
    return {std::int32_t(std::lround(point.x)), std::int32_t(std::lround(point.y))};
}

// The frame's transform followed by the placement, moved so that the placed picture starts at
// the corner.
DeviceContext::Transform placedAt(const DeviceContext::Transform& frame,
                                  const TolvaneImage::Placement& m, float width, float height,
                                  DeviceContext::Point corner) {
    const auto [a, b, c, d] = m;
    // The candidates are the picture's four placed corners. Full sides are used because a
    // transform maps pixel edges: mirrored by a = -1, a picture 40 wide spans -40 to 0 and is
    // shifted by 40, which puts pixel 0 between 39 and 40.
    const float shiftX = -std::min({0.0f, a * width, b * height, a * width + b * height});
    const float shiftY = -std::min({0.0f, c * width, d * height, c * width + d * height});
    const float x = float(corner.x) + shiftX;
    const float y = float(corner.y) + shiftY;
    // Picture pixel (u, v) lands at (a u + b v + x, c u + d v + y) before the frame's transform.
    return {frame.m11 * a + frame.m21 * c,
            frame.m12 * a + frame.m22 * c,
            frame.m11 * b + frame.m21 * d,
            frame.m12 * b + frame.m22 * d,
            frame.m11 * x + frame.m21 * y + frame.dx,
            frame.m12 * x + frame.m22 * y + frame.dy};
}

std::shared_ptr<const IconBitmap> sharedBlackPicture() {
    // Made on first use, once even with several threads, and shared as const so that no icon
    // paints into another's picture.
    static const std::shared_ptr<const IconBitmap> picture = [] {
        std::shared_ptr<IconBitmap> made = IconBitmap::create(40, 40);
        made->fill(black);
        return made;
    }();
    return picture;
}

} // namespace

TolvaneImage TolvaneImage::blackDefault(const SpelledName& name) {
    // Width, height and transparent keep their defaults, which fit the 40 x 40 picture; setBitmap
    // would take the transparency from the picture instead.
    TolvaneImage icon;
    icon.name = name;
    icon.bitmap = sharedBlackPicture();
    return icon;
}

bool TolvaneImage::isIdentity(const Placement& m) {
    constexpr float near = 1e-6f;
    return std::fabs(m[0] - 1.0f) < near && std::fabs(m[1]) < near && std::fabs(m[2]) < near &&
           std::fabs(m[3] - 1.0f) < near;
}

DeviceContext::Size TolvaneImage::drawnSize(const Placement& m) const {
    const auto [a, b, c, d] = m;
    // Adding 0.5 before the cast rounds to the nearest pixel: a 40 x 40 icon turned by 45 degrees
    // measures 56.57 and gives 57.
    return {std::int32_t(std::fabs(width * a) + std::fabs(height * b) + 0.5),
            std::int32_t(std::fabs(width * c) + std::fabs(height * d) + 0.5)};
}

TolvaneImage::PointF TolvaneImage::placePoint(PointF point, const Placement& m) const {
    const auto [a, b, c, d] = m;
    // Mirrored by a = -1, b = 0 at width 40, x1 is -39 and the shift 39, so column 0 lands on 39
    // and column 39 on 0.
    const double x1 = lastPixelOffset(a, width);
    const double x2 = lastPixelOffset(b, height);
    const double y1 = lastPixelOffset(c, width);
    const double y2 = lastPixelOffset(d, height);
    return {a * point.x + b * point.y + negativePart(std::min({x1, x2, x1 + x2})),
            c * point.x + d * point.y + negativePart(std::min({y1, y2, y1 + y2}))};
}

TolvaneImage::Point TolvaneImage::placePoint(Point point, const Placement& placement) const {
    return rounded(placePoint(PointF{double(point.x), double(point.y)}, placement));
}

TolvaneImage::PointF TolvaneImage::topLeftFromReference(PointF position, const Placement& m) const {
    if (isIdentity(m))
        return {position.x - refX, position.y - refY};
    const auto [a, b, c, d] = m;
    const double u = width - refX;
    const double v = height - refY;
    // The placed offsets of the four corners around the reference point, per axis.
    auto least = [&](double along, double across) {
        // With along = -1, across = 0, width 40 and refX 10, left is 10 and right is -30 + 1 =
        // -29. The corner lies 29 before the position, which matches placePoint putting column 10
        // at 29.
        const double left = -along * refX;
        const double right = lastPixelOffset(along, u);
        const double top = -across * refY;
        const double bottom = lastPixelOffset(across, v);
        return std::min({left + top, right + top, left + bottom, right + bottom});
    };
    return {position.x + least(a, b), position.y + least(c, d)};
}

TolvaneImage::Point TolvaneImage::topLeftFromReference(Point position,
                                                       const Placement& placement) const {
    return rounded(topLeftFromReference(PointF{double(position.x), double(position.y)}, placement));
}

std::uint32_t TolvaneImage::resize(std::int32_t newWidth, std::int32_t newHeight) {
    if (newWidth == 0)
        newWidth = width;
    if (newHeight == 0)
        newHeight = height;
    if (newWidth == width && newHeight == height)
        return 0;
    // Tested before anything is changed, so a refused size leaves the icon as it was.
    if (newWidth < 0 || newHeight < 0 || newWidth > maxSide || newHeight > maxSide)
        return CommonMessages::outOfRange;
    for (AniObject& structure : structures)
        structure.clampInto(newWidth, newHeight);
    refX = std::min(refX, newWidth - 1);
    refY = std::min(refY, newHeight - 1);
    try {
        std::shared_ptr<IconBitmap> resized;
        if (bitmap) {
            resized = IconBitmap::cut(*bitmap, newWidth, newHeight, 0, 0);
        } else {
            resized = IconBitmap::create(newWidth, newHeight);
            resized->fill(IconBitmap::transparentColor);
        }
        // Must come before setBitmap, which copies the picture's flag back into this icon and
        // would otherwise lose the setting.
        resized->setTransparent(transparent);
        setBitmap(std::move(resized));
    } catch (const std::bad_alloc&) {
        return notEnoughMemoryMessage;
    }
    return 0;
}

void TolvaneImage::setBitmap(std::shared_ptr<const IconBitmap> picture) {
    // The picture must not be null, and its values are read before the pointer is moved away. The
    // prepared copy needs no reset here, as devicePicture compares pointers.
    width = picture->width();
    height = picture->height();
    transparent = picture->transparent();
    bitmap = std::move(picture);
}

const DevicePicture& TolvaneImage::devicePicture() const {
    // Holding drawnFrom_ keeps the old picture alive, so a new one cannot get its address and pass
    // for it. A picture altered in place would go unnoticed. The bitmap must not be null.
    if (!drawn_ || drawnFrom_ != bitmap) {
        drawn_ = std::make_shared<const DevicePicture>(bitmap->drawnPicture());
        drawnFrom_ = bitmap;
    }
    return *drawn_;
}

bool TolvaneImage::drawInFrame(const DrawContext& context, const Placement& placement) const {
    if (!context.dc)
        return false;
    DeviceContext& dc = *context.dc;
    const DeviceContext::Size size = drawnSize(placement);
    const DeviceContext::Point corner = context.topLeft;
    // Rectangles that merely touch do not overlap: an icon 40 wide at x = 100 with clipX 140 gives
    // left = right = 140, and nothing is drawn.
    if (context.clipX || context.clipY || context.clipWidth || context.clipHeight) {
        const std::int32_t left = std::max(corner.x, context.clipX);
        const std::int32_t top = std::max(corner.y, context.clipY);
        const std::int32_t right =
            std::min(corner.x + size.width, context.clipX + context.clipWidth);
        const std::int32_t bottom =
            std::min(corner.y + size.height, context.clipY + context.clipHeight);
        if (right <= left || bottom <= top)
            return false;
    }
    const DeviceContext::Transform frameTransform = dc.worldTransform();
    const bool placed = !isIdentity(placement);
    if (placed)
        dc.setWorldTransform(
            placedAt(frameTransform, placement, float(width), float(height), corner));
    // The transform already contains the corner, so a placed picture is drawn at (0, 0); using the
    // corner again would shift it twice.
    const DeviceContext::Point at = placed ? DeviceContext::Point{0, 0} : corner;
    if (bitmap)
        dc.drawPicture(devicePicture(), at);
    else
        dc.fillRect(at.x, at.y, at.x + width, at.y + height, black);
    // Restored before the outline, which is thus an upright rectangle around the placed extent and
    // not a turned one.
    dc.setWorldTransform(frameTransform);
    if (context.outline) {
        dc.setPen(DeviceContext::solid, 0, black);
        dc.setNoBrush();
        // The last pixel inside the extent: a width of 40 at x = 100 ends at 139.
        const std::int32_t right = corner.x + size.width - 1;
        const std::int32_t bottom = corner.y + size.height - 1;
        const DeviceContext::Point outline[] = {
            corner, {right, corner.y}, {right, bottom}, {corner.x, bottom}, corner};
        dc.polyline(outline);
    }
    return true;
}

TolvaneImage::Repair TolvaneImage::repairAfterLoad(int phase, std::int64_t fileVersion,
                                                   bool hasOrigin) {
    Repair repair;
    if (phase == 0) {
        // The inner max keeps the upper bound from falling below 0 for an empty picture, which
        // std::clamp does not allow.
        refX = std::clamp(refX, 0, std::max(width - 1, 0));
        refY = std::clamp(refY, 0, std::max(height - 1, 0));
    }
    if (fileVersion > currentStructuresVersion)
        return repair;
    if (fileVersion > cleanedStructuresVersion) {
        if (phase == 0 && !hasOrigin) {
            repair.removed = removeStructuresWithoutPoints();
            repair.changed = repair.removed > 0;
        }
        return repair;
    }
    // For these old files only icons with an origin are handled here, and only after phase 0;
    // class objects without one are dealt with in repairOlderClass.
    if (phase == 0 || !hasOrigin)
        return repair;
    // An inherited structure must stay to match its origin's; an own one can go.
    for (std::size_t i = structures.size(); i-- > 0;) {
        if (!structures[i].points().empty())
            continue;
        // Going backwards, an erased own structure moves only those already visited, and the
        // inherited ones in front keep their indexes.
        if (i < numInherited)
            structures[i].setPoints({{0, 0}});
        else
            structures.erase(structures.begin() + std::ptrdiff_t(i));
        repair.changed = true;
    }
    return repair;
}

std::int32_t TolvaneImage::removeStructuresWithoutPoints() {
    std::int32_t removed = 0;
    for (std::size_t i = structures.size(); i-- > 0;) {
        if (!structures[i].points().empty())
            continue;
        // Of three structures without points, the last two go and the first gets the point (0, 0),
        // so a list that held something does not end up empty.
        if (structures.size() == 1) {
            structures[i].setPoints({{0, 0}});
            break;
        }
        structures.erase(structures.begin() + std::ptrdiff_t(i));
        numInherited = std::min<std::uint16_t>(numInherited, std::uint16_t(structures.size()));
        ++removed;
    }
    return removed;
}

void TolvaneImage::repairOlderClass(std::int64_t fileVersion, std::size_t originStructures,
                                    bool hasOrigin, bool datesFrom1970) {
    if (fileVersion > cleanedStructuresVersion)
        return;
    const bool splitVersion = fileVersion == cleanedStructuresVersion;
    if (!splitVersion || datesFrom1970)
        numInherited = std::uint16_t(std::min(structures.size(), originStructures));
    if (splitVersion) {
        const std::size_t count = structures.size();
        // Drops structures from the front: of 5 with 2 inherited, 3 stay; of 4 with 3 inherited,
        // also 3. Should numInherited exceed the count, the unsigned difference wraps to a huge
        // value, nothing is erased, and the clamp below corrects the number.
        const std::size_t kept = std::max<std::size_t>(count - numInherited, numInherited);
        if (kept < count)
            structures.erase(structures.begin(), structures.begin() + std::ptrdiff_t(count - kept));
        numInherited = std::uint16_t(std::min<std::size_t>(numInherited, structures.size()));
    }
    // Runs once the inherited number is settled, because the removal may lower it further. With an
    // origin, the later phase of repairAfterLoad takes over.
    if (!hasOrigin)
        removeStructuresWithoutPoints();
}
