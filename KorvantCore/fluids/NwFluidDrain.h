// The fluid drain: it takes whatever rate its suppliers offer into its entrance while it is
// open and not interrupted and the material fits, and books the amount per material. It has no
// exit. Its statistics are the throughput in all, per hour and per day, and per material.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/fluids/NwFluidObj.h"
#include "KorvantCore/registry/ClassFactory.h"

#include <map>
#include <string>

class List;

class KORVANT_CORE_API NwFluidDrain : public NwFluidObj {
public:
    static XQHRuntimeClass myXQHRuntimeClass;
    static const XQHRuntimeClass* Class() { return &myXQHRuntimeClass; }
    static const ClassFactory::Registration factory;
    static MemberTable members;

    static constexpr std::uint32_t typeStatisticsName = 9210;

    // Material names ordered without regard to case.
    struct NameLess {
        bool operator()(const std::string& a, const std::string& b) const;
    };
    using MaterialAmounts = std::map<std::string, double, NameLess>;

    NwFluidDrain(NwFluidDrain* templateObject, int mode);

    const XQHRuntimeClass* getClass() const override;
    NwObj* cloneObject(int mode) override;
    std::size_t memUsage() const override;

    // Litres booked per material up to the last change of the inflow.
    const MaterialAmounts& materialAmounts() const { return materialStat_; }
    double maxFlowRate() const { return maxFlowRate_; }
    // The amount drained since the statistics began, the running inflow included.
    double throughput() const;
    // The throughput per `seconds` of the time not paused or unplanned.
    double throughputPer(double seconds) const;
    // Two columns, "Material" and "Throughput": one row per material drained.
    void fillTypeStatistics(List& table) const;

    bool canLockExit() const override { return false; }
    bool isWorking() const override;
    bool isWaiting() const override;

    void simReset(EventCtl& controller) override;
    void resetStatistics(EventCtl& controller) override;
    void simInit(EventCtl& controller) override;

    void offerInflow(FluidSupplier& supplier, double rate, double& sum) override;
    void adoptMaterial(FluidSupplier& supplier) override;
    void clearMaterial() override;
    void changeInflow(FluidSupplier& supplier, double change) override;
    void startOutflow(int side, NwObj* origin) override;
    void stopOutflow(int side, NwObj* origin) override;
    void resumeAfterInterruption(int kind) override;
    void interrupt() override;

    std::unique_ptr<MemberList> memberTable() override;
    int memberKind(const ZYQ_TableStringEntry* name) override;
    std::int32_t memberId(const ZYQ_TableStringEntry* name) override;
    bool accessMember(MemberAccess& request) override;
    bool canAddUserAttribute(const ZYQ_TableStringEntry* name) override;

    // "NwFluidDrain {", the base's keys, the throughput figures and the per-material list, "}".
    bool writeTo(ObjFileWriter& writer) override;
    int readFrom(ObjFileReader& reader) override;

private:
    bool accessOwnMember(std::int32_t id, MemberAccess& request);
    // The part of the current inflow not yet booked.
    double runningAmount() const;
    // When the running inflow began, as seen at `at`.
    double runningBegin(double at) const;
    void readMaterialStat(ObjFileReader& reader);

    MaterialAmounts materialStat_;
    double maxFlowRate_ = 0;
    double curAmount_ = 0;
    double lastTransferBegin_ = -1;
};
