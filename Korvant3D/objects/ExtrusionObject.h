// The 3D object of a length-oriented building block (conveyors, lines, tracks, converters,
// pipes): a cross-section configuration swept along a path. The path comes from the core
// object's polycurve; width and base height are kept in step with the core, and the MU path
// "Default" follows the sampled path. Stored under the class keyword "ExtrusionObject".
#pragma once

#include "Korvant3D/model/StationaryObject.h"
#include "Korvant3D/model/TextVersion.h"
#include "KorvantCore/graphics/DCoordinate3d.h"
#include "platform/jt/JtString.h"

#include <optional>
#include <vector>

class Nw2Way;
class PolycurveData;
class Sensor3D;
class VisualExtrusionPolycurve;
struct NamedPointList;
struct ExtrusionConfiguration;

class KORVANT_3D_API ExtrusionObject : public StationaryObject {
public:
    static XQHRuntimeClass myClass;
    static const std::int32_t classNumber;
    static constexpr const char* defaultPathName = "Default";
    // The lanes of a two-lane track: A to the right of the path, B back on its left.
    static constexpr const char* laneAPathName = "A";
    static constexpr const char* laneBPathName = "B";

    enum ExtrusionAttributeIndex : int {
        extSegmentsAttribute = 22,
        extConfigurationAttribute = 23,
        aniGravityModeAttribute = 24,
        animationOffsetAttribute = 25,
        widthAttribute = 26,
        baseHeightAttribute = 27,
        showSensorsAttribute = 28,
    };
    static constexpr int lastAttributeIndex = showSensorsAttribute;
    // The ObstacleForWorker value by which the widened path bars the workers' way.
    static constexpr std::int32_t pathObstacle = 4;

    // Without origin: one element "ExtrusionGroup1", a straight path of 2 m along x, 1 m wide,
    // showing sensors, with its graphic generated.
    ExtrusionObject(GraphObject* parent, GraphObject* origin, int mode);
    static ExtrusionObject* createExtrusionObject(GraphObject* parent, GraphObject* origin,
                                                  int mode) {
        return create<ExtrusionObject>(parent, origin, mode);
    }
    static ExtrusionObject* createExtrusionClassFromScratch(GraphObject* parent) {
        return createExtrusionObject(parent, nullptr, 4);
    }
    // The element of a new class: a flat rectangle of unit width just below the path in light
    // grey, under the name.
    static ExtrusionConfiguration defaultElement(const char* name);

    const XQHRuntimeClass* getMetaClass() const override { return &myClass; }
    GraphObject* createCopy(int mode, GraphObject* parent, int) override;
    int lookupAttributeIndex(const char* name) const override;
    void attributeChanged(Attribute* attribute, const void* source) override;
    // The elements swept along the stations of the path: those of graphic group 0 into the
    // default group, those of group n into the generated group "extrusion" n; groups of
    // numbers above the highest in use go.
    void createDefaultGraphic() override;
    static constexpr const char* extrusionGroupPrefix = "extrusion";
    static JtString extrusionGroupName(std::int32_t number);
    // The path is sampled from the settings read.
    int readFromStream(ObjFileReader& reader) override;
    // Older texts' extrusion keywords become today's settings, announcing nothing.
    bool readLegacyAttribute(const Attribute& read, const char* keyword,
                             const std::array<int, 4>& commonVersion) override;

    const PolycurveData& segments() const;
    const std::vector<ExtrusionConfiguration>& configuration() const;
    double width() const;
    double baseHeight() const;
    bool showsSensors() const;
    // Through the change protocol; `source` is the core object when the core made the change.
    void setSegments(const PolycurveData& segments, const void* source = nullptr);
    void setWidth(double width, const void* source = nullptr);
    void setBaseHeight(double height, const void* source = nullptr);
    // The path that edits the profile in the 3D view, null while none does.
    VisualExtrusionPolycurve* polycurvePath() const { return polycurvePath_; }
    void setPolycurvePath(VisualExtrusionPolycurve* path) { polycurvePath_ = path; }
    // The sampled path in object coordinates.
    const std::vector<DCoordinate3d>& pathPoints() const { return pathPoints_; }
    // The path's vertices: the end of every segment, from the base height.
    std::vector<DCoordinate3d> cornerPoints() const;

    // Samples the segments from the base height at the model's curve precision, marks the
    // generated graphic for rebuilding and regenerates the MU paths; an empty polycurve leaves
    // the path as it is.
    void rebuildPath();
    // The MU path "Default" follows the path moved by the animation offset; on a two-lane
    // track the lanes "A" and "B" lie half the track pitch to either side.
    void generateAnimationPaths();
    bool isGeneratedAnimationPathName(const char* name) const;

    // Where the path is at the distance along it (on the line moved sideways by the offset,
    // to the left for positive offsets): the point in object coordinates, the heading
    // (counter-clockwise from x) and the slope there, in radians.
    struct PathPlace {
        DCoordinate3d position;
        double heading = 0;
        double slope = 0;
    };
    PathPlace pointAtDistance(double distance, double lateralOffset) const;
    // The barriers of the core's sensors: the sensor of the number on the side at the distance
    // along the path (the whole width, or one lane of a two-lane track); moved along the path;
    // deleted. False when the object has no such sensor.
    Sensor3D* addSensorObject(std::int32_t number, int side, double distance);
    bool moveSensorObject(std::int32_t number, int side, double distance);
    bool removeSensorObject(std::int32_t number, int side);
    // The first sensor child of the number and side; null for none.
    Sensor3D* findSensor(std::int32_t number, int side) const;
    // Every sensor child goes and the core makes those of its line anew.
    void recreateSensors();
    // Data older than 1.6.9.3 placed sensors otherwise: every bound extrusion object at or
    // below the object takes them from the core.
    static void convertLegacySensors(GraphObject& top, const TextVersion& dataVersion);
    static constexpr TextVersion firstPlacedSensorsVersion{1, 6, 9, 3};

    // With ObstacleForWorker 4 the band the path runs through bars the workers' way: the path
    // widened to the object's width on both sides; the graphic groups that are not generated
    // add their own. A footpath's two ends stay open, so that workers step on and off there.
    void addWorkerObstacleOutline(ObstacleMap& map, const Matrix4& world) override;

    // Connection points: the first (low x side) and last (high x side) point of the path, and
    // the middles of the long sides (high y left, low y right) at the configuration's lateral
    // extent times the width; from the nearest origin with a path when the object has none.
    DCoordinate3d getReferencePoint(int type, bool flag,
                                    const DCoordinate3d* towards) const override;
    Extent getExtent(int type, bool flag) const override;

private:
    // The barrier's span across the object and where along the path it stands.
    struct SensorPlace {
        double beamStart = 0;
        double beamEnd = 0;
        PathPlace place;
    };
    SensorPlace sensorPlace(int side, double distance) const;
    // The least squared distance between two points the obstacle outline keeps: larger along
    // wide arcs, so that their many samples do not crowd the outline.
    double obstacleOutlineSpacing() const;
    std::optional<DCoordinate3d> pathReferencePoint(int type) const;
    void setGeneratedPath(std::vector<NamedPointList>& animations, const char* name,
                          const std::vector<std::vector<double>>& points) const;
    const Nw2Way* twoLaneTrack() const;
    // The sensors of a bound object show or hide as ShowSensors says.
    void applySensorVisibility();
    // The bound core curve node takes the setting, unless the core made the change.
    void writeBackToCore(int index, const void* source) const;
    // With automatic graphics the generated graphic is built again and the views redraw.
    void regenerateGraphic();
    // False, the path kept, for an empty polycurve.
    bool samplePath();

    std::vector<DCoordinate3d> pathPoints_;
    VisualExtrusionPolycurve* polycurvePath_ = nullptr;
};
