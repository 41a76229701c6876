// The carrier of a worker pool: its places are worker points, which hold the workers at home
// and refuse processing and set-up times. The workers are not the pool's units to delete, and a
// pool has no recovery or cycle time and no entrance or exit controls.
#pragma once

#include "KorvantCore/carriers/ArrayCarrier.h"

class KORVANT_CORE_API WorkerPointArrayCarrier : public ArrayCarrier {
public:
    static XQHRuntimeClass myXQHRuntimeClass;
    static const XQHRuntimeClass* Class() { return &myXQHRuntimeClass; }
    static const CarrierFactory::Registration factory;

    // As the grid carrier; mode 3 gives a bare carrier for the reader to fill.
    WorkerPointArrayCarrier(Node& node, const WorkerPointArrayCarrier* templateCarrier, int mode);

    const XQHRuntimeClass* getClass() const override;
    std::unique_ptr<Carrier> cloneCarrier(Node& node, int mode) const override;
    const char* blockKeyword() const override { return factory.keyword; }

    // Each worker at home deletes the units it carries; the workers stay.
    void deleteMovables() override;

    bool mayChangeEntranceTrigger() const override { return false; }
    bool mayChangeExitTrigger() const override { return false; }
    bool checkRelaxTime(const DistributedTime&, std::uint32_t&) override { return false; }
    bool checkCycleTime(const DistributedTime&, std::uint32_t&) override { return false; }
};
