/*
 * Runs a mixer through repeating batches: ingredients flow in, the batch is processed, the product
 * flows out, and after a recovery time the entrance opens again. Two flags, influxAllowed and
 * outfluxAllowed, mark the filling and emptying phases; with both clear the mixer holds its batch,
 * as during processing. Amounts are stored as of a time stamp and grow linearly at the current
 * rates, so they must be brought up to the clock before a rate changes. A change of flow leads to
 * adoptMaterial, which schedules the next moment of interest in nextEvent_, and onEvent then moves
 * the mixer to its next phase. An interruption and its end read the same flags to find what to
 * stop and restart.
 */
#include "KorvantCore/fluids/NwMixer.h"

#include "KorvantCore/broker/ControlMethod.h"
#include "KorvantCore/events/EventCtl.h"
#include "KorvantCore/events/EventRecord.h"
#include "KorvantCore/events/TimeGenerator.h"
#include "KorvantCore/fluids/FluidConnectors.h"
#include "KorvantCore/fluids/FluidFilling.h"
#include "KorvantCore/fluids/FluidLevelDrawing.h"
#include "KorvantCore/fluids/MaterialsTable.h"
#include "KorvantCore/frames/DrawRecord.h"
#include "KorvantCore/script/Interpreter.h"
#include "KorvantCore/util/MsgArg.h"
#include "KorvantCore/util/PathVar.h"
#include "KorvantCore/util/ResMessage.h"

#include <algorithm>
#include <cmath>
#include <utility>

XQHRuntimeClass NwMixer::myXQHRuntimeClass = {&NwFluidObj::myXQHRuntimeClass, 0, 0, "NwMixer",
                                              sizeof(NwMixer)};
// Observers are notified with this number in the upper bits and the member's id in the low 16.
std::int32_t NwMixer::classNumber = 0;
const ClassFactory::Registration NwMixer::factory = {
    "NwMixer", "NwMixer", [](int mode) -> NwObj* { return new NwMixer(nullptr, mode); }};

NwMixer::NwMixer(NwMixer* templateObject, int mode) : NwFluidObj(templateObject, mode) {
    if (!templateObject) {
        materialTable_ = PathVar::create();
        ingredientCompleteCtrl_ = PathVar::create();
        // A plain new mixer holds all its settings locally. With modeCopy the flags stay clear, so
        // nothing is marked local.
        if (mode != modeCopy) {
            mixerFlags_ |= allLocal;
            selectIconByNameId(iconNameId);
        }
        procTime_.setConstant(0);
        relaxTime_.setConstant(0);
        return;
    }
    materialTable_ = PathVar::createCopy(*templateObject->materialTable_);
    ingredientCompleteCtrl_ = PathVar::createCopy(*templateObject->ingredientCompleteCtrl_);
    product_ = templateObject->product_;
    productAmount_ = templateObject->productAmount_;
    flowRate_ = templateObject->flowRate_;
    volume_ = templateObject->volume_;
    // A new class stands on its own: every setting is local and the times are assigned rather than
    // shared with the template.
    if (mode == modeNewClass) {
        mixerFlags_ |= allLocal;
        procTime_.assign(templateObject->procTime_);
        relaxTime_.assign(templateObject->relaxTime_);
        return;
    }
    if (mode == modeCopy || mode == modeDuplicate)
        mixerFlags_ |= templateObject->mixerFlags_ & allLocal;
    // A copy or duplicate gets its own generator only where the template had one; otherwise it
    // shares the template's, as an object derived in any other mode does.
    for (auto [own, from] : {std::pair{&procTime_, &templateObject->procTime_},
                             std::pair{&relaxTime_, &templateObject->relaxTime_}})
        if ((mode == modeCopy || mode == modeDuplicate) && from->ownsGenerator())
            own->assign(*from);
        else
            own->shareGenerator(*from);
}

NwMixer::~NwMixer() {
    dropHeldProcessingEnd();
    PathVar::destroy(materialTable_);
    PathVar::destroy(ingredientCompleteCtrl_);
}

const XQHRuntimeClass* NwMixer::getClass() const {
    return &myXQHRuntimeClass;
}

NwObj* NwMixer::cloneObject(int mode) {
    return new NwMixer(this, mode);
}

std::size_t NwMixer::memUsage() const {
    return NwFluidObj::memUsage() + 2 * sizeof(PathVar) + product_.capacity() +
           educts_.capacity() * sizeof(Educt) +
           recipe_.components().capacity() * sizeof(MixerRecipe::Component);
}

// Amounts

double NwMixer::elapsed() const {
    return level_.elapsed(getEventCtl());
}

void NwMixer::stampNow() {
    level_.stamp(getEventCtl());
}

void NwMixer::clampAmount() {
    level_.clamp(volume_);
}

// Brings level, throughput and ingredient amounts up to now at the rates valid since the last
// stamp, so it must run before any of those rates changes. With an inflow of 2, no outflow and 3
// time units passed, the level rises by 6. The stamp comes last, because setting it earlier would
// make the elapsed time zero.
void NwMixer::advance() {
    const double since = elapsed();
    if (!getEventCtl() || since <= 0)
        return;
    if (inflowRate() != 0 || outflowRate() != 0) {
        throughput_ += outflowRate() * since;
        level_.amount += (inflowRate() - outflowRate()) * since;
        clampAmount();
    }
    // Ingredients are counted at their own rates, outside the test on the total flow and without
    // the clamp that the level gets.
    for (Educt& educt : educts_)
        educt.amount += educt.rate * since;
    stampNow();
}

// Projects the level to now without storing it. The result isn't limited to the volume;
// fillFraction does that itself.
double NwMixer::currentAmount() const {
    if (!getEventCtl() || (inflowRate() == 0 && outflowRate() == 0))
        return level_.amount;
    return level_.amount + elapsed() * (inflowRate() - outflowRate());
}

double NwMixer::fillFraction() const {
    if (volume_ == 0)
        return 0;
    return std::clamp(currentAmount(), 0.0, volume_) / volume_;
}

double NwMixer::throughput() const {
    const double since = elapsed();
    return getEventCtl() && outflowRate() != 0 && since > 0 ? throughput_ + outflowRate() * since
                                                            : throughput_;
}

// Recovery counts from the last time the mixer ran empty: emptied at 100 with a relax time of 30,
// at 110 there are 20 left. It is zero before the first emptying, marked by a negative
// lastEmptyBegin_, and while no throughput is booked. Once recovery is over the result can be
// negative, so callers must test for more than zero.
double NwMixer::timeUntilEntranceOpen() const {
    if (!getEventCtl() || relaxTime_.getValue() == 0 || lastEmptyBegin_ < 0 || !(throughput_ > 0))
        return 0;
    const double left = lastEmptyBegin_ + relaxTime_.getValue() - now();
    return std::fabs(left) < tolerance ? 0 : left;
}

void NwMixer::updateDisplay(const DrawRecord& record) {
    NwFluidObj::updateDisplay(record);
    if (!getEventCtl() || !FluidLevelDrawing::drawsLevels(*this, record) || volume_ == 0)
        return;
    // The ingredient list is cleared when processing starts, so an empty list means one product in
    // one colour; otherwise each ingredient gets a band of its own.
    if (educts_.empty()) {
        const double f = fillFraction();
        if (f < tolerance)
            return;
        const FluidLevelDrawing::Band band{f, materialColor()};
        FluidLevelDrawing::draw(*this, *record.dc, {&band, 1});
        return;
    }
    const double since = elapsed();
    std::vector<FluidLevelDrawing::Band> bands;
    bands.reserve(educts_.size());
    // Amounts are projected to now and not stored, so drawing leaves the simulation state as it
    // was.
    for (const Educt& educt : educts_)
        bands.push_back({(educt.rate * since + educt.amount) / volume_, educt.color});
    FluidLevelDrawing::draw(*this, *record.dc, bands);
}

bool NwMixer::isWorking() const {
    return !isInterrupted() && nextEvent_ && nextEvent_->type == processingEndEventType;
}

// An empty mixer counts as waiting, and so does one that is filling or delivering, since neither
// has a processing end pending. One that may deliver but finds no taker is left out here and
// reported by isBlocked.
bool NwMixer::isWaiting() const {
    if (isInterrupted() || isSettingUp())
        return false;
    if (isEmpty())
        return true;
    if ((mixerFlags_ & outfluxAllowed) && outflowRate() < tolerance)
        return false;
    return !isWorking();
}

bool NwMixer::isBlocked() const {
    return !isInterrupted() && !isEmpty() && !isSettingUp() && (mixerFlags_ & outfluxAllowed) &&
           outflowRate() < tolerance;
}

// The recipe and its ingredients

void NwMixer::loadRecipe() {
    recipe_.load(*this, MaterialsTable::resolve(*this, materialTable_), product_.c_str(),
                 productAmount_, volume_, made_);
}

// Decides whether a supplier's material is wanted, and as a side effect enters a new ingredient in
// the list with its required amount. The rate must not be zero because it is divided by;
// offerInflow sees to that.
bool NwMixer::acceptsIngredient(FluidSupplier& supplier, double rate) {
    // A product made of whatever flows in asks for no ingredient of its own.
    if (!recipe_.loaded() || recipe_.components().empty())
        return true;
    const MixerRecipe::Component* component = recipe_.find(supplier.currentMaterial());
    if (!component)
        return false;
    // Counts the ingredients that are complete, or would be within the tolerance at the offered
    // rate. A material already complete is taken again only if the whole recipe is: with A at 40
    // of 40 and B at 10 of 20, A is refused because only one of two is complete.
    std::size_t complete = 0;
    const Educt* own = nullptr;
    for (const Educt& educt : educts_) {
        const double missing = educt.required - educt.amount;
        if (educt.material == supplier.currentMaterial()) {
            if (missing >= tolerance)
                return true;
            own = &educt;
            ++complete;
        } else if (std::fabs(missing) < tolerance || std::fabs(missing / rate) < tolerance) {
            ++complete;
        }
    }
    if (own)
        return complete == recipe_.components().size();
    Educt added;
    added.material = supplier.currentMaterial();
    added.color = supplier.materialColor();
    added.density = supplier.materialDensity();
    // The recipe's amount is turned into a volume with the density of the supplier's material, so
    // the requirement depends on who delivers first.
    added.required = component->litres(supplier.materialDensity());
    educts_.push_back(added);
    return true;
}

// Adds a change of rate to the ingredient it belongs to; a negative change is a stopping inflow.
// An increase without a matching entry adds one, while a decrease without any is ignored.
void NwMixer::bookIngredientInflow(FluidSupplier& supplier, double change) {
    const auto begin = educts_.begin();
    const auto end = educts_.end();
    auto booked = std::find_if(begin, end, [&](const Educt& educt) {
        return educt.material == supplier.currentMaterial() &&
               educt.color == supplier.materialColor() &&
               educt.density == supplier.materialDensity();
    });
    // An ingredient read from an edited file may give its material another colour or density
    // than the supplier's: a stopping inflow is taken from it all the same, else its rate would
    // run on and the mixer wait for it at the same instant for ever.
    if (booked == end && change < 0)
        booked = std::find_if(begin, end, [&](const Educt& educt) {
            return educt.material == supplier.currentMaterial() && educt.rate > 0;
        });
    if (booked != end) {
        booked->rate = std::max(booked->rate + change, 0.0);
        // Rounding left over from adding and subtracting rates is set to zero, since other methods
        // take any rate above zero as a running inflow.
        if (booked->rate < tolerance)
            booked->rate = 0;
        return;
    }
    if (change > 0) {
        Educt added;
        added.material = supplier.currentMaterial();
        added.color = supplier.materialColor();
        added.density = supplier.materialDensity();
        added.rate = change;
        educts_.push_back(added);
    }
}

bool NwMixer::recipeComplete() const {
    // Without ingredients the batch is complete when the mixer is full.
    if (recipe_.components().empty())
        return true;
    // An ingredient is listed only once it has been offered, so a shorter list means that some
    // component hasn't arrived at all.
    if (educts_.size() != recipe_.components().size())
        return false;
    for (const Educt& educt : educts_) {
        const double missing = educt.required - educt.amount;
        // An amount still missing is accepted if its inflow would supply it within the tolerance;
        // otherwise rounding could leave a batch waiting for a tiny remainder.
        if (missing >= tolerance && (educt.rate == 0 || missing / educt.rate >= tolerance))
            return false;
    }
    return true;
}

// Makes sure the mixer stops when it is full even if the next ingredient would be complete only
// later. With a volume of 100, a level of 90 and an inflow of 5 it is full in 2; an event pending
// in 6 is replaced and the too small volume reported. The level must be up to date, as it is after
// advance.
void NwMixer::limitToFullEvent() {
    EventCtl* controller = getEventCtl();
    if (!controller || !nextEvent_ || !(inflowRate() > 0))
        return;
    const double toFull = (volume_ - level_.amount) / inflowRate();
    const double pending = nextEvent_->time;
    const double full = controller->now() + toFull;
    if (pending < full)
        return;
    cancelPendingEvents();
    scheduleOwn(toFull, fullEventType);
    // If both moments coincide within the tolerance the volume is just enough, so the event is
    // replaced without a message.
    if (pending - full >= tolerance) {
        const std::string where = getPath().value_or(std::string{});
        ResMessage::loadUtf8With1(MixerRecipe::volumeTooSmallMessage,
                                  MsgArg::fromString(where.c_str()))
            .reportErrorUtf8();
    }
}

// Turns the gathered ingredients into one batch of product. Without a loaded recipe it does
// nothing.
void NwMixer::startProcessing() {
    EventCtl* controller = getEventCtl();
    if (!controller || !recipe_.loaded())
        return;
    // The file holds no product colour: the table's row gives it again.
    recipe_.productOf(MaterialsTable::resolve(*this, materialTable_), made_);
    setMaterial(recipe_.name(), made_.color, made_.density);
    // From here the contents are the recipe's batch amount, limited to the volume, and no longer
    // the sum of what flowed in. The stamp follows so that the filling time isn't counted on the
    // new level.
    educts_.clear();
    level_.amount = recipe_.batchIn(volume_);
    clampAmount();
    stampNow();
    DrawContext context{this};
    // Both times are drawn once per batch. The relax time is read after the batch has flowed out;
    // the processing time is kept in remainingTime_ so that a wait for resources doesn't lose it.
    relaxTime_.draw(randomStream(), context, nullptr);
    remainingTime_ = std::max(procTime_.draw(randomStream(), context, nullptr), 0.0);
    if (context.message)
        context.reportOnObject();
    if (!requestProcessingResources(false))
        beginProcessing();
    notifyObservers((classNumber << 16) + readyMember);
}

// Events

void NwMixer::scheduleOwn(double delay, std::int32_t type) {
    if (EventCtl* controller = getEventCtl())
        nextEvent_ = controller->insertEvent(
            (new EventRecord)->init(std::max(delay, 0.0), type, *this, this));
}

void NwMixer::cancelPendingEvents() {
    dropHeldProcessingEnd();
    EventCtl* controller = getEventCtl();
    if (!nextEvent_ || !controller)
        return;
    // A full or empty event due at this very moment has in effect been reached, so its state is
    // recorded before the event is cancelled; otherwise the statistics would miss it.
    if (std::fabs(nextEvent_->time - controller->now()) < tolerance &&
        (nextEvent_->type == fullEventType || nextEvent_->type == emptyEventType)) {
        openState(nextEvent_->type == fullEventType ? FluidStateStatistics::full
                                                    : FluidStateStatistics::empty);
        notifyLevel();
    }
    controller->cancelEvent(nextEvent_);
    nextEvent_ = nullptr;
}

void NwMixer::openState(FluidStateStatistics::State state) {
    if (FluidStateStatistics* record = stateStatistics(); record && !record->isOpen(state))
        record->open(state, now());
}

void NwMixer::notifyLevel() {
    notifyObservers((classNumber << 16) + fullMember);
    notifyObservers((classNumber << 16) + emptyMember);
}

// More than a question: in a run it can start the set-up itself through setUpFor. No set-up is
// needed if the product is already prepared or the set-up time is constantly zero.
bool NwMixer::needsSetup() {
    if (recipe_.name() == preparedMaterial() || isConstantZero(setupTime()))
        return false;
    // A set-up drawn already waits for its resources.
    if (!getEventCtl() || awaitsSetUpResources())
        return true;
    return setUpFor(recipe_.name());
}

void NwMixer::askForIngredients() {
    // The end of a set-up asks the suppliers itself.
    if (!isInterrupted() && !needsSetup())
        startOutflow(1, this);
}

// Either waits out the rest of the recovery time, whose event then does the same two steps, or
// begins the next batch at once.
void NwMixer::afterEmpty() {
    const double left = timeUntilEntranceOpen();
    if (left > 0) {
        scheduleOwn(left, recoveryEndEventType);
        return;
    }
    loadRecipe();
    askForIngredients();
}

void NwMixer::onEvent(EventRecord& record, EventCtl& controller) {
    switch (record.type) {
    case ingredientEventType:
    case fullEventType: {
        // The running event is forgotten first, so that the calls below can neither cancel it nor
        // compare new events with it.
        if (&record == nextEvent_)
            nextEvent_ = nullptr;
        advance();
        if (record.type == ingredientEventType) {
            if (MethodCore* method =
                    ControlMethod::resolve(*ingredientCompleteCtrl_, ingredientControlKind, *this))
                Interpreter::queueCall(*method, this);
        } else {
            openState(FluidStateStatistics::full);
            mixerFlags_ &= ~influxAllowed;
        }
        // An incomplete recipe ends the handling here. After an ingredient event the entrance
        // stays open for the rest; after a full event it is already closed, so the mixer keeps its
        // contents without processing them.
        if (recipe_.loaded() && !recipeComplete()) {
            stopOutflow(1, this);
            notifyLevel();
            limitToFullEvent();
            return;
        }
        mixerFlags_ &= ~influxAllowed;
        stopOutflow(1, this);
        notifyLevel();
        startProcessing();
        return;
    }
    case processingEndEventType:
        if (&record == nextEvent_)
            nextEvent_ = nullptr;
        stampNow();
        endProcessing();
        releaseProcessingResources();
        // This has to be set before startOutflow, which gives up without it.
        mixerFlags_ |= outfluxAllowed;
        notifyObservers((classNumber << 16) + readyMember);
        startOutflow(0, this);
        // The finished product found no taker, so the statistics change from waiting to blocked.
        if (outflowRate() < tolerance)
            if (FluidStateStatistics* stats = stateStatistics()) {
                stats->close(FluidStateStatistics::waiting, now());
                openState(FluidStateStatistics::blocked);
            }
        return;
    case emptyEventType:
        if (&record == nextEvent_)
            nextEvent_ = nullptr;
        lastEmptyBegin_ = now();
        openState(FluidStateStatistics::empty);
        // Emptying ends and filling may begin. Both flags change together so that updateFlows
        // takes the filling branch from now on.
        mixerFlags_ = (mixerFlags_ & ~outfluxAllowed) | influxAllowed;
        stopOutflow(0, this);
        // The base's version is named because the mixer's own clearMaterial only deals with
        // pending filling events.
        NwFluidObj::clearMaterial();
        notifyLevel();
        afterEmpty();
        return;
    case recoveryEndEventType:
        if (&record == nextEvent_)
            nextEvent_ = nullptr;
        loadRecipe();
        askForIngredients();
        return;
    default:
        NwFluidObj::onEvent(record, controller);
    }
}

// Run

void NwMixer::simReset(EventCtl& controller) {
    failures().simReset(controller);
    clearStops();
    shiftLink().reset(controller);
    // The outflow is stopped while the level and rates still hold, since stopping books what has
    // flowed; only then are events, recipe and amounts cleared.
    stopOutflow(0, this);
    stampNow();
    cancelPendingEvents();
    NwFluidObj::clearMaterial();
    recipe_.clear();
    // Negative values mean that the mixer hasn't been emptied yet and that no processing time is
    // kept; zero would be a valid value for both.
    lastEmptyBegin_ = -1;
    remainingTime_ = -1;
    level_.amount = 0;
    level_.filllevel = 0;
    mixerFlags_ = (mixerFlags_ & ~outfluxAllowed) | influxAllowed;
    educts_.clear();
    NwFluidObj::simReset(controller);
}

void NwMixer::simInit(EventCtl& controller) {
    NwFluidObj::simInit(controller);
    failures().scheduleInitialFailures(controller);
    setInflowRate(0);
    dropFlowTables();
    loadRecipe();
    educts_.clear();
    // The first batch needs no set-up.
    setPreparedMaterial(recipe_.name());
}

void NwMixer::resetStatistics(EventCtl& controller) {
    NwFluidObj::resetStatistics(controller);
    // What flowed up to now is booked first, so that it belongs to the old period and doesn't show
    // up in the new one.
    advance();
    throughput_ = 0;
    // The renewed record counts a full or empty mixer from now on.
    if (isEmpty())
        openState(FluidStateStatistics::empty);
    if (isFull())
        openState(FluidStateStatistics::full);
    notifyLevel();
    notifyObservers((classNumber << 16) + readyMember);
}

// Flow

void NwMixer::offerInflow(FluidSupplier& supplier, double rate, double& sum) {
    double accepted = 0;
    if (!isEntranceClosed() && !isInterrupted() && (mixerFlags_ & influxAllowed) &&
        !isSettingUp() && (rate == 0 || acceptsIngredient(supplier, rate)))
        accepted = rate;
    supplier.flowRateAtTarget().push_back({this, accepted});
    sum += accepted;
}

// Schedules the next event that the present rates lead to: an ingredient complete, the mixer full
// or the mixer empty. Amounts must be current when it is called. Equal inflow and outflow change
// nothing and schedule nothing.
void NwMixer::adoptMaterial(FluidSupplier& supplier) {
    EventCtl* controller = getEventCtl();
    const double in = inflowRate();
    const double out = outflowRate();
    if (!controller || in == out)
        return;
    if (in > out) {
        double delay = -1;
        std::int32_t type = fullEventType;
        if (recipe_.loaded() && !recipe_.components().empty()) {
            type = ingredientEventType;
            // The ingredient finished first sets the delay: with 30 missing at rate 10 and 8
            // missing at rate 4, the times are 3 and 2, so the event comes in 2.
            for (const Educt& educt : educts_) {
                if (educt.rate > 0) {
                    const double left = std::max((educt.required - educt.amount) / educt.rate, 0.0);
                    delay = delay < 0 ? left : std::min(delay, left);
                } else if (educt.material == supplier.currentMaterial() && nextEvent_) {
                    cancelPendingEvents();
                }
            }
        } else {
            delay = (volume_ - level_.amount) / in;
        }
        if (nextEvent_) {
            // An event of the same type that comes no later is kept; the ingredients are examined
            // again when it occurs.
            if (nextEvent_->type == type && delay >= 0 &&
                nextEvent_->time <= controller->now() + delay)
                return;
            cancelPendingEvents();
        }
        if (delay < 0)
            return;
        if (level_.filllevel == 0) {
            if (FluidStateStatistics* stats = stateStatistics())
                stats->close(FluidStateStatistics::empty, now());
            notifyLevel();
        }
        scheduleOwn(delay, type);
        return;
    }
    // At a level of 50 and an outflow of 5 the mixer is empty in 10. An empty event for exactly
    // that time is kept, any other pending event gives way.
    const double delay = level_.amount / out;
    if (nextEvent_) {
        if (nextEvent_->type == emptyEventType && nextEvent_->time == controller->now() + delay)
            return;
        cancelPendingEvents();
    }
    if (FluidStateStatistics* stats = stateStatistics())
        stats->close(FluidStateStatistics::full, now());
    notifyLevel();
    scheduleOwn(delay, emptyEventType);
}

// Called when an inflow has ended. An event due now is kept, because the amount it waited for has
// been reached and onEvent must still act on it.
void NwMixer::clearMaterial() {
    if (inflowRate() > 0 || !nextEvent_)
        return;
    EventCtl* controller = getEventCtl();
    const bool dueNow = controller && std::fabs(nextEvent_->time - controller->now()) < tolerance;
    const std::int32_t type = nextEvent_->type;
    if (dueNow && (type == fullEventType || type == emptyEventType || type == ingredientEventType))
        return;
    // Processing and recovery keep their events; only the filling's wait for an amount ends.
    if (type == ingredientEventType || type == fullEventType)
        cancelPendingEvents();
}

void NwMixer::changeInflow(FluidSupplier& supplier, double change) {
    // The elapsed time belongs to the old rates, so it is booked before either the total or the
    // ingredient's rate changes.
    advance();
    setInflowRate(inflowRate() + change);
    bookIngredientInflow(supplier, change);
    if (inflowRate() > 0)
        adoptMaterial(supplier);
    else
        clearMaterial();
}

// Side 1 is the entrance, where the suppliers are asked for material; any other side is the exit,
// where the product is offered to the successors.
void NwMixer::startOutflow(int side, NwObj* origin) {
    if (side == 1) {
        if (mixerFlags_ & influxAllowed)
            NwFluidObj::updateFlows(true, false);
        return;
    }
    if (isExitLocked() || isInterrupted() || !(mixerFlags_ & outfluxAllowed))
        return;
    const double total = leaveOutFullTanks(flowRate_, offerToSuccessors(flowRate_));
    if (total > 0) {
        // Time that passed before this outflow must not be charged to it, so the clock restarts
        // before the new rate is set.
        if (elapsed() > 0)
            stampNow();
        if (FluidStateStatistics* stats = stateStatistics();
            stats && stats->isOpen(FluidStateStatistics::blocked))
            stats->close(FluidStateStatistics::blocked, now());
        commitOutflow(flowRate_, total);
        adoptMaterial(*this);
    } else {
        // Nothing can be offered from a level of zero, and no event would end the phase, so an
        // empty event is scheduled at once.
        if (std::fabs(level_.amount) < tolerance && !nextEvent_)
            scheduleOwn(0, emptyEventType);
        if (origin != this)
            return;
    }
    tellTargetsOffered();
}

void NwMixer::stopOutflow(int side, NwObj*) {
    if (side == 1) {
        NwFluidObj::updateFlows(false, false);
        return;
    }
    if (flowRateAtTarget().empty())
        return;
    if (outflowRate() != 0) {
        // Delivered material is booked at the old rate before withdrawOutflow takes that rate
        // away. The pending empty event was timed by that rate and goes with it.
        const double since = elapsed();
        if (getEventCtl() && since > 0) {
            throughput_ += outflowRate() * since;
            level_.amount -= outflowRate() * since;
            clampAmount();
            stampNow();
        }
        withdrawOutflow();
        if (nextEvent_ && nextEvent_->type == emptyEventType)
            cancelPendingEvents();
    }
    flowRateAtTarget().clear();
}

void NwMixer::updateFlows(bool restart, bool rebuild) {
    if (mixerFlags_ & influxAllowed) {
        // The flag keeps a call that comes back here during the base's update from starting
        // another one.
        if ((mixerFlags_ & inUpdateFlows) || (restart && hasFlag(flagDeleted)))
            return;
        if (restart && rebuild)
            sourceTransfers().clearRouteCounts();
        mixerFlags_ |= inUpdateFlows;
        NwFluidObj::updateFlows(restart, rebuild);
        mixerFlags_ &= ~inUpdateFlows;
        return;
    }
    restartOwnOutflow(restart, rebuild);
}

// Stops whatever the phase has running: the inflow, the outflow or the processing. A set-up under
// way is held instead, and nothing else needs stopping then.
void NwMixer::interrupt() {
    if (holdSetupEnd())
        return;
    EventCtl* controller = getEventCtl();
    if (mixerFlags_ & influxAllowed) {
        NwFluidObj::updateFlows(false, false);
    } else if (mixerFlags_ & outfluxAllowed) {
        stopOutflow(0, this);
    } else if (controller && nextEvent_ && nextEvent_->type == processingEndEventType) {
        holdProcessingEnd(*controller);
    }
}

void NwMixer::holdProcessingEnd(EventCtl& controller) {
    heldProcessingEnd_ = controller.removeFromList(nextEvent_);
    nextEvent_ = nullptr;
    notifyResourceObservers();
}

bool NwMixer::releaseProcessingEnd() {
    EventCtl* controller = getEventCtl();
    if (!heldProcessingEnd_ || !controller)
        return false;
    // The member is cleared as the record goes back into the event list, so that the mixer won't
    // release a record the list holds again.
    nextEvent_ = controller->insertEvent(std::exchange(heldProcessingEnd_, nullptr));
    notifyResourceObservers();
    return true;
}

void NwMixer::dropHeldProcessingEnd() {
    // Out of the event list, the record belongs to the mixer alone.
    if (heldProcessingEnd_)
        std::exchange(heldProcessingEnd_, nullptr)->release();
}

// Hands out the kept time once and marks it as used, so the next call draws a new one. Zero is a
// valid kept time, hence the test for zero or more.
double NwMixer::processingTime() {
    if (remainingTime_ >= 0) {
        const double left = remainingTime_;
        remainingTime_ = -1;
        return left;
    }
    DrawContext context{this};
    const double drawn = std::max(procTime_.draw(randomStream(), context, nullptr), 0.0);
    if (context.message)
        context.reportOnObject();
    return drawn;
}

// A processing exists in three forms: interrupted with its end held, waiting with its time kept,
// or running with its end scheduled.
bool NwMixer::holdsProcessing() const {
    return heldProcessingEnd_ || remainingTime_ >= 0 ||
           (nextEvent_ && nextEvent_->type == processingEndEventType);
}

// Only a processing still waiting for resources loses its time; processingTime then draws a new
// one when it begins.
void NwMixer::forgetRemainingProcessingTime() {
    if (awaitsProcessingResources())
        remainingTime_ = -1;
}

// Turns a held or running processing into a kept remaining time and removes its event, so that it
// can begin again with the new duration. A held record's time is used as the time left, a
// scheduled one's is a point in time: due at 130, at 100 with a factor of 0.5, leaves 15.
void NwMixer::rescaleRemainingProcessingTime(double factor) {
    if (heldProcessingEnd_) {
        remainingTime_ = std::max(heldProcessingEnd_->time, 0.0) * factor;
        dropHeldProcessingEnd();
        return;
    }
    EventCtl* controller = getEventCtl();
    if (!controller || !nextEvent_ || nextEvent_->type != processingEndEventType)
        return;
    remainingTime_ = std::max(nextEvent_->time - controller->now(), 0.0) * factor;
    controller->cancelEvent(nextEvent_);
    nextEvent_ = nullptr;
}

void NwMixer::resumeAfterInterruption(int kind) {
    // The end of a set-up asks the suppliers itself.
    if (releaseSetupEnd() || needsSetup())
        return;
    // This object has to stay a named local, so that it lasts until the flows or the processing
    // have been restarted.
    const FailureManager::SwitchedOff clocksHeld(failures(), kind == afterFailure);
    if (mixerFlags_ & influxAllowed) {
        NwFluidObj::updateFlows(true, false);
    } else if (mixerFlags_ & outfluxAllowed) {
        startOutflow(0, this);
    } else if (!releaseProcessingEnd() && recipe_.loaded() &&
               (remainingTime_ >= 0 || educts_.empty())) {
        // A processing that waited for its resources begins once they are there; one that
        // lost its time (a damaged model file) draws it anew. A batch still missing an
        // ingredient holds its ingredients and does not process.
        beginProcessing();
    }
}

NwObj::Pair NwMixer::connectorPoint(const NwArc& arc) const {
    return FluidConnectors::of(*this, arc, FluidConnectors::vessel)
        .value_or(NwFluidObj::connectorPoint(arc));
}

std::optional<NwObj::Pair> NwMixer::endPosition(int end) const {
    return FluidConnectors::end(*this, end, FluidConnectors::vessel);
}

void NwMixer::fillingShares(std::vector<FillingInformation>& out) const {
    if (educts_.empty()) {
        if (const double fraction = fillFraction(); fraction >= FluidFilling::leastShown)
            out.push_back({fraction, materialColor()});
        return;
    }
    // A mixer without volume holds no share of it.
    if (volume_ == 0)
        return;
    const double since = elapsed();
    for (const Educt& educt : educts_)
        if (const double share = (since * educt.rate + educt.amount) / volume_;
            share >= FluidFilling::leastShown)
            out.push_back({share, educt.color});
}
