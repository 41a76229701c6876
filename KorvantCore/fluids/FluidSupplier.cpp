#include "KorvantCore/fluids/FluidSupplier.h"

#include "KorvantCore/fluids/FluidNetwork.h"
#include "KorvantCore/fluids/LentNodeList.h"
#include "KorvantCore/fluids/LentSuccessors.h"
#include "KorvantCore/fluids/MaterialsTable.h"
#include "KorvantCore/fluids/NwFluidObj.h"
#include "KorvantCore/fluids/NwPipe.h"
#include "KorvantCore/fluids/NwTank.h"
#include "KorvantCore/objects/BaseNode.h"
#include "KorvantCore/objects/NotificationHold.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"
#include "KorvantCore/util/ReportMissingRelocation.h"

#include <algorithm>
#include <utility>

double FluidSupplier::offerToSuccessors(double rate) {
    BaseNode& self = supplierNode();
    flowRateAtTarget_.clear();
    double total = 0;
    {
        // Given back before the shares are found, which gather the successors again.
        const LentSuccessors lent(successorBuffer_, self, true);
        const std::vector<BaseNode*>& successors = lent.list();
        sourceTransfers_.findOrAdd(self, successors.size());
        for (std::size_t i = 0; i < successors.size(); ++i) {
            auto* pipe = dynamic_cast<NwPipe*>(successors[i]);
            if (!pipe || pipe->isOffering())
                continue;
            const double before = total;
            pipe->offerInflow(*this, pipe->rateFor(rate), total);
            // The pipes' walks may have added records to this list: look the own one up again.
            SourceTransferList::countRoute(*sourceTransfers_.find(&self), i, total != before);
        }
    }
    // The targets answered on each way they were offered; what the commit gives them depends on
    // all routes, also those a ring closes only after a target has answered.
    refreshShares(rate);
    return total;
}

double FluidSupplier::leaveOutFullTanks(double rate, double total) {
    const bool running = supplierNode().getEventCtl() != nullptr;
    const auto cannotTakeItsShare = [this](const TargetRate& entry) {
        auto* tank = dynamic_cast<NwTank*>(entry.target);
        return entry.rate > 0 && tank && tank->cannotTake(rateReaching(*tank));
    };
    bool leftOut = false;
    for (;;) {
        sumRatesReachingTanks();
        const auto full =
            std::find_if(flowRateAtTarget_.begin(), flowRateAtTarget_.end(), cannotTakeItsShare);
        if (full == flowRateAtTarget_.end())
            return leftOut ? committedTotal(rate) : total;
        auto& tank = static_cast<NwTank&>(*full->target);
        full->rate = 0;
        removeRoute(tank);
        // The targets behind the tank's pipes now get more: they are checked again with that.
        refreshShares(rate);
        leftOut = true;
        if (running)
            reportFluidError(tank, NwTank::fullTankMessage);
    }
}

void FluidSupplier::sumRatesReachingTanks() {
    // A tank reached along several ways takes all of them in at once.
    rateReachingTank_.clear();
    for (const TargetRate& way : flowRateAtTarget_) {
        auto* tank = dynamic_cast<const NwTank*>(way.target);
        if (!(way.rate > 0) || !tank)
            continue;
        const auto known =
            std::find_if(rateReachingTank_.begin(), rateReachingTank_.end(),
                         [tank](const TankRate& reaching) { return reaching.tank == tank; });
        if (known == rateReachingTank_.end())
            rateReachingTank_.push_back({tank, way.rate});
        else
            known->rate += way.rate;
    }
}

double FluidSupplier::rateReaching(const NwTank& tank) const {
    const auto known =
        std::find_if(rateReachingTank_.begin(), rateReachingTank_.end(),
                     [&tank](const TankRate& reaching) { return reaching.tank == &tank; });
    return known == rateReachingTank_.end() ? 0 : known->rate;
}

template <class Visit> void FluidSupplier::forEachRoutedPipe(Visit&& visit) {
    BaseNode& self = supplierNode();
    const LentSuccessors lent(successorBuffer_, self, true);
    const std::vector<BaseNode*>& successors = lent.list();
    for (std::size_t i = 0; i < successors.size(); ++i) {
        // A pipe's inflow change may add records to this list: look the own one up each time.
        const SourceTransfer* own = sourceTransfers_.find(&self);
        if (own && i < own->routes.size() && own->routes[i] > 0)
            if (auto* pipe = dynamic_cast<NwPipe*>(successors[i]))
                visit(*pipe);
    }
}

double FluidSupplier::committedTotal(double rate) {
    // A pipe passes all it is given on to the targets its routes still reach.
    double total = 0;
    forEachRoutedPipe([&](NwPipe& pipe) { total += pipe.rateFor(rate); });
    return total;
}

void FluidSupplier::refreshShares(double rate) {
    shares_.clear();
    forEachRoutedPipe(
        [&](NwPipe& pipe) { pipe.addTargetShares(*this, pipe.rateFor(rate), shares_); });
    tally_.reset(flowRateAtTarget_.size());
    for (const TargetRate& entry : flowRateAtTarget_)
        if (entry.rate > 0 && entry.target)
            ++tally_.add(entry.target).ways;
    for (const TargetRate& share : shares_)
        if (TargetCount* count = tally_.find(share.target))
            count->received += share.rate;
    // A target reached on several ways answered on each: its entries split what it gets.
    for (TargetRate& entry : flowRateAtTarget_) {
        const TargetCount* count =
            entry.rate > 0 && entry.target ? tally_.find(entry.target) : nullptr;
        entry.rate = count ? count->received / count->ways : 0;
    }
}

namespace {
// A place on a route: the route list of the supplier or pipe, and the successor it leaves by.
struct RouteStep {
    SourceTransferList* routes;
    std::size_t index;
};

// The way on from `at` to the target along successors that carry the supplier's flow, appended
// to `way`; false, `way` as it was, when none does.
bool findRoutedWay(BaseNode& at, SourceTransferList& routes, const NwObj& supplier,
                   const NwObj& target, std::vector<RouteStep>& way) {
    const SourceTransfer* own = routes.find(&supplier);
    if (!own || own->routed <= 0)
        return false;
    std::vector<BaseNode*> successors;
    FluidNetwork::realSuccessors(at, successors, true);
    for (std::size_t i = 0; i < successors.size() && i < own->routes.size(); ++i) {
        if (own->routes[i] <= 0)
            continue;
        way.push_back({&routes, i});
        if (successors[i] == &target)
            return true;
        auto* pipe = dynamic_cast<NwPipe*>(successors[i]);
        const bool onTheWay =
            pipe && std::any_of(way.begin(), way.end(), [pipe](const RouteStep& step) {
                return step.routes == &pipe->sourceTransfers();
            });
        if (pipe && !onTheWay &&
            findRoutedWay(*pipe, pipe->sourceTransfers(), supplier, target, way))
            return true;
        way.pop_back();
    }
    return false;
}
} // namespace

void FluidSupplier::removeRoute(const NwObj& target) {
    BaseNode& self = supplierNode();
    std::vector<RouteStep> way;
    if (!findRoutedWay(self, sourceTransfers_, self, target, way))
        return;
    // Taken back from the target up: a pipe that still carries the flow to other targets keeps
    // the route that feeds it.
    for (auto step = way.rbegin(); step != way.rend(); ++step) {
        SourceTransfer* own = step->routes->find(&self);
        if (!own || step->index >= own->routes.size())
            break;
        SourceTransferList::leaveRoute(*own, step->index);
        if (own->routed > 0)
            break;
    }
    takeBackDeadEnds();
}

void FluidSupplier::takeBackDeadEnds() {
    BaseNode& self = supplierNode();
    // Room for as many pipes as the last time: the index grows only with the network.
    routedPipeIndex_.reset(routedPipes_.capacity());
    routedPipes_.clear();
    routedSuccessors_.clear();
    // A pipe's place in routedPipes_, its size for a node that is none of them.
    const auto indexOf = [this](const BaseNode* node) {
        const std::size_t* found = routedPipeIndex_.find(node);
        return found ? *found : routedPipes_.size();
    };
    // Each routed successor of the route list `routes`, from `first` of the gathered successors.
    const auto forEachRouted = [&](SourceTransferList& routes, std::size_t first, std::size_t count,
                                   auto&& visit) {
        SourceTransfer* own = routes.find(&self);
        for (std::size_t i = 0; own && i < count && i < own->routes.size(); ++i)
            if (own->routes[i] > 0)
                visit(*own, i, routedSuccessors_[first + i]);
    };
    const auto gatherPipe = [&](BaseNode* node) {
        auto* pipe = dynamic_cast<NwPipe*>(node);
        if (!pipe || indexOf(pipe) < routedPipes_.size())
            return;
        const std::size_t first = routedSuccessors_.size();
        FluidNetwork::realSuccessors(*pipe, routedSuccessors_, true);
        routedPipeIndex_.add(pipe) = routedPipes_.size();
        routedPipes_.push_back({pipe, first, routedSuccessors_.size() - first, false});
    };
    FluidNetwork::realSuccessors(self, routedSuccessors_, true);
    const std::size_t ownCount = routedSuccessors_.size();
    forEachRouted(sourceTransfers_, 0, ownCount,
                  [&](SourceTransfer&, std::size_t, BaseNode* next) { gatherPipe(next); });
    for (std::size_t k = 0; k < routedPipes_.size(); ++k) {
        const RoutedPipe at = routedPipes_[k];
        forEachRouted(at.pipe->sourceTransfers(), at.firstSuccessor, at.successorCount,
                      [&](SourceTransfer&, std::size_t, BaseNode* next) { gatherPipe(next); });
    }
    // A pipe reaches a target when a route leads from it to one, directly or through pipes that
    // do: found for the pipes nearer the targets first, as often as that finds more.
    for (bool found = true; found;) {
        found = false;
        for (RoutedPipe& at : routedPipes_) {
            if (at.reachesTarget)
                continue;
            forEachRouted(at.pipe->sourceTransfers(), at.firstSuccessor, at.successorCount,
                          [&](SourceTransfer&, std::size_t, BaseNode* next) {
                              const std::size_t pipe = indexOf(next);
                              if (pipe == routedPipes_.size() ? !dynamic_cast<NwPipe*>(next)
                                                              : routedPipes_[pipe].reachesTarget)
                                  at.reachesTarget = true;
                          });
            found = found || at.reachesTarget;
        }
    }
    const auto endDeadRoutes = [&](SourceTransfer& own, std::size_t i, BaseNode* next) {
        const std::size_t pipe = indexOf(next);
        if (pipe < routedPipes_.size() && !routedPipes_[pipe].reachesTarget)
            SourceTransferList::endRoute(own, i);
    };
    forEachRouted(sourceTransfers_, 0, ownCount, endDeadRoutes);
    for (const RoutedPipe& at : routedPipes_)
        forEachRouted(at.pipe->sourceTransfers(), at.firstSuccessor, at.successorCount,
                      endDeadRoutes);
}

void FluidSupplier::commitToSuccessors(double rate) {
    // The targets on the way tell their observers once the whole commit has been passed on.
    const NotificationHold held;
    forEachRoutedPipe([&](NwPipe& pipe) { pipe.changeInflow(*this, pipe.rateFor(rate)); });
}

namespace {
// The targets of the table, those that took flow or all, told from the supplier's kept list:
// the targets' restarts may change the table and tell the supplier's targets again meanwhile.
class LentTargets : public LentNodeList<NwObj> {
public:
    LentTargets(std::vector<NwObj*>& buffer, const std::vector<FluidSupplier::TargetRate>& table,
                bool takingOnly)
        : LentNodeList(buffer) {
        for (const FluidSupplier::TargetRate& entry : table)
            if (!takingOnly || entry.rate != 0)
                list_.push_back(entry.target);
    }
};
} // namespace

void FluidSupplier::tellTargetsOffered() {
    const NwObj* self = &supplierNode();
    const LentTargets targets(toldTargets_, flowRateAtTarget_, false);
    for (NwObj* target : targets.list())
        if (auto* fluid = dynamic_cast<NwFluidObj*>(target); fluid && fluid != self)
            fluid->supplierOffered(&supplierNode());
}

void FluidSupplier::tellTargetsWithdrawn() {
    NwObj* self = &supplierNode();
    const LentTargets targets(toldTargets_, flowRateAtTarget_, true);
    flowRateAtTarget_.clear();
    for (NwObj* target : targets.list())
        if (auto* fluid = dynamic_cast<NwFluidObj*>(target); fluid && fluid != self)
            fluid->supplierWithdrew(self);
}

void FluidSupplier::withdrawFromSuccessors(double rate) {
    const NotificationHold held;
    BaseNode& self = supplierNode();
    const LentSuccessors lent(successorBuffer_, self, false);
    const std::vector<BaseNode*>& successors = lent.list();
    const auto routed = [&](std::size_t i) {
        const SourceTransfer* own = sourceTransfers_.find(&self);
        return own && i < own->routes.size() && own->routes[i] > 0;
    };
    for (std::size_t i = 0; i < successors.size(); ++i)
        if (auto* pipe = dynamic_cast<NwPipe*>(successors[i]); pipe && routed(i))
            pipe->changeInflow(*this, -pipe->rateFor(rate));
    // Only now that every way has given back its flow do the routes end: one way may cross
    // another, or come back round a ring, after it.
    for (std::size_t i = 0; i < successors.size(); ++i) {
        if (!routed(i))
            continue;
        if (auto* pipe = dynamic_cast<NwPipe*>(successors[i]))
            pipe->leaveRoutes(*this);
        if (SourceTransfer* own = sourceTransfers_.find(&self))
            SourceTransferList::leaveRoute(*own, i);
    }
}

void FluidSupplier::dropFlowTables() {
    sourceTransfers_.clear();
    flowRateAtTarget_.clear();
}

std::size_t FluidSupplier::flowTablesMemUsage() const {
    // The scratch storage kept between offers counts as the tables do: it stays held.
    return flowRateAtTarget_.capacity() * sizeof(TargetRate) +
           rateReachingTank_.capacity() * sizeof(TankRate) +
           shares_.capacity() * sizeof(TargetRate) + tally_.memUsage() +
           successorBuffer_.capacity() * sizeof(BaseNode*) +
           loadedTargets_.capacity() * sizeof(std::uint64_t) +
           routedPipes_.capacity() * sizeof(RoutedPipe) +
           routedSuccessors_.capacity() * sizeof(BaseNode*) + routedPipeIndex_.memUsage() +
           toldTargets_.capacity() * sizeof(NwObj*) + sourceTransfers_.memUsage();
}

void FluidSupplier::writeFlowTables(ObjFileWriter& writer, const char* keyword) const {
    writer.writeKeyword(keyword);
    writer.writeSpacedInt(static_cast<int>(flowRateAtTarget_.size()));
    for (const TargetRate& entry : flowRateAtTarget_) {
        writer.writeObjectRef(entry.target);
        writer.writeSpacedDouble(entry.rate);
    }
    sourceTransfers_.writeTo(writer);
}

void FluidSupplier::readTargets(ObjFileReader& reader) {
    flowRateAtTarget_.clear();
    loadedTargets_.clear();
    // A damaged count sizes nothing: only the entries the line holds are read.
    reader.readCounted([&] {
        loadedTargets_.push_back(reader.readHex64());
        flowRateAtTarget_.push_back({nullptr, reader.readDouble()});
    });
}

void FluidSupplier::relocateFlowTables() {
    for (std::size_t i = flowRateAtTarget_.size(); i-- > 0;) {
        const std::uint64_t number = i < loadedTargets_.size() ? loadedTargets_[i] : 0;
        auto* target =
            dynamic_cast<NwObj*>(ObjFileReader::lookupSavedObject(static_cast<int>(number), true));
        if (target) {
            flowRateAtTarget_[i].target = target;
            continue;
        }
        if (number != 0)
            reportMissingRelocation(number);
        flowRateAtTarget_.erase(flowRateAtTarget_.begin() + static_cast<std::ptrdiff_t>(i));
    }
    loadedTargets_.clear();
    sourceTransfers_.relocate();
}
