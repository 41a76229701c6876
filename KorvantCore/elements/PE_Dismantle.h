// The element of a dismantling station: it holds one unit for the processing time, then takes
// it apart, unloading the units it carries or making new ones, and sends each part and the main
// part to the successor it is assigned. It keeps its own end-of-processing event across stops
// and pauses, and measures how long finished units wait for each successor.
#pragma once

#include "KorvantCore/elements/PE_Spot.h"
#include "KorvantCore/registry/ElementFactory.h"

#include <vector>

class NwDismantle;

class KORVANT_CORE_API PE_Dismantle : public PE_Spot {
public:
    static XQHRuntimeClass myXQHRuntimeClass;
    static const XQHRuntimeClass* Class() { return &myXQHRuntimeClass; }
    static std::int32_t classNumber;
    static MemberTable members;
    static const ElementFactory::Registration factory;

    static constexpr std::uint32_t newUnitPathMessage = 8052;
    static constexpr std::uint32_t indexMessage = 8074;

    enum MemberRow : std::int32_t {
        rowCont = 1,
        rowLeavingMUs = 2,
        rowLeavingMU = 3,
        rowNumLeavingMU = 4,
        rowBlockingTimePerSuccessor = 5,
        rowBlockingTimeTable = 6
    };

    struct Leaving {
        MatToken* unit = nullptr;
        std::int32_t successor = 0;
    };

    explicit PE_Dismantle(MatCarrier* carrier);
    // The copy holds copies of the template's unit and leaving units, made in the mode.
    PE_Dismantle(MatCarrier& carrier, const PE_Dismantle& templateElement, int mode);
    ~PE_Dismantle() override;

    const XQHRuntimeClass* getClass() const override;
    std::size_t memUsage() const override;
    std::unique_ptr<ProdElement> cloneElement(MatCarrier& carrier, int mode) const override;

    MatToken* heldUnit() const { return unit_; }
    const std::vector<Leaving>& leavingUnits() const { return leaving_; }
    // The successor position the unit leaves to: the main part's for the held unit, its entry's
    // for a leaving unit; 0 for a unit not held.
    std::int32_t successorNumberOf(const MatToken& unit) const;
    // The time finished units waited for successor s, the current waits included.
    double blockingTimeOf(std::int32_t s) const;
    void insertBlockingTime(std::int32_t s);
    void removeBlockingTime(std::int32_t s);
    std::int32_t blockingTimeCount() const { return static_cast<std::int32_t>(blocking_.size()); }

    int unitCount() const override;
    int ownUnitCount() const override;
    MatToken* unitAt(int index) const override;
    MatToken* exitUnitAt(int index) const override;
    bool isFull() const override;
    bool hasFreePlace(EventCtl* controller, bool retry) override;

    bool canEnter(MatToken& unit) override;
    bool canAccept(MatToken& unit) override;
    bool accept(MatToken& unit) override;
    void release(MatToken& unit) override;
    void takeUnit(MatToken& unit, EventCtl* controller, bool direct) override;
    void removeUnit(MatToken& unit, EventCtl* controller, bool flag) override;
    void deleteContents() override;
    void deleteContained() override;
    void prepareDelete(TolvaneObject* root) override;
    void fillContentsList(List& table, std::int32_t column, std::int32_t row) override;
    void unitsAsValue(TransientObject& result) override;

    // The processing ends with the element's own event; a dismantled unit leaves at once.
    EventRecord* scheduleNextMove(MatToken& unit) override;
    void onEvent(EventRecord& record, EventCtl& controller) override;
    void onEventRemoved(EventRecord& record) override;
    // Takes the unit apart and starts every part and the main part towards its successor.
    void dismantle(EventCtl& controller);

    void simReset(EventCtl& controller) override;
    void resetStatistics(EventCtl& controller) override;
    void simInit(EventCtl& controller) override;
    // The pending event is held while the station is halted and goes on with its remaining
    // delay; the ends of stops, failures and pauses shift the time dismantled units wait from.
    void stopUnits(EventCtl& controller, bool flag) override;
    void continueUnits(EventCtl& controller, bool flag) override;
    void stopPeriodEnds(EventCtl* controller) override;
    void failurePeriodEnds(EventCtl* controller) override;
    void pauseEnds(EventCtl* controller) override;

    bool isWaiting() const override;
    bool isWorking() const override;
    bool isBlocked() const override;
    int unitsState() const override;

    bool accessMember(MemberAccess& request) override;
    int memberKind(const ZYQ_TableStringEntry* name) override;
    std::int32_t memberId(const ZYQ_TableStringEntry* name) override;
    std::unique_ptr<MemberList> memberTable() override;
    bool canAddUserAttribute(const ZYQ_TableStringEntry* name) override;

    // The "PE_Dismantle" block.
    bool writeTo(ObjFileWriter& writer) override;
    int readFrom(ObjFileReader& reader) override;
    void relocate() override;
    void afterLoad(int phase) override;

private:
    NwDismantle* station() const;
    double now() const;
    // A unit of the station's from the template in the copy mode, held here, reset and
    // started with the controller; null when the copy is no unit.
    MatToken* makeUnit(NwObj& templateObject, int mode, EventCtl& controller);
    void addLeaving(MatToken& unit, std::int32_t successor);
    void unload(MatToken& unit, std::int32_t successors);
    void createParts(MatToken& unit, std::int32_t successors, EventCtl& controller);
    void cancelPendingEvent();
    double currentBlocking() const;
    void shiftFinished(double begin);
    void writeLeavingUnitsToTable(List& table) const;
    void writeBlockingTimesToTable(List& table) const;
    bool accessOwnMember(std::int32_t id, MemberAccess& request);
    void destroyHeldUnits();

    MatToken* unit_ = nullptr;
    std::vector<Leaving> leaving_;
    std::vector<double> blocking_;
    double procFinished_ = -1;
    EventRecord* pending_ = nullptr;
    bool pendingHeld_ = false;
    // The event number read, until relocation.
    std::uint64_t savedPending_ = 0;
};
