// The gripper of a pick-and-place robot: places, as many as the robot's capacity, that hold
// the units the robot carries in the order it took them. While the robot serves a unit it
// admits only that one; a unit that wants to leave waits while the robot turns, and otherwise
// the robot decides where it goes. Stops and continues of the station reach the robot's turn,
// and the station's states follow its turning and loading.
#pragma once

#include "KorvantCore/elements/PE_Spot.h"
#include "KorvantCore/registry/ElementFactory.h"

#include <vector>

class NwRoboter;

class KORVANT_CORE_API PE_Roboter : public PE_Spot {
public:
    static XQHRuntimeClass myXQHRuntimeClass;
    static const XQHRuntimeClass* Class() { return &myXQHRuntimeClass; }
    static std::int32_t classNumber;
    static MemberTable members;
    static const ElementFactory::Registration factory;

    enum MemberRow : std::int32_t { rowMove = 1, rowCont = 2 };
    // 8089 "The capacity must be greater than zero."
    static constexpr std::uint32_t capacityZeroMessage = 8089;
    // 8585 "Capacity of '%' must not be smaller than the number of MUs on it."
    static constexpr std::uint32_t capacityBelowUnitsMessage = 8585;

    // One place.
    explicit PE_Roboter(MatCarrier* carrier);
    // The copy holds copies of the template's units, made in the same mode.
    PE_Roboter(MatCarrier& carrier, const PE_Roboter& templateGripper, int mode);
    ~PE_Roboter() override;

    const XQHRuntimeClass* getClass() const override;
    std::size_t memUsage() const override;
    std::unique_ptr<ProdElement> cloneElement(MatCarrier& carrier, int mode) const override;

    std::int32_t placeCount() const { return static_cast<std::int32_t>(places_.size()); }
    // Units beyond the new count are deleted, the last first.
    void resizePlaces(std::int32_t count);

    int unitCount() const override;
    int ownUnitCount() const override;
    MatToken* unitAt(int index) const override;
    MatToken* exitUnitAt(int index) const override;
    bool isFull() const override;
    bool hasFreePlace(EventCtl* controller, bool retry) override;

    bool canEnter(MatToken& unit) override;
    // Units come onto the gripper only through the robot.
    bool canAccept(MatToken& unit) override;
    void release(MatToken& unit) override;
    void takeUnit(MatToken& unit, EventCtl* controller, bool direct) override;
    void removeUnit(MatToken& unit, EventCtl* controller, bool flag) override;
    void deleteContents() override;
    void deleteContained() override;
    void prepareDelete(TolvaneObject* root) override;
    void fillContentsList(List& table, std::int32_t column, std::int32_t row) override;
    void unitsAsValue(TransientObject& result) override;

    // Units never dwell on the gripper by themselves: their next step comes at once.
    EventRecord* scheduleNextMove(MatToken& unit) override;
    // The robot decides whether and where the unit leaves.
    bool stepUnit(MatToken& unit, EventCtl& controller, EventRecord& record,
                  bool finished) override;
    // Waiting units are admitted only while the robot neither turns nor loads, and is not
    // fetching a unit already.
    void tryPassOn(EventCtl* controller, bool retry) override;
    void stopUnits(EventCtl& controller, bool flag) override;
    void continueUnits(EventCtl& controller, bool flag) override;
    // The robot hears of a unit that no longer waits for it.
    void releaseBlocked(TolvaneObject* waiting) override;

    bool isWaiting() const override;
    bool isWorking() const override;
    bool isBlocked() const override;
    int unitsState() const override;

    bool canSetCapacity(std::int32_t capacity, std::uint32_t& error) override;
    void capacityChanged() override;

    bool accessMember(MemberAccess& request) override;
    int memberKind(const ZYQ_TableStringEntry* name) override;
    std::int32_t memberId(const ZYQ_TableStringEntry* name) override;
    std::unique_ptr<MemberList> memberTable() override;
    bool canAddUserAttribute(const ZYQ_TableStringEntry* name) override;

    // The "pe_roboter" block: the element's keys and the units in place order.
    bool writeTo(ObjFileWriter& writer) override;
    int readFrom(ObjFileReader& reader) override;
    void relocate() override;
    // A capacity of the file that differs from the places read is brought in line with the
    // units held; no unit of the file is lost.
    void afterLoad(int phase) override;

private:
    NwRoboter* robot() const;
    bool accessOwnMember(std::int32_t id, MemberAccess& request);
    bool turns() const;
    bool loads() const;
    bool holdsFinishedUnit() const;
    bool readUnits(ObjFileReader& reader);

    // Held units first, in the order taken; null entries after them.
    std::vector<MatToken*> places_;
};
