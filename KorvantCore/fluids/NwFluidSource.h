// The fluid source: from the start of a run it pushes one material at its outflow rate into the
// pipes at its exit, for as long as the material is found in its materials table and something
// downstream takes it. It has no entrance, and it books the amount it delivered.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/fluids/NwFluidObj.h"
#include "KorvantCore/registry/ClassFactory.h"

#include <string>
#include <vector>

class KORVANT_CORE_API NwFluidSource : public NwFluidObj {
public:
    static XQHRuntimeClass myXQHRuntimeClass;
    static const XQHRuntimeClass* Class() { return &myXQHRuntimeClass; }
    static const ClassFactory::Registration factory;
    static MemberTable members;
    static KeywordTable keywords;

    static constexpr std::int32_t startEventType = 60;

    enum SourceLocal : std::uint32_t { ownTable = 0x1, ownMaterial = 0x2, ownRate = 0x4 };

    NwFluidSource(NwFluidSource* templateObject, int mode);
    ~NwFluidSource() override;

    const XQHRuntimeClass* getClass() const override;
    NwObj* cloneObject(int mode) override;
    std::size_t memUsage() const override;

    const PathVar* materialsTable() const { return table_; }
    const std::string& material() const { return material_; }
    double flowRate() const { return flowRate_; }
    std::uint32_t sourceLocalFlags() const { return sourceLocal_; }
    // The path from the source's place; it becomes held locally and reaches the derived sources
    // that do not hold their own.
    void setMaterialsTable(const char* path);
    // A different name withdraws the flow and offers the new material in a run; an empty name
    // means none.
    void setMaterial(const char* name);
    // 0 or more; 0, or the message for a negative rate.
    std::uint32_t setOutflowRate(double rate);
    // A finite rate of 0 or more.
    static bool isValidOutflowRate(double rate);
    // The settings among `SourceLocal` follow the origin's again; nothing without an origin.
    void followOrigin(std::uint32_t settings);
    // The amount delivered since the statistics began.
    double statAmount() const;

    // In a newly built model a set materials table path links to the first table object beside
    // the source, whose columns get their names.
    void notifyAttributeObservers(int phase) override;
    // A table object dropped on the source becomes its materials table, formatted as one.
    bool takeDrop(const std::vector<NwObj*>& dropped) override;
    std::string dropHint(const std::vector<NwObj*>& dragged) const override;

    bool canLockEntrance() const override { return false; }
    bool isWorking() const override;
    bool isWaiting() const override;

    void simReset(EventCtl& controller) override;
    void resetStatistics(EventCtl& controller) override;
    void simInit(EventCtl& controller) override;
    void onEvent(EventRecord& record, EventCtl& controller) override;

    void updateFlows(bool restart, bool rebuild) override;
    void startOutflow(int side, NwObj* origin) override;
    void stopOutflow(int side, NwObj* origin) override;
    void resumeAfterInterruption(int kind) override;
    void interrupt() override;

    std::unique_ptr<MemberList> memberTable() override;
    int memberKind(const ZYQ_TableStringEntry* name) override;
    std::int32_t memberId(const ZYQ_TableStringEntry* name) override;
    bool accessMember(MemberAccess& request) override;
    bool canAddUserAttribute(const ZYQ_TableStringEntry* name) override;

    // "NwFluidSource {", the base's keys, the own settings, "}".
    bool writeTo(ObjFileWriter& writer) override;
    int readFrom(ObjFileReader& reader) override;
    void relocate() override;
    void propagateToDerivatives() override;
    // From the source its table path, then held locally; along the origins up to it, the path
    // of the nearest origin that holds one.
    void copyMemberValuesFrom(NwObj* source, MemberList& list, bool fromSource) override;

protected:
    void bookDelivered(double amount) override { curAmount_ += amount; }
    double supplyRate() const override { return flowRate_; }

private:
    bool accessOwnMember(std::int32_t id, MemberAccess& request);
    // In a running model the flow is withdrawn before the change and offered after it.
    template <class Change> void changeWhileRunning(Change change);
    void takeInheritedFrom(const NwFluidSource& origin);

    PathVar* table_ = nullptr;
    std::string material_;
    double curAmount_ = 0;
    double flowRate_ = 1;
    std::uint32_t sourceLocal_ = 0;
};
