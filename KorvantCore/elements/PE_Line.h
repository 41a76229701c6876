// The element of every station whose units lie at positions along a length. Positions count
// from the entrance end (0) to the exit end (`length`); each unit on the element has one
// segment here, kept in order of decreasing position, so the first segment is the front unit's
// and the last the unit's nearest the entrance. The element answers the occupancy questions
// (fullness, occupied and free length, a free place), plans each unit's next move event from
// its position and the units around it, and lets units in and out.
#pragma once

#include "KorvantCore/blocks/BlockingList.h"
#include "KorvantCore/elements/PosSeg.h"
#include "KorvantCore/elements/ProdElement.h"
#include "KorvantCore/elements/SensorList.h"
#include "KorvantCore/registry/ElementFactory.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class LineDialogPage;
class List;

class KORVANT_CORE_API PE_Line : public ProdElement {
public:
    static XQHRuntimeClass myXQHRuntimeClass;
    static const XQHRuntimeClass* Class() { return &myXQHRuntimeClass; }
    static std::int32_t classNumber;
    static MemberTable members;

    enum MemberRow : std::int32_t {
        rowCont = 1,
        rowLength = 2,
        rowOccupiedLength = 3,
        rowBwEntranceCtrl = 4,
        rowBwExitCtrl = 5,
        rowBwEntranceCtrlFront = 6,
        rowBwEntranceCtrlRear = 7,
        rowBwExitCtrlFront = 8,
        rowBwExitCtrlRear = 9,
        rowBwBlockList = 10,
        rowFull = 12,
        rowDrawMUs = 13,
    };
    enum LineFlag : std::uint32_t {
        deletingUnits = 0x1,
        bwEntryBegin = 0x4,
        bwEntryEnd = 0x8,
        bwExitBegin = 0x10,
        bwExitEnd = 0x20,
        ownLength = 0x40,
        ownBwEntryCtrl = 0x80,
        ownBwExitCtrl = 0x100,
        ownBwEntryBegin = 0x200,
        ownBwEntryEnd = 0x400,
        ownBwExitBegin = 0x800,
        ownBwExitEnd = 0x1000,
        ownValueFlags = 0x1fc0,
    };
    static constexpr double tolerance = 1e-6;
    // Positions and lengths compare with the tolerance.
    static bool nearlyEqual(double x, double y) { return x - y < tolerance && y - x < tolerance; }
    static constexpr double defaultLength = 2;
    static constexpr std::int32_t animationEventType = 13;
    static constexpr std::uint32_t lengthBlockedByUnitsMessage = 8587;
    static constexpr std::uint32_t noSpaceForLengthMessage = 8729;
    static constexpr std::uint32_t capacityBelowUnitsMessage = 8585;
    static constexpr std::uint32_t backwardEntranceControlKind = 8119;
    static constexpr std::uint32_t backwardExitControlKind = 8120;
    static constexpr std::uint32_t incompatibleValueMessage = 8048;
    // The two backward controls, each with its own-value flag.
    enum class BackwardControl { entrance, exit };

    // Without a template a fresh element of length 2 that owns its settings (mode 3: owns
    // none); with one, a copy in the mode with copies of the template's units.
    explicit PE_Line(MatCarrier* carrier);
    PE_Line(MatCarrier* carrier, int mode);
    PE_Line(MatCarrier& carrier, const PE_Line& templateLine, int mode);
    ~PE_Line() override;

    const XQHRuntimeClass* getClass() const override;
    std::size_t memUsage() const override;

    std::uint32_t lineFlags() const { return lineFlags_; }
    bool hasLineFlag(LineFlag flag) const { return (lineFlags_ & flag) != 0; }
    void setLineFlag(LineFlag flag, bool on) {
        lineFlags_ = on ? lineFlags_ | flag : lineFlags_ & ~flag;
    }
    std::int32_t segmentCount() const { return segmentCount_; }
    PosSeg* lastSegment() const;

    // Occupancy
    double length() const override { return length_; }
    virtual int unitCountForCapacity() const { return segmentCount_; }
    // Packed from end to end without gaps; with `checkMotion` the trailing units also stand.
    bool isCompletelyFilled(bool checkMotion);
    double occupiedLength();
    int unitCount() const override { return segmentCount_; }
    int ownUnitCount() const override;
    MatToken* unitAt(int index) const override;
    MatToken* exitUnitAt(int index) const override;
    bool isFull() const override;
    bool hasFreePlace(EventCtl* controller, bool retry) override;
    bool hasRoomAtEntrance(EventCtl* controller) override;
    // The free length (at most x) at the exit end or at the entrance end, looking on over the
    // neighbours from the element the question started on, with the position bound b there.
    // The parts of `placed`, a unit put down at a place, leave their room free for it.
    double freeLengthAhead(double x, EventCtl* controller, const PE_Line* origin, double b,
                           const MatToken* placed = nullptr);
    double freeLengthBehind(double x, EventCtl* controller, const PE_Line* origin, double b,
                            const MatToken* placed = nullptr);
    // A place for the unit with its front at x (-1: as near to the exit as possible): the front
    // found and the neighbouring segments towards the exit (`before`) and the entrance.
    bool findGap(MatToken& unit, int mode, double x, double& front, PosSeg*& before,
                 PosSeg*& after);
    // Lays the rest of a unit longer than its room onto the predecessors, or the front part
    // beyond the exit onto the successors.
    void extendToPredecessor(PosSeg& segment, double extent);
    void extendToSuccessor(PosSeg& segment);
    // Whether the units allow the length; when not, the message number.
    bool canSetLength(double x, std::uint32_t& message);
    // Keeps every unit's distance to the exit, unless the last would be pushed beyond the
    // entrance; then the front unit is moved up to the new exit.
    void setLength(double x);
    bool canSetCapacity(std::int32_t capacity, std::uint32_t& error) override;
    void capacityChanged() override;
    bool isLine() const override { return true; }
    // The line is a vehicle's loading bay.
    bool isOnVehicle() const;

    // Entry and movement
    // The unit is asked for at the end its entry puts it at.
    bool canEnter(MatToken& unit) override;
    // The unit comes in travelling forward at the entrance end, or else backward at the exit
    // end. A vehicle's belt, and a belt taking a unit off one, take it in at the end they run
    // from.
    bool canEnter(MatToken& unit, bool forward);
    bool enter(MatToken& unit) override;
    bool canAccept(MatToken& unit) override;
    bool accept(MatToken& unit) override;
    // A place whose front lies exactly at the position, or the one nearest the exit for -1.
    bool canAcceptAt(MatToken& unit, double position) override;
    bool acceptAt(MatToken& unit, double position) override;
    // A place whose front lies exactly at the position, which lies on the line beyond its
    // entrance.
    bool canEnterAt(MatToken& unit, double position) override;
    bool enterAt(MatToken& unit, double position) override;
    void release(MatToken& unit) override;
    void takeUnit(MatToken& unit, EventCtl* controller, bool direct) override;
    // The unit booked here travels against the belt and is to take the belt's way: it lies the
    // same way round, and the belt behind it would not carry it straight back.
    bool turnsUnitItsWay(const MatToken& unit) const;
    // Puts the unit at its front position x (-1: nearest the exit); false when there is no
    // such place.
    bool placeUnit(MatToken& unit, double x, bool initialise);
    EventRecord* scheduleNextMove(MatToken& unit) override;
    // The distance the unit may travel before something happens to it.
    double distanceToNext(MatToken& unit);
    // The signed distance from the unit's leading end to its element's end; false when that
    // end lies beyond the element.
    bool distanceToElementEnd(const MatToken& unit, double& distance) const;
    // The overlap is written on the console; the answer separates the units (type 3 now).
    EventRecord* reportOverlap(MatToken& unit, MatToken& other, double overlap);
    void unitLeft(MatToken& unit, EventCtl* controller, bool against) override;
    void rearEntered(MatToken& unit, EventCtl* controller, bool against) override;
    void unitReachedEnd(MatToken& unit, EventCtl* controller) override;
    virtual void afterUnitReachedEnd(EventCtl* controller, MatToken& unit);
    // The unit's trailing segment here goes: the unit behind is told, the station books and
    // lets units in.
    void removeSegment(PosSeg& segment, MatToken& unit, EventCtl* controller);
    void afterUnitLeft(EventCtl* controller, MatToken& unit, bool throughEntrance) override;
    // The belt keeps the unit standing although it could move; false until sensors and holds.
    virtual bool keepsLineStopped(MatToken& unit);
    // Every unit on the element gets its next move planned anew, or only brought up to now.
    void rescheduleUnits();
    void updateUnitPositions();

    // Animation steps: whether the units are shown moving here, the signed distance the unit
    // has to go to its next animation position, and the pending step.
    bool needsAnimationRefresh(EventCtl* controller);
    double distanceToAnimationPosition(const MatToken& unit) const;
    // How far the unit has come along the line, brought up to now: its booking point's
    // position over the length, 0 on a line without length.
    double unitProgress(const MatToken& unit) const;
    // The progress, which is no time.
    double dwellTime(const MatToken& unit, bool& valid) const override;
    EventRecord* animationEvent() const { return nextAniEvent_; }
    // With units shown moving here, each of its own units is brought up to now and drawn anew
    // where it has come.
    void refreshAnimation(EventCtl& controller);

    // The run
    void simReset(EventCtl& controller) override;
    void resetStatistics(EventCtl& controller) override;
    void simInit(EventCtl& controller) override;
    void onEvent(EventRecord& record, EventCtl& controller) override;
    void onEventRemoved(EventRecord& record) override;
    void deleteContents() override;
    void deleteContained() override;
    void prepareDelete(TolvaneObject* root) override;
    bool isWaiting() const override;
    bool isWorking() const override;
    bool isBlocked() const override;
    void stopUnits(EventCtl& controller, bool flag) override;
    void continueUnits(EventCtl& controller, bool flag) override;

    // Members: the rows, then the element's.
    bool accessMember(MemberAccess& request) override;
    int memberKind(const ZYQ_TableStringEntry* name) override;
    std::int32_t memberId(const ZYQ_TableStringEntry* name) override;
    std::unique_ptr<MemberList> memberTable() override;
    bool canAddUserAttribute(const ZYQ_TableStringEntry* name) override;
    // The line's own rows other than its content and length.
    bool accessLineMember(std::int32_t id, MemberAccess& request);
    // The length written by a method: refused when it is no finite number at or above 0, or
    // when the units do not allow it.
    bool writeLength(double x, std::uint32_t& message);
    // The length as a dialog sets it: left inherited, the origin line's; own, the value, which
    // must not be negative and must leave room for the units. False with the message.
    bool setLengthFromDialog(double x, bool own, std::uint32_t& message);
    // Why a length cannot be taken at all, whatever the units on the line: 0 when it can.
    static std::uint32_t lengthRefusal(double x);
    // The same for a time that may also be -1, standing for none under way.
    static std::uint32_t unsetOrLengthRefusal(double x);
    // The line's share of its station's dialog: fill (-3) and apply (-2) its page, the
    // sensors' count on their button (390), the sensor list (240, lane A's only, which shows
    // both lanes) and the units waiting at the exit end (251).
    static constexpr int dialogFill = -3;
    static constexpr int dialogApply = -2;
    static constexpr int dialogSensorList = 240;
    static constexpr int dialogBackwardBlockList = 251;
    static constexpr int dialogSensorCount = 390;
    // "Sensors", on the button and over the sensor list.
    static constexpr std::uint32_t sensorsText = 9142;
    static constexpr std::uint32_t cannotChangeLengthMessage = 8685;
    void onDialogEvent(int code, LineDialogPage& page);
    // "Sensors (3)" for three sensors.
    std::string sensorsCaption() const;
    // The length set in the station's settings follows the origin's line while not own.
    void copyMemberValuesFrom(NwObj* source, MemberList& members, bool fromSource) override;
    void copySettingsFrom(const ProdElement& origin) override;
    void inheritSettings(const ProdElement& origin, bool changed) override;
    // The line of the station this one derives from; null when there is none of this kind.
    PE_Line* originElement() const;

    // Units travelling against the line's direction wait to enter at its exit end in the
    // backward block list; any other unit goes to the forward list.
    TolvaneObject* addBlocked(TolvaneObject* waiting) override;
    void releaseBlocked(TolvaneObject* waiting) override;
    BlockingList* backwardBlockingList() override { return bwBlockList_.get(); }
    // A unit travelling against the line's direction leads with its rear: the leading end's
    // calls run the backward controls set for the rear, the trailing end's those for the front.
    bool callEntranceControl(MatToken& unit) override;
    bool callEntranceControlRear(MatToken& unit) override;
    bool callExitControl(MatToken& unit, TolvaneObject* from, bool backwards) override;
    bool callExitControlRear(MatToken& unit, bool backwards) override;
    // Queued with the station node as "?" and the unit as "@"; false when none is set or the
    // method cannot be found. The exit control gets `from` when its method has a parameter.
    bool runBackwardEntranceControl(MatToken& unit);
    bool runBackwardExitControl(MatToken& unit, TolvaneObject* from);
    const PathVar* backwardControl(BackwardControl which) const;
    // An own control takes a copy of the path (none for a void one); not own, the line shares
    // the origin line's control, unless there is no origin.
    void setBackwardControl(BackwardControl which, const PathVar* path, bool own);
    // The derived lines that do not own the setting take this line's, and pass it on.
    void propagateBackwardControl(BackwardControl which);
    void propagateControlEnd(LineFlag bit, LineFlag own);
    // Where a backward control runs, as a dialog sets it: own, the value; not own, the origin
    // line's (kept when there is none). Passed on either way.
    void setControlEnd(LineFlag bit, LineFlag own, bool value, bool isOwn);
    // The units waiting at the exit end in a new read-only table of no frame, named by the
    // station's path and the member of the backward block list; the caller owns it.
    List* newBackwardBlockingTable() const;
    // The first unit waiting at the exit end starts when there is room there.
    void admitBackwardBlocked(EventCtl* controller);
    // The units waiting at the exit end are let in first.
    void tryPassOn(EventCtl* controller, bool retry) override;

    // Sensors
    SensorList& sensors() { return sensors_; }
    const SensorList& sensors() const { return sensors_; }
    // The line's sensors.
    void printPositionDocumentation(DocumentationPrinter& printer) const override;
    // A sensor sent the unit its event: its front (27) or rear (28) has reached it.
    void sensorPassed(MatToken& unit, std::int32_t type, OLObject* sensor) override;
    bool hasLightBarrierAt(double coordinate) const override;
    void leadingEndPassed(MatToken& unit, double from, double to) override;
    // The light barriers under the unit on every line it lies on fire: covered as it is put
    // there, uncovered as it is taken off.
    void sweepUnitsLightBarriers(MatToken& unit, bool covered);

    // The element's keys, its segments with their units, then the element's base keys.
    bool writeLineKeys(ObjFileWriter& writer);
    // One key of the block; false when it is none of the line's.
    bool readLineKey(ObjFileReader& reader, const char* keyword, bool& failed);
    void relocate() override;
    void afterLoad(int phase) override;

protected:
    // The units of the element, each once, from the exit end: a unit counts at the first of
    // its segments that lies here.
    template <class Visit> void forEachUnit(Visit visit) const {
        for (PosSeg* segment = firstSegment(); segment; segment = segment->towardsEntrance())
            if (isFirstHere(*segment))
                visit(*segment->unit);
    }
    bool isFirstHere(const PosSeg& segment) const;
    // Whether the unit travels against the line's direction where it lies on the line.
    bool travelsAgainst(const MatToken& unit) const;
    // A unit that has to wait for this line waits to come in at its exit end: it travels
    // against the direction of the line it leads on.
    virtual bool waitsAtExitEnd(const MatToken& unit) const;
    // The unit of every segment is brought up to now.
    void previewAll(EventCtl* controller) const;
    // A unit coming from another line: its leading end comes on, the rest stays behind.
    bool enterFromLine(MatToken& unit, EventCtl* controller);
    // A unit coming onto the line whole, at the entrance or at a position, travels the way the
    // line carries it: with a conveyor's belt, else the way it drives by itself.
    bool carriesBackwards(const MatToken& unit) const;
    // The station's capacity leaves room for one unit more.
    bool capacityAdmitsUnit() const;
    // No unit still coming in at the exit end holds it.
    bool exitEndAdmits();
    bool entranceEndAdmits();
    // Where the entry puts the unit: a unit from another line comes on with its leading end,
    // one from elsewhere the way the line carries it.
    bool comesInAtExitEnd(const MatToken& unit) const;
    // Some unit whose booking point lies here is not waiting: the line is at work.
    bool holdsBookedUnitNotWaiting() const;
    // A new segment's bookkeeping: the count and the observers.
    void segmentAdded();
    // The belt's current acceleration, on a conveyor; a line without a belt has none.
    virtual double currentBeltAcceleration() const { return 0; }
    // The animation positions along the station's line.
    int animationPositions() const;
    // The step due after the delay, unless one is due no later.
    void scheduleAnimationStep(EventCtl& controller, double delay);
    // The length the units travel, set alone: an element whose length follows its units' path
    // places them itself.
    void setUsedLength(double x) { length_ = x; }
    // The unit's segment here is gone (the last one of the list when `wasLast`): the station
    // books its state and the exit.
    virtual void unitRemoved(MatToken& unit, EventCtl* controller, bool throughEntrance,
                             bool wasLast);
    EventRecord* nextAniEvent_ = nullptr;

private:
    // What the reader keeps until relocation; complete here, since every constructor needs it
    // to clean up.
    struct LoadState {
        std::uint64_t nextAniEvent = 0;
        // The segments hold object numbers until relocation; a copy's segments are whole.
        bool segmentsRead = false;
        // The units this copy cloned, each with the unit it was made from. Relocated, the
        // copy gives up a unit whose parts on lines not copied with it are missing.
        std::vector<std::pair<MatToken*, const MatToken*>> copiedUnits;
    };

    // A unit lying the other way round has its front part on the predecessors, ahead of the
    // segment in its chain.
    void extendFrontToPredecessor(PosSeg& segment);
    double freeLengthOnOrigin(bool ahead, double x, EventCtl* controller, const PE_Line* origin,
                              double b, const MatToken* placed);
    // The derived lines that follow this one's setting: those without the own-value flag.
    template <class Visit> void forEachDerivedLine(LineFlag own, Visit visit) const;
    static bool reachesBeyondEntrance(const PosSeg& segment);
    static bool reachesBeyondExit(const PosSeg& segment);
    bool ownsUnit(const MatToken& unit) const;
    // Copies of the template's units at their positions; a unit reaching onto other lines is
    // cloned by the first line copied and joined by the copies of the others.
    void copyUnitsOf(const PE_Line& templateLine, int mode);
    void dropPartlyCopiedUnits();
    // The unit is freed with all its segments, which the lines they lie on count no more; each
    // of them but the one going books the segment gone.
    static void destroyUnit(MatToken& unit, const PE_Line* going = nullptr);
    // The segment of a unit deleted with another line goes: the station books its state and
    // the observers hear of it, but nothing is let in before the next step.
    void dropSegmentOfDeletedUnit(PosSeg& segment, MatToken& unit);
    // The segment leaves the list and its count, and the unit behind it may close up or move
    // on: what every segment gone asks, before the station books.
    void dropSegment(PosSeg& segment, MatToken& unit, EventCtl* controller);
    void bookStationState(EventCtl* controller);
    // The units waiting at either end try again after the current step.
    void scheduleRetryOfWaitingUnits();
    void writeBackwardBlockList(ObjFileWriter& writer) const;
    PathVar*& backwardControlSlot(BackwardControl which);
    static LineFlag ownFlagOf(BackwardControl which);
    void freeOwnBackwardControls();
    bool accessBackwardControl(BackwardControl which, MemberAccess& request);
    void readBackwardBlockList(ObjFileReader& reader);

    std::int32_t segmentCount_ = 0;
    std::uint32_t lineFlags_ = bwEntryEnd | bwExitEnd | ownValueFlags;
    double length_ = defaultLength;
    std::unique_ptr<LoadState> load_;
    SensorList sensors_{*this};
    // Created on first use.
    std::unique_ptr<BlockingList> bwBlockList_;
    // An own control is this line's copy; an inherited one is the origin line's.
    PathVar* bwEntryCtrl_ = nullptr;
    PathVar* bwExitCtrl_ = nullptr;
};
