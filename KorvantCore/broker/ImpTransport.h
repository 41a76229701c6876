// The importer of the workers that carry a station's units to their successors.
#pragma once

#include "KorvantCore/broker/ResImporter.h"

class NwWorker;

class KORVANT_CORE_API ImpTransport : public ResImporter {
public:
    static constexpr std::uint32_t name = 8202;

    ImpTransport(Node& owner, const ImpTransport* origin, Way way)
        : ResImporter(owner, origin, way) {}

    std::unique_ptr<ResImporter> clone(Node& owner, Way way) const override;
    Kind kind() const override { return transportKind; }
    std::uint32_t nameText() const override { return name; }
    const char* blockKeyword() const override { return "imp_transport"; }
    int usageKind() const override { return 5; }

    // Every worker granted is there: the first one starts loading.
    bool servicesComplete() override;
    // The first worker granted fetches the first unit waiting at the station and finishes
    // loading once its time at the unit is over; false without a worker.
    bool startMainWork() override;
    // The worker fetches the first unit waiting at the station, one loading time long; false
    // when none waits.
    bool fetchWaitingUnit(NwWorker& worker, EventCtl* controller);
    // The worker has its load: it goes back to the broker, and the next unit waiting asks for
    // a worker.
    void workerLoaded(EventCtl* controller);

private:
    NwWorker* firstWorker() const;
};
