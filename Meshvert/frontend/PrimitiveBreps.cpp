/*
 * Builds cones, cylinders, spheres and boxes as parts bounded by rational NURBS faces. Each build
 * method has startPart make the material and the empty shell, fills a net of weighted control
 * points through placed, and adds faces to the shell. For the round shapes buildBoundaryLoop makes
 * the edges of the curved side and keeps the first and last in members, so buildCapFace has to
 * come after it.
 */
#include "Meshvert/frontend/PrimitiveBreps.h"

#include "Meshvert/frontend/ToolkitStrings.h"
#include "Meshvert/parsers/vrml1/QvMaterial.h"
#include "platform/mshk/MshkAttribute.h"
#include "platform/mshk/MshkBrep.h"
#include "platform/mshk/MshkEntityFactory.h"
#include "platform/mshk/MshkHierarchy.h"

#include <cstdio>

namespace meshvert {

namespace {

// The cosine of 45 degrees: with this weight on the square's corners, four quadratic arcs trace a
// circle rather than a polynomial approximation.
constexpr double cornerWeight = 0.70710678;
// Knot counts are points + degree + 1: 9 + 2 + 1 = 12 here, 2 + 1 + 1 = 4 and 5 + 2 + 1 = 8 below.
// The doubled inner knots join the quarter arcs.
constexpr double circleKnots[] = {0, 0, 0, 0.25, 0.25, 0.5, 0.5, 0.75, 0.75, 1, 1, 1};
constexpr double linearKnots[] = {0, 0, 1, 1};
constexpr double meridianKnots[] = {0, 0, 0, 0.5, 0.5, 1, 1, 1};
constexpr int circlePoints = 9;
constexpr double minimumSideHeight = 1e-6;

// First coordinate, second coordinate and weight of the unit circle's control points.
constexpr std::array<std::array<double, 3>, circlePoints> unitCircle{{
    {1, 0, 1},
    {1, 1, cornerWeight},
    {0, 1, 1},
    {-1, 1, cornerWeight},
    {-1, 0, 1},
    {-1, -1, cornerWeight},
    {0, -1, 1},
    {1, -1, cornerWeight},
    {1, 0, 1},
}};

// Radius factor, height and weight of the sphere's meridian, from pole to pole.
constexpr std::array<std::array<double, 3>, 5> meridian{{
    {0, -1, 1},
    {1, -1, cornerWeight},
    {1, 0, 1},
    {1, 1, cornerWeight},
    {0, 1, 1},
}};

// The signs of x, y and z of each box face's corners, in control-point order.
constexpr std::array<std::array<std::array<int, 3>, 4>, 6> boxFaces{{
    {{{+1, -1, -1}, {-1, -1, -1}, {+1, +1, -1}, {-1, +1, -1}}},
    {{{+1, +1, +1}, {-1, +1, +1}, {+1, -1, +1}, {-1, -1, +1}}},
    {{{-1, +1, -1}, {-1, -1, -1}, {-1, +1, +1}, {-1, -1, +1}}},
    {{{+1, -1, -1}, {+1, +1, -1}, {+1, -1, +1}, {+1, +1, +1}}},
    {{{-1, +1, -1}, {-1, +1, +1}, {+1, +1, -1}, {+1, +1, +1}}},
    {{{+1, -1, -1}, {+1, -1, +1}, {-1, -1, -1}, {-1, -1, +1}}},
}};

const std::array<float, 4> defaultAmbient{0.2f, 0.2f, 0.2f, 1.0f};
const std::array<float, 4> defaultDiffuse{0.8f, 0.8f, 0.8f, 1.0f};
const std::array<float, 4> defaultOther{0.1f, 0.1f, 0.1f, 1.0f};

// Only the first colour of the list counts, with a fourth component of 1; an empty list gives the
// fallback.
std::array<float, 4> firstOf(const QvMFColor& colours, const std::array<float, 4>& fallback) {
    if (colours.num() < 1)
        return fallback;
    const auto c = colours.value(0);
    return {c[0], c[1], c[2], 1.0f};
}

// Gives up the caller's reference once the entity is attached.
template <class T> void release(T* entity) {
    if (entity)
        entity->unref();
}

MshkXYZCurve* spaceCurve(int degree, int count, std::span<const double> knots,
                         std::span<const double> points) {
    MshkXYZCurve* curve = MshkEntityFactory::createXYZCurve(degree, count);
    if (curve) {
        curve->setKnotVector(knots.data());
        curve->setControlPoints(points.data());
    }
    return curve;
}

// A straight trimming curve in the parameter square.
MshkUVCurve* trimmingLine(double u0, double v0, double u1, double v1) {
    MshkUVCurve* curve = MshkEntityFactory::createUVCurve(1, 2);
    if (curve) {
        const double points[] = {u0, v0, 1, u1, v1, 1};
        curve->setKnotVector(linearKnots);
        curve->setControlPoints(points);
    }
    return curve;
}

// Takes over the caller's reference to the curve and drops it even when no edge was made, so
// callers can pass a new curve straight in.
MshkEdge* edgeOn(MshkXYZCurve* curve) {
    MshkEdge* edge = MshkEntityFactory::createEdge(-1);
    if (edge && curve)
        edge->setCurve(curve);
    release(curve);
    return edge;
}

// Takes over the reference to trim but not the one to edge, since the seam edge goes into two
// coedges.
MshkCoedge* coedgeOn(MshkEdge* edge, MshkUVCurve* trim, int sense) {
    MshkCoedge* coedge = MshkEntityFactory::createCoedge(-1);
    if (coedge) {
        if (edge)
            coedge->setEdge(edge);
        if (trim)
            coedge->setTrimmingCurve(trim);
        if (sense != 1)
            coedge->setSense(sense);
    }
    release(trim);
    return coedge;
}

// Releases the surface but leaves the loop to the caller; with a null loop the face gets none, as
// for the box.
MshkFace* faceOn(MshkNURBSSurface* surface, MshkLoop* loop) {
    MshkFace* face = MshkEntityFactory::createFace(-1);
    if (face) {
        if (surface)
            face->setSurface(surface);
        if (loop)
            face->addLoop(loop);
    }
    release(surface);
    return face;
}

MshkNURBSSurface* surfaceOf(int uDegree, int vDegree, int uCount, int vCount,
                            std::span<const double> uKnots, std::span<const double> vKnots,
                            std::span<const double> points) {
    MshkNURBSSurface* surface =
        MshkEntityFactory::createNURBSSurface(uDegree, vDegree, uCount, vCount);
    if (surface) {
        surface->setKnotVectors(uKnots.data(), vKnots.data());
        surface->setControlPoints(points.data());
    }
    return surface;
}

void addFace(MshkShell& shell, MshkFace* face) {
    if (face)
        shell.addFace(face);
    release(face);
}

} // namespace

// The matrix is copied, but state and identity are kept as references and have to outlive this
// object.
PrimitiveBreps::PrimitiveBreps(const QvBuildContext& state, const TranslatorIdentity& identity)
    : state_(state), identity_(identity) {
    for (std::size_t i = 0; i < 16; ++i)
        transform_[i] = state.transform.values()[i];
}

PrimitiveBreps::~PrimitiveBreps() {
    release(lastBottomEdge_);
    release(lastTopEdge_);
}

std::array<double, 4> PrimitiveBreps::placed(double x, double y, double z, double w) const {
    const auto& m = transform_;
    // Row vector times matrix, with the translation in elements 12 to 14. The weight is multiplied
    // in after the transform, so the translation is weighted too; the fourth column is not read,
    // so the matrix must be affine.
    const double px = x * m[0] + y * m[4] + z * m[8] + m[12];
    const double py = x * m[1] + y * m[5] + z * m[9] + m[13];
    const double pz = x * m[2] + y * m[6] + z * m[10] + m[14];
    return {w * px, w * py, w * pz, w};
}

PrimitiveBreps::Shape PrimitiveBreps::startPart(const std::string& name, bool namedBrep) {
    Shape shape;
    const QvMaterial* material = state_.material;
    MshkMaterial* look = MshkEntityFactory::createMaterial();
    if (look) {
        look->setAmbient(
            (material ? firstOf(material->ambientColor, defaultAmbient) : defaultAmbient).data());
        look->setDiffuse(
            (material ? firstOf(material->diffuseColor, defaultDiffuse) : defaultDiffuse).data());
        look->setSpecular(
            (material ? firstOf(material->specularColor, defaultOther) : defaultOther).data());
        look->setEmission(
            (material ? firstOf(material->emissiveColor, defaultOther) : defaultOther).data());
    }
    shape.part = MshkEntityFactory::createPart(toMshkString(name), 0, -1);
    if (!shape.part) {
        release(look);
        // The shell is null here too, so a caller's test of the shell covers both failures and
        // hands back the null part.
        return shape;
    }
    addSourceProperties(shape.part, identity_);
    if (look)
        shape.part->addMaterial(look);
    release(look);
    MshkBrep* brep = MshkEntityFactory::createBrep(-1);
    MshkRegion* region = MshkEntityFactory::createRegion(-1);
    shape.shell = MshkEntityFactory::createShell(-1);
    if (brep) {
        shape.part->setBrep(brep);
        if (region)
            brep->addRegion(region);
        if (namedBrep)
            brep->setName("brep");
    }
    if (region && shape.shell)
        region->addShell(shape.shell);
    release(region);
    release(brep);
    return shape;
}

// Goes once round the parameter square: first row, seam, last row backwards, seam again. The net
// is row-major with four doubles a point. The ninth column repeats the first in space, so one seam
// edge serves both sides.
MshkLoop* PrimitiveBreps::buildBoundaryLoop(int rowPoints, int rows, std::span<const double> net,
                                            std::span<const double> uKnots,
                                            std::span<const double> vKnots, int uDegree,
                                            int vDegree) {
    const auto point = [&](int row, int column) {
        return net.subspan(static_cast<std::size_t>(4 * (row * rowPoints + column)), 4);
    };
    std::vector<double> seam;
    std::vector<double> lastRow;
    for (int row = 0; row < rows; ++row) {
        const auto p = point(row, circlePoints - 1);
        seam.insert(seam.end(), p.begin(), p.end());
    }
    // Reversed to match the trimming line from (1, 1) to (0, 1). The circle knots are symmetric
    // about 0.5, so uKnots fits the reversed row as well.
    for (int column = rowPoints - 1; column >= 0; --column) {
        const auto p = point(rows - 1, column);
        lastRow.insert(lastRow.end(), p.begin(), p.end());
    }
    MshkXYZCurve* first =
        spaceCurve(uDegree, rowPoints, uKnots, net.first(static_cast<std::size_t>(4 * rowPoints)));
    if (!first)
        std::fputs("ERROR!!!\n", stdout);
    MshkEdge* bottom = edgeOn(first);
    if (!bottom)
        std::fputs("EDGE 0 ERROR!!!\n", stdout);
    MshkEdge* seamEdge = edgeOn(spaceCurve(vDegree, rows, vKnots, seam));
    MshkEdge* top = edgeOn(spaceCurve(uDegree, rowPoints, uKnots, lastRow));

    MshkLoop* loop = MshkEntityFactory::createLoop(-1);
    // The seam edge appears twice, up at u = 1 with sense 1 and down at u = 0 with sense -1.
    MshkCoedge* coedges[] = {
        coedgeOn(bottom, trimmingLine(0, 0, 1, 0), 1),
        coedgeOn(seamEdge, trimmingLine(1, 0, 1, 1), 1),
        coedgeOn(top, trimmingLine(1, 1, 0, 1), 1),
        coedgeOn(seamEdge, trimmingLine(0, 1, 0, 0), -1),
    };
    for (MshkCoedge* coedge : coedges) {
        if (loop && coedge)
            loop->addCoedge(coedge);
        release(coedge);
    }
    release(seamEdge);
    // The new first and last edges keep their references for buildCapFace; a second loop replaces
    // the edges of the first.
    release(lastBottomEdge_);
    release(lastTopEdge_);
    lastBottomEdge_ = bottom;
    lastTopEdge_ = top;
    return loop;
}

MshkFace* PrimitiveBreps::buildCapFace(bool top, double radius, double height) {
    const double y = top ? height / 2 : -height / 2;
    std::vector<double> corners;
    for (const auto& [x, z] : {std::pair{-radius, -radius}, std::pair{radius, -radius},
                               std::pair{-radius, radius}, std::pair{radius, radius}}) {
        const auto p = placed(x, y, z, 1);
        corners.insert(corners.end(), p.begin(), p.end());
    }
    MshkNURBSSurface* surface = surfaceOf(1, 1, 2, 2, linearKnots, linearKnots, corners);
    // The patch maps u and v from 0..1 to x and z from -radius..radius, so a circle of radius 0.5
    // about (0.5, 0.5) trims it to the cap. Point (0, 1) becomes uv (0.5, 1), which is x = 0, z =
    // radius.
    std::vector<double> circle;
    for (const auto& [cx, cz, w] : unitCircle)
        circle.insert(circle.end(), {(0.5 + 0.5 * cx) * w, (0.5 + 0.5 * cz) * w, w});
    MshkUVCurve* trim = MshkEntityFactory::createUVCurve(2, circlePoints);
    if (trim) {
        trim->setKnotVector(circleKnots);
        trim->setControlPoints(circle.data());
    }
    // The side already uses this edge with sense 1, so the cap takes it the other way round.
    MshkCoedge* coedge = coedgeOn(top ? lastTopEdge_ : lastBottomEdge_, trim, -1);
    MshkLoop* loop = MshkEntityFactory::createLoop(-1);
    if (loop) {
        if (coedge)
            loop->addCoedge(coedge);
        loop->setFlag(1);
    }
    release(coedge);
    MshkFace* face = faceOn(surface, loop);
    release(loop);
    // Both squares are laid out alike in x and z, so one has to be turned for the caps to face
    // opposite ways.
    if (face && !top)
        face->reverse();
    return face;
}

void PrimitiveBreps::addCircleRow(std::vector<double>& net, double radius, double y) const {
    for (const auto& [cx, cz, w] : unitCircle) {
        const auto p = placed(radius * cx, y, radius * cz, w);
        net.insert(net.end(), p.begin(), p.end());
    }
}

void PrimitiveBreps::addRevolvedSide(MshkShell& shell, MshkLoop* loop,
                                     std::span<const double> net) {
    addFace(shell, faceOn(surfaceOf(2, 1, circlePoints, 2, circleKnots, linearKnots, net), loop));
}

MshkPart* PrimitiveBreps::buildConeBrep(const std::string& name, double radius, double height) {
    const Shape shape = startPart(name, true);
    if (!shape.shell)
        return shape.part;
    std::vector<double> net;
    addCircleRow(net, radius, -height / 2);
    // The apex is written nine times, with the weights of the circle below. Equal weights in each
    // column make the side a straight blend of circle and apex, and the row shares the circle's
    // knots.
    for (const auto& circlePoint : unitCircle) {
        const auto p = placed(0, height / 2, 0, circlePoint[2]);
        net.insert(net.end(), p.begin(), p.end());
    }
    MshkLoop* loop = buildBoundaryLoop(circlePoints, 2, net, circleKnots, linearKnots, 2, 1);
    MshkFace* bottom = buildCapFace(false, radius, height);
    addRevolvedSide(*shape.shell, loop, net);
    addFace(*shape.shell, bottom);
    release(loop);
    release(shape.shell);
    return shape.part;
}

MshkPart* PrimitiveBreps::buildCylinderBrep(const std::string& name, double radius, double height) {
    const Shape shape = startPart(name, false);
    if (!shape.shell)
        return shape.part;
    std::vector<double> net;
    addCircleRow(net, radius, -height / 2);
    addCircleRow(net, radius, height / 2);
    // Needed also when the side is left out below, as both caps take their edges from it.
    MshkLoop* loop = buildBoundaryLoop(circlePoints, 2, net, circleKnots, linearKnots, 2, 1);
    MshkFace* bottom = buildCapFace(false, radius, height);
    MshkFace* top = buildCapFace(true, radius, height);
    addFace(*shape.shell, top);
    addFace(*shape.shell, bottom);
    // At a height of 1e-6 or less the side patch would be all but collapsed, so the part gets the
    // two caps alone.
    if (height > minimumSideHeight)
        addRevolvedSide(*shape.shell, loop, net);
    release(loop);
    release(shape.shell);
    return shape.part;
}

MshkPart* PrimitiveBreps::buildSphereBrep(const std::string& name, double radius) {
    const Shape shape = startPart(name, false);
    if (!shape.shell)
        return shape.part;
    std::vector<double> net;
    // Five rows of nine points from pole to pole along z, not y as for the cone; the two weights
    // multiply. The corner (1, 1) in the row with s = 1, z = -1 lies at (radius, radius, -radius)
    // with weight 0.5. In the pole rows s = 0 puts all nine points together.
    for (const auto& [s, z, v] : meridian) {
        for (const auto& [cx, cy, w] : unitCircle) {
            const auto p = placed(radius * cx * s, radius * cy * s, radius * z, w * v);
            net.insert(net.end(), p.begin(), p.end());
        }
    }
    // The first and last row's edges shrink to the poles and no cap uses them; the destructor
    // releases them.
    MshkLoop* loop = buildBoundaryLoop(circlePoints, 5, net, circleKnots, meridianKnots, 2, 2);
    addFace(*shape.shell,
            faceOn(surfaceOf(2, 2, circlePoints, 5, circleKnots, meridianKnots, net), loop));
    release(loop);
    release(shape.shell);
    return shape.part;
}

MshkPart* PrimitiveBreps::buildBoxBrep(const std::string& name, float width, float height,
                                       float depth) {
    const Shape shape = startPart(name, false);
    if (!shape.shell)
        return shape.part;
    const double half[] = {width / 2.0, height / 2.0, depth / 2.0};
    // Each face is a bilinear patch over its whole parameter square, so it gets no loop and shares
    // no edge with its neighbours.
    for (const auto& corners : boxFaces) {
        std::vector<double> points;
        for (const auto& signs : corners) {
            const auto p = placed(signs[0] * half[0], signs[1] * half[1], signs[2] * half[2], 1);
            points.insert(points.end(), p.begin(), p.end());
        }
        addFace(*shape.shell,
                faceOn(surfaceOf(1, 1, 2, 2, linearKnots, linearKnots, points), nullptr));
    }
    release(shape.shell);
    return shape.part;
}

} // namespace meshvert
