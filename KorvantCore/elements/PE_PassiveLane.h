// One lane of a two-lane track: a track line whose station, the two-place carrier, it shares
// with the other lane. Its capacity counts the units of both lanes. Lane A's locks, controls
// and exit block list are the station's; lane B's are the carrier's lane-B settings. A lane
// knows which it is only by its place in the carrier.
#pragma once

#include "KorvantCore/elements/PE_PassiveLine.h"

#include <optional>
#include <string>

class Nw2Way;
class TwinCarrier;

class KORVANT_CORE_API PE_PassiveLane : public PE_PassiveLine {
public:
    static XQHRuntimeClass myXQHRuntimeClass;
    static const XQHRuntimeClass* Class() { return &myXQHRuntimeClass; }
    static std::int32_t classNumber;
    static MemberTable members;
    static const ElementFactory::Registration factory;

    static constexpr std::uint32_t invalidArgumentMessage = 8523;

    enum MemberRow : std::int32_t {
        rowResWaiting = 6,
        rowResWorking = 7,
        rowResBlocked = 8,
    };

    PE_PassiveLane(MatCarrier* carrier, int mode);
    PE_PassiveLane(MatCarrier& carrier, const PE_PassiveLane& templateLane, int mode);

    const XQHRuntimeClass* getClass() const override;
    std::unique_ptr<ProdElement> cloneElement(MatCarrier& carrier, int mode) const override;

    // Lane B, the second lane of its carrier.
    bool isSecondLane() const;
    // The carrier's other lane; null outside a two-lane carrier.
    PE_PassiveLane* otherLane() const;
    // ".A" or ".B" behind the track's path.
    std::optional<std::string> getPath() const override;
    std::uint32_t appendPathTo(std::string& buffer, bool valueWanted) override;

    // Every unit of both lanes counts for the station's capacity, a train once.
    int unitCountForCapacity() const override;
    // This lane's units alone.
    int laneUnitCount() const { return PE_PassiveLine::unitCountForCapacity(); }
    bool canEnter(MatToken& unit) override;
    bool hasFreePlace(EventCtl* controller, bool retry) override;
    // At full capacity the carrier chooses the lane it serves.
    void afterUnitLeft(EventCtl* controller, MatToken& unit, bool throughEntrance) override;
    void bookEntry(EventCtl* controller, MatToken& unit, bool direct) override;
    void bookExit(EventCtl* controller, MatToken& unit) override;
    // Some unit booked here is not waiting: the lane is at work.
    bool holdsUnitAtWork() const { return holdsBookedUnitNotWaiting(); }
    // The observers of the lane's waiting, working and blocked members are told.
    void notifyStateMembers();

    // The lane or station a vehicle drives onto at the lane's ends: the first way out of the
    // track for this lane (reversing for the predecessor).
    ProdElement* predecessorElement() const override;
    ProdElement* successorElement() const override;

    // A unit that cannot leave the lane waits at every way out of the lane it may drive onto;
    // true when it waits at one, which noted when its wait began.
    bool onDepartureRefused(MatToken& unit) override;

    bool isExitLocked() const override;
    const std::vector<MatToken*>* exitBlockList() const override;
    int addToExitBlockList(MatToken& unit) override;
    void removeFromExitBlockList(const MatToken& unit) override;

    // Lane B runs its own controls where lane A runs the station's; against the lane's
    // direction both run the line's backward controls.
    bool callEntranceControl(MatToken& unit) override;
    bool callEntranceControlRear(MatToken& unit) override;
    bool callExitControl(MatToken& unit, TolvaneObject* from, bool backwards) override;
    bool callExitControlRear(MatToken& unit, bool backwards) override;

    // The lane's units from the exit end, into a table's column or as a list value.
    void fillContentsList(List& table, std::int32_t column, std::int32_t row) override;
    void unitsAsValue(TransientObject& result) override;

    // The lane's locks are watched where they are held: lane A's at the station, lane B's
    // among the carrier's lane-B members. Removing looks in both places.
    TolvaneObject* addObserver(std::uint64_t& entry, Object* observer,
                               ZYQ_TableStringEntry* attribute) override;
    void removeObserver(const Object* observer, std::uint64_t handle) override;

    // The lane's locks and controls and the line's backward controls: from the lane at the
    // same place of the source track (lane A also from the line of a track), or along the
    // origins' lanes up to the source; then the line's values.
    void copyMemberValuesFrom(NwObj* source, MemberList& members, bool fromSource) override;

    // The lane's rows, then the line's.
    bool accessMember(MemberAccess& request) override;
    int memberKind(const ZYQ_TableStringEntry* name) override;
    std::int32_t memberId(const ZYQ_TableStringEntry* name) override;
    std::unique_ptr<MemberList> memberTable() override;

protected:
    const char* blockKeyword() const override { return "pe_passivelane"; }

private:
    TwinCarrier* twin() const;
    Nw2Way* track() const;
    ProdElement* neighbourElement(bool reversing) const;
    bool accessLaneMember(std::int32_t id, MemberAccess& request);
    // "unblock": a unit waiting to come onto the lane starts its move onto it; a unit that
    // waits nowhere is left alone, anything that is no node is an invalid argument.
    void unblockFromMethod(MemberAccess& request);
    // A control of lane B queued for the unit, when it is set; a missing method is named
    // with the kind's text.
    bool runLaneBControl(int which, MatToken& unit, std::uint32_t kind, TolvaneObject* argument);
};
