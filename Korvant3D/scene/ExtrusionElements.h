// The geometry of the elements of conveyors, tracks and crossing arms along their station
// lists: belts and side walls swept along the path, cross pieces at the corners or at even
// spacing, posts under the path. Each element becomes one shape, named after it, holding all
// its pieces; equal pieces are swept once and placed by matrix.
#pragma once

#include "Korvant3D/Korvant3DExport.h"
#include "Korvant3D/model/ExtrusionConfiguration.h"
#include "Korvant3D/scene/ExtrusionStations.h"
#include "platform/jt/JtGroup.h"
#include "platform/jt/JtShape.h"

#include <array>
#include <cstdint>
#include <span>
#include <vector>

// The two points of a piece's line: across the path or vertical under it.
using PieceLine = std::array<DCoordinate3d, 2>;

// The profile swept along the line as a closed shape with caps; with two line points turned by
// the angle (radians) about the axis through the pivot along line[0] - line[1].
KORVANT_3D_API JtRef<JtTriStripSet> buildPieceShape(std::span<const DCoordinate3d> line,
                                                    std::span<const DCoordinate2d> profile,
                                                    const DCoordinate3d& pivot, double angle);

// Fill the line at the station; the answer is the piece's key (its length in units of 1e-4 m),
// 0 for no piece. Shifted: the element's ends moved outward by the widening; scaled: the ends
// times the width and the station's factor. b is the height factor of the line.
KORVANT_3D_API std::int32_t lateralLineShifted(const ExtrusionStation& station,
                                               const ExtrusionConfiguration& element, double width,
                                               double b, PieceLine& line);
KORVANT_3D_API std::int32_t lateralLineScaled(const ExtrusionStation& station,
                                              const ExtrusionConfiguration& element, double width,
                                              double b, PieceLine& line);
KORVANT_3D_API std::int32_t verticalLine(const ExtrusionStation& station,
                                         const ExtrusionConfiguration& element, PieceLine& line);

// Appends the element's shape, named after it, to the group.
KORVANT_3D_API void buildElementGeometry(const ExtrusionStations& stations, JtGroup& group,
                                         const ExtrusionConfiguration& element);
// Empties the group and builds every element of the stations into it.
KORVANT_3D_API void rebuildElementGroup(const ExtrusionStations& stations, JtGroup& group);
// A group for each named element that none of the group's children is named after.
KORVANT_3D_API void ensureElementGroups(JtGroup& group, const ExtrusionConfigurationList& elements);
// Each named child takes the material of the last element of its name, or none when that
// element uses the object's.
KORVANT_3D_API void applyElementMaterials(JtGroup& group,
                                          const ExtrusionConfigurationList& elements);
// Arm 0 with the first arm's elements, every further arm with the others'; each path is its
// own corner list.
KORVANT_3D_API std::vector<ExtrusionStations>
buildCrossingArms(std::span<const std::vector<DCoordinate3d>> paths,
                  const ExtrusionConfigurationList& otherArmElements,
                  const ExtrusionConfigurationList& firstArmElements, double width);
// Empties the generated group and gives every arm a group of its own, filled with the arm's
// elements and coloured by them.
KORVANT_3D_API void rebuildCrossingArms(std::span<const ExtrusionStations> arms, JtGroup& group);
