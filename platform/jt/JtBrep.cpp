/*
 * Holds the parts of a boundary representation: NURBS curves and surfaces, and the edges, coedges,
 * loops, faces, shells and regions built on them. The setters check their input completely before
 * storing it, return false with the object unchanged when it does not fit, and raise the modified
 * flag only on success. A curve or surface needs its shape first, since the degrees and counts
 * decide how many knots and points are accepted.
 */
#include "platform/jt/JtBrep.h"

#include <algorithm>
#include <cmath>

namespace {

// Knots may repeat but not decrease. Finiteness is tested before the order, because a value that
// is not a number would make the sort test meaningless.
bool validKnots(std::span<const double> knots, std::size_t expected) {
    return knots.size() == expected &&
           std::all_of(knots.begin(), knots.end(), [](double k) { return std::isfinite(k); }) &&
           std::is_sorted(knots.begin(), knots.end());
}

// Homogeneous points: every value finite, every weight (the last of a point) above 0.
bool validPoints(std::span<const double> points, std::size_t expected, std::size_t dimension) {
    if (points.size() != expected)
        return false;
    // With dimension 3 the weights stand at indices 2, 5, 8 and so on; with dimension 4 at 3, 7,
    // 11. Writing the test as !(value > 0) refuses zero and negative weights alike.
    for (std::size_t i = 0; i < points.size(); ++i)
        if (!std::isfinite(points[i]) || (i % dimension == dimension - 1 && !(points[i] > 0)))
            return false;
    return true;
}

// A curve of degree d needs at least d + 1 control points, so degree 3 needs 4. The degree is
// known to be positive before it is cast to unsigned; the same limits serve each direction of a
// surface.
bool validShape(std::int32_t degree, std::uint32_t count) {
    return degree >= 1 && degree <= JtNurbsCurve::maxDegree &&
           count >= static_cast<std::uint32_t>(degree) + 1 && count <= JtNurbsCurve::maxCount;
}

} // namespace

const JtType* JtNurbsCurve::classType() {
    static const JtType type(Jt::toolkitTypeId(30), "JtNurbsCurve", JtPropBase::classType(),
                             sizeof(JtNurbsCurve), Jt::createDefault<JtNurbsCurve>);
    return &type;
}

// Dimension counts the weight: 3 is a point in the plane, as a trimming curve needs, and 4 a point
// in space, as an edge needs.
bool JtNurbsCurve::setShape(std::int32_t degree, std::uint32_t count, std::int32_t dimension) {
    if (!validShape(degree, count) || (dimension != 3 && dimension != 4))
        return false;
    degree_ = degree;
    count_ = count;
    dimension_ = dimension;
    // Knots and points of the old shape may have the wrong length for the new one, so both are
    // dropped and must be set again, in either order.
    knots_.clear();
    points_.clear();
    setModifiedFlag(true);
    return true;
}

bool JtNurbsCurve::setKnots(std::span<const double> knots) {
    if (!validKnots(knots, numKnots()))
        return false;
    knots_.assign(knots.begin(), knots.end());
    setModifiedFlag(true);
    return true;
}

bool JtNurbsCurve::setControlPoints(std::span<const double> points) {
    // The span is a flat list, point after point: 5 points of dimension 4 take 20 values. The
    // count is widened before the multiplication.
    if (!validPoints(points, std::size_t{count_} * dimension_, dimension_))
        return false;
    points_.assign(points.begin(), points.end());
    setModifiedFlag(true);
    return true;
}

JtRef<JtBase> JtNurbsCurve::_virtualClone() const {
    return new JtNurbsCurve(*this);
}

const JtType* JtNurbsSurface::classType() {
    static const JtType type(Jt::toolkitTypeId(31), "JtNurbsSurface", JtPropBase::classType(),
                             sizeof(JtNurbsSurface), Jt::createDefault<JtNurbsSurface>);
    return &type;
}

bool JtNurbsSurface::setShape(std::int32_t uDegree, std::int32_t vDegree, std::uint32_t uCount,
                              std::uint32_t vCount) {
    if (!validShape(uDegree, uCount) || !validShape(vDegree, vCount) ||
        std::uint64_t{uCount} * vCount > JtNurbsCurve::maxCount)
        return false;
    uDegree_ = uDegree;
    vDegree_ = vDegree;
    uCount_ = uCount;
    vCount_ = vCount;
    uKnots_.clear();
    vKnots_.clear();
    points_.clear();
    setModifiedFlag(true);
    return true;
}

bool JtNurbsSurface::setKnots(std::span<const double> uKnots, std::span<const double> vKnots) {
    // Both directions are checked before either is stored, so a bad v list does not leave new u
    // knots behind. A direction with degree 3 and 4 points needs 4 + 3 + 1 = 8 knots.
    if (!validKnots(uKnots, uCount_ + uDegree_ + 1) || !validKnots(vKnots, vCount_ + vDegree_ + 1))
        return false;
    uKnots_.assign(uKnots.begin(), uKnots.end());
    vKnots_.assign(vKnots.begin(), vKnots.end());
    setModifiedFlag(true);
    return true;
}

bool JtNurbsSurface::setControlPoints(std::span<const double> points) {
    // Surface points always have four values, the weight last: a net of 4 × 4 points takes 64.
    if (!validPoints(points, std::size_t{uCount_} * vCount_ * 4, 4))
        return false;
    points_.assign(points.begin(), points.end());
    setModifiedFlag(true);
    return true;
}

JtRef<JtBase> JtNurbsSurface::_virtualClone() const {
    return new JtNurbsSurface(*this);
}

const JtType* JtBrepEdge::classType() {
    static const JtType type(Jt::toolkitTypeId(32), "JtBrepEdge", JtPropBase::classType(),
                             sizeof(JtBrepEdge), Jt::createDefault<JtBrepEdge>);
    return &type;
}

bool JtBrepEdge::setCurve(const JtRef<JtNurbsCurve>& curve) {
    // An edge lies in space, so its curve must have points of four values; a curve for trimming is
    // refused here.
    if (!curve || curve->dimension() != 4)
        return false;
    curve_ = curve;
    setModifiedFlag(true);
    return true;
}

JtRef<JtBase> JtBrepEdge::_virtualClone() const {
    return new JtBrepEdge(*this);
}

const JtType* JtBrepCoedge::classType() {
    static const JtType type(Jt::toolkitTypeId(33), "JtBrepCoedge", JtPropBase::classType(),
                             sizeof(JtBrepCoedge), Jt::createDefault<JtBrepCoedge>);
    return &type;
}

bool JtBrepCoedge::setEdge(const JtRef<JtBrepEdge>& edge) {
    if (!edge)
        return false;
    edge_ = edge;
    setModifiedFlag(true);
    return true;
}

bool JtBrepCoedge::setTrimmingCurve(const JtRef<JtNurbsCurve>& curve) {
    // The counterpart of the edge's check: a trimming curve lies in the parameter plane of a
    // surface and has two coordinates and a weight.
    if (!curve || curve->dimension() != 3)
        return false;
    trim_ = curve;
    setModifiedFlag(true);
    return true;
}

bool JtBrepCoedge::setSense(std::int32_t sense) {
    // Only the two directions along the edge are accepted; 0 is refused, so the sense can be used
    // as a factor.
    if (sense != 1 && sense != -1)
        return false;
    sense_ = sense;
    setModifiedFlag(true);
    return true;
}

JtRef<JtBase> JtBrepCoedge::_virtualClone() const {
    return new JtBrepCoedge(*this);
}

const JtType* JtBrepLoop::classType() {
    static const JtType type(Jt::toolkitTypeId(34), "JtBrepLoop", JtPropBase::classType(),
                             sizeof(JtBrepLoop), Jt::createDefault<JtBrepLoop>);
    return &type;
}

JtRef<JtBase> JtBrepLoop::_virtualClone() const {
    return new JtBrepLoop(*this);
}

const JtType* JtBrepFace::classType() {
    static const JtType type(Jt::toolkitTypeId(35), "JtBrepFace", JtPropBase::classType(),
                             sizeof(JtBrepFace), Jt::createDefault<JtBrepFace>);
    return &type;
}

bool JtBrepFace::setSurface(const JtRef<JtNurbsSurface>& surface) {
    // A null surface is refused, so this setter cannot take away a surface once set.
    if (!surface)
        return false;
    surface_ = surface;
    setModifiedFlag(true);
    return true;
}

JtRef<JtBase> JtBrepFace::_virtualClone() const {
    return new JtBrepFace(*this);
}

const JtType* JtBrepShell::classType() {
    static const JtType type(Jt::toolkitTypeId(36), "JtBrepShell", JtPropBase::classType(),
                             sizeof(JtBrepShell), Jt::createDefault<JtBrepShell>);
    return &type;
}

JtRef<JtBase> JtBrepShell::_virtualClone() const {
    return new JtBrepShell(*this);
}

const JtType* JtBrepRegion::classType() {
    static const JtType type(Jt::toolkitTypeId(37), "JtBrepRegion", JtPropBase::classType(),
                             sizeof(JtBrepRegion), Jt::createDefault<JtBrepRegion>);
    return &type;
}

JtRef<JtBase> JtBrepRegion::_virtualClone() const {
    return new JtBrepRegion(*this);
}

const JtType* JtBrep::classType() {
    // The classes here take the numbers 30 to 38, one each. The type identifier is built from the
    // number, so a new class needs one that no other class uses. The record is made on the first
    // call, which first makes the record of the parent.
    static const JtType type(Jt::toolkitTypeId(38), "JtBrep", JtPropBase::classType(),
                             sizeof(JtBrep), Jt::createDefault<JtBrep>);
    return &type;
}

// Each concrete class needs its own override: an inherited one would copy only the parent's part
// and return an object of the parent's type.
JtRef<JtBase> JtBrep::_virtualClone() const {
    return new JtBrep(*this);
}
