// A 2D profile carried along a 3D polyline: one ring of profile points at every path point,
// the rings mitred at the bends so that the profile keeps its extent across each segment. In a
// ring, profile x runs along the ring's side vector and profile y along its up vector.
#pragma once

#include "Korvant3D/Korvant3DExport.h"
#include "Korvant3D/scene/DCoordinate2d.h"
#include "KorvantCore/graphics/DCoordinate3d.h"
#include "platform/jt/JtShape.h"

#include <span>
#include <vector>

class TopoMeshWriteLock;

class KORVANT_3D_API ProfileSweep {
public:
    // Consecutive points closer than 1e-6 count once. With fewer than two path or profile points
    // given, the sweep stays empty.
    ProfileSweep(std::span<const DCoordinate3d> path, std::span<const DCoordinate2d> profile);

    const std::vector<DCoordinate2d>& profile() const { return profile_; }
    const std::vector<DCoordinate3d>& path() const { return path_; }
    // Ring after ring in path order, each in profile order.
    const std::vector<DCoordinate3d>& rings() const { return rings_; }
    const DCoordinate3d& vertex(std::size_t ring, std::size_t point) const {
        return rings_[ring * profile_.size() + point];
    }

    // The sides: four corners a quad, a normal at each corner, smoothed across gentle joints.
    JtRef<JtTriStripSet> buildOpenShape() const;
    // The sides and, for a simple closed profile, a flat cap at each end.
    JtRef<JtTriStripSet> buildClosedShape() const;

private:
    void computeRings();
    void addSides(const TopoMeshWriteLock& lock) const;
    void addCaps(const TopoMeshWriteLock& lock) const;

    std::vector<DCoordinate2d> profile_;
    std::vector<DCoordinate3d> path_;
    std::vector<DCoordinate3d> rings_;
};
