/*
 * Builds a B-rep by passing each call to the object behind the entity. Raw arrays arrive without a
 * length, so the degree and count already in the surface or curve decide how many values are read.
 * Links between parts are made between the underlying objects, not between the entities. Null
 * arguments give 0 before anything is dereferenced, and otherwise the object's own answer becomes
 * 1 or 0.
 */
#include "platform/mshk/MshkBrep.h"

#include "platform/jt/JtBrep.h"

namespace {

// The part's entity object as the B-rep class; 0 for none or one held already.
template <class Part, class Whole> int addPart(Whole& whole, MshkEntity* part) {
    // Part is named by the caller and must be the class behind the entity type it accepts, because
    // the cast is unchecked. A null part ends the test before object() is called.
    return part && whole.add(&static_cast<Part&>(part->object())) ? 1 : 0;
}

} // namespace

MshkNURBSSurface::MshkNURBSSurface(JtNurbsSurface& surface) : MshkEntity(surface) {}

JtNurbsSurface& MshkNURBSSurface::surface() const {
    return static_cast<JtNurbsSurface&>(object());
}

int MshkNURBSSurface::setKnotVectors(const double* uKnots, const double* vKnots) {
    const JtNurbsSurface& s = surface();
    if (!uKnots || !vKnots)
        return 0;
    // With 4 control points of degree 3 in u, 4 + 3 + 1 = 8 values are read from uKnots; v is
    // counted on its own.
    return surface().setKnots({uKnots, s.uCount() + s.uDegree() + 1},
                              {vKnots, s.vCount() + s.vDegree() + 1})
               ? 1
               : 0;
}

int MshkNURBSSurface::setControlPoints(const double* points) {
    const JtNurbsSurface& s = surface();
    if (!points)
        return 0;
    // Four values a point: a 4 x 5 net reads 80 doubles. Widening the first factor makes the whole
    // product std::size_t, so large nets do not wrap in a narrower type.
    return surface().setControlPoints({points, std::size_t{s.uCount()} * s.vCount() * 4}) ? 1 : 0;
}

MshkCurve::MshkCurve(JtNurbsCurve& curve) : MshkEntity(curve) {}

JtNurbsCurve& MshkCurve::curve() const {
    return static_cast<JtNurbsCurve&>(object());
}

// The curve itself tells how many knots are read, so the array must hold at least numKnots()
// values.
int MshkCurve::setKnotVector(const double* knots) {
    return knots && curve().setKnots({knots, curve().numKnots()}) ? 1 : 0;
}

int MshkCurve::setControlPoints(const double* points) {
    // The dimension is the number of values stored a point, weight included: 6 points read 24
    // values in space (4 each) and 18 in the plane (3 each).
    const std::size_t values = std::size_t{curve().count()} * curve().dimension();
    return points && curve().setControlPoints({points, values}) ? 1 : 0;
}

MshkEdge::MshkEdge(JtBrepEdge& edge) : MshkEntity(edge) {}

int MshkEdge::setCurve(MshkXYZCurve* curve) {
    // The parameter type admits space curves alone, which keeps a parameter-plane curve off an
    // edge although both are JtNurbsCurve underneath.
    return curve && static_cast<JtBrepEdge&>(object()).setCurve(
                        &static_cast<JtNurbsCurve&>(curve->object()))
               ? 1
               : 0;
}

MshkCoedge::MshkCoedge(JtBrepCoedge& coedge) : MshkEntity(coedge) {}

JtBrepCoedge& MshkCoedge::coedge() const {
    return static_cast<JtBrepCoedge&>(object());
}

int MshkCoedge::setEdge(MshkEdge* edge) {
    return edge && coedge().setEdge(&static_cast<JtBrepEdge&>(edge->object())) ? 1 : 0;
}

// The counterpart of MshkEdge::setCurve: here only a curve in the parameter plane is accepted.
int MshkCoedge::setTrimmingCurve(MshkUVCurve* curve) {
    return curve && coedge().setTrimmingCurve(&static_cast<JtNurbsCurve&>(curve->object())) ? 1 : 0;
}

int MshkCoedge::setSense(int sense) {
    return coedge().setSense(sense) ? 1 : 0;
}

MshkLoop::MshkLoop(JtBrepLoop& loop) : MshkEntity(loop) {}

JtBrepLoop& MshkLoop::loop() const {
    return static_cast<JtBrepLoop&>(object());
}

int MshkLoop::addCoedge(MshkCoedge* coedge) {
    return addPart<JtBrepCoedge>(loop(), coedge);
}

void MshkLoop::setFlag(int flag) {
    loop().setFlag(flag);
}

MshkFace::MshkFace(JtBrepFace& face) : MshkEntity(face) {}

JtBrepFace& MshkFace::face() const {
    return static_cast<JtBrepFace&>(object());
}

int MshkFace::setSurface(MshkNURBSSurface* surface) {
    return surface && face().setSurface(&static_cast<JtNurbsSurface&>(surface->object())) ? 1 : 0;
}

int MshkFace::addLoop(MshkLoop* loop) {
    return addPart<JtBrepLoop>(face(), loop);
}

void MshkFace::reverse() {
    face().reverse();
}

MshkShell::MshkShell(JtBrepShell& shell) : MshkEntity(shell) {}

int MshkShell::addFace(MshkFace* face) {
    return addPart<JtBrepFace>(static_cast<JtBrepShell&>(object()), face);
}

MshkRegion::MshkRegion(JtBrepRegion& region) : MshkEntity(region) {}

int MshkRegion::addShell(MshkShell* shell) {
    return addPart<JtBrepShell>(static_cast<JtBrepRegion&>(object()), shell);
}

MshkBrep::MshkBrep(JtBrep& brep) : MshkEntity(brep) {}

int MshkBrep::addRegion(MshkRegion* region) {
    return addPart<JtBrepRegion>(static_cast<JtBrep&>(object()), region);
}
