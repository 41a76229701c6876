// A point on a line element at which passing units make the system react: when a unit's
// front or rear reaches it (or, as a light barrier, while a unit covers it) the sensor fires,
// queueing its control with the sensor's id and whether the front passed. Its position counts
// in metres from the entrance or, relative, as a fraction of the line's length. A sensor of a
// derived line takes each setting from the sensor of the origin's line until it sets its own;
// the own bits of its flags say which it has set.
#pragma once

#include "KorvantCore/elements/SensorCore.h"
#include "KorvantCore/registry/KeywordTable.h"
#include "KorvantCore/registry/MemberValueNames.h"

#include <cstdint>
#include <string>

class DocumentationPrinter;
class MatToken;
class Node;
class NwObj;
class ObjFileReader;
class ObjFileWriter;
class PathVar;
class PE_Line;
class SensorClient;
class SensorList;

class KORVANT_CORE_API Sensor : public SensorCore<Sensor, SensorList> {
public:
    static XQHRuntimeClass myXQHRuntimeClass;
    static const XQHRuntimeClass* Class() { return &myXQHRuntimeClass; }
    static std::int32_t classNumber;
    static MemberTable members;
    static KeywordTable keywords;

    enum MemberRow : std::int32_t {
        rowPosition = 5,
        rowPositionType = 6,
        rowCtrl = 7,
        rowDestination = 8,
        rowFront = 9,
        rowRear = 10,
        rowActivate = 11,
        rowLanes = 12,
        rowLightBarrierMode = 13,
    };
    // Value bits, then the own bits of the settings.
    enum Flag : std::uint32_t {
        relative = 0x1,
        front = 0x2,
        rear = 0x4,
        ifDestination = 0x8,
        bothLanes = 0x10,
        lightBarrier = 0x20,
        ownPosition = 0x40,
        ownFront = 0x80,
        ownRear = 0x100,
        ownDestination = 0x200,
        ownActivate = 0x400,
        ownControl = 0x800,
        ownLightBarrier = 0x1000,
        valueBits = 0x3f,
        ownBits = 0x1fc0,
    };
    enum PositionType : std::int32_t { lengthPosition = 1, relativePosition = 2 };
    static constexpr MemberValueName positionTypeNames[] = {{"Length", "Länge"},
                                                            {"Relative", "Relativ"}};
    static constexpr MemberValueName activateNames[] = {{"Always", "Immer"},
                                                        {"IfDestination", "WennZiel"}};
    static constexpr MemberValueName laneNames[] = {
        {"LaneA", "SpurA"}, {"LaneB", "SpurB"}, {"BothLanes", "BeideSpuren"}};
    static constexpr std::uint32_t missingMethodMessage = 8583;
    static constexpr std::uint32_t laneOnTwoLaneTrackOnlyMessage = 8824;
    static constexpr std::uint32_t inheritedLaneMessage = 8876;
    static constexpr std::uint32_t sensorControlKind = 8874;
    static constexpr std::uint32_t unknownIdentifierMessage = 9174;
    static constexpr std::uint32_t tooltipMessage = 9262;
    static constexpr std::uint32_t tooltipPositionMessage = 9263;
    static constexpr std::uint32_t tooltipDestinationMessage = 9264;
    static constexpr std::uint32_t frontText = 9265;
    static constexpr std::uint32_t rearText = 9266;
    static constexpr std::uint32_t lightBarrierText = 9592;

    // Defined here: every setting own, Front set, at 0 m, with an empty control.
    explicit Sensor(SensorList* owner);
    // From the source in the object model's construction mode: a new class sets every setting
    // itself, a duplicate or copy keeps the source's origin and own bits, anything else derives
    // from the source.
    Sensor(SensorList* owner, const Sensor& source, int mode);
    // A sensor block, "Sensor" consumed; the origin is found when the model is relocated.
    static Sensor* readNew(ObjFileReader& reader, SensorList* owner);
    Sensor(const Sensor&) = delete;
    Sensor& operator=(const Sensor&) = delete;
    // Leaves its list and frees its own paths.
    ~Sensor() override;

    const XQHRuntimeClass* getClass() const override;
    std::size_t memUsage() const override;
    bool writeTo(ObjFileWriter& writer) override;

    // Its id, position, control and whether it fires for fronts and rears, indented under the
    // list's heading.
    void printDocumentation(DocumentationPrinter& printer) const;
    std::uint32_t flags() const { return flags_; }
    // The position, own from now on: metres, or a fraction of the line's length when relative.
    void setPosition(double position, bool isRelative);
    // The user moves the sensor along its lane by metres, lane B running the other way; it
    // stays on the lane and keeps its position type. The 3D view, the list and the other half
    // of a pair follow.
    void moveBy(double distance);
    double absolutePosition() const;
    bool isOutOfRange() const;
    const PathVar* destination() const { return destination_; }
    void setDestination(const TransientObject& value);
    // The setting follows the origin's again (an own path of it is freed); nothing without an
    // origin.
    void inheritSetting(Flag own);
    // An own destination is freed; the sensor has none until it takes one.
    void dropOwnDestination();

    // On a two-lane track: the sensor with this id on the other lane, which for a sensor of
    // both lanes is the other half of its pair; null elsewhere.
    Sensor* twin() const;
    bool isOnSecondLane() const;
    // The lanes value: 3 for both lanes, else 2 on lane B and 1 on lane A or a single line.
    std::int32_t lanes() const;
    // The position opposite the twin's, lane B running the other way; a lane of another length
    // scales it.
    void mirrorFrom(const Sensor& twin);
    // After a change of the sensor: its list is refreshed, and the other half of a pair takes
    // the activation, the light-barrier mode, the destination and the control, its list
    // refreshed too. Front and rear stay each lane's own.
    void propagateToTwin();

    // The 3D view's mark of the sensor, while a view runs and the station has a 3D object: at
    // the absolute position, mirrored on lane B; lane B's half of a pair has none, the pair
    // being shown once. The lane code is 0 on a single line and for a pair, else 1 for the
    // lane on the traffic side and 2 for the other.
    int laneCode3d() const;
    void notify3dCreate() const;
    void notify3dMove() const;
    void notify3dDelete() const;
    // The sensor became a pair or a single sensor again: its mark is shown anew.
    void notify3dLanes(bool pair) const;

    // The client holding the sensor is told first, then the control is queued with the station
    // as its object and the unit as its trigger.
    void fire(MatToken* unit, bool atFront);
    // One client holds the sensor at a time: false when another holds it. Only the holder lets
    // it go.
    bool reserveFor(SensorClient& client);
    void release(const SensorClient& client);
    // A reset lets go of any holder; holders take their sensors again for the next run.
    void dropReservation() { reservation_ = nullptr; }
    SensorClient* reservation() const { return reservation_; }
    // The station of the sensor's line.
    Node* stationNode() const;
    // The text shown over the sensor.
    std::string tooltipText() const;

    // What the origin sets is taken over where this sensor has not set its own; outside
    // reading, a pair's lane-B half follows an inherited position of lane A's.
    void inheritFromOrigin(bool reading);
    // Each setting in which the other sensor differs becomes this sensor's own with the other's
    // value: position (not its type), front, rear, light-barrier mode, control, activation,
    // and the destination where both have one.
    void takeSettingsOf(const Sensor& other);
    // The origin chain is shortened to the sensor of the object: what a skipped ancestor set
    // itself becomes this sensor's own.
    void retargetOrigin(const NwObj* object);
    void relocate();
    void afterLoad(int phase);

private:
    friend class SensorCore<Sensor, SensorList>;

    PE_Line* line() const;
    // Where the 3D view shows the sensor along its lane.
    double position3d() const;
    // The refreshed list shows and sorts the change; its units plan anew.
    void refreshList();
    void readKey(std::int32_t key, ObjFileReader& reader);
    bool readMember(std::int32_t id, MemberAccess& request);
    bool writeMember(std::int32_t id, MemberAccess& request);
    Sensor* pairedTwin() const { return hasFlag(bothLanes) ? twin() : nullptr; }
    // The other half of a pair takes this sensor's position, mirrored, as its own.
    void mirrorToTwin();
    // Validated by the member write: the sensor moves to a lane or becomes a pair, a half made
    // or deleted on the other lane's list, which is the sensor itself when it leaves its lane.
    void changeLanes(std::int32_t lanes, SensorList& other);

    SensorClient* reservation_ = nullptr;
    // Owned while its own bit is set, else the origin's.
    PathVar* destination_ = nullptr;
};
