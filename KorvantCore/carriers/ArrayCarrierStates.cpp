// How the grid carrier's station counts for the statistics (waiting, working, blocked) and how
// long its units still work before failures that count by operating time fall due.
#include "KorvantCore/blocks/Machine.h"
#include "KorvantCore/carriers/ArrayCarrier.h"
#include "KorvantCore/carriers/StationStatistics.h"
#include "KorvantCore/elements/PE_Stack.h"
#include "KorvantCore/objects/Node.h"
#include "KorvantCore/units/MatToken.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <vector>

namespace {

// A machine waits while its processing or set-up importer still misses resources, even with
// units in process; most machines have neither importer switched on.
bool missesResources(const ArrayCarrier& machine) {
    // The switches are tested first, so the resource check runs just for a machine with one of the
    // two importers active.
    return (machine.node().importerSwitches() &
            (Node::importerActive | Node::setupImporterActive)) &&
           machine.checkImportedResources();
}

} // namespace

// While this holds, the station is neither waiting, working nor blocked, and unitsState gives
// none. A set-up end event counts as a running set-up unless rememberedPrepEnd is set.
bool ArrayCarrier::countsNoState() const {
    const bool setUpRunning = setUpEndEvent() && !hasFlag(rememberedPrepEnd);
    return hasFlag(anyFailed) || isPoweringUpDown() || stopCount() > 0 || setUpRunning ||
           isPaused();
}

std::int64_t ArrayCarrier::unitsInProcessByWalk() const {
    std::int64_t count = 0;
    forEachUnit([&count](const MatToken& unit) {
        count += unit.inProcess();
        return true;
    });
    return count;
}

std::int64_t ArrayCarrier::unfinishedTopsByWalk() const {
    std::int64_t count = 0;
    forEachOccupiedPlace(
        [&count](const PE_Stack& place) { count += !place.topUnit()->isFinished(); });
    return count;
}

bool ArrayCarrier::anyUnitInProcess() const {
    // Where asserts are on, the units are walked and recounted, so code that changes a unit's
    // progress must keep the stored counter exact. The counter of unfinished tops is held to the
    // same rule.
    assert(unitsInProcess_ == unitsInProcessByWalk());
    return unitsInProcess_ > 0;
}

bool ArrayCarrier::anyTopUnitUnfinished() const {
    assert(unfinishedTops_ == unfinishedTopsByWalk());
    return unfinishedTops_ > 0;
}

bool ArrayCarrier::isWaitingForUnits() const {
    if (countsNoState())
        return false;
    // The sign is tested before the cast, since a capacity of -1 would turn into 4294967295. With
    // a capacity of 0 or less, nothing counts as below.
    const bool below = capacity() > 0 && unitCount() < static_cast<std::uint32_t>(capacity());
    if (!node().isKindOf(Machine::Class()))
        return below;
    if (node().hasFlag(NwObj::flagDeleted) || missesResources(*this))
        return true;
    if (anyUnitInProcess())
        return false;
    if (below)
        return true;
    // Every place full: waiting while a unit on top has not finished yet.
    return capacity() != 0 && anyTopUnitUnfinished();
}

bool ArrayCarrier::isWorkingOnUnits() const {
    return node().isKindOf(Machine::Class()) && !countsNoState() && anyUnitInProcess() &&
           !missesResources(*this);
}

bool ArrayCarrier::isBlockedByUnits() const {
    if (capacity() > 0 && unitCount() < static_cast<std::uint32_t>(capacity()))
        return false;
    if (countsNoState())
        return false;
    if (!node().isKindOf(Machine::Class()))
        return true;
    if (missesResources(*this))
        return false;
    return capacity() == 0 || !anyTopUnitUnfinished();
}

// Settles the state in one pass, where the order of the tests decides. A machine with 4 of 4
// places taken, no unit in process and one top unit unfinished is waiting; once that unit has
// finished, it is blocked. The assert holds the result to the base class's answer.
int ArrayCarrier::unitsState() const {
    const int state = [this] {
        if (countsNoState())
            return StationStatistics::none;
        const bool below = capacity() > 0 && unitCount() < static_cast<std::uint32_t>(capacity());
        if (!node().isKindOf(Machine::Class()))
            return below ? StationStatistics::waiting : StationStatistics::blocked;
        if (node().hasFlag(NwObj::flagDeleted) || missesResources(*this))
            return StationStatistics::waiting;
        if (anyUnitInProcess())
            return StationStatistics::working;
        if (below || (capacity() != 0 && anyTopUnitUnfinished()))
            return StationStatistics::waiting;
        return StationStatistics::blocked;
    }();
    assert(state == MatCarrier::unitsState());
    return state;
}

bool ArrayCarrier::isFull() const {
    // A capacity of 0 is full even without units, and a negative one is never full.
    return capacity() >= 0 && unitCount() >= static_cast<std::uint32_t>(capacity());
}

bool ArrayCarrier::hasFreePlace(EventCtl*) {
    return !isFull();
}

void ArrayCarrier::addOccupation(double amount, StationStatistics* record) {
    // The amount is spread over the places: 60 at a capacity of 4 adds 15. A capacity of 0 or less
    // adds 0, which also avoids dividing by zero.
    MatCarrier::addOccupation(capacity() > 0 ? amount / capacity() : 0, record);
}

// Here workSum includes the work its units still have ahead, so that is taken off first. With
// interval 100, workSum 104 and remaining times 4 and 10, rest is 90 and need is 10. Both units
// work for 4, which covers 8; the last 2 fall to one unit, giving 6.
double ArrayCarrier::operatingTimeUntil(double, double workSum, double interval) const {
    if (workSum < interval)
        return -1;
    // Up to 100 times without the heap.
    std::array<double, 100> inline_{};
    std::vector<double> more;
    std::size_t count = 0;
    forEachUnit([&](MatToken& unit) {
        const double remaining = unit.remainingProcessingTime();
        if (remaining <= 0)
            return true;
        if (count < inline_.size())
            inline_[count] = remaining;
        else
            more.push_back(remaining);
        ++count;
        return true;
    });
    // An overflow means the array is full, so all of it goes in front and the sort sees one
    // unbroken run.
    if (!more.empty())
        more.insert(more.begin(), inline_.begin(), inline_.end());
    double* times = more.empty() ? inline_.data() : more.data();
    std::sort(times, times + count);
    double rest = workSum;
    for (std::size_t i = 0; i < count; ++i)
        rest -= times[i];
    // The units still working share the time that the failure interval still needs.
    double need = interval - rest;
    double previous = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const double working = static_cast<double>(count - i);
        const double span = (times[i] - previous) * working;
        // A need that is already negative ends in the first round, and the lower bound turns it
        // into 0.
        if (need <= span)
            return std::max(need / working + previous, 0.0);
        need -= span;
        previous = times[i];
    }
    // Reached when no unit has time left, or when rounding leaves a small need after the last
    // span.
    return -1;
}
