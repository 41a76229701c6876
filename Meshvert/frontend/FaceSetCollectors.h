// Flattening a whole VRML 1.0 scene: every face set's triangles into one tri-strip set, every
// line set's polylines into one line-strip set, all in the root's coordinates.
#pragma once

#include "Meshvert/frontend/QvBuildContext.h"

#include <cstdint>
#include <span>

class MshkLineStripSet;
class MshkTriStripSet;

namespace meshvert {

class QvGroup;

// One strip per fan triangle, with its normals (from the file's Normal node where the face set
// indexes it, which clears the run's computed-normals flag, else the facet's) and one colour.
void collectFaceSets(const QvGroup* group, MshkTriStripSet& set, QvBuildContext state,
                     Vrml1RunState& run);
// One strip per polyline, with one colour.
void collectLineSets(const QvGroup* group, MshkLineStripSet& set, QvBuildContext state);

// The colour of the face or polyline closed at position end: the diffuse value its material
// index selects when the set has two or more, else the colour unchanged.
void takeFaceColour(const QvMaterial* material, std::span<const std::int32_t> materialIndex,
                    int coordCount, int end, float* rgb);

} // namespace meshvert
