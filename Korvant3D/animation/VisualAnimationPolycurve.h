// An animation whose anchors store polycurve segments, shown as the line and arc segments the
// animation engine moves along, with a handle at the end of each segment. The path edits a
// working copy of the segments and their durations and writes it back into the animation with
// every announced change.
#pragma once

#include "Korvant3D/animation/PolycurveEditor.h"
#include "Korvant3D/animation/PolycurvePath.h"
#include "Korvant3D/animation/VisualAnimationPath.h"

#include <vector>

class KORVANT_3D_API VisualAnimationPolycurve final : public VisualAnimationPath,
                                                      public PolycurvePath {
public:
    enum Kind : int { selfPolycurve = 11, muPolycurve = 12, cameraPolycurve = 13 };

    // An animation without anchor points gets the start segment, all zero, without duration.
    VisualAnimationPolycurve(int kind, std::uint32_t colour, const char* name,
                             AttrIndexedAnimations* attribute);

    VisualAttributes& visualPath() override { return *this; }
    const std::vector<PolycurveSegment>& segments() const override { return segments_; }
    const std::vector<double>& durations() const { return durations_; }

    // The end of each segment.
    const PolylinePoints* points() const override;
    // The segments as drawn, their arcs sampled; while the tool draws, with the next click's.
    PolylinePoints linePoints() const override;
    PolylinePoints markerPoints() const override;
    // Each moved handle moves the end of its segment as the poly-curve lets it; the handles
    // then stand where the ends are.
    bool handlesMoved(std::span<GraphObject* const> objects) override;
    // The polycurve tool's click at the pointer: the new last index, -1 when the click added
    // nothing. The defaults dialog opens its fields for what comes next.
    int appendPoint(const DCoordinate3d& pointer) override;
    // The segment joins the next one, so that what follows keeps its place. The next click adds
    // a line, or the first segment when none is left.
    void removeDataPoint(int index) override;
    bool removeLastPoint() override;
    bool isProfile() const override { return false; }
    void setPoint(int index, const DCoordinate3d& position) override;
    // Segments keep no turns of their own.
    bool handleRotated(GraphObject*) override { return false; }
    void resyncOrientations() override {}
    int endEditing() override;
    void announceChange() override;

private:
    // The working copy replaces the animation's anchors.
    void writeBack();

    std::vector<PolycurveSegment> segments_;
    std::vector<double> durations_;
    PolycurveEditor editor_{&segments_, &durations_, 0};
    mutable PolylinePoints points_;
};
