// The supplier side of a fluid network, shared by the fluid objects and the de-portioner: the
// material it delivers, the rate each final target of its last offer takes, and the routes of
// its own flow. It offers a rate over its successor pipes, commits what they took and withdraws
// it again.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/fluids/SourceTransfer.h"
#include "KorvantCore/util/PointerSlots.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class BaseNode;
class NwObj;
class NwPipe;
class NwTank;
class ObjFileReader;
class ObjFileWriter;
class ZYQ_TableString;

class KORVANT_CORE_API FluidSupplier {
public:
    // One final target of the supplier's last offer and the rate delivered to it.
    struct TargetRate {
        NwObj* target;
        double rate;
    };

    FluidSupplier() = default;
    FluidSupplier(const FluidSupplier&) = delete;
    FluidSupplier& operator=(const FluidSupplier&) = delete;

    // The node that supplies: the key of its routes in every pipe on the way.
    virtual BaseNode& supplierNode() = 0;
    virtual const ZYQ_TableString& currentMaterial() const = 0;
    virtual std::uint32_t materialColor() const = 0;
    virtual double materialDensity() const = 0;

    std::vector<TargetRate>& flowRateAtTarget() { return flowRateAtTarget_; }
    SourceTransferList& sourceTransfers() { return sourceTransfers_; }

protected:
    ~FluidSupplier() = default;

    // The probe: a fresh target table, the rate (or a pipe's own) offered to each successor
    // pipe, the routes counted; the sum the targets took. The entries of the targets that took
    // flow hold what the commit of `rate` gives them.
    double offerToSuccessors(double rate);
    // Full tanks among the targets whose outflow cannot take their share beside their inflow:
    // each is warned of while the supplier runs, gets nothing, and loses its route; the others
    // behind its pipes are checked again with the larger shares they then get. What the commit
    // of `rate` then delivers: the other targets behind a pipe share what it took.
    double leaveOutFullTanks(double rate, double total);
    // The commit to every successor whose route took flow.
    void commitToSuccessors(double rate);
    // The targets of the offer that pass their inflow on withdraw and offer again.
    void tellTargetsOffered();
    // The withdraw of what the commit of `rate` gave, route by route; the table stays for
    // tellTargetsWithdrawn.
    void withdrawFromSuccessors(double rate);
    // The table is emptied, and the targets that took flow and pass their inflow on withdraw
    // theirs.
    void tellTargetsWithdrawn();
    // At the start of a run: no routes, no targets.
    void dropFlowTables();
    std::size_t flowTablesMemUsage() const;

    // The target table under the keyword, and the routes; read back and resolved after loading.
    void writeFlowTables(ObjFileWriter& writer, const char* keyword) const;
    void readTargets(ObjFileReader& reader);
    void relocateFlowTables();

private:
    // The rate of all entries still taking flow, summed per tank they reach, for rateReaching.
    void sumRatesReachingTanks();
    double rateReaching(const NwTank& tank) const;
    // The route of the own flow to the target is taken back, in every pipe on the way that
    // carries it to no other target.
    void removeRoute(const NwObj& target);
    // Routes of the own flow into pipes from which no route reaches a target any more are taken
    // back, wherever they come from: a pipe of a ring whose only target was left out would
    // otherwise take in the share that comes round to it and pass it nowhere.
    void takeBackDeadEnds();
    // The entries of the targets that take flow become what the commit of `rate` gives them
    // over the routes as they now stand.
    void refreshShares(double rate);
    // The sum the commit of `rate` gives the successor pipes that keep a route.
    double committedTotal(double rate);
    // Each successor pipe this supplier's route still feeds, in successor order.
    template <class Visit> void forEachRoutedPipe(Visit&& visit);

    std::vector<TargetRate> flowRateAtTarget_;
    // Scratch of leaveOutFullTanks, kept to reuse its storage.
    struct TankRate {
        const NwTank* tank;
        double rate;
    };
    std::vector<TankRate> rateReachingTank_;
    // Scratch of refreshShares: per target of the table, what the shares give it and on how
    // many ways it takes flow.
    struct TargetCount {
        double received = 0;
        std::int32_t ways = 0;
    };
    std::vector<TargetRate> shares_;
    PointerSlots<NwObj, TargetCount> tally_;
    // Kept between walks, so that gathering the successors does not allocate.
    std::vector<BaseNode*> successorBuffer_;
    // Scratch of takeBackDeadEnds: the pipes the own routes reach, the successors of each in one
    // list, where each pipe's begin, and whether a target lies behind it.
    struct RoutedPipe {
        NwPipe* pipe;
        std::size_t firstSuccessor;
        std::size_t successorCount;
        bool reachesTarget;
    };
    std::vector<RoutedPipe> routedPipes_;
    std::vector<BaseNode*> routedSuccessors_;
    // Where each gathered pipe stands in routedPipes_.
    PointerSlots<BaseNode, std::size_t> routedPipeIndex_;
    // The targets tellTargetsOffered and tellTargetsWithdrawn tell, lent to one of them at a
    // time: a target's restart may tell the supplier's targets again meanwhile.
    std::vector<NwObj*> toldTargets_;
    std::vector<std::uint64_t> loadedTargets_;
    SourceTransferList sourceTransfers_;
};
