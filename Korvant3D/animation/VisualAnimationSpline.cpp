/*
 * Turns the anchor points of an animation into the curve that is drawn, and adds new anchors by
 * storing a changed copy of the whole point list.
 */
#include "Korvant3D/animation/VisualAnimationSpline.h"

#include "Korvant3D/animation/SplineSampling.h"
#include "KorvantCore/api/ModelSettings3D.h"

VisualAnimationSpline::VisualAnimationSpline(int kind, std::uint32_t colour, const char* name,
                                             AttrIndexedAnimations* attribute)
    : VisualAnimationPath(kind, colour, name, attribute) {
    commitPoints();
}

PolylinePoints VisualAnimationSpline::linePoints() const {
    PolylinePoints samples;
    if (const PolylinePoints* anchors = points())
        sampleSpline(*anchors, ModelSettings3D{}.curvePrecision, samples);
    return samples;
}

int VisualAnimationSpline::appendPoint(const DCoordinate3d& position) {
    const PolylinePoints* anchors = points();
    if (!anchors)
        return -1;
    PolylinePoints changed = *anchors;
    changed.push_back({position.x, position.y, position.z, unsetTime});
    storePoints(changed);
    // With three anchors stored before, the copy holds four and the new anchor's index is 3.
    return static_cast<int>(changed.size()) - 1;
}
