// Composite geometry of plant structures: fences of posts and panels, walls of window elements,
// stair stringers. Every face of a mesh carries its outward unit normal and the grey vertex
// colour; groups are marked with their worker obstacle class (1, posts 2).
#pragma once

#include "Korvant3D/Korvant3DExport.h"
#include "KorvantCore/graphics/DCoordinate3d.h"
#include "platform/jt/JtGroup.h"
#include "platform/jt/JtShape.h"

#include <array>
#include <cstdint>

// The most parts the builders below make: fences of about 20 km, their wire meshes about 1.2 km
// of a 2 m high fence, walls of about 30 km. Larger ones are refused (null) rather than built
// into millions of faces.
inline constexpr std::uint64_t maxFencePanels = 20000;
inline constexpr std::uint64_t maxLatticeBars = 250000;
inline constexpr double maxWallElements = 10000;

class JtMaterial;

// The materials the parts of a fence or wall wear (through setNodeMaterial); a null one leaves
// its parts without.
struct FenceMaterials {
    const JtMaterial* mesh = nullptr;
    const JtMaterial* pane = nullptr;
    const JtMaterial* profile = nullptr;
    const JtMaterial* post = nullptr;
};
struct WallMaterials {
    const JtMaterial* wall = nullptr;
    const JtMaterial* pane = nullptr;
    const JtMaterial* frame = nullptr;
};

// A length (x), height and depth (y, centred on y = 0).
struct StructureSize {
    double length;
    double height;
    double depth;
};

// The box x 0 … length, z 0 … height with an opening x side … length - side,
// z bottom … height - top through its depth: sixteen quads.
KORVANT_3D_API JtRef<JtTriStripSet> createFrameMesh(const StructureSize& size, double side,
                                                    double top, double bottom);
// A diamond wire mesh of columns × rows diagonal bars of cell size s and bar thickness b; null
// for more than maxLatticeBars bars.
KORVANT_3D_API JtRef<JtTriStripSet> createLatticeMesh(double cellSize, double barThickness,
                                                      int columns, int rows);
// The lattice bars of a fence panel of that width and height.
KORVANT_3D_API std::uint64_t fencePanelLatticeBars(double width, double height);
// A panel of a fence: the wire mesh, the infill box (the pane) and the frame (the profile); null
// when the wire mesh would be refused.
KORVANT_3D_API JtRef<JtGroup> createFencePanel(const StructureSize& size, bool withMesh,
                                               bool withInfill,
                                               const FenceMaterials& materials = {});
// One post of size s and height H on its foot plate, turned about z by the angle and moved to
// the position; obstacle class 2; the group wears the material.
KORVANT_3D_API JtRef<JtGroup> createFencePost(const DCoordinate3d& position, double angle,
                                              double postSize, double height,
                                              const JtMaterial* material = nullptr);
// The posts (one a metre from the start) and panels of a fence of that length, height and
// post size, turned about z by the angle and moved to the start; null for more than
// maxFencePanels panels or maxLatticeBars bars.
KORVANT_3D_API JtRef<JtGroup> createFence(const DCoordinate3d& start, double angle, double length,
                                          double height, double postSize, bool withMesh,
                                          bool withInfill, const FenceMaterials& materials = {});
// Panels and posts of such a fence, and the bars of their wire meshes.
struct FenceCounts {
    std::uint64_t panels;
    std::uint64_t latticeBars;
};
KORVANT_3D_API FenceCounts countFenceParts(double length, double height, double postSize,
                                           bool withMesh);
// A window element: outer frame (of the wall's material), sash (the frame's) and pane.
KORVANT_3D_API JtRef<JtGroup> createWindowElement(const StructureSize& size,
                                                  const WallMaterials& materials = {});
// Window elements 3 m long and a plain remainder (of the wall's material), turned about z and
// moved to the start; null for more than maxWallElements elements.
KORVANT_3D_API JtRef<JtGroup> createWindowWall(const DCoordinate3d& start, double angle,
                                               double length, double height, double thickness,
                                               const WallMaterials& materials = {});
// The sides of a fence or wall round the rectangle x × y centred on the origin, counter-clockwise
// from (-x/2, -y/2); a single side along x (y = 0) or along y (x = 0) through the origin.
struct PerimeterSide {
    DCoordinate3d start;
    double angle;
    double length;
};
struct PerimeterSides {
    std::array<PerimeterSide, 4> sides;
    int count;
};
KORVANT_3D_API PerimeterSides perimeterSides(double x, double y);

// One stair stringer, a plate of the given thickness standing across x (centred on x = 0)
// from the foot (0, 0, 0) to the head (0, run, rise), as deep as the tread thickness and
// reaching half a going beyond both ends: ten quads.
KORVANT_3D_API JtRef<JtTriStripSet> createStairStringer(double treadThickness, double going,
                                                        double thickness, double run, double rise);
