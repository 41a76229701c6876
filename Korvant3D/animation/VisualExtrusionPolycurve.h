// The profile of an extrusion object, edited in the 3D view: a handle at the end of every
// segment, the line drawn as the extrusion follows it, and new segments from the clicks of the
// polycurve tool. The path edits a working copy of the profile and gives it to the extrusion
// with every announced change; the extrusion passes it on to its object in the core.
#pragma once

#include "Korvant3D/animation/PolycurveEditor.h"
#include "Korvant3D/animation/PolycurvePath.h"
#include "Korvant3D/animation/VisualAttributes.h"
#include "Korvant3D/model/GenObjLink.h"

#include <vector>

class ExtrusionObject;

class KORVANT_3D_API VisualExtrusionPolycurve final : public VisualAttributes,
                                                      public PolycurvePath {
public:
    static constexpr int profileKind = 14;
    static constexpr const char* pathName = "ExtrusionPolycurve";
    static constexpr std::uint32_t profileColour = 0xFF0000;

    // Walked from the extrusion's base height.
    explicit VisualExtrusionPolycurve(ExtrusionObject& extrusion);
    ~VisualExtrusionPolycurve() override;

    ExtrusionObject* extrusion() const { return extrusion_.object(); }

    VisualAttributes& visualPath() override { return *this; }
    const std::vector<PolycurveSegment>& segments() const override { return segments_; }
    bool removeLastPoint() override;
    bool isProfile() const override { return true; }

    const PolylinePoints* points() const override;
    PolylinePoints linePoints() const override;
    PolylinePoints markerPoints() const override;
    // The handles stand under the extrusion object.
    GraphObject* getHandleParent() const override;
    bool handlesMoved(std::span<GraphObject* const> objects) override;
    // A handle points where the profile leaves its point.
    void createHandle(int index, GraphObject* prototype) override;
    int appendPoint(const DCoordinate3d& pointer) override;
    void removeDataPoint(int index) override;
    // The start is the extrusion's origin: moving it moves the extrusion object, profile and all.
    void setPoint(int index, const DCoordinate3d& position) override;
    // A profile changed elsewhere is taken over before the handles follow it.
    void resyncPositions() override;
    void resyncOrientations() override;
    void announceChange() override;

private:
    // The heading with which the profile leaves point `index`, about the axis (0, 0, -1).
    double leavingDirection(int index) const;
    void turnHandle(int index);
    void moveExtrusion(const DCoordinate3d& shift);

    GenObjLink<ExtrusionObject> extrusion_;
    std::vector<PolycurveSegment> segments_;
    PolycurveEditor editor_;
    mutable PolylinePoints points_;
};
