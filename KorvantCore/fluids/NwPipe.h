// The pipe: the connector of the fluid network, drawn as a poly-curve. It holds no fluid: what a
// supplier offers into it is passed on at once to its successors, and a committed rate is split
// equally over those that take it. A closed pipe passes nothing; an own outflow rate replaces
// the feeding object's rate; while fluid flows only the same material passes, and an empty pipe
// offered another material than the last one it was set up for first runs its set-up time.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/events/DistributedTime.h"
#include "KorvantCore/events/RandomStream.h"
#include "KorvantCore/fluids/FluidSupplier.h"
#include "KorvantCore/fluids/PipeStatistics.h"
#include "KorvantCore/fluids/SourceTransfer.h"
#include "KorvantCore/graphics/NwPolyNode.h"
#include "KorvantCore/registry/ClassFactory.h"
#include "KorvantCore/registry/KeywordTable.h"
#include "KorvantCore/registry/MemberTable.h"
#include "KorvantCore/registry/ZYQ_TableString.h"

#include <cstdint>
#include <memory>
#include <vector>

class EventRecord;

class KORVANT_CORE_API NwPipe : public NwPolyNode {
public:
    static XQHRuntimeClass myXQHRuntimeClass;
    static const XQHRuntimeClass* Class() { return &myXQHRuntimeClass; }
    static const ClassFactory::Registration factory;
    static std::int32_t classNumber;
    static MemberTable members;
    static KeywordTable keywords;

    static constexpr std::int32_t setupEndEventType = 23;

    enum Flag : std::uint32_t {
        open = 0x1,
        updatingFlows = 0x2,
        offeringFlow = 0x4,
        openHeldLocally = 0x8,
        flowRateHeldLocally = 0x10,
    };
    enum ObservedMember : std::int32_t {
        flowRateMember = 5,
        materialMember = 6,
        statisticsStartMember = 24,
    };

    NwPipe(NwPipe* templateObject, int mode);
    ~NwPipe() override;

    const XQHRuntimeClass* getClass() const override;
    NwObj* cloneObject(int mode) override;
    std::size_t memUsage() const override;

    bool isOpen() const { return (pipeFlags_ & open) != 0; }
    std::uint32_t pipeFlags() const { return pipeFlags_; }
    // -1: the pipe carries the rate of the object that feeds it.
    double ownOutflowRate() const { return flowRate_; }
    // The rate a supplier of the rate sends into the pipe.
    double rateFor(double supplierRate) const { return flowRate_ >= 0 ? flowRate_ : supplierRate; }
    double currentFlowRate() const { return curFlowRate_; }
    const ZYQ_TableString& currentMaterial() const { return material_; }
    double materialDensity() const { return density_; }
    const ZYQ_TableString& preparedMaterial() const { return prepMaterial_; }
    bool isSettingUp() const { return prepEndEvent_ != nullptr; }
    PipeStatistics* statistics() const { return statistics_.get(); }
    DistributedTime& setupTime() { return prepTime_; }
    // The switch becomes held locally; a change restarts the flows upstream in a run.
    void setOpen(bool on);
    // 0 or more, or -1; held locally. 0, or the message for another value.
    std::uint32_t setOutflowRate(double rate);
    // A finite rate of 0 or more, or -1 (the supplier's rate).
    static bool isValidOutflowRate(double rate);
    // The settings among `openHeldLocally` and `flowRateHeldLocally` follow the origin's again;
    // nothing without an origin.
    void followOrigin(std::uint32_t settings);
    // The pipe's own set-up time, or, with `own` clear, the origin's again; derived pipes that
    // follow it take it.
    void changePrepTime(const DistributedTime& wanted, bool own);
    // A pipe fed only by pipes carries the rate of the first pipe of its chain: its own rate
    // counts only without predecessors or with one that is no pipe.
    bool takesOwnRate();

    // --- Flow ---
    // The probe: adds what the pipe passes on of the offered rate, and counts the routes.
    void offerInflow(FluidSupplier& supplier, double rate, double& accumulator);
    // The commit: the change of the supplier's rate, split over the routed successors. Routes
    // that lead round a ring of pipes back to one passing the change on end there: that pipe
    // passes the share that comes back on with its own.
    // A withdrawal (a negative change) leaves the routes as they are, so that it takes back what
    // the commit gave along the same ways; leaveRoutes ends them once it is done.
    void changeInflow(FluidSupplier& supplier, double delta);
    // After the supplier's withdrawal: its routes from here on, down to its targets, carry
    // nothing any more.
    void leaveRoutes(FluidSupplier& supplier);
    // What a commit of `amount` from the supplier gives each target its routes lead to, in their
    // order, as the commit hands it down.
    void addTargetShares(FluidSupplier& supplier, double amount,
                         std::vector<FluidSupplier::TargetRate>& shares);
    // Tells the suppliers upstream to stop or restart; `reroute` rebuilds their routes.
    void updateFlows(bool start, bool reroute);
    void clearRouteCounts() { sourceTransfers_.clearRouteCounts(); }
    void insertRouteColumn(std::size_t index) { sourceTransfers_.insertRouteColumn(index); }
    bool isOffering() const { return (pipeFlags_ & offeringFlow) != 0; }
    SourceTransferList& sourceTransfers() { return sourceTransfers_; }

    // --- Run ---
    void simReset(EventCtl& controller) override;
    void resetStatistics(EventCtl& controller) override;
    void simInit(EventCtl& controller) override;
    void onEvent(EventRecord& record, EventCtl& controller) override;
    void onEventRemoved(EventRecord& record) override;
    void resetRandomStreams() override;
    void prepareDelete(TolvaneObject* root) override;
    void successorArcAttached(NwArc* arc) override;
    void successorArcRemoved(NwArc* arc) override;
    // A connector from a frame interface with suppliers behind it: their routes make room for
    // this object and they offer again; removed, they route around it.
    void predecessorArcAttached(NwArc* arc) override;
    void predecessorArcRemoved(NwArc* arc) override;

    // --- Members ---
    std::unique_ptr<MemberList> memberTable() override;
    int memberKind(const ZYQ_TableStringEntry* name) override;
    std::int32_t memberId(const ZYQ_TableStringEntry* name) override;
    bool accessMember(MemberAccess& request) override;
    bool canAddUserAttribute(const ZYQ_TableStringEntry* name) override;
    // The length of the curve in metres; 0 without a curve in use.
    double lengthOfPipe() const;

    // --- File ---
    bool writeTo(ObjFileWriter& writer) override;
    int readFrom(ObjFileReader& reader) override;
    void relocate() override;
    void afterLoad(int phase) override;
    void propagateToDerivatives() override;
    // From a source pipe its set-up time; along the origins up to the source, an inherited
    // set-up time takes the generator of the nearest origin that set one.
    void copyMemberValuesFrom(NwObj* source, MemberList& list, bool fromSource) override;
    // The colour of the material while one flows and icons animate, else the curve's.
    std::uint32_t fillColor() const override;

private:
    // Runs takeIn(amount), then passOn(amount) as the walk of the supplier's flow through this
    // pipe, then takes in and passes on what came back round a ring meanwhile.
    template <class TakeIn, class PassOn>
    void passOnAndRoundRings(FluidSupplier& supplier, double amount, TakeIn&& takeIn,
                             PassOn&& passOn);
    bool accessOwnMember(std::int32_t id, MemberAccess& request);
    bool acceptsMaterial(FluidSupplier& supplier);
    void adoptMaterial(FluidSupplier& supplier);
    void clearMaterial();
    void propagateOpen();
    void propagateFlowRate();
    double now() const;
    bool inInitialisedRun() const;

    RandomStream randomStream_;
    DistributedTime prepTime_;
    EventRecord* prepEndEvent_ = nullptr;
    std::unique_ptr<PipeStatistics> statistics_;
    SourceTransferList sourceTransfers_;
    double curFlowRate_ = 0;
    double flowRate_ = -1;
    ZYQ_TableString prepMaterial_;
    ZYQ_TableString material_;
    double density_ = 0;
    std::uint32_t color_ = 0;
    std::uint32_t seedNumber_ = 0;
    std::uint32_t pipeFlags_ = open;
    std::uint64_t loadedPrepEndEvent_ = 0;
    // The supplier whose commit, or walk of shares, the pipe is passing on now, and what of it
    // has come back round a ring meanwhile.
    const FluidSupplier* passingOn_ = nullptr;
    double cameBack_ = 0;
    // Kept between walks, so that gathering the neighbours does not allocate.
    std::vector<BaseNode*> successorBuffer_;
    std::vector<BaseNode*> predecessorBuffer_;
};
