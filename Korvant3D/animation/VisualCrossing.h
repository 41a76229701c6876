// The crossing points of a crossing object in the 3D view: a handle at the outer end of every
// arm and a star of lines from the centre piece's middle to the arms. A click with the editor
// active adds an arm, up to four; dragging a handle moves its arm's outer end, deleting one takes
// its arm away.
#pragma once

#include "Korvant3D/animation/VisualAttributes.h"
#include "Korvant3D/model/GenObjLink.h"

class CrossingObject;

class KORVANT_3D_API VisualCrossing final : public VisualAttributes {
public:
    static constexpr int pathKind = 4;
    static constexpr const char* pathName = "CrossingPoints";
    // Blue (0x00BBGGRR).
    static constexpr std::uint32_t pathColour = 0xFF0000;

    // The crossing's arms as they are count as committed; the crossing knows its editor.
    explicit VisualCrossing(CrossingObject& crossing);
    ~VisualCrossing() override;

    CrossingObject* crossing() const { return crossing_.object(); }

    // The outer ends of the arms 1 to n - 1, read afresh.
    const PolylinePoints* points() const override;
    // From the middle of the centre piece to each arm's outer end and back.
    PolylinePoints linePoints() const override;
    PolylinePoints markerPoints() const override { return *points(); }
    // The handles stand under the crossing.
    GraphObject* getHandleParent() const override;
    bool describe(std::string& text) const override;
    // An arm from the position: a second and third arm at the ends of the centre piece's, a
    // fourth and fifth across it, half its squared length out from its middle on either side.
    // The new number of paths less one; -1 without crossing and once there are five paths.
    int appendPoint(const DCoordinate3d& position) override;
    // The arm gets its handle; every handle then stands at its arm, as an arm inserted before
    // the others moves them on.
    void insertPoint(const DCoordinate3d& position) override;
    // The arms added since editing began go, the last added first.
    void discardAddedPoints() override;
    // The arm of the point (the path after it) goes.
    void removeDataPoint(int index) override;
    // The arm's outer end moves there.
    void setPoint(int index, const DCoordinate3d& position) override;

private:
    // Written as the path's own change, so that the handles are not moved back meanwhile.
    void writePaths(const std::vector<std::vector<std::vector<double>>>& paths);

    GenObjLink<CrossingObject> crossing_;
    mutable PolylinePoints crossingPoints_;
};
