// The exact boundary of a solid (B-rep): a B-rep holds regions, a region shells, a shell faces.
// A face lies on a NURBS surface and is bounded by loops of coedges; a coedge runs along an
// edge, whose curve lies in space, and carries the trimming curve of that edge in the face's
// parameter plane. Neighbouring faces share their edges. Curves and surfaces are rational:
// control points are homogeneous (x·w, y·w, z·w, w in space, u·w, v·w, w in the plane).
#pragma once

#include "platform/jt/JtPropBase.h"
#include "platform/jt/JtVecBase.h"

#include <cstdint>
#include <span>
#include <vector>

// A rational B-spline curve in space (4 values a control point) or in a face's parameter plane
// (3 values).
class JT_API JtNurbsCurve : public JtPropBase {
    JT_DECLARE_TYPE
public:
    static constexpr int maxDegree = 31;
    static constexpr std::uint32_t maxCount = 1u << 20;

    JtNurbsCurve() = default;
    // A degree of 1 to 31, degree + 1 to maxCount control points, dimension 3 or 4; false, and
    // nothing changes, otherwise. Drops knots and control points.
    bool setShape(std::int32_t degree, std::uint32_t count, std::int32_t dimension);
    std::int32_t degree() const { return degree_; }
    std::uint32_t count() const { return count_; }
    std::int32_t dimension() const { return dimension_; }
    std::uint32_t numKnots() const { return count_ + degree_ + 1; }

    // numKnots() finite values, none below the one before; false, and nothing changes,
    // otherwise.
    bool setKnots(std::span<const double> knots);
    // count() × dimension() finite values, every weight above 0; false, and nothing changes,
    // otherwise.
    bool setControlPoints(std::span<const double> points);
    const JtVecBase<double>& knots() const { return knots_; }
    const JtVecBase<double>& controlPoints() const { return points_; }

    JtRef<JtBase> _virtualClone() const override;

private:
    std::int32_t degree_ = 1;
    std::uint32_t count_ = 2;
    std::int32_t dimension_ = 4;
    JtVecBase<double> knots_;
    JtVecBase<double> points_;
};

// A rational B-spline surface: vCount rows of uCount homogeneous points (4 values each).
class JT_API JtNurbsSurface : public JtPropBase {
    JT_DECLARE_TYPE
public:
    JtNurbsSurface() = default;
    // Degrees of 1 to 31 with degree + 1 to maxCount points each way, at most maxCount in all;
    // false otherwise.
    bool setShape(std::int32_t uDegree, std::int32_t vDegree, std::uint32_t uCount,
                  std::uint32_t vCount);
    std::int32_t uDegree() const { return uDegree_; }
    std::int32_t vDegree() const { return vDegree_; }
    std::uint32_t uCount() const { return uCount_; }
    std::uint32_t vCount() const { return vCount_; }

    // uCount + uDegree + 1 and vCount + vDegree + 1 values, as for a curve.
    bool setKnots(std::span<const double> uKnots, std::span<const double> vKnots);
    // uCount × vCount × 4 values, as for a curve.
    bool setControlPoints(std::span<const double> points);
    const JtVecBase<double>& uKnots() const { return uKnots_; }
    const JtVecBase<double>& vKnots() const { return vKnots_; }
    const JtVecBase<double>& controlPoints() const { return points_; }

    JtRef<JtBase> _virtualClone() const override;

private:
    std::int32_t uDegree_ = 1;
    std::int32_t vDegree_ = 1;
    std::uint32_t uCount_ = 2;
    std::uint32_t vCount_ = 2;
    JtVecBase<double> uKnots_;
    JtVecBase<double> vKnots_;
    JtVecBase<double> points_;
};

// The parts of a B-rep entity, in order; each held once.
template <class Part> class JtBrepParts {
public:
    // False for none or a part held already.
    bool add(const JtRef<Part>& part) {
        if (!part)
            return false;
        for (const JtRef<Part>& held : parts_)
            if (held == part)
                return false;
        parts_.push_back(part);
        return true;
    }
    int numParts() const { return static_cast<int>(parts_.size()); }
    // Null outside the parts.
    Part* part(int index) const {
        return index >= 0 && index < numParts() ? parts_[index].get() : nullptr;
    }

private:
    std::vector<JtRef<Part>> parts_;
};

class JT_API JtBrepEdge : public JtPropBase {
    JT_DECLARE_TYPE
public:
    JtBrepEdge() = default;
    // A curve in space; false for none or one in a plane.
    bool setCurve(const JtRef<JtNurbsCurve>& curve);
    JtNurbsCurve* curve() const { return curve_.get(); }
    JtRef<JtBase> _virtualClone() const override;

private:
    JtRef<JtNurbsCurve> curve_;
};

class JT_API JtBrepCoedge : public JtPropBase {
    JT_DECLARE_TYPE
public:
    JtBrepCoedge() = default;
    bool setEdge(const JtRef<JtBrepEdge>& edge);
    JtBrepEdge* edge() const { return edge_.get(); }
    // A curve in the parameter plane; false for none or one in space.
    bool setTrimmingCurve(const JtRef<JtNurbsCurve>& curve);
    JtNurbsCurve* trimmingCurve() const { return trim_.get(); }
    // 1 along the edge, -1 against it; false for any other.
    bool setSense(std::int32_t sense);
    std::int32_t sense() const { return sense_; }
    JtRef<JtBase> _virtualClone() const override;

private:
    JtRef<JtBrepEdge> edge_;
    JtRef<JtNurbsCurve> trim_;
    std::int32_t sense_ = 1;
};

class JT_API JtBrepLoop : public JtPropBase, public JtBrepParts<JtBrepCoedge> {
    JT_DECLARE_TYPE
public:
    JtBrepLoop() = default;
    void setFlag(std::int32_t flag) { flag_ = flag; }
    std::int32_t flag() const { return flag_; }
    JtRef<JtBase> _virtualClone() const override;

private:
    std::int32_t flag_ = 0;
};

class JT_API JtBrepFace : public JtPropBase, public JtBrepParts<JtBrepLoop> {
    JT_DECLARE_TYPE
public:
    JtBrepFace() = default;
    bool setSurface(const JtRef<JtNurbsSurface>& surface);
    JtNurbsSurface* surface() const { return surface_.get(); }
    // The face's outside is the other side of its surface; reversing twice undoes it.
    void reverse() { reversed_ = !reversed_; }
    void setReversed(bool reversed) { reversed_ = reversed; }
    bool isReversed() const { return reversed_; }
    JtRef<JtBase> _virtualClone() const override;

private:
    JtRef<JtNurbsSurface> surface_;
    bool reversed_ = false;
};

class JT_API JtBrepShell : public JtPropBase, public JtBrepParts<JtBrepFace> {
    JT_DECLARE_TYPE
public:
    JtBrepShell() = default;
    JtRef<JtBase> _virtualClone() const override;
};

class JT_API JtBrepRegion : public JtPropBase, public JtBrepParts<JtBrepShell> {
    JT_DECLARE_TYPE
public:
    JtBrepRegion() = default;
    JtRef<JtBase> _virtualClone() const override;
};

class JT_API JtBrep : public JtPropBase, public JtBrepParts<JtBrepRegion> {
    JT_DECLARE_TYPE
public:
    JtBrep() = default;
    JtRef<JtBase> _virtualClone() const override;
};
