/*
 * Passes fluid from the suppliers in front of a pipe on to the nodes behind it, one material at a
 * time, and keeps the pipe's settings, statistics and saved state. A change of setting travels
 * upstream through updateFlows to the suppliers. Flow travels downstream in two steps: offerInflow
 * finds out how much the successors take and notes the usable routes per supplier, then
 * changeInflow moves an amount along those routes. A change of material can start a set-up, during
 * which offers are cut to zero until its end event arrives. Networks may contain rings, so these
 * walks mark the pipe while they pass through it. Settings also flow from an origin to its derived
 * pipes, except where a derived pipe holds its own value.
 */
#include "KorvantCore/fluids/NwPipe.h"

#include "KorvantCore/events/EventCtl.h"
#include "KorvantCore/events/EventRecord.h"
#include "KorvantCore/events/ObjectSeed.h"
#include "KorvantCore/events/TimeGenerator.h"
#include "KorvantCore/fluids/FluidLevel.h"
#include "KorvantCore/fluids/FluidNetwork.h"
#include "KorvantCore/fluids/LentPredecessors.h"
#include "KorvantCore/fluids/LentSuccessors.h"
#include "KorvantCore/fluids/NwDePortioner.h"
#include "KorvantCore/fluids/NwFluidObj.h"
#include "KorvantCore/fluids/NwPortioner.h"
#include "KorvantCore/frames/NwArc.h"
#include "KorvantCore/graphics/PolyCurve.h"
#include "KorvantCore/lists/List.h"
#include "KorvantCore/objects/Palete.h"
#include "KorvantCore/registry/DataType.h"
#include "KorvantCore/registry/MemberList.h"
#include "KorvantCore/registry/MemberRows.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"
#include "KorvantCore/util/CommonMessages.h"
#include "KorvantCore/util/MsgArg.h"
#include "KorvantCore/util/ReportMissingRelocation.h"

#include <cmath>
#include <string>
#include <string_view>
#include <utility>

namespace NwPipeMember {
// Ids that accessOwnMember switches on. The ids from firstStatistic up to statisticsStart form one
// range there, so a new member that is not a statistic has to stay outside it.
enum Id : std::int32_t {
    setupTime = 1,
    pipeOpened,
    randomSeed,
    outflowRate,
    currentFlowrate = NwPipe::flowRateMember,
    currentMaterial = NwPipe::materialMember,
    lengthOfPipe,
    contentsList,
    firstStatistic = 9,
    statisticsStart = NwPipe::statisticsStartMember,
};
// Three groups of five in the same order: portion, count, time, mu, delta. accessOwnMember
// computes group and position from the id, so an entry added or moved here shifts the meaning of
// those after it.
enum StatisticId : std::int32_t {
    statWaitingPortion = 9,
    statWaitingCount,
    statWaitingTime,
    statWaitingMu,
    statWaitingDelta,
    statWorkingPortion,
    statWorkingCount,
    statWorkingTime,
    statWorkingMu,
    statWorkingDelta,
    statSetupPortion,
    statSetupCount,
    statSetupTime,
    statSetupMu,
    statSetupDelta,
};
using namespace MemberRows;

// clang-format off
constinit const MemberRow rows[] = {
    member(setupTime, "SetupTime", english, dtTime).writable().in(categorySimulation),
    member(setupTime, "Rüstzeit", german, dtTime).writable().in(categorySimulation),
    member(pipeOpened, "PipeOpened", english, dtBoolean).writable().in(categorySimulation),
    member(pipeOpened, "RohrGeöffnet", german, dtBoolean).writable().in(categorySimulation),
    member(randomSeed, "RandomSeed", english, dtInteger).writable().expert(),
    member(randomSeed, "ZufallszahlenStartwert", german, dtInteger).writable().expert(),
    member(outflowRate, "OutflowRate", english, dtReal).writable().in(categorySimulation),
    member(outflowRate, "Abflussrate", german, dtReal).writable().in(categorySimulation),
    member(currentFlowrate, "CurrentFlowrate", english, dtReal).observable().in(categorySimulation),
    member(currentFlowrate, "MomentaneDurchflussrate", german, dtReal).observable().in(categorySimulation),
    member(currentMaterial, "CurrentMaterial", english, dtString).observable().in(categorySimulation),
    member(currentMaterial, "MomentanesMaterial", german, dtString).observable().in(categorySimulation),
    member(lengthOfPipe, "LengthOfPipe", english, dtReal).in(categorySimulation),
    member(lengthOfPipe, "LängeDesRohrs", german, dtReal).in(categorySimulation),
    member(contentsList, "contentsList", english, dtAny).method().args({dtTable}, -1).help("[Contents:table]").in(categorySimulation),
    member(contentsList, "inhaltsliste", german, dtAny).method().args({dtTable}, -1).help("[Inhalt:table]").in(categorySimulation),
    member(statWaitingPortion, "StatWaitingPortion", english, dtReal).in(categoryStatistics),
    member(statWaitingPortion, "StatWarteAnteil", german, dtReal).in(categoryStatistics),
    member(statWaitingCount, "StatWaitingCount", english, dtInteger).in(categoryStatistics),
    member(statWaitingCount, "StatWarteAnzahl", german, dtInteger).in(categoryStatistics),
    member(statWaitingTime, "StatWaitingTime", english, dtTime).in(categoryStatistics),
    member(statWaitingTime, "StatWarteZeit", german, dtTime).in(categoryStatistics),
    member(statWaitingMu, "StatWaitingMu", english, dtTime).in(categoryStatistics),
    member(statWaitingMu, "StatWarteMu", german, dtTime).in(categoryStatistics),
    member(statWaitingDelta, "StatWaitingDelta", english, dtTime).in(categoryStatistics),
    member(statWaitingDelta, "StatWarteDelta", german, dtTime).in(categoryStatistics),
    member(statWorkingPortion, "StatWorkingPortion", english, dtReal).in(categoryStatistics),
    member(statWorkingPortion, "StatArbeitsAnteil", german, dtReal).in(categoryStatistics),
    member(statWorkingCount, "StatWorkingCount", english, dtInteger).in(categoryStatistics),
    member(statWorkingCount, "StatArbeitsAnzahl", german, dtInteger).in(categoryStatistics),
    member(statWorkingTime, "StatWorkingTime", english, dtTime).in(categoryStatistics),
    member(statWorkingTime, "StatArbeitsZeit", german, dtTime).in(categoryStatistics),
    member(statWorkingMu, "StatWorkingMu", english, dtTime).in(categoryStatistics),
    member(statWorkingMu, "StatArbeitsMu", german, dtTime).in(categoryStatistics),
    member(statWorkingDelta, "StatWorkingDelta", english, dtTime).in(categoryStatistics),
    member(statWorkingDelta, "StatArbeitsDelta", german, dtTime).in(categoryStatistics),
    member(statSetupPortion, "StatSetupPortion", english, dtReal).in(categoryStatistics),
    member(statSetupPortion, "StatRüstAnteil", german, dtReal).in(categoryStatistics),
    member(statSetupCount, "StatSetupCount", english, dtInteger).in(categoryStatistics),
    member(statSetupCount, "StatRüstAnzahl", german, dtInteger).in(categoryStatistics),
    member(statSetupTime, "StatSetupTime", english, dtTime).in(categoryStatistics),
    member(statSetupTime, "StatRüstZeit", german, dtTime).in(categoryStatistics),
    member(statSetupMu, "StatSetupMu", english, dtTime).in(categoryStatistics),
    member(statSetupMu, "StatRüstMu", german, dtTime).in(categoryStatistics),
    member(statSetupDelta, "StatSetupDelta", english, dtTime).in(categoryStatistics),
    member(statSetupDelta, "StatRüstDelta", german, dtTime).in(categoryStatistics),
    member(statisticsStart, "StatisticsStartRes", english, dtTime).observable().in(categoryStatistics).expert(),
    member(statisticsStart, "StatistikStartRes", german, dtTime).observable().in(categoryStatistics).expert(),
    endOfRows(NwPipe::members),
};
// clang-format on
} // namespace NwPipeMember

namespace NwPipeKeyword {
// Ids start at 1 because readFrom takes 0 to mean that the keyword is not one of the pipe's own.
enum Id : std::int32_t {
    prepTime = 1,
    pipeOpen,
    material,
    color,
    density,
    curFlowRate,
    sourceTransferVector,
    prepMaterial,
    nextPrepEndEv,
    rng,
    flowRate,
    seed,
    statistics,
};

// The spelling has to match what writeTo puts into the model file, including the capital in
// PipeOpen. The row with 0 and a null name ends the table.
constinit const KeywordRow rows[] = {
    {prepTime, "prepTime"},
    {pipeOpen, "PipeOpen"},
    {material, "material"},
    {color, "color"},
    {density, "density"},
    {curFlowRate, "curFlowRate"},
    {sourceTransferVector, "sourceTransferVector"},
    {prepMaterial, "prepMaterial"},
    {nextPrepEndEv, "nextPrepEndEv"},
    {rng, "RNG"},
    {flowRate, "flowRate"},
    {seed, "seed"},
    {statistics, "statistics"},
    {0, nullptr},
};
} // namespace NwPipeKeyword

namespace {

// The names a pipe does not offer of the node and the poly-line tables.
constinit const char* const pipeHiddenNames[] = {"SchliessenSt",
                                                 "CloseCtrl",
                                                 "AvailableCtrl",
                                                 "VerfügbarSt",
                                                 "NotAvailableCtrl",
                                                 "NichtVerfügbarSt",
                                                 "PausierenSt",
                                                 "PauseCtrl",
                                                 "UngeplanteZeitSt",
                                                 "UnplannedCtrl",
                                                 "MidLine",
                                                 "MittelLinie",
                                                 "RotateMovables",
                                                 "BEsDrehen",
                                                 "TransferLengthToObject",
                                                 "LängeZumObjektÜbertragen",
                                                 "AnimateOnEveryXthPixel",
                                                 "AnimiereAufJedemXtenPixel",
                                                 "Transparent",
                                                 "statistics",
                                                 "statistik",
                                                 "getHTMLCode",
                                                 "holeHTMLCode",
                                                 "Width",
                                                 "Breite",
                                                 nullptr};

} // namespace

// Joins the rows with the inherited names that a pipe hides. A name not found here is passed on to
// NwPolyNode by the member methods further down.
constinit MemberTable NwPipe::members("NwPipe", NwPipeMember::rows, pipeHiddenNames);
constinit KeywordTable NwPipe::keywords("NwPipe", NwPipeKeyword::rows);
std::int32_t NwPipe::classNumber = 0;

XQHRuntimeClass NwPipe::myXQHRuntimeClass = {&NwPolyNode::myXQHRuntimeClass, 0, 0, "NwPipe",
                                             sizeof(NwPipe)};
// Creates a pipe by its class name without a template, so the first branch of the constructor
// decides how it starts.
const ClassFactory::Registration NwPipe::factory = {
    "NwPipe", "NwPipe", [](int mode) -> NwObj* { return new NwPipe(nullptr, mode); }};

// Builds a pipe either from nothing or from a template. The mode decides which settings the new
// pipe holds itself, which it shares with the template, and whether it repeats the template's
// random numbers or gets a seed of its own.
NwPipe::NwPipe(NwPipe* templateObject, int mode) : NwPolyNode(templateObject, mode) {
    if (!templateObject) {
        // In this mode the pipe gets no seed, no statistics and no locally held settings. For a
        // pipe that is then loaded, readFrom creates the statistics, and afterLoad fills in the
        // seed and preparation time if there is no origin.
        if (mode == modeCopy) {
            prepTime_.shareZero();
            return;
        }
        // Without a template there is nothing to follow, so both settings count as the pipe's own.
        pipeFlags_ |= openHeldLocally | flowRateHeldLocally;
        prepTime_.setConstant(0);
        std::int32_t seed = 0;
        ObjectSeed::assignObjectSeed(randomStream_, seed);
        seedNumber_ = static_cast<std::uint32_t>(seed);
        statistics_ = std::make_unique<PipeStatistics>();
        return;
    }
    // Takes over the open state alone. The marks for a walk in progress must not be inherited, or
    // the new pipe would ignore updateFlows or be passed over when flow is offered. The marks for
    // held settings are added below according to the mode.
    pipeFlags_ = templateObject->pipeFlags_ & open;
    flowRate_ = templateObject->flowRate_;
    // The new pipe starts with an empty record; the template's figures are not carried over.
    if (templateObject->statistics_)
        statistics_ = std::make_unique<PipeStatistics>();
    randomStream_ = templateObject->randomStream_;
    // A copy or duplicate keeps seed, random stream and held marks, so it draws the same numbers
    // as its template. A preparation time the template owns is copied, while one the template
    // merely shares stays shared.
    if (mode == modeCopy || mode == modeDuplicate) {
        seedNumber_ = templateObject->seedNumber_;
        pipeFlags_ |= templateObject->pipeFlags_ & (openHeldLocally | flowRateHeldLocally);
        if (templateObject->prepTime_.ownsGenerator())
            prepTime_.assign(templateObject->prepTime_);
        else
            prepTime_.shareGenerator(templateObject->prepTime_);
        return;
    }
    // In the remaining modes the pipe gets its own seed, which replaces the stream state copied
    // above, so that it does not repeat the template's draws.
    std::int32_t seed = 0;
    ObjectSeed::assignObjectSeed(randomStream_, seed);
    seedNumber_ = static_cast<std::uint32_t>(seed);
    // A new class stands on its own and copies the preparation time. Otherwise the pipe shares the
    // template's generator and leaves the held marks clear, so later changes of the template reach
    // it.
    if (mode == modeNewClass) {
        pipeFlags_ |= openHeldLocally | flowRateHeldLocally;
        prepTime_.assign(templateObject->prepTime_);
    } else {
        prepTime_.shareGenerator(templateObject->prepTime_);
    }
}

NwPipe::~NwPipe() = default;

const XQHRuntimeClass* NwPipe::getClass() const {
    return &myXQHRuntimeClass;
}

NwObj* NwPipe::cloneObject(int mode) {
    return new NwPipe(this, mode);
}

// Counts the capacity of the two node buffers rather than their size, since that is the memory
// they occupy even while they hold few entries.
std::size_t NwPipe::memUsage() const {
    return NwPolyNode::memUsage() + sourceTransfers_.memUsage() +
           (successorBuffer_.capacity() + predecessorBuffer_.capacity()) * sizeof(BaseNode*) +
           (statistics_ ? sizeof(PipeStatistics) : 0);
}

// Without an event controller there is no simulation clock, and the time counts as 0.
double NwPipe::now() const {
    EventCtl* controller = getEventCtl();
    return controller ? controller->absoluteTime() : 0;
}

bool NwPipe::inInitialisedRun() const {
    return FluidNetwork::inInitialisedRun(*this);
}

// A pipe without a curve has length 0.
double NwPipe::lengthOfPipe() const {
    const PolyCurve* shape = curve();
    return shape ? shape->lengthInMetres() : 0;
}

// Settings

void NwPipe::setOpen(bool on) {
    // Marked even when the value stays the same: setting it is enough to stop the pipe from
    // following its origin.
    pipeFlags_ |= openHeldLocally;
    if (on == isOpen())
        return;
    pipeFlags_ = on ? pipeFlags_ | open : pipeFlags_ & ~open;
    // The flag has to be changed first, because propagateOpen reads isOpen to decide whether the
    // suppliers start or stop, and offerInflow reads it when they offer again.
    propagateOpen();
}

// Starts or stops the flow in a running simulation, then hands the state down the tree of derived
// pipes. The descent ends at a pipe that holds its own state or already agrees, so whatever
// derives from such a pipe is left alone as well.
void NwPipe::propagateOpen() {
    if (inInitialisedRun())
        updateFlows(isOpen(), false);
    for (std::int32_t i = 0; i < derivativeCount(); ++i) {
        auto* derived = dynamic_cast<NwPipe*>(derivativeAt(i));
        if (!derived || (derived->pipeFlags_ & openHeldLocally) || derived->isOpen() == isOpen())
            continue;
        derived->pipeFlags_ = isOpen() ? derived->pipeFlags_ | open : derived->pipeFlags_ & ~open;
        derived->propagateOpen();
    }
}

// Accepts zero, positive finite numbers and the single negative value -1. So 2.5, 0 and -1 pass,
// while -0.5, infinity and NaN are refused.
bool NwPipe::isValidOutflowRate(double rate) {
    return std::isfinite(rate) && (rate >= 0 || rate == -1);
}

// Returns 0 on success or a message id. A refused rate leaves both the old rate and the held mark
// untouched, whereas an accepted one marks the rate as the pipe's own even if it equals the
// present value.
std::uint32_t NwPipe::setOutflowRate(double rate) {
    if (!isValidOutflowRate(rate))
        return CommonMessages::outOfRange;
    pipeFlags_ |= flowRateHeldLocally;
    if (rate == flowRate_)
        return 0;
    flowRate_ = rate;
    propagateFlowRate();
    return 0;
}

// Makes the pipe follow its origin again for the settings named in the mask, which uses the same
// bits as pipeFlags_. Without an origin of this class nothing changes.
void NwPipe::followOrigin(std::uint32_t settings) {
    const auto* from = dynamic_cast<const NwPipe*>(origin());
    if (!from)
        return;
    if (settings & openHeldLocally) {
        setOpen(from->isOpen());
        // Cleared after the call, because setOpen itself sets this mark. The outflow rate below
        // needs the same order.
        pipeFlags_ &= ~openHeldLocally;
    }
    if (settings & flowRateHeldLocally) {
        setOutflowRate(from->flowRate_);
        pipeFlags_ &= ~flowRateHeldLocally;
    }
}

// Shares the origin's preparation time if the pipe is not to own one, and otherwise takes the
// wanted value. Without an origin the wanted value is taken even when own is false, as there is
// nothing to share.
void NwPipe::changePrepTime(const DistributedTime& wanted, bool own) {
    const auto* from = dynamic_cast<const NwPipe*>(origin());
    // A shared generator is replaced by an own one even when the values are equal, since otherwise
    // the pipe would go on following its origin. The comparison in assignUnlessSame is used just
    // when the pipe already owns its generator.
    if (!own && from)
        prepTime_.shareGenerator(from->prepTime_);
    else if (prepTime_.ownsGenerator())
        prepTime_.assignUnlessSame(wanted);
    else
        prepTime_.assign(wanted);
    propagateToDerivatives();
}

// True if nothing is connected in front or at least one predecessor is not a pipe. A pipe fed by a
// pipe and a tank gives true, one fed by two pipes gives false.
bool NwPipe::takesOwnRate() {
    const LentPredecessors lent(predecessorBuffer_, *this);
    if (lent.list().empty())
        return true;
    for (BaseNode* predecessor : lent.list())
        if (!dynamic_cast<NwPipe*>(predecessor))
            return true;
    return false;
}

void NwPipe::propagateFlowRate() {
    // A closed pipe carries no flow to reroute, so the new rate is merely stored until it opens.
    if (isOpen() && inInitialisedRun()) {
        // The suppliers take back what they sent through the pipe, then offer at the new rate.
        const double rate = flowRate_;
        // While the old flow is withdrawn, the rate stands at what actually runs through the pipe.
        // The new rate is put back before the second walk, which must work with it.
        flowRate_ = curFlowRate_;
        updateFlows(false, true);
        flowRate_ = rate;
        updateFlows(true, true);
    }
    // Goes down the derived pipes as propagateOpen does, stopping at one that holds its own rate
    // or already has this one.
    for (std::int32_t i = 0; i < derivativeCount(); ++i) {
        auto* derived = dynamic_cast<NwPipe*>(derivativeAt(i));
        if (!derived || (derived->pipeFlags_ & flowRateHeldLocally) ||
            derived->flowRate_ == flowRate_)
            continue;
        derived->flowRate_ = flowRate_;
        derived->propagateFlowRate();
    }
}

// Flow

void NwPipe::updateFlows(bool start, bool reroute) {
    // In a ring the walk upstream arrives here again. The mark ends it, which would otherwise
    // recurse without end.
    if (pipeFlags_ & updatingFlows)
        return;
    pipeFlags_ |= updatingFlows;
    // offerInflow adds to the route counts, so those of the old flow have to go before the
    // suppliers offer anew. They stay in place while flow is withdrawn, because changeInflow needs
    // them to take it back along the same routes.
    if (start && reroute)
        clearRouteCounts();
    const LentPredecessors lent(predecessorBuffer_, *this);
    // Pipes pass the request further upstream until it reaches a node that can act on it. A fluid
    // object whose exit is locked is not asked.
    for (BaseNode* predecessor : lent.list()) {
        if (auto* pipe = dynamic_cast<NwPipe*>(predecessor))
            pipe->updateFlows(start, reroute);
        else if (auto* fluid = dynamic_cast<NwFluidObj*>(predecessor);
                 fluid && !fluid->isExitLocked())
            fluid->updateFlows(start, reroute);
        else if (auto* dePortioner = dynamic_cast<NwDePortioner*>(predecessor))
            dePortioner->updateFlows(start, reroute);
    }
    pipeFlags_ &= ~updatingFlows;
}

// Finds out how much of the rate the successors take and adds it to the accumulator. No flow moves
// here; the result besides the sum is the record of usable routes for this supplier, on which
// changeInflow, leaveRoutes and addTargetShares rely.
void NwPipe::offerInflow(FluidSupplier& supplier, double rate, double& accumulator) {
    // Seen by an offer that comes back round a ring: the pipe in front then skips this one, so the
    // walk ends.
    pipeFlags_ |= offeringFlow;
    // A closed pipe or one being set up still passes the offer on, but with rate 0.
    // acceptsMaterial is asked for a real offer alone, because asking can start a set-up.
    if (!isOpen() || prepEndEvent_)
        rate = 0;
    else if (rate != 0 && !acceptsMaterial(supplier))
        rate = 0;
    const LentSuccessors lent(successorBuffer_, *this, true);
    const std::vector<BaseNode*>& successors = lent.list();
    BaseNode& key = supplier.supplierNode();
    // Makes sure there is a record with one place for each successor. The record is looked up
    // again after each nested offer instead of being held across those calls.
    sourceTransfers_.findOrAdd(key, successors.size());
    double total = 0;
    for (std::size_t i = 0; i < successors.size(); ++i) {
        // Each successor is offered the full rate. Comparing the sum before and after shows
        // whether this one took anything and so whether its route counts.
        const double before = total;
        if (auto* pipe = dynamic_cast<NwPipe*>(successors[i])) {
            if (!pipe->isOffering())
                pipe->offerInflow(supplier, rate, total);
        } else if (auto* fluid = dynamic_cast<NwFluidObj*>(successors[i])) {
            fluid->offerInflow(supplier, rate, total);
        } else if (auto* portioner = dynamic_cast<NwPortioner*>(successors[i])) {
            portioner->offerInflow(supplier, rate, total, *this);
        }
        // Offered nothing, a successor cannot show whether it takes flow: the counts stay as the
        // supplier's other ways into this pipe left them.
        if (rate != 0)
            SourceTransferList::countRoute(*sourceTransfers_.find(&key), i, total != before);
    }
    // Since each successor may take the full rate, the sum can exceed it. With a rate of 5 and two
    // successors taking 4 each, the sum is 8, but the pipe reports 5.
    accumulator += std::min(total, rate);
    pipeFlags_ &= ~offeringFlow;
}

// Moves a change of flow through the pipe; a negative delta takes flow away. The routes come from
// an earlier offerInflow by the same supplier, and without any the change stops in this pipe.
void NwPipe::changeInflow(FluidSupplier& supplier, double delta) {
    // The pipe is already passing on flow of this supplier, so this call is a part that has come
    // back round a ring. It is added up for passOnAndRoundRings and not passed on here, which
    // would go round without end.
    if (passingOn_ == &supplier) {
        cameBack_ += delta;
        return;
    }
    // Kept for the comparison at the end, as taking in flow can set or clear the material on the
    // way.
    const ZYQ_TableString before = material_;
    const auto takeIn = [&](double amount) {
        curFlowRate_ += amount;
        // Rounding can leave a tiny or slightly negative rest when flow is taken back. It is set
        // to exactly 0, because clearMaterial keeps the material as long as the rate is above 0.
        if (curFlowRate_ < NwFluidObj::tolerance)
            curFlowRate_ = 0;
        if (amount > 0)
            adoptMaterial(supplier);
        else
            clearMaterial();
    };
    passOnAndRoundRings(supplier, delta, takeIn, [&](double amount) {
        const LentSuccessors lent(successorBuffer_, *this, amount > 0);
        const std::vector<BaseNode*>& successors = lent.list();
        BaseNode& key = supplier.supplierNode();
        SourceTransfer& found = sourceTransfers_.findOrAdd(key, successors.size());
        // Read once before the loop, so that all successors get the same share even if the calls
        // below alter the record.
        const std::int32_t routed = found.routed;
        if (routed <= 0)
            return;
        // The amount is split evenly over the routes in use: 6 over 3 routes gives 2 each,
        // whatever the single successors said they could take.
        const double share = amount / routed;
        for (std::size_t i = 0; i < successors.size(); ++i) {
            // Looked up afresh in each round, as a call downstream may have changed the records.
            // If the record is gone or shorter by then, the successor is skipped.
            SourceTransfer* record = sourceTransfers_.find(&key);
            if (!record || i >= record->routes.size() || record->routes[i] <= 0)
                continue;
            if (auto* pipe = dynamic_cast<NwPipe*>(successors[i]))
                pipe->changeInflow(supplier, share);
            else if (auto* fluid = dynamic_cast<NwFluidObj*>(successors[i]))
                fluid->changeInflow(supplier, share);
            else if (auto* portioner = dynamic_cast<NwPortioner*>(successors[i]))
                portioner->changeInflow(supplier, share);
        }
    });
    // Told once the change has been passed on: an observer that changes the flow again starts a
    // change of its own after it, and one that looks downstream finds the change there.
    notifyObservers((classNumber << 16) + flowRateMember);
    if (!(material_ == before))
        notifyObservers((classNumber << 16) + materialMember);
}

// Takes an amount in, passes it on, and makes up for what rings bring back. If half of 10 comes
// back, back is 5 and the part is 0.5, so 5 / (1 - 0.5) = 10 more is taken in and passed on. The
// pipe then carries 20, of which 10 returns and 10 leaves, matching the 10 that came from outside.
template <class TakeIn, class PassOn>
void NwPipe::passOnAndRoundRings(FluidSupplier& supplier, double amount, TakeIn&& takeIn,
                                 PassOn&& passOn) {
    // Only the passing on is marked: a change made meanwhile by anyone but the walk itself is
    // not flow coming back round a ring.
    const auto passOnMarked = [&](double passed) {
        // The outer values are saved and put back, because the walk for one supplier can run
        // inside that for another. Each level thus counts just its own returning flow.
        const FluidSupplier* const outer = std::exchange(passingOn_, &supplier);
        const double outerCameBack = std::exchange(cameBack_, 0);
        passOn(passed);
        passingOn_ = outer;
        return std::exchange(cameBack_, outerCameBack);
    };
    takeIn(amount);
    // What comes back round a ring is the same part f of all the pipe passes on: passed on once
    // more as back / (1 - f), it brings back just what has been taken in but not passed on.
    const double back = passOnMarked(amount);
    // Without a ring nothing comes back, and the test below skips the second round.
    const double part = back / amount;
    // A ring that gives back all it is given has no way out: what comes back stays out.
    if (back != 0 && part < 1) {
        takeIn(back / (1 - part));
        // What returns this time needs no further round: in the example the second 10 brings back
        // 5, and with the first 5 that makes up the 10 taken in additionally.
        passOnMarked(back / (1 - part));
    }
}

// Removes the supplier's routes from this pipe onwards through all pipes behind it. The flow is
// not touched here. A pipe without routes for the supplier ends the walk.
void NwPipe::leaveRoutes(FluidSupplier& supplier) {
    SourceTransfer* own = sourceTransfers_.find(&supplier.supplierNode());
    if (!own || own->routed <= 0)
        return;
    const LentSuccessors lent(successorBuffer_, *this, false);
    const std::vector<BaseNode*>& successors = lent.list();
    for (std::size_t i = 0; i < successors.size() && i < own->routes.size(); ++i) {
        if (own->routes[i] <= 0)
            continue;
        // Left before going on, so that a way back round a ring ends here.
        own->routes[i] = 0;
        --own->routed;
        if (auto* pipe = dynamic_cast<NwPipe*>(successors[i]))
            pipe->leaveRoutes(supplier);
    }
}

// Works out how an amount would spread over the nodes at the ends of the pipes, without changing
// any flow. A node can be listed more than once: if 10 splits between an exit and a ring, the exit
// gets one entry of 5 and, from the second round, another of 5, so a caller has to add them up.
void NwPipe::addTargetShares(FluidSupplier& supplier, double amount,
                             std::vector<FluidSupplier::TargetRate>& shares) {
    // As the commit does, a share that comes back round a ring is passed on once more.
    if (passingOn_ == &supplier) {
        cameBack_ += amount;
        return;
    }
    const SourceTransfer* own = sourceTransfers_.find(&supplier.supplierNode());
    if (!own || own->routed <= 0)
        return;
    // The empty function stands for taking in, since curFlowRate_ and material_ must stay as they
    // are. The rings are then reckoned exactly as in changeInflow.
    passOnAndRoundRings(
        supplier, amount, [](double) {},
        [&](double passed) {
            const LentSuccessors lent(successorBuffer_, *this, true);
            const std::vector<BaseNode*>& successors = lent.list();
            const double share = passed / own->routed;
            for (std::size_t i = 0; i < successors.size() && i < own->routes.size(); ++i) {
                if (own->routes[i] <= 0)
                    continue;
                if (auto* pipe = dynamic_cast<NwPipe*>(successors[i]))
                    pipe->addTargetShares(supplier, share, shares);
                else
                    shares.push_back({successors[i], share});
            }
        });
}

// Tells whether the supplier's material may flow now. This is more than a question: if the pipe
// first has to be set up for the material, the call schedules the end of that set-up and returns
// false.
bool NwPipe::acceptsMaterial(FluidSupplier& supplier) {
    // While the pipe carries a material, another supplier can join in only with the same name,
    // color and density.
    if (!NwFluidObj::isNoMaterial(material_))
        return supplier.currentMaterial() == material_ && supplier.materialColor() == color_ &&
               supplier.materialDensity() == density_;
    // No set-up is needed for the material the pipe was last prepared for, or if the set-up takes
    // no time.
    if (supplier.currentMaterial() == prepMaterial_ || NwFluidObj::isConstantZero(prepTime_))
        return true;
    EventCtl* controller = getEventCtl();
    if (!controller)
        return false;
    const double at = now();
    // The set-up interrupts the wait. onEvent switches back to waiting when it is over.
    if (statistics_) {
        statistics_->close(PipeStatistics::waiting, at);
        statistics_->open(PipeStatistics::setUp, at);
    }
    DrawContext context{this};
    // A null name tells the draw that there was no material before, as in the first set-up after a
    // reset.
    const char* from = NwFluidObj::isNoMaterial(prepMaterial_) ? nullptr : prepMaterial_.getText();
    const double delay = prepTime_.drawSetUp(randomStream_, context, nullptr, from,
                                             supplier.currentMaterial().getText());
    if (context.message)
        context.reportOnObject();
    // A negative draw counts as 0, so the event is never scheduled in the past. The pointer is
    // kept to recognise the event in onEvent, and as long as it is set offerInflow offers nothing.
    prepEndEvent_ = controller->insertEvent(
        (new EventRecord)->init(std::max(delay, 0.0), setupEndEventType, *this, this));
    // Noted already at the start of the set-up, so that the offer repeated after its end is
    // accepted by the test above and does not begin another one.
    prepMaterial_ = supplier.currentMaterial();
    return false;
}

// The first flow into an empty pipe decides name, color and density. Later flow leaves them alone,
// as acceptsMaterial has let in nothing different.
void NwPipe::adoptMaterial(FluidSupplier& supplier) {
    if (!NwFluidObj::isNoMaterial(material_))
        return;
    material_ = supplier.currentMaterial();
    color_ = supplier.materialColor();
    density_ = supplier.materialDensity();
    if (!getEventCtl() || !statistics_ || !statistics_->isOpen(PipeStatistics::waiting))
        return;
    const double at = now();
    PipeStatistics& record = *statistics_;
    // A wait from 100 to 105 is followed by a new working period. If the wait began and ended at
    // 100, as when a change of rate withdraws and restarts the flow at once, the former working
    // period is resumed instead.
    if (!record.isOpen(PipeStatistics::working)) {
        // A wait that began at this very moment continues the earlier working period.
        if (at > record.beginOf(PipeStatistics::waiting) ||
            record.countOf(PipeStatistics::working) == 0)
            record.open(PipeStatistics::working, at);
        else
            record.restartAt(PipeStatistics::working, at);
    }
    // Closed last, since the choice above still needs the beginning of the wait.
    record.close(PipeStatistics::waiting, at);
}

// Empties the pipe once no flow is left. prepMaterial_ stays, so the same material can return
// later without a set-up.
void NwPipe::clearMaterial() {
    if (curFlowRate_ > 0)
        return;
    material_ = ZYQ_TableString();
    color_ = 0;
    density_ = 0;
    if (getEventCtl() && statistics_) {
        statistics_->close(PipeStatistics::working, now());
        statistics_->open(PipeStatistics::waiting, now());
    }
}

// Run

void NwPipe::simReset(EventCtl& controller) {
    NwPolyNode::simReset(controller);
    // Seeding again from the stored number lets each run draw the same sequence. A seed changed
    // through the RandomSeed member takes effect here.
    randomStream_.seedFromVariant(controller, seedNumber_);
    // Forgetting the prepared material means that the first material of a new run needs a set-up
    // again, unless the set-up time is constantly zero.
    prepMaterial_ = ZYQ_TableString();
    material_ = ZYQ_TableString();
    color_ = 0;
    density_ = 0;
    prepEndEvent_ = nullptr;
}

void NwPipe::simInit(EventCtl& controller) {
    NwPolyNode::simInit(controller);
    // Flow and routes start from nothing, so that no record of an earlier run is used to split the
    // new flow.
    curFlowRate_ = 0;
    sourceTransfers_.clear();
}

void NwPipe::resetStatistics(EventCtl& controller) {
    NwPolyNode::resetStatistics(controller);
    if (statistics_) {
        const double at = controller.absoluteTime();
        statistics_->renew(at);
        // The renewed record has to begin with the period that fits the present state, because
        // later calls close that period. Running flow comes first, then a pending set-up, and
        // otherwise the pipe is waiting.
        statistics_->open(curFlowRate_ > 0 ? PipeStatistics::working
                          : prepEndEvent_  ? PipeStatistics::setUp
                                           : PipeStatistics::waiting,
                          at);
    }
    notifyObservers((classNumber << 16) + statisticsStartMember);
}

void NwPipe::onEvent(EventRecord& record, EventCtl& controller) {
    if (record.type != setupEndEventType) {
        NwPolyNode::onEvent(record, controller);
        return;
    }
    // An end event that is not the one awaited belongs to a set-up that no longer counts and is
    // ignored.
    if (&record != prepEndEvent_)
        return;
    // Has to be cleared before updateFlows below, because offerInflow cuts each offer to 0 while a
    // set-up is pending.
    prepEndEvent_ = nullptr;
    if (statistics_) {
        statistics_->close(PipeStatistics::setUp, now());
        // adoptMaterial goes over to working only from an open wait, so the wait must be running
        // before the suppliers offer again.
        statistics_->open(PipeStatistics::waiting, now());
    }
    updateFlows(true, false);
}

// Drops the pointer with the event, so that it does not dangle and the pipe no longer counts as
// being set up.
void NwPipe::onEventRemoved(EventRecord& record) {
    if (&record == prepEndEvent_)
        prepEndEvent_ = nullptr;
    NwPolyNode::onEventRemoved(record);
}

void NwPipe::resetRandomStreams() {
    randomStream_.setDefaultState();
    NwPolyNode::resetRandomStreams();
}

// FluidNetwork goes first here and the base class second. In the four arc methods below it is the
// other way round.
void NwPipe::prepareDelete(TolvaneObject* root) {
    FluidNetwork::prepareDelete(*this);
    NwPolyNode::prepareDelete(root);
}

void NwPipe::successorArcAttached(NwArc* arc) {
    NwPolyNode::successorArcAttached(arc);
    FluidNetwork::successorArcAttached(*this);
}

void NwPipe::successorArcRemoved(NwArc* arc) {
    NwPolyNode::successorArcRemoved(arc);
    FluidNetwork::successorArcRemoved(*this, *arc);
}

void NwPipe::predecessorArcAttached(NwArc* arc) {
    NwPolyNode::predecessorArcAttached(arc);
    FluidNetwork::predecessorArcAttached(*this, *arc);
}

void NwPipe::predecessorArcRemoved(NwArc* arc) {
    NwPolyNode::predecessorArcRemoved(arc);
    FluidNetwork::predecessorArcRemoved(*this, *arc);
}

// Members

std::unique_ptr<MemberList> NwPipe::memberTable() {
    return members.collectVisibleMembers(NwPolyNode::memberTable());
}

int NwPipe::memberKind(const ZYQ_TableStringEntry* name) {
    return members.memberKindOr(name, [&] { return NwPolyNode::memberKind(name); });
}

// The id is tied to classNumber. The notifications in this class are built likewise, with the
// class number in the upper bits and the member id in the lower 16.
std::int32_t NwPipe::memberId(const ZYQ_TableStringEntry* name) {
    return members.memberIdOr(name, classNumber, [&] { return NwPolyNode::memberId(name); });
}

bool NwPipe::canAddUserAttribute(const ZYQ_TableStringEntry* name) {
    return members.allowsUserAttribute(name, [&] { return NwPolyNode::canAddUserAttribute(name); });
}

// Members of the pipe's own table go to accessOwnMember by id; others are left to NwPolyNode.
bool NwPipe::accessMember(MemberAccess& request) {
    return members.accessMember(
        request, [&](std::int32_t id) { return accessOwnMember(id, request); },
        [&] { return NwPolyNode::accessMember(request); });
}

// Reads or writes one member. The return value false means that the request does not apply, such
// as writing a read-only member. A bad value, by contrast, returns true and leaves an error in the
// result.
bool NwPipe::accessOwnMember(std::int32_t id, MemberAccess& request) {
    namespace M = NwPipeMember;
    TransientObject& result = *request.result;
    const bool write = request.mode == MemberAccess::assignment;
    if (id >= M::firstStatistic && id <= M::statisticsStart) {
        if (write)
            return false;
        // Reading a statistic without a record gives an error that names the object and the member
        // in the language of the model.
        if (!statistics_) {
            const std::string path = getPath().value_or("");
            const char* name = members.nameInModelLanguage(id);
            result.setErrorIdArgs2(NwFluidObj::noStatisticsMessage,
                                   MsgArg::fromString(path.c_str()),
                                   MsgArg::fromString(name ? name : ""));
            return true;
        }
        // Works on a copy, so that bringing the figures up to the present moment does not alter
        // the real record each time someone looks.
        PipeStatistics record = *statistics_;
        const double at = now();
        record.bringUpToDate(at);
        if (id == M::statisticsStart) {
            result.setTime(record.start());
            return true;
        }
        const double elapsed = getEventCtl() ? at - record.start() : 0;
        // Quotient and remainder pick group and figure. StatWorkingMu has id 17: 17 - 9 = 8, and 8
        // / 5 gives group 1, working, with remainder 3, the mu value.
        const auto period = static_cast<PipeStatistics::Period>((id - M::firstStatistic) / 5);
        const int which = (id - M::firstStatistic) % 5;
        const double value = record.value(period, which, elapsed);
        // The figures differ in type: the first is a share, the second a count, and the other
        // three are times.
        if (which == 0)
            result.setNumber(TransientObject::kindReal, value);
        else if (which == 1)
            result.setInteger(static_cast<std::int32_t>(value));
        else
            result.setTime(value);
        return true;
    }
    switch (id) {
    case M::setupTime: {
        // The name is cleared in a copy, so the caller's request keeps its own.
        MemberAccess value = request;
        value.name = nullptr;
        if (!write) {
            // In this and the following members, ownership tells the caller whether the pipe holds
            // the value itself (1) or follows its origin (0).
            request.ownership = prepTime_.ownsGenerator() ? 1 : 0;
            return prepTime_.getFromLanguage(value, this, &randomStream_);
        }
        // Derived pipes are updated only after a value has been accepted without an error.
        if (prepTime_.setFromLanguage(value, this) && result.getErrorNumber() == 0)
            propagateToDerivatives();
        return true;
    }
    case M::pipeOpened:
        if (write) {
            const TransientObject& value = *request.assigned;
            // A value that is not a boolean is read as an integer, where anything but 0 means
            // open.
            setOpen(value.getKind() == TransientObject::kindBoolean ? value.getBoolean()
                                                                    : value.getInteger() != 0);
        } else {
            result.setBoolean(isOpen());
            request.ownership = (pipeFlags_ & openHeldLocally) ? 1 : 0;
        }
        return true;
    case M::randomSeed:
        if (!write) {
            result.setInteger(static_cast<std::int32_t>(seedNumber_));
        } else {
            // A result of 0 marks a number that cannot serve as a seed, and the old seed then
            // stays. The random stream itself is not touched until the next reset.
            if (const std::uint32_t number = ObjectSeed::givenOut(request.assigned->numericValue()))
                seedNumber_ = number;
            else
                result.setErrorId(ObjectSeed::seedOutOfRangeMessage);
        }
        return true;
    case M::outflowRate: {
        if (!write) {
            result.setNumber(TransientObject::kindReal, flowRate_);
            request.ownership = (pipeFlags_ & flowRateHeldLocally) ? 1 : 0;
            return true;
        }
        const TransientObject& value = *request.assigned;
        // A value that is neither integer nor real becomes -2, which isValidOutflowRate refuses,
        // so a wrong type ends in the same out of range message as a wrong number.
        const double rate = value.getKind() == TransientObject::kindInteger ? value.getInteger()
                            : value.getKind() == TransientObject::kindReal  ? value.getNumber()
                                                                            : -2;
        if (const std::uint32_t message = setOutflowRate(rate))
            result.setErrorId(message);
        return true;
    }
    case M::currentFlowrate:
        if (write)
            return false;
        result.setNumber(TransientObject::kindReal, curFlowRate_);
        return true;
    case M::currentMaterial:
        if (write)
            return false;
        result.setString(material_.getText());
        return true;
    case M::lengthOfPipe:
        if (write)
            return false;
        result.setNumber(TransientObject::kindReal, this->lengthOfPipe());
        return true;
    case M::contentsList: {
        // With a table as argument, the name of the material goes into cell (1, 1) and nothing is
        // returned. Without one, the result is an array with that single name.
        if (request.argumentCount > 0) {
            List* table = request.arguments[0]->getList();
            if (!table) {
                result.setErrorId(NwFluidObj::typeMismatchMessage);
                return true;
            }
            TransientObject name;
            name.setString(material_.getText());
            table->setCell(1, 1, name, true);
            result.setVoid();
            return true;
        }
        const char* name = material_.getText();
        result.setStringArray(&name, 1);
        return true;
    }
    default:
        return false;
    }
}

// Model file

bool NwPipe::writeTo(ObjFileWriter& writer) {
    writer.beginBlock("NwPipe");
    // The keys of the poly-line are written here and Node writes the rest. readFrom follows the
    // same split with readPolyKey and Node::readFrom.
    writePolyKeys(writer);
    if (!Node::writeTo(writer))
        return false;
    prepTime_.writeTo(writer, "prepTime");
    // Open state and outflow rate are saved only if the pipe holds them itself. A missing keyword
    // thus keeps the held mark clear when the pipe is read.
    if (pipeFlags_ & openHeldLocally) {
        writer.writeKeyword("PipeOpen");
        writer.writeBool(isOpen());
    }
    if (pipeFlags_ & flowRateHeldLocally) {
        writer.writeKeyword("flowRate");
        writer.writeSpacedDouble(flowRate_);
    }
    writer.writeKeyword("prepMaterial");
    writer.writeString(NwFluidObj::isNoMaterial(prepMaterial_) ? nullptr : prepMaterial_.getText());
    if (!NwFluidObj::isNoMaterial(material_)) {
        writer.writeKeyword("material");
        writer.writeString(material_.getText());
        writer.writeKeyword("color");
        writer.writeColor(color_);
        writer.writeKeyword("density");
        writer.writeSpacedDouble(density_);
    }
    writer.writeKeyword("RNG");
    writer.writeSpacedInt64(seedNumber_);
    // The stream state goes right behind the seed, in the order in which readFrom expects the two.
    writer.writePackedBlock(randomStream_.packed());
    if (curFlowRate_ != 0) {
        writer.writeKeyword("curFlowRate");
        writer.writeSpacedDouble(curFlowRate_);
    }
    if (prepEndEvent_) {
        writer.writeKeyword("nextPrepEndEv");
        // A pointer would mean nothing in the file, so an identity is saved, which relocate turns
        // back into the event.
        writer.writeObjectRef(prepEndEvent_->savedIdentity());
    }
    if (statistics_)
        statistics_->writeTo(writer);
    sourceTransfers_.writeTo(writer);
    writer.endBlock();
    return true;
}

// Reads keywords in any order up to the end of the block. A keyword that is not the pipe's own is
// offered to the poly-line first and then left to Node.
int NwPipe::readFrom(ObjFileReader& reader) {
    namespace M = NwPipeKeyword;
    auto readName = [&](ZYQ_TableString& name) {
        const char* text = reader.readString();
        name = ZYQ_TableString(text ? text : "");
    };
    while (const char* keyword = reader.nextBlockKeyword()) {
        const std::int32_t id = keywords.find(keyword);
        if (id == 0) {
            if (!readPolyKey(reader, keyword))
                Node::readFrom(reader);
            continue;
        }
        // Taken off the input only once it is known to be the pipe's own, as the base classes look
        // at the pending keyword themselves.
        reader.consumeKeyword();
        switch (id) {
        case M::prepTime:
            prepTime_.readFrom(reader);
            break;
        case M::pipeOpen:
            pipeFlags_ = reader.readBool() ? pipeFlags_ | open : pipeFlags_ & ~open;
            // The keyword is written for a held state alone, so finding it restores the mark too.
            pipeFlags_ |= openHeldLocally;
            break;
        case M::material:
            readName(material_);
            break;
        case M::color:
            color_ = reader.readColor();
            break;
        case M::density:
            density_ = FluidLevel::readSetting(reader, density_);
            break;
        case M::curFlowRate:
            // A damaged rate counts as no flow.
            curFlowRate_ = FluidLevel::readSetting(reader, 0);
            break;
        case M::sourceTransferVector:
            sourceTransfers_.readFrom(reader);
            break;
        case M::prepMaterial:
            readName(prepMaterial_);
            break;
        case M::nextPrepEndEv:
            // The event itself may not have been read yet, so just its identity is kept until
            // relocate.
            loadedPrepEndEvent_ = reader.readHex64();
            break;
        case M::rng:
        // Both keywords lead to seed and stream state, but after seed there is a further keyword
        // between the two, which has to be skipped.
        case M::seed: {
            seedNumber_ = static_cast<std::uint32_t>(reader.readInt64());
            if (id == M::seed)
                reader.skipKeyword();
            RandomStream::Packed record;
            // If the block cannot be read, the stream stays as it was.
            if (reader.readPackedBlock(record))
                randomStream_ = RandomStream::unpacked(record);
            break;
        }
        case M::flowRate: {
            // A damaged rate leaves the one held before.
            const double rate = reader.readDouble();
            if (isValidOutflowRate(rate))
                flowRate_ = rate;
            pipeFlags_ |= flowRateHeldLocally;
            break;
        }
        case M::statistics:
            if (!statistics_)
                statistics_ = std::make_unique<PipeStatistics>();
            statistics_->readFrom(reader);
            break;
        default:
            break;
        }
    }
    // A file without a statistics keyword still yields a pipe that records them.
    if (!statistics_)
        statistics_ = std::make_unique<PipeStatistics>();
    return 0;
}

// Turns the saved identity into the event of the pending set-up. If the event cannot be found,
// this is reported and the pipe counts as not being set up.
void NwPipe::relocate() {
    if (loadedPrepEndEvent_) {
        prepEndEvent_ = static_cast<EventRecord*>(ObjFileReader::lookupSavedRecord(
            loadedPrepEndEvent_, ObjFileReader::SavedRecordKind::event));
        if (!prepEndEvent_)
            reportMissingRelocation(loadedPrepEndEvent_);
        // Cleared so that another call does not resolve the same identity again.
        loadedPrepEndEvent_ = 0;
    }
    sourceTransfers_.relocate();
    NwPolyNode::relocate();
}

void NwPipe::afterLoad(int phase) {
    // A pipe without an origin has nothing to take values from, so its rate becomes its own, a
    // missing preparation time becomes a constant 0, and a seed of 0, which counts as none, is
    // replaced.
    if (phase == 0 && !origin()) {
        pipeFlags_ |= flowRateHeldLocally;
        if (!prepTime_.ownsGenerator())
            prepTime_.setConstant(0);
        if (seedNumber_ == 0) {
            std::int32_t seed = 0;
            ObjectSeed::assignObjectSeed(randomStream_, seed);
            seedNumber_ = static_cast<std::uint32_t>(seed);
        }
    }
    NwPolyNode::afterLoad(phase);
}

// Brings the directly derived pipes into line with this one, each setting on its own: one that a
// derived pipe holds itself is left out while the others still go through.
void NwPipe::propagateToDerivatives() {
    for (std::int32_t i = 0; i < derivativeCount(); ++i) {
        auto* derived = dynamic_cast<NwPipe*>(derivativeAt(i));
        if (!derived)
            continue;
        if (!derived->prepTime_.ownsGenerator())
            derived->prepTime_.shareGenerator(prepTime_);
        if (!(derived->pipeFlags_ & openHeldLocally) && derived->isOpen() != isOpen()) {
            // The two states are known to differ, so flipping the bit makes them equal.
            // propagateOpen then starts or stops the flow and carries the state further down.
            derived->pipeFlags_ ^= open;
            derived->propagateOpen();
        }
        if (!(derived->pipeFlags_ & flowRateHeldLocally) && derived->flowRate_ != flowRate_) {
            derived->flowRate_ = flowRate_;
            derived->propagateFlowRate();
        }
    }
    NwPolyNode::propagateToDerivatives();
}

// Takes over the set-up time in one of two ways. With fromSource it comes from the source itself;
// otherwise a pipe that only shares its time gets its own copy from the nearest owner on the way
// up to the source, the source itself excluded.
void NwPipe::copyMemberValuesFrom(NwObj* source, MemberList& list, bool fromSource) {
    if (fromSource) {
        if (auto* from = dynamic_cast<NwPipe*>(source))
            prepTime_.assignUnlessSame(from->prepTime_);
    } else if (!prepTime_.ownsGenerator()) {
        for (NwObj* above = origin(); above && above != source; above = above->origin())
            if (auto* from = dynamic_cast<NwPipe*>(above);
                from && from->prepTime_.ownsGenerator()) {
                prepTime_.assign(from->prepTime_);
                break;
            }
    }
    // Already dealt with above, so it is taken off the list before the base class works through
    // the rest.
    list.removeById(members, NwPipeMember::setupTime);
    NwPolyNode::copyMemberValuesFrom(source, list, fromSource);
}

// Shows the color of the material while the pipe carries one and icon animation is on, and the
// normal fill color otherwise.
std::uint32_t NwPipe::fillColor() const {
    return !NwFluidObj::isNoMaterial(material_) && Palete::iconAnimation()
               ? color_
               : NwPolyNode::fillColor();
}
