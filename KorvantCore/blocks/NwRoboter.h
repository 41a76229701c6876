// The pick-and-place robot: a station that stands among other stations and turns about its
// reference point, takes units from the stations around it and puts them down on others. Each
// station it serves has an angle in its angle table; a turn takes the time of its times table
// times the time factor, and never sweeps over the blocking angle. Its gripper (`PE_Roboter`)
// holds the units it carries; the robot decides when it turns, which unit it picks and where a
// unit goes (its target control, its exit strategy, or "setDestination").
#pragma once

#include "KorvantCore/blocks/FramedBlock.h"
#include "KorvantCore/blocks/RobotAngleTable.h"
#include "KorvantCore/blocks/RobotTimesTable.h"
#include "KorvantCore/blocks/RobotTurn.h"
#include "KorvantCore/elements/SensorClient.h"
#include "KorvantCore/events/DistributedTime.h"
#include "KorvantCore/objects/Node.h"
#include "KorvantCore/registry/ClassFactory.h"
#include "KorvantCore/units/MatToken.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

class EventRecord;
class List;
class RobotAttributesPage;
class RobotDialogPages;
class RobotExitPage;
class Table;
class ObjLink;
class PathVar;
class NwPolyNode;
class PE_Roboter;
class Sensor;

class KORVANT_CORE_API NwRoboter : public FramedBlock<Node>, public SensorClient {
public:
    static XQHRuntimeClass myXQHRuntimeClass;
    static const XQHRuntimeClass* Class() { return &myXQHRuntimeClass; }
    static const ClassFactory::Registration factory;
    static std::int32_t classNumber;
    static MemberTable members;

    enum MemberRow : std::int32_t {
        rowGoToDefaultPosition = 1,
        rowOnlyForEmptyBlockinglist = 2,
        rowDefaultAngle = 3,
        rowTimeFactor = 4,
        rowBlockingAngle = 5,
        rowTargetCtrl = 6,
        rowTargetObject = 7,
        rowTargetSensorID = 8,
        rowTargetSelection = 9,
        rowMUConveyingDirection = 10,
        rowLoadingTime = 11,
        rowUnloadingTime = 12,
        rowIsLoading = 13,
        rowSetDestination = 14,
        rowGetDestination = 15,
        rowGetCurrentAngle = 16,
        rowGetLastDestination = 17,
        rowIsRotating = 18,
        rowSetAnglesTable = 19,
        rowGetAnglesTable = 20,
        rowSetTimesTable = 21,
        rowGetTimesTable = 22,
        rowStatRotationEmptyPortion = 23,
        rowStatRotationLoadedPortion = 24,
        rowStatRotationEmptyTime = 25,
        rowStatRotationLoadedTime = 26,
    };
    // One bit per setting a robot holds itself rather than sharing its origin's.
    enum OwnFlag : std::uint8_t {
        ownTargetCtrl = 0x01,
        ownDefaultAngle = 0x02,
        ownTimeFactor = 0x04,
        ownBlockingAngle = 0x08,
        ownReturnToDefault = 0x10,
        ownOnlyForEmptyBlockingList = 0x20,
        ownAngleTable = 0x40,
        ownTimesTable = 0x80,
    };
    enum OwnFlag2 : std::uint8_t {
        ownTargetObject = 0x01,
        ownTargetSensorId = 0x02,
        ownTargetSelection = 0x04,
        ownConveyingDirection = 0x08,
    };
    // What a robot dropped on a conveyor does at the sensor it sets there.
    enum SensorOperation : std::int32_t {
        pickPart = 1,
        unloadPart = 2,
        placePart = 3,
        loadPart = 4,
    };
    enum TargetSelection : std::int32_t {
        toSuccessor = 1,
        toSensorPosition = 2,
        toVehicleAtSensor = 3,
    };
    static constexpr std::int32_t animationStepEventType = 52;
    static constexpr std::int32_t turnEndEventType = 53;
    static constexpr std::int32_t loadTimerEventType = 55;
    static constexpr double angleTolerance = 1e-6;
    // The model language whose texts are German.
    static constexpr std::int32_t lastConveyingDirection = 8;
    // Files before this version kept times in cells of the times table that no turn reads.
    static constexpr std::int64_t clearedTimesTableVersion = 18000000;
    static constexpr std::uint32_t invalidArgumentMessage = 8523;
    static constexpr std::uint32_t notForClassesMessage = 8713;
    static constexpr std::uint32_t noStatisticsMessage = 8749;
    // 8755 "%: No valid table specified."
    static constexpr std::uint32_t noValidTableMessage = 8755;
    // 8375 "Wrong data type for column %: % passed, % expected."
    static constexpr std::uint32_t wrongColumnTypeMessage = 8375;
    // 8450 "Error in %: %" around 9320 "'%' was not found in the angle table."
    static constexpr std::uint32_t errorInMessage = 8450;
    static constexpr std::uint32_t notInAngleTableMessage = 9320;
    // 9796 "This operation is not allowed when the robot is loading or unloading."
    static constexpr std::uint32_t loadingMessage = 9796;
    // 8601 "A time specified has become negative."
    static constexpr std::uint32_t negativeTimeMessage = 8601;

    // With a template, a copy in the mode; without one, a fresh robot of capacity 1 with every
    // setting its own (mode 3: an empty shell for the reader).
    NwRoboter(NwRoboter* templateObject, int mode);
    ~NwRoboter() override;

    const XQHRuntimeClass* getClass() const override;
    NwObj* cloneObject(int mode) override;
    std::size_t memUsage() const override;
    // "NwRoboter {", the node's keys, the robot's, "}".
    bool writeTo(ObjFileWriter& writer) override;
    int readFrom(ObjFileReader& reader) override;
    void relocate() override;
    void afterLoad(int phase) override;
    void repairAfterCopy() override;
    // Copied with its stations, the robot names the copies: each station copied along, and a
    // linked target object copied along, is taken to its copy.
    void remapStationsAfterCopy();
    // Copied from the source robot and given a 3D object, the robot tells it the stations
    // whose path the copy changed, with the path each had in the source.
    void exchangeCopiedStationsIn3D(const NwRoboter& source) const;

    bool usesExitStrategy() const override { return true; }
    bool offersEntranceControlBeforeActions() const override { return true; }

    // Members: the own rows, then the node's.
    std::unique_ptr<MemberList> memberTable() override;
    bool accessMember(MemberAccess& request) override;
    int memberKind(const ZYQ_TableStringEntry* name) override;
    std::int32_t memberId(const ZYQ_TableStringEntry* name) override;
    bool canAddUserAttribute(const ZYQ_TableStringEntry* name) override;
    // From a robot of the same class: the tables it does not hold itself, the capacity and both
    // times; else what the origins up to the source hold themselves becomes its own.
    void copyMemberValuesFrom(NwObj* source, MemberList& members, bool fromSource) override;

    // A station of the robot's frame dropped on it alone enters the tables at its connection
    // point for picking; anything else is not taken.
    bool takeDrop(const std::vector<NwObj*>& dropped) override;
    // Dropped on a conveyor that carries sensors: the user chooses the operation (picking
    // preselected, and taken without boxes) and the sensor is set up where the robot fell.
    bool dropOnto(Node& target, std::int32_t x, std::int32_t y) override;
    // Connectors add the station at their other end to the tables.
    void addPredecessorArc(NwArc* arc) override;
    void addSuccessorArc(NwArc* arc) override;
    // Moved to another frame: the tables hold the stations its connectors lead to and come
    // from, and no others.
    void rebuildTablesFromConnectors();
    // Every station of the angle table gets the angle of its connection point again (a line
    // that is not connected: of the target sensor on it); the command of the robot's menu.
    void recalculateAngles();
    bool handleMenuCommand(std::int32_t command) override;

    // The run
    void simReset(EventCtl& controller) override;
    void resetStatistics(EventCtl& controller) override;
    void simInit(EventCtl& controller) override;
    void onEvent(EventRecord& record, EventCtl& controller) override;
    void onEventRemoved(EventRecord& record) override;

    // Settings
    double currentAngle() const { return currentAngle_; }
    double targetAngle() const { return targetAngle_; }
    double defaultAngle() const { return defaultAngle_; }
    double blockingAngle() const { return blockingAngle_; }
    double timeFactor() const { return timeFactor_; }
    bool ownsSetting(OwnFlag flag) const { return (own_ & flag) != 0; }
    bool ownsSetting(OwnFlag2 flag) const { return (own2_ & flag) != 0; }
    const RobotAngleTable* angleTable() const { return angleTable_; }
    const RobotTimesTable* timesTable() const { return timesTable_; }
    DistributedTime& loadingTime() { return loadingTime_; }
    DistributedTime& unloadingTime() { return unloadingTime_; }
    PE_Roboter* element() const;

    // Tables
    // The first angle-table entry whose station is the object; -1 when none.
    std::int32_t indexOf(const NwObj* station) const;
    // The entry of the station or of its alias; -1, reported as a run-time error, when none.
    std::int32_t angleIndex(const NwObj* station) const;
    // The angle from the robot's reference point to a point of its frame, in [0, 2 pi).
    double angleToPoint(std::int32_t x, std::int32_t y) const;
    // A station not yet in the tables is added at the angle of the point, with default times.
    void addStation(NwObj& station, std::int32_t x, std::int32_t y);
    // The three-column form of the angle table (number, station, angle in degrees), and the
    // angle table taken from it with the times table kept in step.
    void writeAngleList(List& table) const;
    void setAnglesFromList(const List& table);

    // Turning
    // The signed angle from `current` to `target` that respects the blocking angle.
    double signedTurn(double target, double current) const;
    // The time of a turn between two stations (null: the default position); -1 when the times
    // table has no cell for it.
    double turnTime(const NwObj* from, const NwObj* to) const;
    bool isTurning() const { return turnEndEvent_ != nullptr; }
    // The angle reached now, part of the way through a turn.
    double angleNow() const;
    // Turns to the angle for the station (null: the default position); false when the robot is
    // there already, or cannot reach the station.
    bool turnTo(double angle, NwObj* station);
    void scheduleTurnEnd(EventCtl& controller);
    void cancelTurn(EventCtl* controller);
    // The carrier pauses or fails during a turn, and works again.
    void pauseTurning(EventCtl& controller);
    void resumeTurning(EventCtl& controller);
    // The station has powered up or down: a turn it held starts now.
    void turnAfterPowering(EventCtl& controller);
    double rotationStatistic(bool loaded, bool portion, bool& gathered) const;
    // The station the robot points at, and the one of the running or last turn; null for the
    // default angle, and once the station is gone.
    NwObj* currentStation() const { return stationOf(currentStation_); }
    NwObj* targetStation() const { return stationOf(targetStation_); }

    // Pick-up and delivery
    // A unit asks to enter: the robot turns to its station first, then takes it.
    bool canAcceptUnit(MatToken& unit, ProdElement* place, double position) override;
    bool insertUnit(MatToken& unit, ProdElement* place, double position, int mode) override;
    // A unit on the robot that has no destination yet: a loading time that waited for the
    // station's entrance control before actions runs now; else the unit is sent on when the
    // gripper is full, or the robot picks the next unit.
    void takeEnteredUnit(MatToken& unit, EventCtl& controller);
    // Where the unit on the robot goes, once the gripper is full.
    void chooseTarget(MatToken& unit);
    // The loaded robot turns to the destination (a station; `via` the element of it that takes
    // the unit).
    void turnToDestination(NwObj* destination, ProdElement* via);
    // The unit on the robot leaves it when the robot faces its destination.
    bool deliver(MatToken& unit, EventCtl& controller);
    // A unit left the gripper.
    void unitLeft(MatToken& unit);
    // A unit no longer waits for the robot: the one it loads off the robot being gone, the
    // robot takes the next.
    void waitingUnitWithdrew(const TolvaneObject& waiting);
    // The robot points at the station it delivers to and stands still.
    bool arrivedAtDeliveryTarget() const;
    // The robot became empty after a delivery: it returns to its default angle when asked to.
    void afterDelivery(MatToken& unit);
    // Looks for a unit waiting at the station the robot points at.
    void pickAtCurrentStation(EventCtl& controller);
    // The station, or the element of a station, the carried units go to; null when none.
    OLObject* deliveryTarget() const;
    MatToken* loadingUnit() const;

    // Dropped on the conveyor at the frame position: a sensor there, the conveyor in the tables,
    // and for picking and unloading a control method "OnSensor" (numbered when taken) of the
    // conveyor; null when the conveyor carries no sensors.
    Sensor* setUpSensorOnLine(NwPolyNode& line, std::int32_t x, std::int32_t y,
                              SensorOperation operation);
    // The text of the sensor's control method for picking or unloading; none, with the robot
    // named on the console, when its name is no plain identifier the text could hold.
    std::optional<std::string> sensorMethodText(SensorOperation operation) const;
    bool isWaitingAtStation() const { return isWaiting_; }

    // The dialog: its pages filled (-3) and taken back (-2), the editors of the angle table
    // (10) and the times table (9) opened, opened again when their inherit button changes (8,
    // 7), and dropped with the robot's tables unchanged when the dialog is cancelled (-4).
    enum DialogEvent : int {
        dialogCancel = -4,
        dialogFill = -3,
        dialogApply = -2,
        timesTableInheritChanged = 7,
        angleTableInheritChanged = 8,
        timesTableButton = 9,
        angleTableButton = 10,
    };
    // 9786 "The sensor with ID % on '%' is already used by '%'."
    static constexpr std::uint32_t sensorInUseMessage = 9786;
    void onDialogEvent(int code, RobotDialogPages& pages);
    // The editors show copies of the tables, read-only while the table is inherited; an open
    // one is shown again.
    void openAngleTableEditor(bool inherited);
    void openTimesTableEditor(bool inherited);
    // The copies the editors show; null while none is open.
    const Table* angleTableEditor() const { return angleEditor_; }
    const Table* timesTableEditor() const { return timesEditor_; }
    Table* angleTableEditor() { return angleEditor_; }
    Table* timesTableEditor() { return timesEditor_; }

    // Target sensors
    // The sensor the robot puts units down at: the one it holds, else the one of the target
    // object with the target sensor id; null when none.
    Sensor* findSensor();
    // Lets the held sensor go and takes the target sensor anew; false when another robot holds
    // it.
    bool refreshSensor();
    // A unit passed the target sensor: a waiting delivery tries again.
    void sensorTriggered(Node& station, std::int32_t sensorId, bool atFront,
                         MatToken* unit) override;

protected:
    // Every setting the robot does not hold itself takes the origin's value, the tables shared.
    void takeOriginSettings(Node& origin) override;

private:
    bool accessOwnMember(std::int32_t id, MemberAccess& request);
    bool readOwnKey(ObjFileReader& reader, const char* keyword);
    void writeOwnKeys(ObjFileWriter& writer) const;
    // The tables become the robot's own: a copy of the shared ones, or new ones.
    RobotAngleTable& ownedAngleTable();
    RobotTimesTable& ownedTimesTable();
    void freeOwnSettings();
    // The station at the end of a connector enters the tables at its connection point.
    void addStationAtArc(BaseNode* station, int end);
    // Where a station of the table is served from; none for a line that is not connected and
    // holds no target sensor.
    std::optional<Pair> servingPoint(BaseNode& station);
    RobotTurnGeometry geometry() const;
    // The frame inside the robot's frame that holds the station, else the node at the end of
    // the robot's connector that leads to it; null when none.
    const NwObj* aliasOf(const NwObj* station) const;
    void closeRotationInterval(EventCtl& controller);
    // The timer of a unit loaded off a conveyor, or held on the conveyor it was put down on,
    // stops while the robot stops, and goes on with it.
    void holdTimerOffTheRobot(bool hold, EventCtl& controller);
    void endTurn(EventCtl& controller);
    void setLink(ObjLink*& link, OLObject* object);
    static OLObject* linked(const ObjLink* link);
    static NwObj* stationOf(const ObjLink* link);
    ProdElement* targetElement() const;
    // The element, and the reservation it holds for the unit, are let go.
    ProdElement* takeTargetElement();
    double drawTime(DistributedTime& time, MatToken& unit);
    // A unit on a conveyor is loaded where it stands; the robot takes it once the time is over.
    void loadOffConveyor(MatToken& unit, double time, int mode, EventCtl& controller);
    void startLoadTimer(double time, MatToken& unit, EventCtl& controller);
    void endLoadTimer(EventCtl& controller);
    void forgetLoadingUnit(EventCtl& controller);
    // The station's entrance control before actions runs for a unit the robot takes, before
    // the loading time is drawn.
    bool runsEntranceControlFirst() const;
    // Once that control has run, the unit is loaded: true while its loading time runs.
    bool loadAfterEntranceControl(MatToken& unit, EventCtl& controller);
    // The element the unit was loaded from gets its place back and passes on; false when none
    // was kept.
    bool releaseStationLoadedFrom(const MatToken& unit, EventCtl& controller);
    // The loading or unloading time ends unfinished: its event goes, held by the unit or not.
    void cancelLoadTimer(EventCtl& controller);
    // The unit turned by the conveying direction before it is put down.
    void applyConveyingDirection(MatToken& unit) const;
    void runTargetControl(MatToken& unit);
    void releaseSensor();
    // The station of the target sensor the carried units go to; null for other targets.
    Sensor* sensorOfTarget(const Node* station);
    // Into the station, at the target sensor's position when the robot has one there.
    bool transferToStation(MatToken& unit, Node& station, ProdElement* via, EventCtl& controller);
    // A unit put onto a conveyor lies there at once, stopped, until the unloading time is over.
    bool putDownHeld(MatToken& unit, Node& station, ProdElement* via, double time,
                     EventCtl& controller);
    void releaseHeldUnit(MatToken& unit, EventCtl& controller);
    void setDestination(MemberAccess& request);
    void timesTableMember(std::int32_t id, MemberAccess& request);
    void setOwn(OwnFlag flag, bool own);
    void setOwn(OwnFlag2 flag, bool own);
    void discardEditor(Table*& editor);
    void fillDialog(RobotAttributesPage& page, RobotDialogPages& pages);
    // In this order: the check boxes, the time factor, the capacity and the angles; then the
    // tables, the loading and unloading times, the conveying direction, the target control and
    // the exit behaviour. A field whose own state is clear takes the origin's value.
    void applyDialog(RobotAttributesPage& page, RobotDialogPages& pages);
    void applyAttributes(RobotAttributesPage& page, const NwRoboter* from);
    void applyTables(const RobotAttributesPage& page, const NwRoboter* from);
    void applyTimes(RobotAttributesPage& page, const NwRoboter* from);
    // A path typed (empty: none), or the origin's shared one.
    static void applyPath(PathVar*& path, bool owned, const std::string& text, bool own,
                          PathVar* inherited);
    // A target that changed is checked: a sensor another robot holds is shown in a message box
    // and not kept.
    void applyExitPage(const RobotExitPage& page, const NwRoboter* from, RobotDialogPages& pages);
    void takeValuesOf(const NwRoboter& other);
    void ownWhatOriginsOwn(const NwObj* source);

    // The copies open in the table editors; owned until discarded.
    Table* angleEditor_ = nullptr;
    Table* timesEditor_ = nullptr;
    EventRecord* turnEndEvent_ = nullptr;
    EventRecord* animationStepEvent_ = nullptr;
    ObjLink* loadingUnit_ = nullptr;
    ObjLink* targetNode_ = nullptr;
    ObjLink* waitingTarget_ = nullptr;
    ObjLink* sensorLink_ = nullptr;
    double currentAngle_ = 0;
    double targetAngle_ = 0;
    MatToken::Clock lastAngleUpdate_;
    double rotationDuration_ = 0;
    double rotationAngle_ = 0;
    double emptyRotationBegin_ = -1;
    double emptyRotationTime_ = 0;
    double occupiedRotationBegin_ = -1;
    double occupiedRotationTime_ = 0;
    ObjLink* currentStation_ = nullptr;
    ObjLink* targetStation_ = nullptr;
    DistributedTime loadingTime_;
    DistributedTime unloadingTime_;
    // Owned while their own bits are set, else the origin's; null for none.
    RobotAngleTable* angleTable_ = nullptr;
    RobotTimesTable* timesTable_ = nullptr;
    PathVar* targetCtrl_ = nullptr;
    PathVar* targetObject_ = nullptr;
    double defaultAngle_ = 0;
    double timeFactor_ = 1;
    double blockingAngle_ = RobotTurn::noBlockingAngle;
    // The element loaded from or unloaded into, reserved for the unit; a counted link, as its
    // station may go meanwhile.
    ObjLink* targetElement_ = nullptr;
    std::int32_t targetSensorId_ = 0;
    std::int32_t targetSelection_ = toSuccessor;
    std::int32_t conveyingDirection_ = 1;
    bool returnToDefault_ = false;
    bool onlyForEmptyBlockingList_ = false;
    bool isWaiting_ = false;
    bool loadUnloadDone_ = false;
    // Set while a unit moves onto a conveyor to be held there: its leaving is not yet the end
    // of the delivery.
    bool puttingDownHeld_ = false;
    std::uint8_t own_ = 0;
    std::uint8_t own2_ = 0;
    // What the reader keeps until relocation.
    struct Saved {
        std::uint64_t turnEnd = 0;
        std::uint64_t animationStep = 0;
        std::uint64_t loadingUnit = 0;
        std::uint64_t targetNode = 0;
        std::uint64_t waitingTarget = 0;
        std::uint64_t sensor = 0;
        std::uint64_t currentStation = 0;
        std::uint64_t targetStation = 0;
        std::uint64_t targetElement = 0;
        std::uint64_t reservation = 0;
    } saved_;
};
