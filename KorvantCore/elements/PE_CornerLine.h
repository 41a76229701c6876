// The element of the corner: a driven conveyor that carries one unit along its entry part to
// the corner point, stops it there and turns it by a quarter turn in its changing time, then
// carries it off along its exit part at the exit speed. The empty corner needs the changing
// time again to turn back before it takes the next unit; while a changing time runs it takes
// none. Event 54 marks the unit at the corner point, event 55 the end of a changing time.
#pragma once

#include "KorvantCore/elements/ChangingTime.h"
#include "KorvantCore/elements/CornerDialogPage.h"
#include "KorvantCore/elements/PE_ActiveLine.h"

#include <cstdint>

class NwPolyNode;

class KORVANT_CORE_API PE_CornerLine : public PE_ActiveLine {
public:
    static XQHRuntimeClass myXQHRuntimeClass;
    static const XQHRuntimeClass* Class() { return &myXQHRuntimeClass; }
    static std::int32_t classNumber;
    static MemberTable members;
    static const ElementFactory::Registration factory;

    enum MemberRow : std::int32_t {
        rowEntryLength = 1,
        rowExitLength = 2,
        rowEntrySpeed = 3,
        rowExitSpeed = 4,
        rowMovingTime = 5,
        rowIsUp = 6,
        // Members of the base classes that a corner does not have.
        rowCreateSensor = 7,
        rowSpeed = 8,
        rowLength = 9,
    };
    enum CornerFlag : std::uint32_t {
        cornerEventDone = 0x1,
        directionChanged = 0x2,
        changingTimeStarted = 0x4,
        ownEntryLength = 0x8,
        ownExitLength = 0x10,
        ownExitSpeed = 0x20,
        ownCornerValues = ownEntryLength | ownExitLength | ownExitSpeed,
    };
    static constexpr std::int32_t cornerPointEventType = 54;
    static constexpr std::int32_t changingTimeOverEventType = 55;
    static constexpr double defaultChangingTime = 3;
    static constexpr double defaultPartLength = 2;
    // 9587 "The MU '%' is too large for object '%'."
    static constexpr std::uint32_t unitTooLargeMessage = 9587;
    // 8785: what a corner does not have.
    static constexpr std::uint32_t notSupportedMessage = PE_ActiveLine::notSupportedMessage;

    // Without a template a fresh corner that owns its lengths and exit speed and turns in a
    // constant 3 s (mode 3: owns none); with one, a copy in the mode.
    explicit PE_CornerLine(MatCarrier* carrier);
    PE_CornerLine(MatCarrier* carrier, int mode);
    PE_CornerLine(MatCarrier& carrier, const PE_CornerLine& templateLine, int mode);

    const XQHRuntimeClass* getClass() const override;
    std::size_t memUsage() const override;
    std::unique_ptr<ProdElement> cloneElement(MatCarrier& carrier, int mode) const override;

    bool hasFlag(CornerFlag flag) const { return (flags_ & flag) != 0; }
    double entryLength() const { return entryLength_; }
    double exitLength() const { return exitLength_; }
    double exitSpeed() const { return exitSpeed_; }
    DistributedTime& changingTime() { return changing_.time(); }
    double remainingChangingTime() const { return changing_.remaining(); }
    // Raised: the unit has been turned, or the empty corner turns back.
    bool isUp() const;
    // 1: the corner turns clockwise, 3: counter-clockwise, 0: not at all; from the corner's
    // curve, else from its icon's animation line.
    int quarterTurn() const;
    // Where the unit is along entry and exit part together, for the animation (0 to 1).
    double unitProgress();
    // Where the exit part starts on the curve: the entry length once the unit is turned.
    double cornerOffset() const { return hasFlag(directionChanged) ? entryLength_ : 0; }

    // Settings, each passed on to the derived corners that do not own it.
    bool entryLengthFits(double x) const;
    bool exitLengthFits(double x) const;
    void setEntryLength(double x);
    void setExitLength(double x);
    void setEntrySpeed(double x);
    void setExitSpeed(double x);
    // The derived corners that do not own a changing time share this one's.
    void propagateChangingTime();
    // A length as typed or written: 0, or 8621 for a negative one, 8587 for one that does not
    // fit the unit on the corner. Without `own` the origin's length is taken (own without an
    // origin).
    std::uint32_t takeLength(bool entry, double x, bool own);
    // The changing time from the dialog's times page: with `own` an own copy of it, else the
    // origin's shared (own without an origin); then passed on.
    void setChangingTimeFromDialog(const DistributedTime& typed, bool own);

    // The dialog: its page filled (-3) and applied (-2), a typed exit (10) or entry speed (12)
    // checked.
    enum DialogEvent : int {
        dialogFill = -3,
        dialogApply = -2,
        exitSpeedTyped = 10,
        entrySpeedTyped = 12,
    };
    void onDialogEvent(int code, CornerDialogPage& page);

    // The belt runs at the exit speed once the unit is turned.
    double speed() const override;

    // Entry: one unit that fits before and after the turn, while no changing time runs.
    bool canEnter(MatToken& unit) override;
    bool canEnterAt(MatToken& unit, double position) override;
    bool enter(MatToken& unit) override;
    bool hasFreePlace(EventCtl* controller, bool retry) override;
    // The unit stops at the corner point.
    EventRecord* scheduleNextMove(MatToken& unit) override;
    double nextLineEvent(std::int32_t& type) override;

    // The run
    void simReset(EventCtl& controller) override;
    void onEvent(EventRecord& record, EventCtl& controller) override;
    bool isWaiting() const override;
    bool isWorking() const override;
    bool isBlocked() const override;
    // A stop keeps what is left of the changing time; going on ends it after that rest.
    void stopUnits(EventCtl& controller, bool flag) override;
    void continueUnits(EventCtl& controller, bool flag) override;

    // Members: the corner's rows, then the conveyor's.
    bool accessMember(MemberAccess& request) override;
    int memberKind(const ZYQ_TableStringEntry* name) override;
    std::int32_t memberId(const ZYQ_TableStringEntry* name) override;
    std::unique_ptr<MemberList> memberTable() override;
    bool canAddUserAttribute(const ZYQ_TableStringEntry* name) override;
    void copySettingsFrom(const ProdElement& origin) override;
    void copyMemberValuesFrom(NwObj* source, MemberList& members, bool fromSource) override;

    // The "pe_CornerLine" block: the conveyor's keys, then the corner's.
    bool writeTo(ObjFileWriter& writer) override;
    int readFrom(ObjFileReader& reader) override;
    // Without an origin the corner owns its values; a changing time read as not owned follows
    // the origin's again.
    void afterLoad(int phase) override;

protected:
    void unitRemoved(MatToken& unit, EventCtl* controller, bool throughEntrance,
                     bool wasLast) override;

private:
    void setFlag(CornerFlag flag, bool on) { flags_ = on ? flags_ | flag : flags_ & ~flag; }
    bool ownsCornerValue(CornerFlag flag) const { return hasFlag(flag); }
    PE_CornerLine* originCorner() const;
    NwPolyNode* cornerNode() const;
    // The derived corners that do not own the value (flag 0: the changing time).
    template <class Visit> void forEachDerivedCorner(CornerFlag own, Visit visit) const;
    // Draws the changing time and schedules its end.
    void startChangingTime(MatToken* unit);
    void onCornerPoint(MatToken& unit, EventCtl& controller);
    void onChangingTimeOver(EventCtl& controller);
    // The unit fits the entry part and, turned, the exit part; 9587 when not.
    bool unitFits(MatToken& unit) const;
    bool accessOwnMember(std::int32_t id, MemberAccess& request);
    bool writeLengthMember(std::int32_t id, double x, MemberAccess& request);
    // Why an entry or exit speed is refused, by the belt's rule for its speed: 0 when taken.
    static std::uint32_t speedRefusal(double x);
    bool readCornerKey(ObjFileReader& reader, const char* keyword, bool& failed);

    ChangingTime changing_;
    double entryLength_ = defaultPartLength;
    double exitLength_ = defaultPartLength;
    double exitSpeed_ = 1;
    std::uint32_t flags_ = ownCornerValues;
};
