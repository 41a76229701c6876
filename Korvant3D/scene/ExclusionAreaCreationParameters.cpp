/*
 * Builds the flat mesh and the floor outline of a barred floor area, and reads and writes its
 * parameters as text. createGraphic first works out the hatch lines as plain data, so that an area
 * with too many is refused before a mesh exists, then fills a new shape under one write lock: the
 * frame first, the stripes after it. The geometry is centred on the origin, half an extent to each
 * side, between z = 0 and the thickness. The text constructor and writeFields must keep the same
 * field order, since one reads what the other writes.
 */
#include "Korvant3D/scene/ExclusionAreaCreationParameters.h"

#include "Korvant3D/scene/CreationTextScanner.h"
#include "Korvant3D/scene/CreationTextWriter.h"
#include "Korvant3D/scene/PrimitiveMeshes.h"
#include "Korvant3D/scene/TopoMeshWriteLock.h"

#include <cmath>
#include <numbers>
#include <vector>

namespace {

constexpr const char* exclusionAreaReaderName =
    "__cdecl ExclusionAreaCreationParameters::"
    "ExclusionAreaCreationParameters(const unsigned short *&)";
constexpr double areaThickness = 0.005;
// The hatching starts inside this band: 2 × 0.1 m come off both extents before the lines are laid
// out, so an area of 2 by 1 has an inner rectangle of 1.8 by 0.8.
constexpr double areaBand = 0.1;
// Measured along the edge that a line meets, not across the stripe: corners 0.05 to either side at
// 45 degrees give a stripe 0.1/√2, about 0.071, wide. A corner can lie up to 0.05 outside the
// inner rectangle, which the 0.1 band still covers.
constexpr double stripeHalfWidth = 0.05;
// The double nearest 3 × 0.1 as it adds up, so that the stripes fall where they always fell.
constexpr double hatchStep = 0.30000000000000004;

struct Point2 {
    double x;
    double y;
};

DCoordinate3d areaPoint(const Point2& p, double z) {
    return {p.x, p.y, z};
}

// The upper quad (facing down) and the lower quad (facing up) of a flat band piece.
void addBandPiece(const TopoMeshWriteLock& lock, const Point2& a, const Point2& b, const Point2& c,
                  const Point2& d) {
    addQuad(lock, areaPoint(a, areaThickness), areaPoint(b, areaThickness),
            areaPoint(c, areaThickness), areaPoint(d, areaThickness), {0, 0, -1}, meshGrey);
    addQuad(lock, areaPoint(a, 0), areaPoint(b, 0), areaPoint(c, 0), areaPoint(d, 0), {0, 0, 1},
            meshGrey);
}

void addWall(const TopoMeshWriteLock& lock, const Point2& from, const Point2& to,
             const DCoordinate3d& normal) {
    addQuad(lock, areaPoint(from, areaThickness), areaPoint(to, areaThickness), areaPoint(from, 0),
            areaPoint(to, 0), normal, meshGrey);
}

void addFrame(const TopoMeshWriteLock& lock, double ha, double hb) {
    const Point2 outer[4] = {{-ha, -hb}, {ha, -hb}, {ha, hb}, {-ha, hb}};
    const Point2 inner[4] = {{-ha + areaBand, -hb + areaBand},
                             {ha - areaBand, -hb + areaBand},
                             {ha - areaBand, hb - areaBand},
                             {-ha + areaBand, hb - areaBand}};
    const DCoordinate3d outward[4] = {{0, -1, 0}, {1, 0, 0}, {0, 1, 0}, {-1, 0, 0}};
    // Front, right, back, left: the upper areaBand quads, then the lower ones, then the outer
    // walls.
    for (int side = 0; side < 4; ++side) {
        const int next = (side + 1) % 4;
        addQuad(lock, areaPoint(outer[side], areaThickness), areaPoint(outer[next], areaThickness),
                areaPoint(inner[side], areaThickness), areaPoint(inner[next], areaThickness),
                {0, 0, -1}, meshGrey);
    }
    for (int side = 0; side < 4; ++side) {
        const int next = (side + 1) % 4;
        addQuad(lock, areaPoint(outer[side], 0), areaPoint(outer[next], 0),
                areaPoint(inner[side], 0), areaPoint(inner[next], 0), {0, 0, 1}, meshGrey);
    }
    for (int side = 0; side < 4; ++side)
        addWall(lock, outer[(side + 1) % 4], outer[side], outward[side]);
}

// One hatch line clipped to the inner rectangle, as its two stripe corners at each end: the
// corner on the stripe's lower right side first.
struct Stripe {
    Point2 startRight;
    Point2 startLeft;
    Point2 endRight;
    Point2 endLeft;
};

// The lines x - y = o for o = one step, two steps, ... in the inner rectangle of width w and
// height h whose upper left corner is the origin (y downwards negative); empty when there are
// more than `limit`.
std::vector<Stripe> hatchStripes(double w, double h, int limit, bool& tooMany) {
    std::vector<Stripe> stripes;
    tooMany = false;
    // With w = 1.8 and h = 0.8, o = 0.3 runs from (0.3, 0) on the upper edge to (0, -0.3) on the
    // left one, and o = 2.1 from (1.8, -0.3) on the right edge to (1.3, -0.8) on the lower one. At
    // o = 2.7, past w + h = 2.6, the line misses the rectangle and the loop ends after eight
    // stripes. With w and h both 0 or less there is none.
    for (double o = hatchStep;; o += hatchStep) {
        Stripe stripe{};
        if (o < w) {
            stripe.startRight = {o + stripeHalfWidth, 0};
            stripe.startLeft = {o - stripeHalfWidth, 0};
        } else if (h > o - w) {
            stripe.startRight = {w, -(o - w) - stripeHalfWidth};
            stripe.startLeft = {w, -(o - w) + stripeHalfWidth};
        } else {
            break;
        }
        if (o < h) {
            stripe.endRight = {0, -o - stripeHalfWidth};
            stripe.endLeft = {0, -o + stripeHalfWidth};
        } else {
            stripe.endRight = {o - h + stripeHalfWidth, -h};
            stripe.endLeft = {o - h - stripeHalfWidth, -h};
        }
        // Tested before the push, so exactly `limit` stripes still pass and the next one gives up.
        // The empty result keeps a partial hatching from being drawn, and the test also bounds the
        // loop for huge extents.
        if (static_cast<int>(stripes.size()) == limit) {
            tooMany = true;
            return {};
        }
        stripes.push_back(stripe);
    }
    return stripes;
}

void addHatching(const TopoMeshWriteLock& lock, const std::vector<Stripe>& stripes, double ha,
                 double hb) {
    const Point2 origin{-ha + areaBand, hb - areaBand};
    const auto place = [&](const Point2& p) { return Point2{origin.x + p.x, origin.y + p.y}; };
    const double diagonal = 1 / std::numbers::sqrt2;
    for (auto stripe = stripes.rbegin(); stripe != stripes.rend(); ++stripe) {
        const Point2 startRight = place(stripe->startRight);
        const Point2 startLeft = place(stripe->startLeft);
        const Point2 endRight = place(stripe->endRight);
        const Point2 endLeft = place(stripe->endLeft);
        addBandPiece(lock, startLeft, startRight, endLeft, endRight);
        addWall(lock, startRight, endRight, {diagonal, -diagonal, 0});
        addWall(lock, endLeft, startLeft, {-diagonal, diagonal, 0});
    }
}

} // namespace

ExclusionAreaCreationParameters::ExclusionAreaCreationParameters(
    const std::array<double, 2>& measurements, char16_t design)
    : GraphicCreationParameters(u'E', u'A'), m_measurements(measurements), m_design(design) {}

ExclusionAreaCreationParameters::ExclusionAreaCreationParameters(const char16_t*& text)
    : GraphicCreationParameters(text) {
    // Only version A has this layout of x extent, y extent and design letter. The letter itself is
    // not checked here: an unknown one is kept and later makes createGraphic return null and
    // addObstacleOutline return false.
    require(version() == u'A', exclusionAreaReaderName, "m_version == 'A'");
    require(CreationTextScanner::scan(text, "%lf;%lf;%c",
                                      {&m_measurements[0], &m_measurements[1], &m_design}) == 3,
            exclusionAreaReaderName,
            "swscanf(string, L\"%lf;%lf;%c\", m_measurements.ptr(), m_measurements.ptr() + 1, "
            "(wchar_t*)&m_design) == 3");
}

void ExclusionAreaCreationParameters::writeFields(std::u16string& text) const {
    CreationTextWriter(text)
        .real(m_measurements[0])
        .separator()
        .real(m_measurements[1])
        .separator()
        .character(m_design);
}

JtRef<JtTriStripSet> ExclusionAreaCreationParameters::createGraphic() const {
    const double a = m_measurements[0];
    const double b = m_measurements[1];
    if ((m_design != rectangular && m_design != hatched) || !std::isfinite(a) || !std::isfinite(b))
        return nullptr;
    std::vector<Stripe> stripes;
    if (m_design == hatched) {
        bool tooMany = false;
        stripes = hatchStripes(a - 2 * areaBand, b - 2 * areaBand, maxHatchStripes, tooMany);
        if (tooMany)
            return nullptr;
    }
    JtRef<JtTriStripSet> shape(new JtTriStripSet);
    // Declared after the shape, so the lock is released before this reference to the shape goes.
    // For the rectangular design the stripe list is empty and only the frame's twelve quads are
    // added.
    TopoMeshWriteLock lock(shape->mesh());
    addFrame(lock, a / 2, b / 2);
    addHatching(lock, stripes, a / 2, b / 2);
    return shape;
}

bool ExclusionAreaCreationParameters::addObstacleOutline(FloorOutlines& outlines,
                                                         const Matrix4d& world) const {
    if (m_design != rectangular && m_design != hatched)
        return false;
    const double ha = m_measurements[0] / 2;
    const double hb = m_measurements[1] / 2;
    FloorPolygon polygon;
    for (const auto& [x, y] :
         {Point2{-ha, -hb}, Point2{ha, -hb}, Point2{ha, hb}, Point2{-ha, hb}}) {
        // The corner is a row vector with 1 as its last part, so that the matrix's translation
        // applies. The height is dropped, since the outline is kept in x and y alone.
        const Matrix4d::Row corner = world.multVecLeft({x, y, 0, 1});
        polygon.push_back({corner[0], corner[1]});
    }
    outlines.push_back(std::move(polygon));
    return true;
}

bool ExclusionAreaCreationParameters::isEqual(const ExclusionAreaCreationParameters& other) const {
    return m_design == other.m_design && isSameMeasurement(m_measurements, other.m_measurements);
}
