/*
 * Paints coloured bands over an icon to show how full a store is. Two animation lines give
 * opposite corners of the area, and their relative position gives the direction of filling; each
 * band starts at the share where the previous one ended. Corners are worked out in icon
 * coordinates, put through the icon's placement when its flag asks for that, and moved to the
 * object's position last.
 */
#include "KorvantCore/fluids/FluidLevelDrawing.h"

#include "KorvantCore/frames/DrawRecord.h"
#include "KorvantCore/objects/NwIcon.h"
#include "KorvantCore/objects/Palete.h"
#include "platform/ui/DeviceContext.h"

#include <array>
#include <cmath>

bool FluidLevelDrawing::firstTwoLines(const NwIcon& object, AniObject::Point& first,
                                      AniObject::Point& second) {
    const IconTable& icons = object.icons();
    if (!icons.hasCurrent())
        return false;
    const AniObject* lines[2] = {};
    std::size_t found = 0;
    // Structures with fewer than two points are passed over and do not use up one of the two
    // places.
    for (const AniObject& structure : icons.currentIcon().structures)
        if (structure.points().size() >= 2 && found < 2)
            lines[found++] = &structure;
    if (found < 2)
        return false;
    first = lines[0]->points().front();
    second = lines[1]->points().front();
    return true;
}

bool FluidLevelDrawing::drawsLevels(const NwIcon& object, const DrawRecord& record) {
    return record.dc && record.frame && record.unitX < 0 && Palete::iconAnimation() &&
           object.icons().hasCurrent();
}

void FluidLevelDrawing::draw(const NwIcon& object, DeviceContext& dc, std::span<const Band> bands) {
    AniObject::Point p0;
    AniObject::Point p1;
    if (!firstTwoLines(object, p0, p1))
        return;
    const IconTable& icons = object.icons();
    const IconTable::Icon& icon = icons.currentIcon();
    const bool placed = (object.iconFlags() & NwIcon::rotateAroundRefPoint) != 0;
    auto offset = [](double share, std::int32_t length) {
        return static_cast<std::int32_t>(std::lround(share * length));
    };
    dc.setPen(DeviceContext::solid, 1, 0);
    double from = 0;
    for (const Band& band : bands) {
        // Shares add up over the bands: 0.25 and then 0.5 cover 0 to 0.25 and 0.25 to 0.75. Both
        // edges are rounded from the running sum, so a band begins exactly where the last one
        // ended.
        const double to = from + band.share;
        // The part of the rectangle between the two shares, from the side the layout empties to.
        std::array<AniObject::Point, 4> corners;
        // With p0 at (0, 100) and p1 at (20, 0) the level moves towards smaller y: a first share
        // of 0.25 runs from y 100 to y 75.
        if (p0.x < p1.x && p1.y < p0.y) {
            const std::int32_t low = p0.y - offset(from, p0.y - p1.y);
            const std::int32_t high = p0.y - offset(to, p0.y - p1.y);
            corners = {{{p0.x, low}, {p1.x, low}, {p1.x, high}, {p0.x, high}}};
        } else if (p0.x < p1.x) {
            const std::int32_t low = p0.x + offset(from, p1.x - p0.x);
            const std::int32_t high = p0.x + offset(to, p1.x - p0.x);
            corners = {{{low, p0.y}, {high, p0.y}, {high, p1.y}, {low, p1.y}}};
        } else if (p0.y < p1.y) {
            const std::int32_t low = p0.y + offset(from, p1.y - p0.y);
            const std::int32_t high = p0.y + offset(to, p1.y - p0.y);
            corners = {{{p1.x, low}, {p0.x, low}, {p0.x, high}, {p1.x, high}}};
        } else {
            // What is left has neither coordinate of p0 below that of p1, and filling runs towards
            // smaller x. Equal points end here too, with a rectangle of no extent.
            const std::int32_t low = p0.x - offset(from, p0.x - p1.x);
            const std::int32_t high = p0.x - offset(to, p0.x - p1.x);
            corners = {{{low, p1.y}, {high, p1.y}, {high, p0.y}, {low, p0.y}}};
        }
        std::array<DeviceContext::Point, 4> points;
        for (std::size_t i = 0; i < corners.size(); ++i) {
            const AniObject::Point at =
                placed ? icon.placePoint(corners[i], icons.matrix()) : corners[i];
            points[i] = {object.positionX() + at.x, object.positionY() + at.y};
        }
        dc.setBrush(band.color);
        dc.polygon(points);
        from = to;
    }
}
