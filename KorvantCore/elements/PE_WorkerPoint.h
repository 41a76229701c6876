// The point at which a worker stands: a place that takes workers alone, one at a time unless
// the stack has room, and no processing, set-up, recovery or cycle time. The places of a
// worker pool are such points; a worker that enters one stops waiting.
#pragma once

#include "KorvantCore/elements/PE_Stack.h"

class KORVANT_CORE_API PE_WorkerPoint : public PE_Stack {
public:
    static XQHRuntimeClass myXQHRuntimeClass;
    static const XQHRuntimeClass* Class() { return &myXQHRuntimeClass; }
    static const ElementFactory::Registration factory;

    PE_WorkerPoint() = default;
    PE_WorkerPoint(MatCarrier& carrier, const PE_WorkerPoint& templatePoint, int mode);

    const XQHRuntimeClass* getClass() const override;
    std::unique_ptr<ProdElement> cloneElement(MatCarrier& carrier, int mode) const override;

    // Free, and the unit is a worker.
    bool canAccept(MatToken& unit) override;
    // A worker, unless the point is reserved for another unit or holds one and has no room.
    bool canEnter(MatToken& unit) override;
    // The stack's entry; the worker then no longer waits.
    void enterPlace(MatToken& unit) override;
    // The workers stay: each deletes what it carries.
    void deleteContained() override;
    // A worker standing at a workplace is the workplace's to delete, not the point's.
    void prepareDelete(TolvaneObject* root) override;

    bool offersProcTime(const DistributedTime& time, std::uint32_t& error) override;
    bool offersSetupTime() const override;
    bool offersRecoveryTime() const override;
    bool offersCycleTime() const override;

protected:
    // A point of its own is saved as "pe_workerpoint" around the stack's keys.
    const char* blockKeyword() const override { return factory.keyword; }
};
