/*
 * Builds the meshes and node groups of fences, window walls and stair stringers. Small parts are
 * put together into larger ones: frame and lattice make a panel, panels and posts make a fence,
 * and window elements make a wall. Fences and walls are laid out along +x from the origin, with
 * their thickness across y and their height along z, and only at the end does placePart move the
 * whole to its start and angle. Sizes that need more parts than the limits allow give null, so
 * callers must test the result.
 */
#include "Korvant3D/scene/StructureGeometry.h"

#include "Korvant3D/scene/NodeMaterials.h"
#include "Korvant3D/scene/PrimitiveMeshes.h"
#include "Korvant3D/scene/PrimitivePlacement.h"
#include "Korvant3D/scene/TopoMeshWriteLock.h"
#include "Korvant3D/scene/VectorArithmetic.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>

namespace vec = VectorArithmetic;

namespace {

struct PointYZ {
    double y;
    double z;
};

// A remainder below this counts as nothing left over. countFenceParts and createFence must use the
// same bound, or the counted panels would differ from the built ones.
constexpr double structureEpsilon = 1e-6;
// Halving a border more often than this gives no border a mesh can show; it also ends the
// halving for sizes of 0 or less, which no border fits.
constexpr int maxBorderHalvings = 64;

// The quad o, o + u, o + v, o + u + v.
void addRectangle(const TopoMeshWriteLock& lock, const DCoordinate3d& o, const DCoordinate3d& u,
                  const DCoordinate3d& v, const DCoordinate3d& normal) {
    addQuad(lock, o, vec::plus(o, u), vec::plus(o, v), vec::plus(vec::plus(o, u), v), normal,
            meshGrey);
}

// The bars a lattice of that width and height needs: columns × rows, the rows made even.
void latticeLayout(double width, double height, double& cellSize, double& columns, double& rows) {
    // Cells are a twentieth of the height: 2 high and 1 wide gives cells of 0.1, 10 columns and 20
    // rows, so 200 bars. The counts stay double so that callers can check their product before
    // they cast.
    cellSize = height * 0.05;
    columns = 0;
    rows = 0;
    // The negated test also stops a NaN height; the counts are then 0 and no lattice is made.
    if (!(cellSize > 0) || !std::isfinite(width) || !std::isfinite(height))
        return;
    columns = std::max(0.0, std::round(width / cellSize));
    rows = std::max(0.0, std::round(height / cellSize));
    // createLatticeMesh draws rows in pairs; with an odd count its last row would reach one cell
    // past the top.
    if (std::fmod(rows, 2) != 0)
        rows += 1;
}

// The part, wearing the material.
JtRef<JtNode> dressed(JtRef<JtNode> part, const JtMaterial* material) {
    setNodeMaterial(*part, material);
    return part;
}

} // namespace

JtRef<JtTriStripSet> createFrameMesh(const StructureSize& size, double side, double top,
                                     double bottom) {
    const double X = size.length;
    const double H = size.height;
    const double D = size.depth;
    const double opening = H - top - bottom;
    JtRef<JtTriStripSet> shape(new JtTriStripSet);
    TopoMeshWriteLock lock(shape->mesh());
    for (const double y : {-D / 2, D / 2}) {
        const DCoordinate3d normal{0, y < 0 ? -1.0 : 1.0, 0};
        addRectangle(lock, {0, y, 0}, {X, 0, 0}, {0, 0, bottom}, normal);
        addRectangle(lock, {X - side, y, bottom}, {side, 0, 0}, {0, 0, opening}, normal);
        addRectangle(lock, {0, y, H - top}, {X, 0, 0}, {0, 0, top}, normal);
        addRectangle(lock, {0, y, bottom}, {side, 0, 0}, {0, 0, opening}, normal);
    }
    // The first four quads close the outside; the other four line the opening, so their normals
    // point into it.
    const double y0 = -D / 2;
    addRectangle(lock, {0, y0, 0}, {X, 0, 0}, {0, D, 0}, {0, 0, -1});
    addRectangle(lock, {X, y0, 0}, {0, D, 0}, {0, 0, H}, {1, 0, 0});
    addRectangle(lock, {0, y0, H}, {X, 0, 0}, {0, D, 0}, {0, 0, 1});
    addRectangle(lock, {0, y0, 0}, {0, D, 0}, {0, 0, H}, {-1, 0, 0});
    addRectangle(lock, {side, y0, bottom}, {X - 2 * side, 0, 0}, {0, D, 0}, {0, 0, 1});
    addRectangle(lock, {X - side, y0, bottom}, {0, D, 0}, {0, 0, opening}, {-1, 0, 0});
    addRectangle(lock, {side, y0, H - top}, {X - 2 * side, 0, 0}, {0, D, 0}, {0, 0, -1});
    addRectangle(lock, {side, y0, bottom}, {0, D, 0}, {0, 0, opening}, {1, 0, 0});
    return shape;
}

JtRef<JtTriStripSet> createLatticeMesh(double cellSize, double barThickness, int columns,
                                       int rows) {
    const double s = cellSize;
    // The bar's height along z. Bars run at 45 degrees, so across the bar it measures w * 0.7071,
    // half of barThickness, while along y the bar has the full barThickness.
    const double w = barThickness * 0.7071067811865476;
    const double halfDepth = barThickness / 2;
    const double diagonal = 0.7071067811865476;
    if (static_cast<double>(columns) * rows > static_cast<double>(maxLatticeBars))
        return nullptr;
    JtRef<JtTriStripSet> shape(new JtTriStripSet);
    TopoMeshWriteLock lock(shape->mesh());
    for (int i = 0; i < columns; ++i)
        for (int j = 0; j < rows; ++j) {
            const bool evenColumn = i % 2 == 0;
            const bool evenRow = j % 2 == 0;
            // Two rows share one band. In an even column both bars start on its middle line and
            // spread, j = 0 from 1 to 2 and j = 1 from 1 to 0; in an odd column they start at 2
            // and 0 and meet at 1 again, which closes the diamonds.
            const int d = evenColumn ? (evenRow ? j + 1 : j) : (evenRow ? j + 2 : j - 1);
            const bool descends = evenColumn != evenRow;
            const double x0 = i * s;
            const double x1 = (i + 1) * s;
            const double z0 = d * s;
            const double z1 = (descends ? d - 1 : d + 1) * s;
            const double xm = (x0 + x1) / 2;
            const double zm = (z0 + z1) / 2;
            // Corners at the start, the middle and the end, below and above the bar's line.
            const std::array<double, 3> xs{x0, xm, x1};
            const std::array<double, 3> zs{z0, zm, z1};
            for (const double y : {halfDepth, -halfDepth}) {
                const DCoordinate3d normal{0, y > 0 ? 1.0 : -1.0, 0};
                for (int k = 0; k < 2; ++k)
                    addQuad(lock, {xs[k], y, zs[k] - w / 2}, {xs[k + 1], y, zs[k + 1] - w / 2},
                            {xs[k], y, zs[k] + w / 2}, {xs[k + 1], y, zs[k + 1] + w / 2}, normal,
                            meshGrey);
            }
            // The upper side of a rising bar faces up and towards -x, that of a falling one up and
            // towards +x; the factor side turns both signs for the lower side.
            const double nx = descends ? diagonal : -diagonal;
            for (const double side : {1.0, -1.0}) {
                const double z = side * w / 2;
                addQuad(lock, {x0, -halfDepth, z0 + z}, {x0, halfDepth, z0 + z},
                        {x1, -halfDepth, z1 + z}, {x1, halfDepth, z1 + z},
                        {side * nx, 0, side * diagonal}, meshGrey);
            }
        }
    return shape;
}

std::uint64_t fencePanelLatticeBars(double width, double height) {
    double cellSize = 0;
    double columns = 0;
    double rows = 0;
    latticeLayout(width, height, cellSize, columns, rows);
    const double bars = columns * rows;
    // Converting a double beyond the integer's range is undefined, so huge counts are capped
    // first.
    return bars >= 1e18 ? std::numeric_limits<std::uint64_t>::max()
                        : static_cast<std::uint64_t>(bars);
}

JtRef<JtGroup> createFencePanel(const StructureSize& size, bool withMesh, bool withInfill,
                                const FenceMaterials& materials) {
    const double X = size.length;
    const double H = size.height;
    const double D = size.depth;
    JtRef<JtGroup> panel(new JtGroup);
    if (withMesh) {
        double s = 0;
        double columns = 0;
        double rows = 0;
        latticeLayout(X, H, s, columns, rows);
        // Has to be tested before the mesh is made: createLatticeMesh gives null beyond the same
        // limit, and dressed dereferences the part it gets.
        if (columns * rows > static_cast<double>(maxLatticeBars))
            return nullptr;
        // The offset centres the lattice and is negative when rounding makes it wider than the
        // panel: 0.94 wide and 1.74 high gives 11 columns of 0.087, together 0.957, and an offset
        // of -0.0085.
        if (columns * rows > 0)
            appendPart(*panel,
                       dressed(createLatticeMesh(s, D * 0.25, static_cast<int>(columns),
                                                 static_cast<int>(rows)),
                               materials.mesh),
                       {(X - columns * s) / 2, 0, (H - rows * s) / 2});
    }
    // The pane reaches to the middle of the frame's bars, D / 2 in from each edge. The test keeps
    // its width above 0 and its height from turning negative.
    if (withInfill && D < X && D <= H)
        appendPart(*panel, dressed(createBoxPrimitive({X - D, D / 2, H - D}), materials.pane),
                   {X / 2, 0, D / 2});
    panel->appendChild(dressed(createFrameMesh(size, D, D, D), materials.profile));
    return panel;
}

JtRef<JtGroup> createFencePost(const DCoordinate3d& position, double angle, double postSize,
                               double height, const JtMaterial* material) {
    JtRef<JtGroup> post(new JtGroup);
    setNodeMaterial(*post, material);
    post->appendChild(createBoxPrimitive({postSize, postSize, height}));
    post->appendChild(createBoxPrimitive({3 * postSize, 3 * postSize, 0.002 * height}));
    placePart(*post, position, angle);
    setObstacleClass(*post, 2);
    return post;
}

namespace {

// The last post's index: one post a metre, the end point left to whatever follows.
double lastFencePost(double length, double& remainder) {
    // A length of 3.4 gives posts 0 to 3 and a remainder of 0.4; 4.0 also gives posts 0 to 3, with
    // remainder 0, as a post at 4 would stand on the end point.
    remainder = std::fmod(length, 1);
    const double n = std::floor(length);
    return std::fabs(remainder) < structureEpsilon ? n - 1 : n;
}

double panelHeight(double height) {
    // The gap left under a panel is 13 % of the height, at most 0.33: 0.26 at height 2, and 0.33
    // from about 2.54 on.
    return height - std::min(0.13 * height, 0.33);
}

} // namespace

FenceCounts countFenceParts(double length, double height, double postSize, bool withMesh) {
    double remainder = 0;
    const double n = lastFencePost(length, remainder);
    const double panels = std::max(0.0, n + 1);
    FenceCounts counts{panels >= 1e18 ? std::numeric_limits<std::uint64_t>::max()
                                      : static_cast<std::uint64_t>(panels),
                       0};
    if (withMesh) {
        // For length 3.4, height 2 and posts of 0.06, three panels 0.94 wide have 220 bars each
        // and the last, 0.4 wide, has 100: 760 in all. createFence picks the last width by the
        // same rule, so both must change together.
        const double lastWidth = remainder >= structureEpsilon ? remainder : 1 - postSize;
        const double bars =
            std::max(0.0, n) *
                static_cast<double>(fencePanelLatticeBars(1 - postSize, panelHeight(height))) +
            static_cast<double>(fencePanelLatticeBars(lastWidth, panelHeight(height)));
        counts.latticeBars = bars >= 1e18 ? std::numeric_limits<std::uint64_t>::max()
                                          : static_cast<std::uint64_t>(bars);
    }
    return counts;
}

JtRef<JtGroup> createFence(const DCoordinate3d& start, double angle, double length, double height,
                           double postSize, bool withMesh, bool withInfill,
                           const FenceMaterials& materials) {
    // Counted before the first node is made, so an oversized fence is refused without building it.
    const FenceCounts counts = countFenceParts(length, height, postSize, withMesh);
    if (counts.panels > maxFencePanels || counts.latticeBars > maxLatticeBars)
        return nullptr;
    const double Hp = panelHeight(height);
    const double depth = 0.6 * postSize;
    double remainder = 0;
    const double n = lastFencePost(length, remainder);
    JtRef<JtGroup> fence(new JtGroup);
    for (double i = 0; i <= n; ++i)
        fence->appendChild(createFencePost({i, 0, 0}, 0, postSize, height, materials.post));
    const auto appendPanel = [&](double width, double at) {
        const JtRef<JtGroup> panel =
            createFencePanel({width, Hp, depth}, withMesh, withInfill, materials);
        if (!panel)
            return false;
        setObstacleClass(*panel, 1);
        appendPart(*fence, panel, {postSize / 2 + at, 0, height - Hp});
        return true;
    };
    // These panels fill the space between two posts; the one after post n is made apart, as its
    // width may be the remainder.
    for (double j = 0; j < n; ++j)
        if (!appendPanel(1 - postSize, j))
            return nullptr;
    if (!appendPanel(remainder >= structureEpsilon ? remainder : 1 - postSize, n))
        return nullptr;
    placePart(*fence, start, angle);
    setObstacleClass(*fence, 1);
    return fence;
}

JtRef<JtGroup> createWindowElement(const StructureSize& size, const WallMaterials& materials) {
    const double X = size.length;
    const double H = size.height;
    const double D = size.depth;
    // Halved until the two side borders leave at least a third of the length open: 3 long keeps
    // 0.5, 1 long ends at 0.25.
    double a = 0.5;
    for (int i = 0; i < maxBorderHalvings && X < 3 * a; ++i)
        a /= 2;
    // The lower border e and the upper border b shrink in turn until together they take at most
    // half the height, e first: with b = 0.5, height 2.5 stops at e = 0.5 and leaves b, while
    // height 1 brings both to 0.25.
    double e = 1;
    double b = a;
    for (int i = 0; i < maxBorderHalvings && H < 2 * (e + b); ++i) {
        e /= 2;
        if (H < 2 * (e + b))
            b /= 2;
    }
    JtRef<JtGroup> element(new JtGroup);
    element->appendChild(dressed(createFrameMesh(size, a, b, e), materials.wall));
    // The inner frame's bars are an eighth of the smaller border, and the pane fills exactly what
    // they leave open.
    const double h = 0.125 * std::min(a, b);
    appendPart(
        *element,
        dressed(createFrameMesh({X - 2 * a, H - b - e, 0.625 * D}, h, h, h), materials.frame),
        {a, 0, e});
    appendPart(*element,
               dressed(createBoxPrimitive({X - 2 * a - 2 * h, 0.390625 * D, H - b - e - 2 * h}),
                       materials.pane),
               {X / 2, 0, h + e});
    return element;
}

JtRef<JtGroup> createWindowWall(const DCoordinate3d& start, double angle, double length,
                                double height, double thickness, const WallMaterials& materials) {
    // Elements are 3 long and plain wall closes the rest. Length 7.5 with thickness 0.2 gives
    // elements from 0.1 and 3.1, shifted by half the thickness, and a rest of 1.5 from 6.1 to 7.6,
    // centred at 6.85.
    const double n = std::max(0.0, std::floor(length / 3));
    const double remainder = std::fmod(length, 3);
    if (!(n <= maxWallElements))
        return nullptr;
    JtRef<JtGroup> wall(new JtGroup);
    for (double i = 0; i < n; ++i) {
        const JtRef<JtGroup> element = createWindowElement({3, height, thickness}, materials);
        setObstacleClass(*element, 1);
        appendPart(*wall, element, {3 * i + thickness / 2, 0, 0});
    }
    if (remainder >= structureEpsilon) {
        const JtRef<JtNode> rest =
            dressed(createBoxPrimitive({remainder, thickness, height}), materials.wall);
        setObstacleClass(*rest, 1);
        appendPart(*wall, rest, {3 * n + (remainder + thickness) / 2, 0, 0});
    }
    placePart(*wall, start, angle);
    setObstacleClass(*wall, 1);
    return wall;
}

PerimeterSides perimeterSides(double x, double y) {
    constexpr double pi = std::numbers::pi;
    // Each side starts at the corner where the one before ended, counter-clockwise seen from
    // above. This suits createFence, which sets no post at the end of its length: four fences then
    // put one post on each corner.
    if (x != 0 && y != 0)
        return {{{{{-x / 2, -y / 2, 0}, 0, x},
                  {{x / 2, -y / 2, 0}, pi / 2, y},
                  {{x / 2, y / 2, 0}, pi, x},
                  {{-x / 2, y / 2, 0}, -pi / 2, y}}},
                4};
    if (x != 0)
        return {{{{{-x / 2, 0, 0}, 0, x}}}, 1};
    // Also reached when both sizes are 0; the result is then one side of length 0, not an empty
    // list.
    return {{{{{0, -y / 2, 0}, pi / 2, y}}}, 1};
}

JtRef<JtTriStripSet> createStairStringer(double treadThickness, double going, double thickness,
                                         double run, double rise) {
    const double hw = thickness / 2;
    const double B = going / 2 + run;
    // The height of the outline's corner at y = 0: what the slope rise / B climbs in half a going,
    // plus treadThickness. Going 0.3, run 3, rise 2 and treadThickness 0.05 give B = 3.15 and C =
    // 0.095 + 0.05 = 0.145.
    const double C = (going / 2) * rise / B + treadThickness;
    // The side outline, counter-clockwise seen from +x.
    const std::array<PointYZ, 6> outline{{{0, 0},
                                          {going, 0},
                                          {B, rise},
                                          {B, treadThickness + rise},
                                          {run - going / 2, treadThickness + rise},
                                          {0, C}}};
    const auto at = [](double x, const PointYZ& p) { return DCoordinate3d{x, p.y, p.z}; };

    JtRef<JtTriStripSet> shape(new JtTriStripSet);
    TopoMeshWriteLock lock(shape->mesh());
    // Each side face as the two quads of the strip 0, 1, 5, 2, 4, 3.
    for (const double x : {-hw, hw}) {
        const DCoordinate3d normal{x < 0 ? -1.0 : 1.0, 0, 0};
        addQuad(lock, at(x, outline[0]), at(x, outline[1]), at(x, outline[5]), at(x, outline[2]),
                normal, meshGrey);
        addQuad(lock, at(x, outline[5]), at(x, outline[2]), at(x, outline[4]), at(x, outline[3]),
                normal, meshGrey);
    }
    // These quads join the two side faces. As the outline runs counter-clockwise, (dz, -dy) points
    // outward; an edge of length 0, as with treadThickness 0, gets a zero normal instead of a
    // division by 0.
    for (std::size_t i = 0; i < outline.size(); ++i) {
        const PointYZ& from = outline[i];
        const PointYZ& to = outline[(i + 1) % outline.size()];
        const double dy = to.y - from.y;
        const double dz = to.z - from.z;
        const double length = std::hypot(dy, dz);
        const DCoordinate3d normal =
            length > 0 ? DCoordinate3d{0, dz / length, -dy / length} : DCoordinate3d{0, 0, 0};
        addQuad(lock, at(-hw, from), at(hw, from), at(-hw, to), at(hw, to), normal, meshGrey);
    }
    return shape;
}
