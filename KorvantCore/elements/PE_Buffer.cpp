// The buffer's movement: the two accounts, the place numbers, entry, the units' events, closing
// up and standing, removal, capacity and dwell-time changes, stops and the state questions.
#include "KorvantCore/elements/PE_Buffer.h"

#include "KorvantBase/ObjLink.h"
#include "KorvantCore/carriers/MatCarrier.h"
#include "KorvantCore/carriers/StationStatistics.h"
#include "KorvantCore/elements/VirtualProdElement.h"
#include "KorvantCore/events/DistributedTime.h"
#include "KorvantCore/events/EventCtl.h"
#include "KorvantCore/events/EventRecord.h"
#include "KorvantCore/events/TimeGenerator.h"
#include "KorvantCore/units/MatToken.h"
#include "KorvantCore/units/Piece.h"
#include "KorvantCore/units/UnitStatistics.h"
#include "KorvantCore/util/ResMessage.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <new>
#include <utility>

XQHRuntimeClass PE_Buffer::myXQHRuntimeClass = {&PE_Spot::myXQHRuntimeClass, 0, 0, "PE_Buffer",
                                                sizeof(PE_Buffer)};
std::int32_t PE_Buffer::classNumber = 0;

namespace {

// Distances are times; sums of gaps miss exact values by rounding, so a distance counts as
// zero below this.
constexpr double distanceTolerance = 1e-6;
constexpr int constantDistributionKind = 1;

bool isZeroDistance(double value) {
    return std::fabs(value) < distanceTolerance;
}

} // namespace

PE_Buffer::~PE_Buffer() {
    deleteContents();
}

const XQHRuntimeClass* PE_Buffer::getClass() const {
    return &myXQHRuntimeClass;
}

// Settings of the station

double PE_Buffer::now() const {
    EventCtl* controller = eventController();
    return controller ? controller->absoluteTime() : 0;
}

double PE_Buffer::drawDwell() const {
    MatCarrier* station = carrier();
    return station ? station->drawProcTime() : 0;
}

bool PE_Buffer::keepsNoDwell() const {
    const MatCarrier* station = carrier();
    double dwell = 0;
    return station && station->procTime().keepsConstantValue(dwell) && dwell == 0;
}

std::int32_t PE_Buffer::capacity() const {
    const MatCarrier* station = carrier();
    return station ? station->capacity() : 0;
}

bool PE_Buffer::belowCapacity(std::int32_t count) const {
    const std::int32_t limit = capacity();
    return limit < 0 || count < limit;
}

double PE_Buffer::placeLength(double dwell) const {
    const std::int32_t limit = capacity();
    return limit > 0 ? dwell / limit : 0;
}

bool PE_Buffer::stationHalted() const {
    // Paused by the shift, failed or stopped.
    const MatCarrier* station = carrier();
    return station && station->isInterrupted();
}

// The ring

int PE_Buffer::slotFromExit(int k) const {
    // Asked in every walk over the units: the front lies in the ring and k counts at most
    // the whole ring back from it, so one turn back round replaces a division.
    const int count = ringSize();
    assert(front_ >= 0 && front_ < count && k >= 0 && k <= count);
    const int slot = front_ - k;
    return slot < 0 ? slot + count : slot;
}

int PE_Buffer::indexOf(const MatToken& unit) const {
    if (size_ == 0)
        return -1;
    // Most questions are for the front unit; the walk behind it steps from slot to slot
    // without a division.
    const int count = ringSize();
    for (int k = 0, slot = front_; k < size_; ++k, slot = slot == 0 ? count - 1 : slot - 1)
        if (slots_[slot].unit == &unit)
            return k;
    return -1;
}

double PE_Buffer::distanceOf(int k, Account account) const {
    double sum = 0;
    for (int i = 0; i <= k; ++i)
        sum += slots_[slotFromExit(i)].gap[account];
    return sum;
}

double PE_Buffer::gapOf(const MatToken& unit) const {
    const int k = indexOf(unit);
    return k < 0 ? -1 : slots_[slotFromExit(k)].gap[movement];
}

int PE_Buffer::placeOf(const MatToken& unit) {
    const int k = indexOf(unit);
    if (k < 0)
        return -1;
    numberPlaces(movement, false);
    return slots_[slotFromExit(k)].place[movement];
}

int PE_Buffer::unitCount() const {
    return size_;
}

int PE_Buffer::ownUnitCount() const {
    return size_;
}

MatToken* PE_Buffer::unitAt(int index) const {
    return index >= 0 && index < size_ ? slots_[slotFromExit(index)].unit : nullptr;
}

MatToken* PE_Buffer::exitUnitAt(int index) const {
    return unitAt(index);
}

bool PE_Buffer::isFull() const {
    return !belowCapacity(size_);
}

bool PE_Buffer::hasFreePlace(EventCtl*, bool) {
    return endIn_ && belowCapacity(size_);
}

VirtualProdElement* PE_Buffer::placeEnumerator(int index) {
    return new VirtualProdElement(*this, index);
}

void PE_Buffer::setPlaceHint(int index) {
    requestedPlace_ = index;
}

void PE_Buffer::clearPlaceHint() {
    requestedPlace_ = -1;
}

// The accounts

void PE_Buffer::advance(Account account, double dwell, bool force) {
    advanceTo(account, now(), dwell, force);
}

void PE_Buffer::moveGapsOn(Account account, double time, double dwell, bool force) {
    Clock& clock = clocks_[account];
    if (stationHalted() && !force) {
        clock.updTime = time;
        return;
    }
    const double elapsed = time - clock.updTime;
    if (size_ == 0 || elapsed < distanceTolerance) {
        clock.updTime = time;
        return;
    }
    const double s = placeLength(dwell);
    const bool books = account == movement;
    Slot& front = slots_[front_];
    const double g = front.gap[account];
    if (g - elapsed > -distanceTolerance) {
        // The front unit is still under way, and every unit with it.
        const double step = std::min(g, elapsed);
        front.gap[account] -= step;
        clock.sumDist -= step;
        clock.updTime = time;
        return;
    }
    if (g != 0) {
        clock.sumDist -= g;
        front.gap[account] = 0;
        if (books)
            bookMoving(*front.unit, g);
    }
    // The time the front unit has stood at the exit.
    double d = elapsed - g;
    if (books)
        bookWaiting(*front.unit, d);
    // A unit alone has none behind it to close up: the station is not asked.
    const bool accumulating = size_ > 1 && accumulates();
    for (int k = 1; k < size_; ++k) {
        Slot& slot = slots_[slotFromExit(k)];
        if (accumulating) {
            if (d < distanceTolerance)
                break;
            double& gap = slot.gap[account];
            if (gap - s >= distanceTolerance) {
                // It closes up for as long as it has room, and stands from then on.
                const double step = gap - (s + d) >= distanceTolerance ? d : gap - s;
                gap -= step;
                clock.sumDist -= step;
                d -= step;
                if (books)
                    bookMoving(*slot.unit, step);
            }
            if (books)
                bookWaiting(*slot.unit, d);
        } else if (books && (k == size_ - 1 || d >= distanceTolerance)) {
            bookWaiting(*slot.unit, d);
        }
    }
    clock.updTime = time;
}

// Inline in the plain hold and release, whose short way it is.
[[gnu::always_inline]] inline void PE_Buffer::advancePacked() {
    // moveGapsOn's steps with every gap 0: the front unit has stood all the time, and every
    // unit behind it with it.
    const double time = now();
    clocks_[display].updTime = time;
    Clock& clock = clocks_[movement];
    const double elapsed = time - clock.updTime;
    if (elapsed == 0)
        return;
    clock.updTime = time;
    if (size_ == 0 || elapsed < distanceTolerance || stationHalted())
        return;
    const int count = ringSize();
    for (int k = 0, slot = front_; k < size_; ++k, slot = slot == 0 ? count - 1 : slot - 1)
        bookWaiting(*slots_[slot].unit, elapsed);
}

[[gnu::always_inline]] inline void PE_Buffer::setPackedWaiting(bool waiting) {
    const int count = ringSize();
    for (int k = 0, slot = front_; k < size_; ++k, slot = slot == 0 ? count - 1 : slot - 1)
        slots_[slot].unit->setWaiting(waiting);
}

void PE_Buffer::numberPlaces(Account account, bool force) {
    Clock& clock = clocks_[account];
    const double time = now();
    if ((stationHalted() && !force) || size_ == 0) {
        clock.placeTime = time;
        return;
    }
    const double dwell = drawDwell();
    const std::int32_t limit = capacity();
    if (dwell == 0 || limit < 0)
        clock.placeTime = -1;
    else if (clock.placeTime == time)
        return;
    // An unlimited buffer numbers its units from the exit, each a place of its own.
    const int places = limit < 0 ? size_ : limit;
    const double length = limit < 0 ? 0 : dwell;
    const double s = places > 0 ? length / places : 0;
    // The dwell time itself, not the length: an unlimited buffer's units take it to the exit,
    // so its display account has gaps to move on. Its place length is 0 either way.
    advanceTo(account, time, dwell, force);
    bool frontOnBoundary = true;
    if (s != 0) {
        const double g = slots_[front_].gap[account];
        frontOnBoundary = !isZeroDistance(g) &&
                          isZeroDistance(static_cast<int>(g / s + distanceTolerance) * s - g);
    }
    const bool accumulating = accumulates();
    double sum = 0;
    int prev = -1;
    for (int k = 0; k < size_; ++k) {
        Slot& slot = slots_[slotFromExit(k)];
        sum += slot.gap[account];
        int m = k;
        if (s != 0) {
            m = static_cast<int>(sum / s + distanceTolerance);
            if (isZeroDistance(sum - m * s) && !isZeroDistance(sum)) {
                // On a boundary, not at the exit: it belongs to the place ahead.
                if (isZeroDistance(sum - length) || frontOnBoundary)
                    --m;
                else if (k > 0 && prev < m - 1 && accumulating)
                    --m;
            }
            if (m == prev) {
                // It would share the place of the unit ahead: back to the next boundary.
                ++m;
                slot.gap[account] += m * s - sum;
                sum = m * s;
            }
        }
        slot.place[account] = places - m;
        prev = m;
    }
    Slot& rear = slots_[rear_];
    if (endIn_ || rear.place[account] < 2)
        clock.placeTime = time;
    else
        rear.place[account] = 1;
    clock.sumDist = sum;
}

void PE_Buffer::numberBoth(bool force) {
    numberPlaces(display, force);
    numberPlaces(movement, force);
}

void PE_Buffer::setNewAccounts(double time) {
    for (Clock& clock : clocks_) {
        clock.updTime = time;
        clock.placeTime = time;
    }
}

void PE_Buffer::bookMoving(MatToken& unit, double time) const {
    if (UnitStatistics* statistics = unit.statistics())
        statistics->addWork(time, resourceType());
}

void PE_Buffer::bookWaiting(MatToken& unit, double time) const {
    if (UnitStatistics* statistics = unit.statistics())
        statistics->addWait(time, resourceType());
}

// Entry

bool PE_Buffer::canEnter(MatToken& unit) {
    MatToken* reserved = waitingToken();
    if (requestedPlace_ < 0)
        return (!reserved || reserved == &unit) && endIn_ && belowCapacity(size_);
    const int p = requestedPlace_;
    if (p == 1 && reserved && reserved != &unit)
        return false;
    if (p <= 0 || !belowCapacity(p - 1))
        return false;
    numberBoth(false);
    for (int k = 0; k < size_; ++k) {
        const int place = slots_[slotFromExit(k)].place[movement];
        if (place == p)
            return false;
        if (place < p)
            return true;
    }
    return true;
}

bool PE_Buffer::enter(MatToken& unit) {
    // The entrance is taken now: the entry does not free it again.
    entering_ = true;
    setWaitingToken(nullptr);
    enterPlace(unit);
    closeBehindEntered(unit);
    return true;
}

void PE_Buffer::enterPlainly(MatToken& unit, EventCtl& controller) {
    entering_ = true;
    setWaitingToken(nullptr);
    if (takeIntoRing(unit, &controller, false))
        placePlainUnit(unit, controller);
    closeBehindEntered(unit);
}

void PE_Buffer::closeBehindEntered(MatToken& unit) {
    entering_ = false;
    if (lastTakenSlot_ != rear_ && capacity() > 0) {
        // A unit put ahead of others: the one directly behind may now be too close.
        const int k = indexOf(unit);
        if (k >= 0 && k + 1 < size_) {
            Slot& behind = slots_[slotFromExit(k + 1)];
            if (placeLength(drawDwell()) > behind.gap[movement])
                replanUnit(*behind.unit);
        }
    }
}

bool PE_Buffer::canAccept(MatToken& unit) {
    numberBoth(false);
    MatToken* reserved = waitingToken();
    const std::int32_t limit = capacity();
    if (requestedPlace_ < 0)
        return (!reserved || reserved == &unit) && limit != 0 && belowCapacity(size_);
    const int p = requestedPlace_;
    if (p == 1 && reserved && reserved != &unit)
        return false;
    if (p <= 0 || !belowCapacity(p - 1))
        return false;
    for (int k = 0; k < size_; ++k)
        if (slots_[slotFromExit(k)].place[movement] == p)
            return false;
    return true;
}

bool PE_Buffer::accept(MatToken& unit) {
    if (!canAccept(unit))
        return false;
    admitInsertedUnit(unit);
    const std::int32_t limit = capacity();
    if (requestedPlace_ < 0) {
        // The free place nearest the exit behind the units at the exit end.
        int candidate = limit < 0 ? 1 : limit;
        for (int k = 0; limit >= 0 && k < size_; ++k) {
            if (slots_[slotFromExit(k)].place[movement] < candidate)
                break;
            --candidate;
        }
        requestedPlace_ = candidate;
    }
    EventCtl* controller = eventController();
    takeUnit(unit, controller, true);
    // It starts at the exit side of its place.
    const double d = limit > 0 ? drawDwell() / limit : drawDwell();
    const int k = indexOf(unit);
    Slot& slot = slots_[slotFromExit(k)];
    for (int account : {movement, display}) {
        slot.gap[account] -= d;
        if (k == size_ - 1)
            clocks_[account].sumDist -= d;
        else
            slots_[slotFromExit(k + 1)].gap[account] += d;
    }
    restartInsertedUnit(unit, controller);
    return true;
}

void PE_Buffer::takeUnit(MatToken& unit, EventCtl* controller, bool direct) {
    if (takeIntoRing(unit, controller, direct))
        placeUnit(unit, controller, direct);
}

bool PE_Buffer::takeIntoRing(MatToken& unit, EventCtl* controller, bool direct) {
    // The place asked for is this entry's alone: whatever the entry's notices read of the
    // buffer answers for its front unit.
    int place = std::exchange(requestedPlace_, -1);
    const double dwell = drawDwell();
    advanceBoth(dwell, false);
    if (!makeRoom())
        return false;
    const bool wasEmpty = size_ == 0;
    const int formerFront = front_;
    const std::int32_t limit = capacity();
    int slot = 0;
    double e = 0;
    if (place < 0) {
        // Through the entrance: its distance is the dwell time.
        e = dwell - clocks_[movement].sumDist;
        for (Clock& clock : clocks_)
            clock.sumDist += e;
        slot = wasEmpty ? 0 : slotFromExit(size_);
        place = 1;
    } else {
        numberBoth(false);
        if (limit < 0) {
            slot = wasEmpty ? 0 : slotFromExit(size_);
            e = dwell;
            for (Clock& clock : clocks_)
                clock.sumDist += dwell;
        } else {
            // The distance of the place's entrance side.
            e = (limit - place + 1) * (realCapacity() > 0 ? dwell / realCapacity() : 0);
            if (wasEmpty) {
                for (Clock& clock : clocks_)
                    clock.sumDist = e;
            } else if (place < slots_[rear_].place[movement]) {
                slot = slotFromExit(size_);
                const double rearDistance = clocks_[movement].sumDist;
                for (Clock& clock : clocks_)
                    clock.sumDist = e;
                e -= rearDistance;
            } else {
                int k = 0;
                for (; k < size_ - 1 && slots_[slotFromExit(k)].place[movement] > place; ++k)
                    e -= slots_[slotFromExit(k)].gap[movement];
                Slot& taken = slots_[slotFromExit(k)];
                e = std::min(e, taken.gap[movement]);
                taken.gap[movement] -= e;
                taken.gap[display] -= e;
                slot = slotFromExit(k);
                shiftBack(k);
            }
        }
    }
    Slot& entry = slots_[slot];
    entry.unit = &unit;
    entry.gap[movement] = entry.gap[display] = e;
    entry.place[movement] = entry.place[display] = place;
    lastTakenSlot_ = slot;
    if (wasEmpty) {
        setNewAccounts(now());
        front_ = rear_ = 0;
    } else {
        rear_ = slotFromExit(size_);
        if (front_ != formerFront || slot == front_) {
            if (MatToken* former = slots_[slotFromExit(1)].unit; former && controller)
                replanUnit(*former);
        }
        if (!direct)
            clocks_[movement].placeTime = clocks_[display].placeTime = -1;
    }
    ++size_;
    if (limit > 0 && dwell != 0 && slot == rear_ && entry.place[movement] == 1)
        endIn_ = false;
    return true;
}

void PE_Buffer::shiftBack(int k) {
    // From the rear forwards, each unit moves into the slot behind it.
    for (int i = size_ - 1; i >= k; --i)
        slots_[slotFromExit(i + 1)] = slots_[slotFromExit(i)];
    slots_[slotFromExit(k)] = Slot{};
}

bool PE_Buffer::makeRoom() {
    if (size_ < ringSize())
        return true;
    if (size_ >= realCapacity_) {
        const std::int32_t limit = capacity();
        realCapacity_ = limit < 0 ? realCapacity_ + slotStep : std::max(limit, size_ + 1);
    }
    return growRing();
}

bool PE_Buffer::growRing() {
    const std::int64_t doubled = std::max<std::int64_t>(2 * std::int64_t{ringSize()}, slotStep);
    return relayRing(static_cast<std::int32_t>(
        std::min<std::int64_t>(std::max(realCapacity_, size_ + 1), doubled)));
}

void PE_Buffer::unitReachedEnd(MatToken&, EventCtl* controller) {
    if (entering_)
        return;
    endIn_ = true;
    clocks_[movement].placeTime = clocks_[display].placeTime = -1;
    numberBoth(false);
    tryPassOn(controller, true);
}

// The units' events

EventRecord* PE_Buffer::scheduleNextMove(MatToken& unit) {
    if (unit.hasRegistrations())
        return nullptr;
    // Behind the front one of units packed without a dwell time, held or not, a unit has no
    // event (see below): no search for it, and no draw, which would keep the time as it is.
    if (size_ == 0 || (slots_[front_].unit != &unit && endIn_ && keepsNoDwell()))
        return nullptr;
    const int k = indexOf(unit);
    if (k < 0)
        return nullptr;
    const double dwell = drawDwell();
    const double elapsed = now() - clocks_[movement].updTime;
    if (k == 0 && frontMovesToExit())
        return (new EventRecord)
            ->init(frontDelay(elapsed), MatToken::moveStepEventType, unit, this);
    // Without a dwell time every gap is 0 from the entry on, and with the entrance place free
    // the units behind the front one have no event: none closes up, none leaves the entrance.
    if (dwell == 0 && endIn_)
        return nullptr;
    return scheduleStep(unit, k, dwell, elapsed);
}

EventRecord* PE_Buffer::scheduleStep(MatToken& unit, int k, double dwell, double elapsed) {
    const Clock& clock = clocks_[movement];
    const double s = placeLength(dwell);
    const std::int32_t limit = capacity();
    std::int32_t type = 0;
    double delay = 0;
    OLObject* sender = this;
    if (k == 0) {
        type = MatToken::moveStepEventType;
        delay = frontDelay(elapsed);
    } else if (limit >= 1) {
        const double sum = distanceOf(k - 1, movement);
        MatToken* ahead = slots_[slotFromExit(k - 1)].unit;
        const double o = slots_[slotFromExit(k)].gap[movement];
        if (o - s <= -distanceTolerance) {
            type = closeUpEventType;
            delay = s - o;
            sender = ahead;
        }
        const Slot& front = slots_[front_];
        if (accumulates() && isZeroDistance(front.gap[movement]) &&
            front.unit->finishedTime() != -1 && o > s) {
            numberBoth(false);
            // The unit ahead stands on its place boundary: this one closes up behind it.
            const double gap = slots_[slotFromExit(k)].gap[movement];
            const int aheadPlace = slots_[slotFromExit(k - 1)].place[movement];
            if (isZeroDistance((limit - aheadPlace) * s - sum) && gap - s >= distanceTolerance &&
                (type == 0 || gap - s < delay)) {
                type = closeUpEventType;
                delay = gap - s;
                sender = ahead;
            }
        }
    }
    if (k == size_ - 1 && !endIn_ &&
        (accumulates() || slots_[front_].gap[movement] >= distanceTolerance)) {
        // The time until the rear unit is one place length away from the entrance.
        double l = limit < 1 ? 0 : s - (dwell - (clock.sumDist - elapsed));
        l = std::max(l, 0.0);
        if (type == 0 || l - delay <= -distanceTolerance) {
            type = entranceFreeEventType;
            delay = l;
            sender = this;
        }
    }
    if (type == 0)
        return nullptr;
    return (new EventRecord)->init(delay, type, unit, sender);
}

void PE_Buffer::replanFront(MatToken& unit) {
    // A vehicle adds plans of its own to its element's; a registered unit gets none.
    if (unit.getClass() != Piece::Class() || unit.hasRegistrations() || !frontMovesToExit()) {
        replanUnit(unit);
        return;
    }
    // Without a controller a replan plans nothing.
    EventCtl* controller = eventController();
    if (!controller)
        return;
    // Drawn as scheduleNextMove draws it.
    drawDwell();
    unit.replanMoveStep(*controller,
                        frontDelay(controller->absoluteTime() - clocks_[movement].updTime), this);
}

// Waiting at the exit

bool PE_Buffer::holdsUnit(MatToken& unit, TolvaneObject*) {
    if (size_ == 0 || slots_[front_].unit != &unit)
        return false;
    if (accumulates()) {
        // The unit is the front one: no search for it.
        closeUpFrom(0, drawDwell());
        return false;
    }
    // The whole buffer stands: the entrance does not clear.
    MatToken* rearUnit = slots_[rear_].unit;
    EventRecord* pending = rearUnit->pendingEvent();
    EventCtl* controller = eventController();
    if (!endIn_ && rearUnit != &unit && pending && controller &&
        !rearUnit->hasFlag(MatToken::rememberedEv) && pending->sender &&
        pending->sender->getOLObject() == this)
        rearUnit->cancelPendingEvent(*controller);
    return false;
}

void PE_Buffer::closeUpPlainly() {
    const double dwell = drawDwell();
    if (!standsPacked(dwell)) {
        closeUpFrom(0, dwell);
        return;
    }
    // closeUpFrom's steps with every gap 0: no unit has room to close up, so every one waits.
    advancePacked();
    setPackedWaiting(true);
}

bool PE_Buffer::onDepartureRefused(MatToken& unit) {
    return holdsUnit(unit, nullptr);
}

bool PE_Buffer::blocksDeparture(MatToken& unit, TolvaneObject*) {
    if (size_ == 0 || slots_[front_].unit != &unit)
        return false;
    if (accumulates()) {
        releaseBehind(0);
        return false;
    }
    if (!endIn_ && size_ > 1) {
        // The standing time is not movement: the rear unit's way to the entrance's end is
        // measured from now.
        advanceBoth(drawDwell(), false);
        replanUnit(*slots_[rear_].unit);
    }
    return false;
}

void PE_Buffer::goOnPlainly() {
    const double dwell = drawDwell();
    if (!standsPacked(dwell)) {
        releaseBehind(0, dwell);
        return;
    }
    // releaseBehind's steps with every gap 0: no unit has a move to plan, so every one goes on.
    advancePacked();
    setPackedWaiting(false);
}

void PE_Buffer::closeUpBehind(MatToken& unit) {
    closeUpFrom(indexOf(unit), drawDwell());
}

// Inline in its callers, so that the general hold keeps its one frame.
[[gnu::always_inline]] inline void PE_Buffer::closeUpFrom(int k, double dwell) {
    advanceBoth(dwell, false);
    if (k < 0)
        return;
    const double s = placeLength(dwell);
    Slot& slot = slots_[slotFromExit(k)];
    if (k > 0 && capacity() >= 1 && s != 0) {
        const double sum = distanceOf(k, movement);
        const int boundary = static_cast<int>(sum / s);
        if (boundary * s - sum <= -distanceTolerance) {
            // Set back to the boundary behind it.
            const double g = (boundary + 1) * s - sum;
            slot.gap[movement] += g;
            slot.gap[display] += g;
        }
    }
    for (int i = k; i < size_; ++i) {
        Slot& at = slots_[slotFromExit(i)];
        // Asked only of a unit with room: the front one, closed up, has none.
        if (at.gap[movement] - s >= distanceTolerance && accumulates()) {
            replanUnit(*at.unit);
            return;
        }
        at.unit->setWaiting(true);
    }
}

void PE_Buffer::releaseBehind(int k) {
    releaseBehind(k, drawDwell());
}

// Inline in both callers, so that the general release keeps its one frame.
[[gnu::always_inline]] inline void PE_Buffer::releaseBehind(int k, double dwell) {
    advanceBoth(dwell, false);
    const double s = placeLength(dwell);
    for (int i = k; i < size_; ++i) {
        Slot& at = slots_[slotFromExit(i)];
        if (at.gap[movement] - s >= distanceTolerance) {
            replanUnit(*at.unit);
            return;
        }
        at.unit->setWaiting(false);
    }
}

// Removal

void PE_Buffer::release(MatToken& unit) {
    if (unit.element() == this)
        removeHeldUnit(unit);
}

void PE_Buffer::releasePlainly(MatToken& unit) {
    if (unit.element() != this)
        return;
    EventCtl* controller = eventController();
    MatCarrier& station = *carrier();
    bookPlainExit(controller, unit, station);
    leaveRing(unit);
    bookPlainRemoval(controller, unit, station, entranceFreed_);
}

void PE_Buffer::removeUnit(MatToken& unit, EventCtl* controller, bool flag) {
    leaveRing(unit);
    ProdElement::removeUnit(unit, controller, flag);
}

void PE_Buffer::leaveRing(MatToken& unit) {
    const int k = indexOf(unit);
    entranceFreed_ = false;
    if (k >= 0) {
        // The gaps as of now: the leaving unit passes its own on to the unit behind.
        advanceBoth(drawDwell(), false);
        const int slot = slotFromExit(k);
        const double gap = slots_[slot].gap[movement];
        slots_[slot].unit = nullptr;
        --size_;
        if (size_ == 0) {
            front_ = rear_ = -1;
            endIn_ = entranceFreed_ = true;
            clocks_[movement].sumDist = clocks_[display].sumDist = 0;
        } else if (k == 0) {
            front_ = slotFromExit(1);
            Slot& next = slots_[front_];
            next.gap[movement] += gap;
            next.gap[display] += gap;
            if (!deleting_) {
                next.unit->setWaiting(false);
                if (EventCtl::plainMovesEnabled())
                    replanFront(*next.unit);
                else
                    replanUnit(*next.unit);
                if (rear_ != front_)
                    replanUnit(*slots_[rear_].unit);
            }
        } else if (slot == rear_) {
            entranceFreed_ = !endIn_;
            endIn_ = true;
            for (Clock& clock : clocks_)
                clock.sumDist -= gap;
            rear_ = (rear_ + 1) % ringSize();
        } else {
            Slot& behind = slots_[slotFromExit(k + 1)];
            behind.gap[movement] += gap;
            behind.gap[display] += gap;
            // The units behind move one slot forward, their display gaps with their gaps.
            for (int i = k + 1; i <= size_; ++i) {
                Slot& to = slots_[slotFromExit(i - 1)];
                const Slot& from = slots_[slotFromExit(i)];
                to.unit = from.unit;
                to.gap[movement] = from.gap[movement];
                to.gap[display] = from.gap[movement];
            }
            slots_[rear_] = Slot{};
            rear_ = (rear_ + 1) % ringSize();
            MatToken* moved = slots_[slot].unit;
            if (accumulates() && moved->hasFlag(MatToken::waiting)) {
                for (int i = k; i < size_; ++i)
                    slots_[slotFromExit(i)].unit->setWaiting(false);
                replanUnit(*moved);
            }
        }
    }
}

void PE_Buffer::afterUnitLeft(EventCtl* controller, MatToken& unit, bool flag) {
    if (entranceFreed_)
        tryPassOn(controller, true);
    else
        ProdElement::afterUnitLeft(controller, unit, flag);
}

void PE_Buffer::deleteContents() {
    ProdElement::deleteContents();
    while (size_ > 0) {
        MatToken* unit = slots_[rear_].unit;
        slots_[rear_] = Slot{};
        rear_ = (rear_ + 1) % ringSize();
        --size_;
        unit->setElement(nullptr);
        unit->destroyNow();
    }
    front_ = rear_ = -1;
    endIn_ = true;
    clocks_[movement].sumDist = clocks_[display].sumDist = 0;
}

void PE_Buffer::deleteContained() {
    deleting_ = true;
    std::vector<MatToken*> units;
    for (int k = 0; k < size_; ++k)
        units.push_back(slots_[slotFromExit(k)].unit);
    for (MatToken* unit : units)
        unit->deleteObject();
    deleting_ = false;
    clocks_[movement].updTime = clocks_[display].updTime = 0;
}

void PE_Buffer::prepareDelete(TolvaneObject* root) {
    for (int k = 0; k < size_; ++k)
        if (MatToken* unit = slots_[slotFromExit(k)].unit; !unit->hasFlag(NwObj::flagDeleted))
            unit->prepareDelete(root);
}

// Capacity and dwell time

bool PE_Buffer::canSetCapacity(std::int32_t value, std::uint32_t& error) {
    const MatCarrier* station = carrier();
    const std::uint32_t held = station ? station->unitCount() : static_cast<std::uint32_t>(size_);
    if (value == -1 || (value >= 0 && static_cast<std::uint32_t>(value) >= held))
        return true;
    error = capacityBelowUnitsMessage;
    return false;
}

void PE_Buffer::capacityChanged() {
    const std::int32_t limit = capacity();
    if (limit >= 0)
        resizeSlots(limit);
    else if (size_ == 0)
        resizeSlots(slotStep);
    else if (size_ == realCapacity())
        resizeSlots(realCapacity() + slotStep);
    tryPassOn(eventController(), true);
    ProdElement::capacityChanged();
}

bool PE_Buffer::resizeSlots(std::int32_t count) {
    realCapacity_ = std::max(count, size_);
    return ringSize() <= realCapacity_ || relayRing(realCapacity_);
}

bool PE_Buffer::relayRing(std::int32_t count) {
    std::vector<Slot> resized;
    try {
        resized.resize(static_cast<std::size_t>(count));
    } catch (const std::bad_alloc&) {
        ResMessage::load(outOfMemoryMessage).reportError();
        return false;
    }
    // The units in ring order from the rear into slots 0 onwards.
    for (int i = 0; i < size_; ++i)
        resized[static_cast<std::size_t>(i)] = slots_[slotFromExit(size_ - 1 - i)];
    slots_.swap(resized);
    rear_ = size_ > 0 ? 0 : -1;
    front_ = size_ - 1;
    return true;
}

bool PE_Buffer::offersProcTime(const DistributedTime& time, std::uint32_t& error) {
    const TimeGenerator* generator = time.getGenerator();
    if (generator && generator->kindNumber() == constantDistributionKind)
        return true;
    error = notConstantMessage;
    return false;
}

void PE_Buffer::procTimeChanged(double newValue, double oldValue) {
    if (size_ == 0)
        return;
    advanceBoth(oldValue, false);
    const std::int32_t limit = capacity();
    if (oldValue != 0) {
        const double factor = newValue / oldValue;
        double sum = 0;
        for (int k = 0; k < size_; ++k) {
            Slot& slot = slots_[slotFromExit(k)];
            slot.gap[movement] *= factor;
            slot.gap[display] *= factor;
            sum += slot.gap[movement];
        }
        clocks_[movement].sumDist = sum;
    } else if (limit >= 0) {
        // All stood at the exit: each unit behind the front is a place length behind the next.
        const double step = realCapacity() > 0 ? newValue / realCapacity() : 0;
        double sum = slots_[front_].gap[movement];
        for (int k = 1; k < size_; ++k) {
            Slot& slot = slots_[slotFromExit(k)];
            slot.gap[movement] = slot.gap[display] = step;
            sum += step;
        }
        clocks_[movement].sumDist = sum;
    }
    clocks_[display].sumDist = clocks_[movement].sumDist;
    EventCtl* controller = eventController();
    if (controller && controller->isInitialized()) {
        replanUnit(*slots_[front_].unit);
        if (size_ > 1)
            replanUnit(*slots_[rear_].unit);
    }
}

// Stops, failures and pauses

void PE_Buffer::stopUnits(EventCtl& controller, bool) {
    if (nextAniEvent_)
        controller.cancelEvent(std::exchange(nextAniEvent_, nullptr));
    numberBoth(true);
    for (int k = size_ - 1; k >= 0; --k)
        slots_[slotFromExit(k)].unit->beginWaiting(controller, false);
}

void PE_Buffer::continueUnits(EventCtl& controller, bool) {
    setNewAccounts(now());
    for (int k = size_ - 1; k >= 0; --k)
        slots_[slotFromExit(k)].unit->endWaiting(controller, false);
}

void PE_Buffer::failureBegins(EventCtl*) {
    if (size_ > 0)
        advanceBoth(drawDwell(), !isFailed());
}

void PE_Buffer::failurePeriodEnds(EventCtl*) {
    if (size_ > 0)
        clocks_[movement].updTime = clocks_[display].updTime = now();
}

void PE_Buffer::pauseBegins(EventCtl* controller) {
    if (size_ == 0)
        return;
    advanceBoth(drawDwell(), !isFailed());
    if (!controller)
        return;
    // What is left of the open period goes by the unit's state; the pause starts now.
    const double time = controller->absoluteTime();
    for (int k = 0; k < size_; ++k) {
        MatToken& unit = *slots_[slotFromExit(k)].unit;
        if (UnitStatistics* statistics = unit.statistics()) {
            if (unit.hasFlag(MatToken::waiting))
                statistics->bookWait(time, resourceType());
            else
                statistics->bookWork(time, resourceType());
        }
    }
}

void PE_Buffer::pauseEnds(EventCtl* controller) {
    if (size_ == 0)
        return;
    const double time = now();
    clocks_[movement].updTime = clocks_[display].updTime = time;
    if (!controller)
        return;
    for (int k = 0; k < size_; ++k)
        if (UnitStatistics* statistics = slots_[slotFromExit(k)].unit->statistics())
            statistics->bookPause(time, resourceType());
}

// State questions

double PE_Buffer::currentDwell() const {
    return carrier() ? carrier()->procTime().getValue() : 0;
}

[[gnu::always_inline]] inline bool PE_Buffer::isPacked() const {
    const double dwell = currentDwell();
    // Without a dwell time every gap is 0 from the entry on (a change of the dwell scales the
    // gaps and advances both accounts first): the units stand packed, and the display account
    // has nothing to bring up to now. A station's state is asked at nearly every event.
    return (dwell == 0 && endIn_) || packedByDisplay(dwell);
}

bool PE_Buffer::packedByDisplay(double dwell) const {
    // The state questions bring the display account up to now.
    auto& self = const_cast<PE_Buffer&>(*this);
    self.advance(display, dwell, false);
    return isZeroDistance(clocks_[display].sumDist - placeLength(dwell) * (size_ - 1));
}

bool PE_Buffer::isWaiting() const {
    if (stationHalted())
        return false;
    if (capacity() == 0 || size_ == 0)
        return true;
    return isPacked() && !isFull();
}

bool PE_Buffer::isWorking() const {
    if (stationHalted())
        return false;
    return capacity() != 0 && size_ > 0 && !isPacked();
}

bool PE_Buffer::isBlocked() const {
    if (stationHalted())
        return false;
    return capacity() != 0 && size_ > 0 && isPacked() && isFull();
}

int PE_Buffer::unitsState() const {
    // The three questions' answer, not the place's reading of its unit.
    return ProdElement::unitsState();
}

[[gnu::always_inline]] inline int PE_Buffer::packedState() const {
    // This buffer's fullness, without the dispatch: every booking of the station asks.
    return belowCapacity(size_) ? StationStatistics::waiting : StationStatistics::blocked;
}

int PE_Buffer::inServiceUnitsState() const {
    if (capacity() == 0 || size_ == 0)
        return StationStatistics::waiting;
    // Mostly no dwell time: the units stand packed, as isPacked says, without the display
    // account.
    const double dwell = currentDwell();
    if (dwell == 0 && endIn_)
        return packedState();
    return stateByDisplay(dwell);
}

int PE_Buffer::stateByDisplay(double dwell) const {
    return packedByDisplay(dwell) ? packedState() : StationStatistics::working;
}

bool PE_Buffer::finishingChangesState() const {
    return currentDwell() != 0;
}
