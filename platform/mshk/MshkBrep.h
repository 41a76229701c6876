// The exact boundary (B-rep) of a part through the toolkit interface: a B-rep holds regions,
// a region shells, a shell faces; a face lies on a NURBS surface inside loops of coedges; a
// coedge runs along an edge (a curve in space) with its trimming curve in the face's parameter
// plane. Knots and control points are taken in the numbers the entity's degree and count fix:
// count + degree + 1 knots; 4 values a point in space (x·w, y·w, z·w, w), 3 in the plane.
#pragma once

#include "platform/mshk/MshkEntity.h"

class JtBrep;
class JtBrepCoedge;
class JtBrepEdge;
class JtBrepFace;
class JtBrepLoop;
class JtBrepRegion;
class JtBrepShell;
class JtNurbsCurve;
class JtNurbsSurface;

class MSHK_API MshkNURBSSurface : public MshkEntity {
public:
    int typeCode() const override { return NURBS_SURFACE; }
    // 1 on success; 0, and nothing changes, for null arrays, a knot below the one before or
    // a value that is not finite.
    int setKnotVectors(const double* uKnots, const double* vKnots);
    // 0 as well for a weight not above 0.
    int setControlPoints(const double* points);

private:
    friend class MshkEntity;
    explicit MshkNURBSSurface(JtNurbsSurface& surface);
    JtNurbsSurface& surface() const;
};

// A curve in space (XYZ) or in a parameter plane (UV).
class MSHK_API MshkCurve : public MshkEntity {
public:
    // As for a surface.
    int setKnotVector(const double* knots);
    int setControlPoints(const double* points);

protected:
    explicit MshkCurve(JtNurbsCurve& curve);
    JtNurbsCurve& curve() const;
};

class MSHK_API MshkXYZCurve : public MshkCurve {
public:
    int typeCode() const override { return XYZ_CURVE; }

private:
    friend class MshkEntity;
    using MshkCurve::MshkCurve;
};

class MSHK_API MshkUVCurve : public MshkCurve {
public:
    int typeCode() const override { return UV_CURVE; }

private:
    friend class MshkEntity;
    using MshkCurve::MshkCurve;
};

class MSHK_API MshkEdge : public MshkEntity {
public:
    int typeCode() const override { return EDGE; }
    // 1 on success; 0 for none.
    int setCurve(MshkXYZCurve* curve);

private:
    friend class MshkEntity;
    explicit MshkEdge(JtBrepEdge& edge);
};

class MSHK_API MshkCoedge : public MshkEntity {
public:
    int typeCode() const override { return COEDGE; }
    int setEdge(MshkEdge* edge);
    int setTrimmingCurve(MshkUVCurve* curve);
    // 1 along the edge, -1 reversed; 0 for any other.
    int setSense(int sense);

private:
    friend class MshkEntity;
    explicit MshkCoedge(JtBrepCoedge& coedge);
    JtBrepCoedge& coedge() const;
};

class MSHK_API MshkLoop : public MshkEntity {
public:
    int typeCode() const override { return LOOP; }
    // 0 for none or a coedge the loop holds already.
    int addCoedge(MshkCoedge* coedge);
    void setFlag(int flag);

private:
    friend class MshkEntity;
    explicit MshkLoop(JtBrepLoop& loop);
    JtBrepLoop& loop() const;
};

class MSHK_API MshkFace : public MshkEntity {
public:
    int typeCode() const override { return FACE; }
    int setSurface(MshkNURBSSurface* surface);
    int addLoop(MshkLoop* loop);
    // Turns the face's outside to the other side of its surface.
    void reverse();

private:
    friend class MshkEntity;
    explicit MshkFace(JtBrepFace& face);
    JtBrepFace& face() const;
};

class MSHK_API MshkShell : public MshkEntity {
public:
    int typeCode() const override { return SHELL; }
    int addFace(MshkFace* face);

private:
    friend class MshkEntity;
    explicit MshkShell(JtBrepShell& shell);
};

class MSHK_API MshkRegion : public MshkEntity {
public:
    int typeCode() const override { return REGION; }
    int addShell(MshkShell* shell);

private:
    friend class MshkEntity;
    explicit MshkRegion(JtBrepRegion& region);
};

class MSHK_API MshkBrep : public MshkEntity {
public:
    int typeCode() const override { return BREP; }
    int addRegion(MshkRegion* region);

private:
    friend class MshkEntity;
    explicit MshkBrep(JtBrep& brep);
};
