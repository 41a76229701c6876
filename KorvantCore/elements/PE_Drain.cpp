/*
 * Takes units out of the model when they reach the end of a drain, booking them first if type
 * statistics are gathered. The general entry waits for a move event or the exit control, while the
 * plain entry takes and deletes the unit in one call; all of them end in deleteArrived. During an
 * entry, deletedOnEntry_ and entryController_ tell needsMoveEvent whether the move can go without
 * an event. The existence of typeStatistics_ is itself the gathering switch, and the "changed"
 * flags record which settings are the drain's own rather than taken over from its origin.
 */
#include "KorvantCore/elements/PE_Drain.h"

#include "KorvantCore/carriers/MatCarrier.h"
#include "KorvantCore/events/EventCtl.h"
#include "KorvantCore/objects/Node.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"
#include "KorvantCore/units/DrainTypeStatistics.h"
#include "KorvantCore/units/MatToken.h"
#include "KorvantCore/util/NameCompare.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace {

// Neither failures of the station nor observers of the station or the place ask for the time
// left of a unit deleted on its entry.
bool stationAndPlaceAskNothing(const MatCarrier& station, const PE_Drain& place) {
    return !(station.stateFollowers() &
             (MatCarrier::failuresFollow | MatCarrier::observersFollow)) &&
           !place.observers();
}

} // namespace

XQHRuntimeClass PE_Drain::myXQHRuntimeClass = {&PE_Point::myXQHRuntimeClass, 0, 0, "PE_Drain",
                                               sizeof(PE_Drain)};
std::int32_t PE_Drain::classNumber = 0;

const ElementFactory::Registration PE_Drain::factory = {
    "pe_drain", []() -> TolvaneObject* { return new PE_Drain(nullptr, nullptr, NwObj::modeCopy); }};

PE_Drain::PE_Drain(MatCarrier* carrier) : PE_Drain(carrier, nullptr, NwObj::modeNewClass) {}

// Without a template, modeCopy leaves a bare drain with no flags and no statistics, ready for
// readFrom to fill; another mode makes both settings its own and starts gathering. With a
// template, the throughput value and the gathering switch carry over, and the mode decides
// ownership: modeNewClass marks both as set here, modeDuplicate repeats the template's marks, and
// other modes leave both following the origin.
PE_Drain::PE_Drain(MatCarrier* carrier, const PE_Drain* templateDrain, int mode)
    : PE_Point(carrier) {
    constexpr std::uint32_t setHere = gatherTypeStatisticsChanged | dynamicThroughputChanged;
    if (!templateDrain) {
        if (mode != NwObj::modeCopy) {
            flags_ = setHere;
            startTypeStatistics();
        }
        return;
    }
    flags_ = templateDrain->flags_ & dynamicThroughput;
    if (mode == NwObj::modeNewClass)
        flags_ |= setHere;
    else if (mode == NwObj::modeDuplicate)
        flags_ |= templateDrain->flags_ & setHere;
    // Recorded figures are never copied.
    if (templateDrain->typeStatistics_)
        startTypeStatistics();
}

PE_Drain::~PE_Drain() = default;

// Gives null as soon as one step fails: the object is no node, its carrier is no MatCarrier, or
// the element is no drain.
const PE_Drain* PE_Drain::ofStation(const NwObj& object) {
    const auto* node = dynamic_cast<const Node*>(&object);
    const auto* carrier = node ? dynamic_cast<const MatCarrier*>(node->getCarrier()) : nullptr;
    return carrier ? dynamic_cast<const PE_Drain*>(carrier->getElement()) : nullptr;
}

const XQHRuntimeClass* PE_Drain::getClass() const {
    return &myXQHRuntimeClass;
}

std::size_t PE_Drain::memUsage() const {
    return PE_Point::memUsage() + (typeStatistics_ ? typeStatistics_->memUsage() : 0);
}

std::unique_ptr<ProdElement> PE_Drain::cloneElement(MatCarrier& carrier, int mode) const {
    return std::make_unique<PE_Drain>(&carrier, this, mode);
}

void PE_Drain::startTypeStatistics() {
    typeStatistics_ = std::make_unique<DrainTypeStatistics>();
}

// Switching off discards the recorded figures. Derived drains without a choice of their own are
// flipped, not set, so this relies on their having had the same state as this one; each passes the
// change on to its own derived drains. A drain with its own mark stops the descent.
void PE_Drain::toggleTypeStatistics() {
    if (typeStatistics_)
        typeStatistics_.reset();
    else
        startTypeStatistics();
    MatCarrier* station = carrier();
    if (!station)
        return;
    station->forEachDerivedCarrier([](MatCarrier& derived) {
        auto* drain = dynamic_cast<PE_Drain*>(derived.getElement());
        if (drain && !(drain->flags_ & gatherTypeStatisticsChanged))
            drain->toggleTypeStatistics();
    });
}

// The mark is updated before the early return, so choosing the state already in force still makes
// it the drain's own or gives it up, and figures gathered so far survive.
void PE_Drain::takeTypeStatisticsChoice(bool on, bool setHere) {
    flags_ = setHere ? flags_ | gatherTypeStatisticsChanged : flags_ & ~gatherTypeStatisticsChanged;
    if (on == (typeStatistics_ != nullptr))
        return;
    if (on)
        startTypeStatistics();
    else
        typeStatistics_.reset();
}

// The two settings are taken over independently, each only while it is not marked as changed here.
// Only the presence of statistics is matched, so a drain already gathering keeps its figures.
void PE_Drain::copySettingsFrom(const ProdElement& element) {
    if (!element.isKindOf(Class()))
        return;
    const auto& origin = static_cast<const PE_Drain&>(element);
    if (!(flags_ & dynamicThroughputChanged))
        flags_ = (flags_ & ~dynamicThroughput) | (origin.flags_ & dynamicThroughput);
    if (flags_ & gatherTypeStatisticsChanged)
        return;
    if (origin.typeStatistics_ && !typeStatistics_)
        startTypeStatistics();
    else if (!origin.typeStatistics_ && typeStatistics_)
        typeStatistics_.reset();
}

void PE_Drain::unitReachedEnd(MatToken& unit, EventCtl* controller) {
    deleteArrived(unit, controller, Leaving::removed);
}

bool PE_Drain::callExitControl(MatToken& unit, TolvaneObject*, bool) {
    deleteArrived(unit, eventController(), Leaving::removed);
    return true;
}

// Booking comes first, while the unit is still held and intact, and the pending event goes before
// the unit does. The unit is gone after this call, so callers must not touch it again.
void PE_Drain::deleteArrived(MatToken& unit, EventCtl* controller, Leaving leaving) {
    if (typeStatistics_)
        typeStatistics_->book(unit, controller);
    // Its move on from here was scheduled as it entered, unless it is deleted on its entry.
    if (controller && unit.pendingEvent())
        unit.cancelPendingEvent(*controller);
    if (leaving == Leaving::releasedUnheard)
        releaseAfterHeldEntry(unit);
    else if (leaving == Leaving::released)
        releaseAtInstant(unit);
    else
        removeHeldUnit(unit);
    unit.setElement(nullptr);
    unit.deleteObject();
}

void PE_Drain::takeEnteringUnit(MatToken& unit, EventCtl* controller) {
    // Decided before takeUnit, because needsMoveEvent is asked while the unit is being taken. Both
    // fields are cleared afterwards: the unit is compared by address, and a later unit could get
    // the address of a deleted one.
    deletedOnEntry_ = nothingAsksForTimeLeft(unit) ? &unit : nullptr;
    entryController_ = controller;
    takeUnit(unit, controller, false);
    deletedOnEntry_ = nullptr;
    entryController_ = nullptr;
}

// The general entry's calls in their order (PE_Spot::enter, takeEnteringUnit), with the place's
// plain taking for its own.
void PE_Drain::enterPlainly(MatToken& unit, EventCtl& controller) {
    setWaitingToken(nullptr);
    // The plain entry has just found no active processing importer.
    const MatCarrier& station = *carrier();
    assert(!station.activeProcessingImporter());
    const bool unheard = !unit.observers() && stationAndPlaceAskNothing(station, *this);
    deletedOnEntry_ = unheard ? &unit : nullptr;
    // Deleted as it arrives, with nobody to look in between, the unit is worked on for no time.
    if (unheard)
        carrier()->letNextUnitPassAtOnce();
    entryController_ = &controller;
    takePlainUnit(unit, controller);
    deletedOnEntry_ = nullptr;
    entryController_ = nullptr;
    // The station is a SingleCarrier, which books removals as every station does, and its
    // node, which leaves its entries to it, does nothing once a unit left: the place lets the
    // unit go plainly, unless an observer told of its entry moved it on or deleted it.
    if (holdsEntered(unit)) [[likely]]
        deleteArrived(unit, &controller, unheard ? Leaving::releasedUnheard : Leaving::released);
}

// A drain without a station answers false, which keeps the move event.
bool PE_Drain::nothingAsksForTimeLeft(const MatToken& unit) const {
    const MatCarrier* station = carrier();
    return station && stationAndPlaceAskNothing(*station, *this) &&
           !station->activeProcessingImporter() && !unit.observers();
}

bool PE_Drain::needsMoveEvent(const MatToken& unit, double delay) const {
    if (&unit != deletedOnEntry_)
        return true;
    // Even a unit deleted on its entry needs the event when there is no controller or its end time
    // is not finite. A delay of -2 at time 10 counts as 0, ends at 10 and needs none; an infinite
    // delay does. A NaN delay also does, since std::max with the delay as first argument returns
    // the NaN.
    return !entryController_ || !std::isfinite(std::max(delay, 0.0) + entryController_->now());
}

void PE_Drain::simReset(EventCtl& controller) {
    PE_Point::simReset(controller);
    if (typeStatistics_) {
        typeStatistics_->clear();
        typeStatistics_->start = 0;
    }
}

// Gathering restarts at the current absolute time, but not below zero: 120 gives a start of 120,
// -5 gives 0. A simulation reset starts at 0 instead.
void PE_Drain::resetStatistics(EventCtl& controller) {
    if (typeStatistics_) {
        const double now = controller.absoluteTime();
        typeStatistics_->clear();
        typeStatistics_->start = now > 0 ? now : 0;
    }
    PE_Point::resetStatistics(controller);
}

// Persistence

bool PE_Drain::writeTo(ObjFileWriter& writer) {
    writer.beginBlock("pe_drain");
    if (!writePlaceKeys(writer))
        return false;
    // Written only when set; a drain from the factory starts without the mark, so a missing
    // keyword leaves it unset.
    if (flags_ & gatherTypeStatisticsChanged) {
        writer.writeKeyword("gatherTypeStatisticsChanged");
        writer.writeBool(true);
    }
    if (typeStatistics_)
        typeStatistics_->writeTo(writer);
    writer.endBlock();
    return true;
}

// A failure in the place keys is remembered, but the rest of the block is still consumed before 0
// is returned.
int PE_Drain::readFrom(ObjFileReader& reader) {
    const bool read = readPlaceKeys(reader);
    while (const char* keyword = reader.nextBlockKeyword()) {
        const bool gathering = compareNamesNoCase(keyword, "gatherTypeStatisticsChanged") == 0;
        if (gathering || compareNamesNoCase(keyword, "dynamicThroughput") == 0) {
            reader.consumeKeyword();
            const bool on = reader.readBool();
            const std::uint32_t flag = gathering ? gatherTypeStatisticsChanged : dynamicThroughput;
            flags_ = on ? flags_ | flag : flags_ & ~flag;
            // Reading the throughput keyword makes the setting this drain's own whatever its
            // value: "false" clears dynamicThroughput yet sets dynamicThroughputChanged.
            if (!gathering)
                flags_ |= dynamicThroughputChanged;
        } else if (!typeStatistics_ && compareNamesNoCase(keyword, "typeStatistics") == 0) {
            // Read statistics make the switch this drain's own.
            reader.consumeKeyword();
            // From here on typeStatistics_ is set, so a further statistics keyword in the same
            // block is skipped.
            startTypeStatistics();
            typeStatistics_->readFrom(reader);
            flags_ |= gatherTypeStatisticsChanged;
        } else {
            reader.skipKeyword();
        }
    }
    return read ? 1 : 0;
}
