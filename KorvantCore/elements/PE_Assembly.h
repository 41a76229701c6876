// The element of an assembly station: it holds the main part and the mounting parts collected
// for it, admits a unit only as the station's table asks, starts the job once the parts are
// complete, and lets the main part leave with its parts loaded or deleted. It measures how long
// main parts wait for the parts of each predecessor.
#pragma once

#include "KorvantCore/elements/PE_Spot.h"
#include "KorvantCore/registry/ElementFactory.h"

#include <optional>
#include <string>
#include <vector>

class NwArc;
class NwAssembler;
class ObjLink;

class KORVANT_CORE_API PE_Assembly : public PE_Spot {
public:
    static XQHRuntimeClass myXQHRuntimeClass;
    static const XQHRuntimeClass* Class() { return &myXQHRuntimeClass; }
    static std::int32_t classNumber;
    static MemberTable members;
    static const ElementFactory::Registration factory;

    static constexpr std::uint32_t viaConnectorMessage = 8739;
    static constexpr std::uint32_t newUnitPathMessage = 8052;
    static constexpr std::uint32_t loadCapacityMessage = 8053;
    static constexpr std::uint32_t noTableEntryMessage = 9755;

    enum MemberRow : std::int32_t {
        rowCont = 1,
        rowWaitingTimePerPredecessor = 2,
        rowWaitingTimeTable = 3
    };

    struct Part {
        std::int32_t predecessor = 0;
        // Not the element's: loaded onto the main part.
        bool byReference = false;
        ObjLink* link = nullptr;
        // The object number read, until relocation.
        std::uint64_t saved = 0;
    };

    explicit PE_Assembly(MatCarrier* carrier);
    // The copy holds copies of the template's main part and owned parts, made in the mode.
    PE_Assembly(MatCarrier& carrier, const PE_Assembly& templateElement, int mode);
    ~PE_Assembly() override;

    const XQHRuntimeClass* getClass() const override;
    std::size_t memUsage() const override;
    std::unique_ptr<ProdElement> cloneElement(MatCarrier& carrier, int mode) const override;

    MatToken* mainUnit() const { return main_; }
    std::int32_t partCount() const { return static_cast<std::int32_t>(parts_.size()); }
    // Part n from 1; null when it is gone.
    MatToken* partAt(std::int32_t n) const;
    // Whether the unit may enter over the connector (none: over the one its station is reached
    // by); with `report` a unit that came over none is reported.
    bool mayEnter(MatToken& unit, NwArc* connector, bool report);
    // The time main parts waited for the parts of predecessor n, the current wait included.
    double waitingTimeOf(std::int32_t n) const;
    // Predecessor n's waiting time goes, or a new one of 0 comes at the position.
    void removeWaitingTime(std::int32_t n);
    void insertWaitingTime(std::int32_t n);
    std::int32_t waitingTimeCount() const { return static_cast<std::int32_t>(waiting_.size()); }
    // The mounting parts, one object a row.
    void writePartsToTable(List& table) const;
    void writeWaitingTimesToTable(List& table) const;
    // Parts still missing for the main part; none when the table has no block for it.
    std::optional<std::int32_t> missingParts() const;
    // A store took in a unit of a name this station ordered: the first open request of the
    // name (letter case aside) loses one; the count still open, -1 without such a request.
    std::int32_t countDownRequest(const char* name);
    // The unit, lying elsewhere, is bound for this station and starts towards it now.
    void fetchPart(MatToken& unit);
    // The requests for named parts placed with the stores; none while none are open.
    struct Request {
        std::string name;
        std::int32_t remaining = 0;
    };
    const std::optional<std::vector<Request>>& partRequests() const { return requests_; }

    int unitCount() const override;
    int ownUnitCount() const override;
    MatToken* unitAt(int index) const override;
    MatToken* exitUnitAt(int index) const override;
    bool isFull() const override;
    bool hasFreePlace(EventCtl* controller, bool retry) override;

    bool canEnter(MatToken& unit) override;
    bool enter(MatToken& unit) override;
    // Units reach the station only over a connector: direct insertion is refused with 8739.
    bool canAccept(MatToken& unit) override;
    bool accept(MatToken& unit) override;
    void release(MatToken& unit) override;
    void enterPlace(MatToken& unit) override;
    void takeUnit(MatToken& unit, EventCtl* controller, bool direct) override;
    void removeUnit(MatToken& unit, EventCtl* controller, bool flag) override;
    // The station books the main part alone.
    void bookEntry(EventCtl* controller, MatToken& unit, bool direct) override;
    void bookExit(EventCtl* controller, MatToken& unit) override;
    void deleteContents() override;
    void deleteContained() override;
    void prepareDelete(TolvaneObject* root) override;
    void fillContentsList(List& table, std::int32_t column, std::int32_t row) override;
    void unitsAsValue(TransientObject& result) override;

    // The completion test: a main part whose parts are all there.
    bool isEntranceOpen() const override;
    void startWork(EventCtl* controller) override;
    bool isReadyToWork() const override;
    void partsChanged(EventCtl* controller) override;
    // Lets in the first waiting unit that may enter; the others try again at the same time.
    void tryPassOn(EventCtl* controller, bool retry) override;
    // The main part's move step once the assembly is complete; none before.
    EventRecord* scheduleNextMove(MatToken& unit) override;

    void simReset(EventCtl& controller) override;
    void resetStatistics(EventCtl& controller) override;
    void simInit(EventCtl& controller) override;
    // Ends of stops, failures and pauses shift the main part's entering time.
    void stopPeriodEnds(EventCtl* controller) override;
    void failurePeriodEnds(EventCtl* controller) override;
    void pauseEnds(EventCtl* controller) override;

    bool accessMember(MemberAccess& request) override;
    int memberKind(const ZYQ_TableStringEntry* name) override;
    std::int32_t memberId(const ZYQ_TableStringEntry* name) override;
    std::unique_ptr<MemberList> memberTable() override;
    bool canAddUserAttribute(const ZYQ_TableStringEntry* name) override;

    // The "PE_Assembly" block.
    bool writeTo(ObjFileWriter& writer) override;
    int readFrom(ObjFileReader& reader) override;
    void relocate() override;
    void afterLoad(int phase) override;

private:
    NwAssembler* station() const;
    double now() const;
    // The parts from predecessor p, and of the name (leaving out the first entry when a new
    // unit leaves: it stands for the main part).
    std::int32_t partsFrom(std::int32_t predecessor) const;
    std::int32_t partsNamed(const char* name) const;
    void appendPart(MatToken& unit, std::int32_t predecessor, bool byReference);
    // The last part from p arrived: the main part's wait for p ends.
    void bookWaitingTime(std::int32_t predecessor);
    // The assembly is complete: the station starts the main part.
    void complete(EventCtl* controller, bool byAttach);
    void takeMainUnit(MatToken& unit);
    // The new unit that takes the main part's place when a new unit leaves; null when the path
    // names no class of moving units.
    MatToken* newUnitClass() const;
    void deleteOwnedParts();
    // The main part and the owned parts go at once, as the element does.
    void destroyHeldUnits();
    void dropParts();
    // In modes 3 and 4, once per main part: parts still missing by name are taken from the
    // stores among the station's predecessors, and what they cannot give yet is ordered there.
    void placePartRequests();
    void cancelPartRequests();
    void shiftEnteringTime(double begin);
    bool accessOwnMember(std::int32_t id, MemberAccess& request);

    MatToken* main_ = nullptr;
    std::vector<Part> parts_;
    std::vector<double> waiting_;
    std::optional<std::vector<Request>> requests_;
    double mainEnteringTime_ = 0;
    bool takingUnit_ = false;
    // 9755 was reported for the main part held.
    mutable bool noEntryReported_ = false;
};
