// The portioner: fluid from one of its predecessor pipes runs into a portion on its one place
// until the portion holds `AmountPerMU` litres; the full portion leaves as a moving unit of the
// class `MUPath` names, through the station's ordinary exit. It takes no units in, and holds no
// fluid beyond the portion in the making.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/blocks/FramedBlock.h"
#include "KorvantCore/fluids/UnitPortion.h"
#include "KorvantCore/objects/Node.h"
#include "KorvantCore/registry/ClassFactory.h"
#include "KorvantCore/registry/MemberTable.h"
#include "KorvantCore/registry/ZYQ_TableString.h"

#include <cstdint>

class EventRecord;
class FluidSupplier;
class MatCarrier;
class NwObj;
class PathVar;

class KORVANT_CORE_API NwPortioner : public FramedBlock<Node> {
public:
    // The predefined icon of a new object.
    static constexpr std::int32_t iconNameId = 516;
    static XQHRuntimeClass myXQHRuntimeClass;
    static const XQHRuntimeClass* Class() { return &myXQHRuntimeClass; }
    static const ClassFactory::Registration factory;
    static std::int32_t classNumber;
    static MemberTable members;

    static constexpr std::int32_t portionEventType = 25;
    static constexpr std::int32_t waitEventType = 6;
    static constexpr std::uint32_t notAnMUMessage = 8898;
    static constexpr std::uint32_t notPositiveMessage = 8631;

    enum Flag : std::uint32_t {
        influxAllowed = 0x1,
        waitingForResources = 0x2,
        ownMUPath = 0x4,
        ownPredNo = 0x8,
        ownAmount = 0x10,
    };
    enum ObservedMember : std::int32_t { inFlowMember = 6, materialMember = 8 };

    NwPortioner(NwPortioner* templateObject, int mode);
    ~NwPortioner() override;

    const XQHRuntimeClass* getClass() const override;
    NwObj* cloneObject(int mode) override;

    const PathVar* muPath() const { return muPath_; }
    double amountPerMU() const { return amount_; }
    std::int32_t predecessorNumber() const { return predNo_; }
    std::uint32_t flags() const { return flags_; }
    // Held locally from now on; a portion under way keeps what it began with. 0, or the
    // message for a portion that is not positive.
    std::uint32_t setAmountPerMU(double amount);
    void setPredecessorNumber(std::int32_t number);
    void setMUPath(const char* path);
    // The settings among `ownMUPath`, `ownPredNo` and `ownAmount` follow the origin's again;
    // nothing without an origin.
    void followOrigin(std::uint32_t settings);
    // The material of the portion in the making; the empty name when none.
    const ZYQ_TableString& currentMaterial() const { return curMaterial_; }
    double fillingTime() const { return fillingTime_; }
    // The litres run in by now, not limited to the portion.
    double currentAmount() const { return portion_.amountNow(getEventCtl(), curInFlowRate_); }
    // The fill level now, from 0 to 1.
    double fillFraction() const { return portion_.fraction(getEventCtl(), curInFlowRate_); }
    double inflowRate() const { return curInFlowRate_; }
    // The portion's next event; null when none is pending.
    EventRecord* pendingEvent() const { return portion_.nextEvent; }

    // --- Flow protocol, as a target of pipes ---
    // The offer of a supplier's rate through the pipe `from`: what the portioner takes of it is
    // recorded in the supplier's table and added to the sum.
    void offerInflow(FluidSupplier& supplier, double rate, double& sum, const BaseNode& from);
    void changeInflow(FluidSupplier& supplier, double delta);
    // The pipes in front stop (restart false) or offer again (restart true).
    void updateFlows(bool restart, bool rebuild);

    // --- Run ---
    void simReset(EventCtl& controller) override;
    void resetStatistics(EventCtl& controller) override;
    void simInit(EventCtl& controller) override;
    void onEvent(EventRecord& record, EventCtl& controller) override;
    void onEventRemoved(EventRecord& record) override;
    void prepareDelete(TolvaneObject* root) override;
    void predecessorArcAttached(NwArc* arc) override;
    void predecessorArcRemoved(NwArc* arc) override;
    // Units only leave: none is put in from outside.
    bool canAcceptUnit(MatToken& unit, ProdElement* place, double position) override;
    bool processesEnteredUnitsAtOnce() const override { return false; }
    void unitLeft(EventCtl* controller, MatToken& unit) override;
    // A locked entrance or a halted station takes no fluid; opened or going on, it asks again.
    void stationLockChanged(bool entrance, bool locked) override;
    void stationHalts() override;
    void stationResumes(bool fully) override;
    // The fluid asks again once the station is set up for its material.
    void stationSetUpEnded() override;
    // A wait (event 6) for the station's recovery or cycle time; the inflow stops meanwhile.
    bool delayInflow(double delay, EventCtl& controller) override;
    // Its operating time is the time fluid runs into its can.
    bool runsFluidAsOperatingTime() const override { return true; }
    // The resources of processing came: the fluid is asked for again.
    bool processingResourcesGranted(EventCtl* controller) override;

    bool usesExitStrategy() const override { return true; }
    // Fluid enters at the top of the icon and the cans leave at its right.
    Pair connectorPoint(const NwArc& arc) const override;
    std::optional<Pair> endPosition(int end) const override;

    // --- Members ---
    std::unique_ptr<MemberList> memberTable() override;
    int memberKind(const ZYQ_TableStringEntry* name) override;
    std::int32_t memberId(const ZYQ_TableStringEntry* name) override;
    bool accessMember(MemberAccess& request) override;
    bool canAddUserAttribute(const ZYQ_TableStringEntry* name) override;

    // --- File ---
    bool writeTo(ObjFileWriter& writer) override;
    int readFrom(ObjFileReader& reader) override;
    void relocate() override;
    void afterLoad(int phase) override;
    void propagateToDerivatives() override;

private:
    bool accessOwnMember(std::int32_t id, MemberAccess& request);
    MatCarrier* station() const;
    // The unit class `MUPath` names: a kind of unit that is no worker; null otherwise.
    NwObj* unitClass() const;
    // Whether the station is set up for the supplier's material; else its set-up begins, and
    // the answer is whether it ended at once.
    bool prepareForMaterial(FluidSupplier& supplier);
    // A set-up runs (its end not held for a pause), or the set-up importer waits for its
    // resources.
    bool setUpBlocksInflow(const MatCarrier& carrier) const;
    // The station's processing importer is asked for the resources of a portion: true while
    // they are not all there.
    bool waitsForProcessingResources(MatCarrier& carrier);
    void startFilling(FluidSupplier& supplier);
    void stopFilling();
    void requestInflow();
    void bringUpToDate();
    void normaliseAmount() { portion_.normalise(); }
    double elapsed() const { return portion_.elapsed(getEventCtl()); }
    double now() const { return UnitPortion::now(getEventCtl()); }
    void cancelNextEvent() { portion_.cancelEvent(getEventCtl()); }
    void takeInheritedFrom(const NwPortioner& origin);
    // The time the whole portion takes to fill at the present inflow rate.
    void fillingTimeFromInflow() { fillingTime_ = portion_.needed / curInFlowRate_; }

    UnitPortion portion_{1, false};
    PathVar* muPath_ = nullptr;
    ZYQ_TableString mustPrepareFor_;
    ZYQ_TableString curMaterial_;
    double amount_ = 1;
    double curInFlowRate_ = 0;
    double fillingTime_ = 0;
    std::int32_t predNo_ = 1;
    std::int32_t curPredNo_ = 1;
    std::uint32_t flags_ = influxAllowed;
};
