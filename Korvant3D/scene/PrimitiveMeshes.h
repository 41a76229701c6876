// The small generated shapes parametric primitives are built of. Aggregate primitives (boxes,
// cylinders, spheres) are stored by their measures in an aggregate primitive set; explicit
// meshes are triangle-strip sets whose every face carries one normal and one colour for all its
// vertices. Coordinates are metres, z up; the mesh keeps them as floats.
#pragma once

#include "Korvant3D/Korvant3DExport.h"
#include "Korvant3D/model/PolylineGeometry.h"
#include "KorvantCore/graphics/DCoordinate3d.h"
#include "platform/jt/JtPrimitiveSet.h"
#include "platform/jt/JtShape.h"
#include "platform/jt/JtSquareMatrix.h"

#include <array>
#include <cstdint>
#include <span>

class JtTexImage;
class TopoMeshWriteLock;
struct FaceSetRecord;

// Red, green and blue from 0 to 1.
using MeshColor = std::array<double, 3>;
inline constexpr MeshColor meshGrey{0.7, 0.7, 0.7};
// The colour of aggregate primitives when nobody gives one: white, so that a material shows as
// it is.
inline constexpr std::uint32_t primitiveDefaultColor = 0x00FFFFFF;

// One triangle, or one four-vertex strip (the fourth corner is second + third - first for a
// flat quad), appended to the locked mesh.
KORVANT_3D_API void addTriangle(const TopoMeshWriteLock& lock, const DCoordinate3d& a,
                                const DCoordinate3d& b, const DCoordinate3d& c,
                                const DCoordinate3d& normal, const MeshColor& color);
KORVANT_3D_API void addQuad(const TopoMeshWriteLock& lock, const DCoordinate3d& a,
                            const DCoordinate3d& b, const DCoordinate3d& c, const DCoordinate3d& d,
                            const DCoordinate3d& normal, const MeshColor& color);

// A one-sided parallelogram with the corners a, b, c and b + c - a, facing (b - a) x (c - a)
// (+z when the corners lie on one line).
KORVANT_3D_API JtRef<JtTriStripSet> createParallelogram(const DCoordinate3d& a,
                                                        const DCoordinate3d& b,
                                                        const DCoordinate3d& c,
                                                        const MeshColor& color);
// A flat plate from the origin over the extent, whose one zero measure names the axis it faces
// along: seen from both sides; grey. Null for an extent without exactly two positive measures.
KORVANT_3D_API JtRef<JtTriStripSet> createPlate(const DCoordinate3d& extent);
// One grey quad over the corners o, u, v and u + v - o, facing (u - o) x (v - o).
KORVANT_3D_API JtRef<JtTriStripSet> createQuadMesh(const DCoordinate3d& o, const DCoordinate3d& u,
                                                   const DCoordinate3d& v);
// The same quad in white with the texture coordinates (0, 0), (su, 0), (0, sv), (su, sv) at o,
// u, v and the fourth corner, carrying the texture (shared, not copied) when one is given.
KORVANT_3D_API JtRef<JtTriStripSet>
createTexturedQuad(const DCoordinate3d& o, const DCoordinate3d& u, const DCoordinate3d& v,
                   const JtRef<JtTexImage>& texture, double su, double sv);
// An open box centred in x and y, its bottom on z = 0: each wall an outer face up to the
// height and a rim of the wall thickness reaching inwards on top. Bits 28, 29, 30 and 31 of the
// flags leave out the -x, +x, +y and -y wall; bits 0 to 23 are its plain colour (0x00BBGGRR).
KORVANT_3D_API JtRef<JtTriStripSet> createTrayPrimitive(const DCoordinate3d& size,
                                                        double wallThickness, std::int32_t flags);
// Straight segments, one line strip each, without normals or colours of their own: the
// material of the node above colours them. Coordinates beyond the float range are held to
// its ends.
KORVANT_3D_API JtRef<JtLineStripSet>
createSegmentSet(std::span<const std::array<DCoordinate3d, 2>> segments);

// One line strip through the points' first three values, in the colour (0x00BBGGRR) as its
// plain material. The toolkit layer draws every line at the view's width, so the width is
// not kept on the node.
KORVANT_3D_API JtRef<JtLineStripSet> createPolyline(const PolylinePoints& points,
                                                    std::uint32_t color);
// The vertical line from the point down to z = 0.
KORVANT_3D_API JtRef<JtLineStripSet> createDropLine(const DCoordinate3d& point,
                                                    std::uint32_t color);
// Handle shapes, red: a pyramid pointing down onto the origin, a flat one lying beside it,
// and a small cone standing on it.
KORVANT_3D_API JtRef<JtTriStripSet> createDirectionMarker();
KORVANT_3D_API JtRef<JtTriStripSet> createSideMarker();
KORVANT_3D_API JtRef<JtAggPrimSet> createPointerCone();

// A box centred in x and y with its base on z = 0; a negative size spans the same box.
KORVANT_3D_API JtRef<JtAggPrimSet> createBoxPrimitive(const DCoordinate3d& size);
// From z = 0 to the height.
KORVANT_3D_API JtRef<JtAggPrimSet> createCylinderPrimitive(double radius, double height);
// At the origin.
KORVANT_3D_API JtRef<JtAggPrimSet> createSpherePrimitive(double radius);
// From the first end to the second, the radius changing from the first to the second.
KORVANT_3D_API JtRef<JtAggPrimSet> createConePrimitive(const DCoordinate3d& first,
                                                       const DCoordinate3d& second,
                                                       double firstRadius, double secondRadius);

// The side of a frustum from the base height up: one strip of 33 columns (the first and the
// last at the same angle), each column's normal across the surface there; grey.
KORVANT_3D_API void addConeMantle(const TopoMeshWriteLock& lock, double bottomRadius,
                                  double topRadius, double height, double baseHeight);
// A fan over the 32-gon anchored at the rim point (0, radius, height); grey.
KORVANT_3D_API void addDiscCap(const TopoMeshWriteLock& lock, double radius, double height,
                               bool facingUp);
// A flat annulus of the 32-gons between the radii at the height; grey.
KORVANT_3D_API void addRingCap(const TopoMeshWriteLock& lock, double outerRadius,
                               double innerRadius, double height, bool facingUp);
// A cylinder mesh from z = 0 to the height with the chosen parts.
KORVANT_3D_API JtRef<JtTriStripSet> createCylinderMesh(double radius, double height,
                                                       bool withMantle, bool withTopCap,
                                                       bool withBottomCap);

// Each face of the record (a run of indices ended by -1 or the list's end) as a fan of
// triangles from its first vertex, in the face's colour: the first colour for all in the
// one-colour mode, else the colour of its place, the last repeating (grey without any). A face
// of fewer than three indices is skipped and takes no colour; an index that names no vertex
// stands for the first.
KORVANT_3D_API JtRef<JtTriStripSet> createFaceSet(const FaceSetRecord& record);
// A frustum from the bottom radius at z = 0 to the top radius at the height, hollow with walls
// of the thickness (measured across the slanted mantle) when it has one: outer and inner mantle
// and caps, a cap a ring where the wall leaves room inside, else a disc. A wall that fills the
// whole body with all parts asked for gives the aggregate cone instead.
KORVANT_3D_API JtRef<JtNode> createTubeMesh(double topRadius, double bottomRadius, double height,
                                            double wallThickness, bool withMantle, bool withTopCap,
                                            bool withBottomCap);
// Swept profiles and extrusion elements: a mesh colour and a position as a mesh vertex holds
// them.
KORVANT_3D_API std::uint32_t packMeshColor(const MeshColor& color);
// Values beyond the float range are held to its ends.
KORVANT_3D_API std::array<float, 3> meshFloats(const DCoordinate3d& p);
// Every primitive of the source's mesh added to the target's, its positions and normals taken
// through the matrix (row vectors, translation in the fourth row). The source may be the target.
KORVANT_3D_API void appendMeshPrimitives(JtTriStripSet& target, const JtTriStripSet& source,
                                         const JtSquareMatrix<double, 4>& matrix);
