// The de-portioner: a unit that enters its one place brings an amount of a material, which it
// pours into its successor pipes at its outflow rate, as a fluid supplier; once the amount has
// run out the unit is deleted. The material and amount come from its own settings, from the
// row of a mapping table that names the unit, or from two user-defined attributes of the unit.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/blocks/FramedBlock.h"
#include "KorvantCore/fluids/FluidSupplier.h"
#include "KorvantCore/fluids/UnitPortion.h"
#include "KorvantCore/objects/Node.h"
#include "KorvantCore/registry/ClassFactory.h"
#include "KorvantCore/registry/MemberTable.h"
#include "KorvantCore/registry/ZYQ_TableString.h"

#include <cstdint>
#include <string>

class EnumTable;
class EventRecord;
class MatCarrier;
class PathVar;

class KORVANT_CORE_API NwDePortioner : public FramedBlock<Node>, public FluidSupplier {
public:
    // The predefined icon of a new object.
    static constexpr std::int32_t iconNameId = 517;
    static XQHRuntimeClass myXQHRuntimeClass;
    static const XQHRuntimeClass* Class() { return &myXQHRuntimeClass; }
    static const ClassFactory::Registration factory;
    static std::int32_t classNumber;
    static MemberTable members;

    static constexpr std::int32_t emptyingEventType = 18;
    static constexpr std::uint32_t missingAttributeMessage = 9454;

    // Where a unit's material and amount come from.
    enum Mode : std::int32_t { ownSettings = 1, mappingTable = 2, unitAttributes = 3 };
    enum Flag : std::uint32_t {
        ownMaterialsTable = 0x1,
        ownMaterial = 0x2,
        ownOutflowRate = 0x4,
        ownAmount = 0x8,
        ownMode = 0x10,
        ownMappingTable = 0x20,
        ownAttrNameMaterial = 0x40,
        ownAttrNameAmount = 0x80,
        ownAll = 0xFF,
    };
    enum ObservedMember : std::int32_t { outFlowMember = 12 };

    NwDePortioner(NwDePortioner* templateObject, int mode);
    ~NwDePortioner() override;

    const XQHRuntimeClass* getClass() const override;
    NwObj* cloneObject(int mode) override;

    std::uint32_t flags() const { return flags_; }
    std::int32_t mode() const { return mode_; }
    // Each becomes held locally; 0, or the message for a refused value.
    void setMaterialsTable(const char* path);
    void setMappingTable(const char* path);
    void setMaterial(const char* name);
    std::uint32_t setOutflowRate(double rate);
    std::uint32_t setAmountPerMU(double amount);
    std::uint32_t setMode(std::int32_t mode);
    void setAttrNameMaterial(const char* name);
    void setAttrNameAmount(const char* name);
    const PathVar* materialsTable() const { return materialsTable_; }
    const PathVar* mappingTablePath() const { return mappingTable_; }
    const std::string& material() const { return material_; }
    double amountPerMU() const { return amount_; }
    // The rate the de-portioner offers, beside the rate that flows now.
    double outflowRateSetting() const { return outflowRate_; }
    const std::string& attrNameMaterial() const { return attrNameMaterial_; }
    const std::string& attrNameAmount() const { return attrNameAmount_; }
    // The time the current amount needs at the current outflow, as of its last update.
    double emptyingTime() const { return emptyingTime_; }
    // The settings among `Flag` follow the origin's again; nothing without an origin.
    void followOrigin(std::uint32_t settings);
    // The names of the `Mode`s, valued as they are.
    static const EnumTable modes;
    // The mapping table gets the columns "MU Name", "Material" and "Amount" unless it has their
    // types, a table holding data only when the user agrees; what is no table is reported.
    void formatMappingTable();
    // The litres still in the unit by now; not limited to 0.
    double currentAmount() const { return portion_.amountNow(getEventCtl(), -curOutFlowRate_); }
    double fillFraction() const { return portion_.fraction(getEventCtl(), -curOutFlowRate_); }
    double outflowRate() const { return curOutFlowRate_; }
    // The portion's next event; null when none is pending.
    EventRecord* pendingEvent() const { return portion_.nextEvent; }

    // --- FluidSupplier ---
    BaseNode& supplierNode() override { return *this; }
    const ZYQ_TableString& currentMaterial() const override { return curMaterial_; }
    std::uint32_t materialColor() const override { return color_; }
    double materialDensity() const override { return density_; }

    // The de-portioner's part of the walk upstream: its outflow stops and the unit on the place
    // is taken up again, unless the routes are rebuilt and the restart is still to come.
    void updateFlows(bool restart, bool rebuild);

    // --- Run ---
    void simReset(EventCtl& controller) override;
    void resetStatistics(EventCtl& controller) override;
    void simInit(EventCtl& controller) override;
    void onEvent(EventRecord& record, EventCtl& controller) override;
    void onEventRemoved(EventRecord& record) override;
    void prepareDelete(TolvaneObject* root) override;
    void successorArcAttached(NwArc* arc) override;
    void successorArcRemoved(NwArc* arc) override;
    // The unit brings its material and amount as it enters.
    bool insertUnit(MatToken& unit, ProdElement* place, double position, int mode) override;
    // Its processing is the outflow of its amount.
    void startProcessing(EventCtl* controller, MatToken& unit) override;
    void unitLeft(EventCtl* controller, MatToken& unit) override;
    // A table object dropped on the de-portioner becomes its materials table, formatted as one.
    bool takeDrop(const std::vector<NwObj*>& dropped) override;
    // Units enter at the left of the icon and the fluid leaves at its bottom.
    Pair connectorPoint(const NwArc& arc) const override;
    std::optional<Pair> endPosition(int end) const override;
    std::string dropHint(const std::vector<NwObj*>& dragged) const override;
    // A locked exit or a halted station lets no fluid out; opened or going on, it flows again.
    void stationLockChanged(bool entrance, bool locked) override;
    void stationHalts() override;
    void stationResumes(bool fully) override;
    // Its operating time is the time its can pours. A can whose fluid is refused downstream
    // waits without pouring, also when the station takes it up again to offer its fluid once
    // more.
    bool runsFluidAsOperatingTime() const override { return true; }
    bool countsOperatingTimeOnlyWhileWorking() const override { return true; }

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
    void propagateToDerivatives() override;

private:
    bool accessOwnMember(std::int32_t id, MemberAccess& request);
    MatCarrier* station() const;
    MatToken* unitOnPlace() const;
    // A unit's amount is due to flow and the station neither holds it (exit locked,
    // interrupted) nor sets up nor waits for resources: every start of the outflow but the
    // station's own start of processing asks this.
    bool stationLetsFluidOut() const;
    // The unit on the place may pour and its fluid does not flow.
    bool unitWaitsToFlow() const;
    // The flow restarts, the exit opens or the station goes on: the unit on the place, no
    // longer finished, is poured or accepted by the station again.
    void takeUpUnitAgain();
    void takeMaterialAndAmount(MatToken& unit);
    bool materialFromMappingTable(MatToken& unit);
    void materialFromAttributes(MatToken& unit);
    void startOutflow();
    void stopOutflow();
    // The content by now at the outflow, with the time it needs.
    void bringUpToDate();
    void scheduleEmptyingEnd();
    void showOutflowState();
    void emptyPlace();
    void setCurOutFlowRate(double rate);
    void normaliseAmount() { portion_.normalise(); }
    double elapsed() const { return portion_.elapsed(getEventCtl()); }
    double now() const { return UnitPortion::now(getEventCtl()); }
    void cancelNextEvent() { portion_.cancelEvent(getEventCtl()); }
    void takeInheritedFrom(const NwDePortioner& origin);

    UnitPortion portion_{0, true};
    PathVar* materialsTable_ = nullptr;
    PathVar* mappingTable_ = nullptr;
    double outflowRate_ = 1;
    std::string material_;
    double amount_ = 1;
    std::string attrNameMaterial_;
    std::string attrNameAmount_;
    ZYQ_TableString curMaterial_;
    double density_ = 0;
    std::uint32_t color_ = 0;
    double emptyingTime_ = 0;
    double curOutFlowRate_ = 0;
    // The rate of the last commit: a withdraw takes back what it gave.
    double committedRate_ = 0;
    std::int32_t mode_ = ownSettings;
    bool outfluxAllowed_ = false;
    std::uint32_t flags_ = 0;
};
