// The turntable: a short conveyor along a poly-curve that holds one unit and turns about its
// rotation point, so that one end of its line faces the predecessor a unit comes from and then
// the successor it leaves to. It turns the shorter way at its rotation time per quarter turn
// (its pending rotation end, type 53, marks the end of a turn), keeps one entry angle per
// predecessor and one exit angle per successor, and decides when and towards which successor
// a unit on it is turned; its element carries the unit along the table.
#pragma once

#include "KorvantCore/blocks/AngleArray.h"
#include "KorvantCore/blocks/FramedBlock.h"
#include "KorvantCore/graphics/NwPolyNode.h"
#include "KorvantCore/registry/ClassFactory.h"
#include "KorvantCore/registry/ZYQ_TableString.h"
#include "KorvantCore/units/MatToken.h"
#include "KorvantCore/units/UnitLink.h"

#include <cstdint>
#include <memory>
#include <optional>

class EventRecord;
class List;
class ObjLink;
class PathVar;
class PE_TurnTableLine;
class Table;
class TurnTablePages;

class KORVANT_CORE_API NwTurnTable : public FramedBlock<NwPolyNode> {
public:
    static XQHRuntimeClass myXQHRuntimeClass;
    static const XQHRuntimeClass* Class() { return &myXQHRuntimeClass; }
    static const ClassFactory::Registration factory;
    static std::int32_t classNumber;
    static MemberTable members;

    enum MemberRow : std::int32_t {
        rowRotationPoint = 1,
        rowGoToDefaultPosition = 2,
        rowDefaultAngle = 3,
        rowRotationTime = 4,
        rowTargetCtrl = 5,
        rowRotateWhen = 6,
        rowMURotationAttribute = 7,
        rowStopMU = 8,
        rowSetDestination = 9,
        rowGoToAngle = 10,
        rowSetEntryAngles = 11,
        rowGetEntryAngles = 12,
        rowSetExitAngles = 13,
        rowGetExitAngles = 14,
        rowStatRotationEmptyPortion = 15,
        rowStatRotationLoadedPortion = 16,
        rowStatRotationEmptyTime = 17,
        rowStatRotationLoadedTime = 18,
        rowGetDestination = 19,
    };
    enum OwnValue : std::uint16_t {
        ownTargetCtrl = 0x1,
        ownRotationTime = 0x2,
        ownDefaultAngle = 0x4,
        ownRotationPoint = 0x8,
        ownGoToDefault = 0x10,
        ownRotationAttribute = 0x20,
        ownRotateWhen = 0x40,
        ownEntryAngles = 0x80,
        ownExitAngles = 0x100,
        allOwnValues = 0x1ff,
    };
    // When the destination of a unit is decided.
    enum RotateWhen : std::uint8_t {
        onEntry = 0,
        atRotationPoint = 1,
        whenCentred = 2,
        onRequest = 3,
    };
    static constexpr std::int32_t rotationEndEventType = 53;
    static constexpr double angleTolerance = 1e-6;
    static constexpr double defaultRotationTime = 1;
    static constexpr double defaultRotationPoint = 0.5;
    static constexpr std::uint32_t invalidArgumentMessage = 8523;
    static constexpr std::uint32_t notForClassesMessage = 8713;
    static constexpr std::uint32_t noStatisticsMessage = 8749;
    // 8755 "%: No valid table specified."
    static constexpr std::uint32_t noValidTableMessage = 8755;
    // 8375 "Wrong data type for column %: % passed, % expected."
    static constexpr std::uint32_t wrongColumnTypeMessage = 8375;
    // 9587 "The MU '%' is too large for object '%'."
    static constexpr std::uint32_t tooLargeMessage = 9587;
    // 8583 "The % '%' specified in the object '%' does not exist.", with 8191 "destination
    // control".
    static constexpr std::uint32_t missingMethodMessage = 8583;
    static constexpr std::uint32_t destinationControlText = 8191;
    // 9454 "'%': The MU '%' needs a user-defined attribute with the name '%' of the type '%'."
    static constexpr std::uint32_t rotationAttributeMessage = 9454;

    // With a template, a copy in the mode; without one, a fresh table of capacity 1 turning a
    // quarter in a second (mode 3: an empty shell for the reader).
    NwTurnTable(NwTurnTable* templateObject, int mode);
    ~NwTurnTable() override;

    const XQHRuntimeClass* getClass() const override;
    NwObj* cloneObject(int mode) override;
    std::size_t memUsage() const override;
    // "NwTurnTable {", the curve's and the node's keys, the table's, "}".
    bool writeTo(ObjFileWriter& writer) override;
    int readFrom(ObjFileReader& reader) override;
    void relocate() override;
    void afterLoad(int phase) override;

    bool usesExitStrategy() const override { return true; }

    // The run
    void simReset(EventCtl& controller) override;
    void resetStatistics(EventCtl& controller) override;
    void onEvent(EventRecord& record, EventCtl& controller) override;
    void onEventRemoved(EventRecord& record) override;

    // Members: the own rows, then the curve node's.
    std::unique_ptr<MemberList> memberTable() override;
    bool accessMember(MemberAccess& request) override;
    int memberKind(const ZYQ_TableStringEntry* name) override;
    bool canAddUserAttribute(const ZYQ_TableStringEntry* name) override;
    // The current angle brought up to now; one within the tolerance of 0 is 0.
    void notifyAttributeObservers(int phase) override;
    // The node's controls, and the target control under targetCtrlInUse of the second word.
    void getControlsState(std::uint64_t (&state)[2]) override;
    static constexpr std::uint64_t targetCtrlInUse = 1024;
    // From another table: each angle array this table only follows becomes an own copy of the
    // other's where the two differ. Along the origins: such an array becomes a copy of the
    // nearest origin's own one.
    void copyMemberValuesFrom(NwObj* source, MemberList& list, bool fromSource) override;

    // Connectors: one angle entry per connector, appended with the angle towards the node at
    // its other end, or removed with it; entries without a connector go after loading.
    void addPredecessorArc(NwArc* arc) override;
    void addSuccessorArc(NwArc* arc) override;
    void predecessorArcRemoved(NwArc* arc) override;
    void successorArcRemoved(NwArc* arc) override;
    void trimAngleArrays();

    // Units come onto the table only when it faces their predecessor; a table that must turn
    // first refuses for now and fetches the unit when the turn ends.
    bool canAcceptUnit(MatToken& unit, ProdElement* place, double position) override;
    bool insertUnit(MatToken& unit, ProdElement* place, double position, int mode) override;

    // Rotation
    double currentAngle() const { return currentAngle_; }
    double targetAngle() const { return targetAngle_; }
    double rotationTime() const { return rotationTime_; }
    double rotationPoint() const { return rotationPoint_; }
    double defaultAngle() const { return defaultAngle_; }
    bool goesToDefaultPosition() const { return goToDefault_; }
    std::uint8_t rotateWhen() const { return rotateWhen_; }
    bool reversePassing() const { return reversePassing_; }
    bool positionEventDone() const { return positionEventDone_; }
    void setPositionEventDone(bool done) { positionEventDone_ = done; }
    bool isRotating() const { return rotationEnd_ != nullptr; }
    bool ownsValue(OwnValue value) const { return (own_ & value) != 0; }
    const AngleArray* entryAngles() const { return entryAngles_; }
    const AngleArray* exitAngles() const { return exitAngles_; }
    // The unit the table turns or holds for; null when none, or once it is gone.
    MatToken* waitingUnit() const;
    void setWaitingUnit(MatToken* unit);
    void forgetWaitingUnit() { setWaitingUnit(nullptr); }

    // The folded difference a - b in (-pi, pi].
    static double angleDifference(double a, double b);
    // Turns from the current angle to the target, the shorter way; nothing without a controller
    // or while the station is interrupted.
    void startRotation();
    void scheduleRotationEnd(EventCtl& controller, double delay);
    void updateCurrentAngle();
    void cancelRotation(EventCtl* controller);
    // Keeps the angle reached and drops the turn.
    void haltRotation();
    // A turn under way finishes from the angle reached at the new time.
    void setRotationTime(double seconds);
    void setRotationPoint(double metres);
    // A table just drawn turns about the middle of its line: half the line's length becomes its
    // own rotation point when it differs by 1e-6 or more.
    void centreRotationPoint();
    // The empty table turns to the angle (degrees); nothing while a unit waits or is on it.
    void goToAngle(double degrees);

    // Routing
    // The angle (radians, relative to the line) at which the node lies as seen from the
    // rotation point, as a predecessor or a successor, and the side whose arm reaches towards
    // it (2 when both arms are equal).
    AngleEntry angleTowards(const NwObj& node, bool asPredecessor) const;
    // The rotation point in the frame, where connectors meet the table drawn as a line; the
    // node's position otherwise.
    Pair connectorAnchor() const;
    // Where the connector meets the table drawn as a line: the end of the arm that the entry or
    // exit angle of the connector turns towards its node; the longer arm's end on the axis the
    // connector leaves by when it has no angle; the line's own end when it has no node.
    Pair connectorPoint(const NwArc& arc) const override;
    using NwPolyNode::connectorPoint;
    // The square the table sweeps about its rotation point, with the line's margin.
    std::optional<Rect> getIconRect(bool scaled) const override;
    // For a node of another frame: the frame lying in the table's frame that holds it; the node
    // itself in the table's frame; null when neither.
    NwObj* representativeOf(NwObj& node) const;
    // Both angle arrays from the layout: each entry with a connector gets the angle and side
    // towards the node at its other end; the command of the table's menu.
    void recalculateAngles();
    bool handleMenuCommand(std::int32_t command) override;
    static constexpr std::int32_t recalculateAnglesCommand = 34383;
    // The node's destination is decided for the unit on the table.
    void determineDestination(MatToken& unit);
    // The unit on the table is to leave to the node: the table turns towards it, turning the
    // unit round where its side asks for it.
    void setDestination(NwObj* node);
    NwObj* destination() const;
    // The unit has come fully onto the table, resp. left it.
    void unitEntered(MatToken& unit);
    void afterDelivery();
    // Whether the waiting unit still waits for this table; cleared when not.
    void checkWaitingUnit();

    PE_TurnTableLine* element() const;
    // Entry and exit angles as four-column tables, and taken from them.
    void fillAngleTable(List& table, bool exit) const;
    // 0 when taken, else the message refusing the table (8755 or 8375).
    std::uint32_t takeAnglesFromTable(const List& table, bool exit, TransientObject& result);

    // The dialog: its pages filled (-3) and applied (-2), the angle tables opened (10 entry, 9
    // exit) and opened anew when their inherit buttons change (8, 7), both closed (-4).
    enum DialogEvent : int {
        dialogClose = -4,
        dialogFill = -3,
        dialogApply = -2,
        exitInheritChanged = 7,
        entryInheritChanged = 8,
        openExitTableEvent = 9,
        openEntryTableEvent = 10,
    };
    void onDialogEvent(int code, TurnTablePages& pages);
    // The name of a time of RotateWhen in the model language, as methods read it.
    static const char* rotateWhenName(std::int32_t rotateWhen);
    // Once the element took its length from the dialog: a rotation point beyond it moves to
    // the table's end, as the table's own.
    void fitRotationPointToLength();
    // The table in which the dialog edits the angles of the kind; null while none is shown.
    Table* dialogAngleTable(bool exit) const;
    // The dialog's table of the kind goes with its editor.
    void dropDialogAngleTable(bool exit);
    // The dialog's table of the kind in a table editor, editable unless the angles are
    // inherited; nothing without angles.
    void openAngleTable(bool exit, bool inherited);

protected:
    // The settings that this table does not own, from the table it derives from, the arrays
    // shared.
    void takeOriginSettings(Node& origin) override;

private:
    void fillDialog(TurnTablePages& pages) const;
    void applyDialog(TurnTablePages& pages);
    // Inherited, an own copy of as many angles as the origin's gives way to the origin's;
    // otherwise the angles become own and take the dialog's table when one is shown.
    void applyAngles(bool exit, bool inherited);
    // An open dialog of the table shows it anew.
    void refillOpenDialog();
    // The connector at the 1-based position came, resp. goes: its angle is appended towards
    // the node at its other end, resp. removed, in the table's own angles.
    void arcAdded(bool exit, std::int32_t position, const NwObj* other);
    void arcRemoved(bool exit, std::int32_t position);
    bool accessOwnMember(std::int32_t id, MemberAccess& request);
    bool readOwnKey(ObjFileReader& reader, const char* keyword);
    bool readAngleArray(ObjFileReader& reader, AngleArray*& array, OwnValue own);
    // The array becomes the table's own: a copy of the inherited one, or a new empty one.
    AngleArray& ownArray(bool exit);
    // An own copy of the array, or none for none, in place of an inherited one.
    void takeCopyOfArray(bool exit, const AngleArray* from);
    void freeOwnArrays();
    void freeOwnControl();
    // Whether the unit leaves backwards by its rotation attribute; none when the attribute does
    // not decide.
    std::optional<bool> backwardsByAttribute(MatToken& unit);
    // Whether a destination node's conveyor runs backwards: only a plain conveyor says so.
    static bool conveysBackwardsAt(const NwObj& node);
    // The unit is turned end for end on the table, which the unit now crosses the other way;
    // lying wholly on the table, it takes the place mirrored about the table's middle.
    void turnRound(MatToken& unit, EventCtl& controller);
    // The side whose arm, on the way from the rotation point towards a node at the distance
    // (pixels), ends nearer the node.
    std::int32_t armTowards(double distance) const;
    // From the anchor, the end of the longer arm on the axis nearest the direction (right, down,
    // left or up).
    Pair longerArmOnAxis(Pair anchor, Pair towards) const;
    // The longer of the two arms about the rotation point, in pixels; the whole line for no
    // length; 0 for no line.
    double longerArm() const;
    // The rotation point as a part of the element's length; 0 for no length.
    double rotationPointFraction() const;
    void dropEmptyArray(bool exit);
    // The statistics interval of the running turn is closed at now.
    void closeRotationInterval(EventCtl& controller);
    double rotationStatistic(bool loaded, bool portion, bool& gathered) const;
    void endRotation(EventCtl& controller);
    void releaseWaitingUnit(EventCtl& controller);
    // The 0-based position of the connector from (or to) the node; -1 for none.
    std::int32_t connectorIndexOf(const NwObj* node, bool successor) const;
    // The entry angle and side for a unit coming from the node.
    AngleEntry entryAngleFor(const NwObj* from) const;

    EventRecord* rotationEnd_ = nullptr;
    UnitLink waitingUnit_;
    ObjLink* destination_ = nullptr;
    double currentAngle_ = 0;
    double targetAngle_ = 0;
    MatToken::Clock lastAngleUpdate_;
    double emptyRotationBegin_ = -1;
    double emptyRotationTime_ = 0;
    double occupiedRotationBegin_ = -1;
    double occupiedRotationTime_ = 0;
    // Owned while their own flags are set, else the origin's; null for none.
    AngleArray* entryAngles_ = nullptr;
    AngleArray* exitAngles_ = nullptr;
    // Owned while ownTargetCtrl is set, else the origin's; null for none.
    PathVar* targetCtrl_ = nullptr;
    // The unit's user-defined attribute that decides whether it leaves backwards; none when
    // empty.
    ZYQ_TableString rotationAttribute_;
    double rotationTime_ = defaultRotationTime;
    double defaultAngle_ = 0;
    double rotationPoint_ = defaultRotationPoint;
    std::uint8_t rotateWhen_ = onEntry;
    bool goToDefault_ = false;
    bool reversePassing_ = false;
    bool positionEventDone_ = false;
    std::uint16_t own_ = allOwnValues;
    // What the reader keeps until relocation.
    std::uint64_t loadedRotationEnd_ = 0;
    std::uint64_t loadedWaitingUnit_ = 0;
    std::uint64_t loadedDestination_ = 0;
};
