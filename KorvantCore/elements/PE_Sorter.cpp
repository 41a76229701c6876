#include "KorvantCore/elements/PE_Sorter.h"

#include "KorvantCore/blocks/Sorter.h"
#include "KorvantCore/carriers/MatCarrier.h"
#include "KorvantCore/carriers/MatCarrierMembers.h"
#include "KorvantCore/carriers/StationStatistics.h"
#include "KorvantCore/events/EventCtl.h"
#include "KorvantCore/events/EventRecord.h"
#include "KorvantCore/lists/List.h"
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/objects/Node.h"
#include "KorvantCore/registry/MemberList.h"
#include "KorvantCore/registry/MemberRows.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"
#include "KorvantCore/units/MatToken.h"
#include "KorvantCore/util/ResMessage.h"

#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <utility>

XQHRuntimeClass PE_Sorter::myXQHRuntimeClass = {&PE_Spot::myXQHRuntimeClass, 0, 0, "PE_Sorter",
                                                sizeof(PE_Sorter)};
std::int32_t PE_Sorter::classNumber = 0;

namespace PE_SorterMember {
using namespace MemberRows;

// Observers register under ProdElement's members, whose notices tell of changed contents;
// none of these rows is observed.
// clang-format off
constinit const MemberRow rows[] = {
    member(PE_Sorter::rowCont, "Cont", english, dtObject).in(categorySimulation),
    member(PE_Sorter::rowCont, "Inhalt", german, dtObject).in(categorySimulation),
    member(PE_Sorter::rowEmpty, "Empty", unlisted, dtBoolean).in(categorySimulation),
    member(PE_Sorter::rowEmpty, "Leer", unlisted, dtBoolean).in(categorySimulation),
    member(PE_Sorter::rowOccupied, "Occupied", unlisted, dtBoolean).in(categorySimulation),
    member(PE_Sorter::rowOccupied, "Belegt", unlisted, dtBoolean).in(categorySimulation),
    member(PE_Sorter::rowStatRelativeFullPortion, "StatRelativeFullPortion", english, dtReal).in(categoryStatistics),
    member(PE_Sorter::rowStatRelativeFullPortion, "StatRelativerVollAnteil", german, dtReal).in(categoryStatistics),
    endOfRows(PE_Sorter::members),
};
// clang-format on

constinit const char* const hiddenNames[] = {"Empty", "Leer", "Occupied", "Belegt", nullptr};
} // namespace PE_SorterMember

constinit MemberTable PE_Sorter::members("PE_Sorter", PE_SorterMember::rows,
                                         PE_SorterMember::hiddenNames);

const ElementFactory::Registration PE_Sorter::factory = {
    "pe_sorter", []() -> TolvaneObject* { return new PE_Sorter(nullptr); }};

PE_Sorter::PE_Sorter(MatCarrier& carrier, const PE_Sorter& templateSorter, int mode)
    : PE_Spot(&carrier, templateSorter) {
    realCapacity_ = templateSorter.realCapacity_;
    items_.reserve(static_cast<std::size_t>(realCapacity_) + 1);
    for (const Item& original : templateSorter.items_)
        if (MatToken* copy = copyOfUnit(*original.unit, mode)) {
            holdUnit(*copy);
            items_.push_back({copy, false, 0});
        }
}

PE_Sorter::~PE_Sorter() {
    deleteContents();
}

const XQHRuntimeClass* PE_Sorter::getClass() const {
    return &myXQHRuntimeClass;
}

std::size_t PE_Sorter::memUsage() const {
    std::size_t usage = ProdElement::memUsage() + items_.capacity() * sizeof(Item);
    for (const Item& item : items_)
        usage += item.unit->memUsage();
    return usage;
}

std::unique_ptr<ProdElement> PE_Sorter::cloneElement(MatCarrier& carrier, int mode) const {
    return std::make_unique<PE_Sorter>(carrier, *this, mode);
}

// Settings

double PE_Sorter::now() const {
    EventCtl* controller = eventController();
    return controller ? controller->absoluteTime() : 0;
}

std::int32_t PE_Sorter::capacity() const {
    const MatCarrier* station = carrier();
    return station ? station->capacity() : 0;
}

bool PE_Sorter::belowCapacity(int count) const {
    // Unlimited counts as the largest unsigned value.
    return static_cast<std::uint32_t>(count) < static_cast<std::uint32_t>(capacity());
}

const Sorter* PE_Sorter::sorterNode() const {
    Node* node = stationNode();
    return node && node->isKindOf(Sorter::Class()) ? static_cast<const Sorter*>(node) : nullptr;
}

int PE_Sorter::indexOf(const MatToken& unit) const {
    for (std::size_t i = 0; i < items_.size(); ++i)
        if (items_[i].unit == &unit)
            return static_cast<int>(i);
    return -1;
}

bool PE_Sorter::keysEvaluatedAtSort() const {
    const Sorter* node = sorterNode();
    return node && node->timeOfSort() == Sorter::onSort &&
           node->sortCriterion() != Sorter::byEntryTime;
}

// Units held

int PE_Sorter::unitCount() const {
    return static_cast<int>(items_.size());
}

int PE_Sorter::ownUnitCount() const {
    return unitCount();
}

MatToken* PE_Sorter::unitAt(int index) const {
    return index >= 0 && index < unitCount() ? items_[static_cast<std::size_t>(index)].unit
                                             : nullptr;
}

void PE_Sorter::fillContentsList(List& table, std::int32_t column, std::int32_t row) {
    const std::int32_t limit = capacity();
    const std::int32_t places = limit < 0 ? unitCount() : limit;
    table.setColumnDataType(column, ldtObject);
    TransientObject cell;
    for (int i = 0; i < unitCount(); ++i) {
        cell.setObject(items_[static_cast<std::size_t>(i)].unit);
        writeCell(table, column, row - 1 + places - i, cell);
    }
    if (unitCount() == 0 && places > 0 && table.rowExtent() < row - 1 + places) {
        // Every place has its row, the empty ones too.
        cell.setObject(nullptr);
        table.setCell(column, row - 1 + places, cell, true);
    }
}

void PE_Sorter::unitsAsValue(TransientObject& result) {
    contentsAsTable(result);
}

MatToken* PE_Sorter::exitUnitAt(int index) const {
    return unitAt(index);
}

MatToken* PE_Sorter::firstUnit() {
    // A look during a sort takes the order as it stands; the flag defers a sort that the sort
    // method asks for meanwhile.
    if (!deleting_ && !sorting_ && !items_.empty() && keysEvaluatedAtSort()) {
        sorting_ = true;
        if (evaluateAll())
            quicksort();
        sorting_ = false;
        runDeferredSort(eventController());
    }
    return unitAt(0);
}

bool PE_Sorter::isFull() const {
    return !belowCapacity(unitCount());
}

bool PE_Sorter::hasFreePlace(EventCtl*, bool) {
    return belowCapacity(unitCount());
}

// Keys

namespace {

// The property codes a unit's own carrier answers from its statistics, by the station member
// that reads the value.
struct CarrierStatisticsKey {
    std::int32_t code;
    std::int32_t member;
};

constexpr CarrierStatisticsKey carrierStatisticsKeys[] = {
    {301, MatCarrierMember::statNumIn},         {302, MatCarrierMember::statNumOut},
    {304, MatCarrierMember::statPredeposition}, {305, MatCarrierMember::statMaxNumMU},
    {306, MatCarrierMember::statMinNumMU},      {308, MatCarrierMember::statRelativeOccupation},
};

constexpr std::int32_t bookingPointProperty = 102;
constexpr std::int32_t ownCapacityProperty = 103;
constexpr std::int32_t speedProperty = 104;
constexpr std::int32_t firstShareProperty = 201;
constexpr std::int32_t lastShareProperty = 208;
constexpr std::int32_t ownContentsProperty = 303;

bool carrierStatisticsKey(const MatToken& unit, std::int32_t code, double& key) {
    MatCarrier* own = MatCarrier::carrierOf(&unit);
    for (const CarrierStatisticsKey& row : carrierStatisticsKeys) {
        if (row.code != code)
            continue;
        TransientObject value;
        if (!own || !own->statisticsValue(row.member, value) || value.getErrorNumber() != 0)
            return false;
        key = value.numericValue();
        return true;
    }
    return false;
}

} // namespace

bool PE_Sorter::propertyKey(const MatToken& unit, std::int32_t code, double& key) const {
    const Sorter& node = *sorterNode();
    switch (code) {
    case Sorter::lengthProperty:
        key = unit.length();
        return true;
    case bookingPointProperty:
        key = unit.bookPntLRel() * unit.length();
        return true;
    case speedProperty:
        // Only vehicles have a speed setting.
        key = 0;
        return true;
    case ownCapacityProperty:
    case ownContentsProperty: {
        const MatCarrier* own = MatCarrier::carrierOf(&unit);
        if (!own)
            return false;
        key = code == ownCapacityProperty ? own->capacity() : own->unitCount();
        return true;
    }
    case Sorter::userAttributeProperty:
        break;
    default:
        if (code >= firstShareProperty && code <= lastShareProperty) {
            std::array<double, 8> shares{};
            if (!unit.statisticsShares(shares))
                return false;
            key = shares[static_cast<std::size_t>(code - firstShareProperty)];
            return true;
        }
        // The vehicle codes find no vehicle among the units.
        return carrierStatisticsKey(unit, code, key);
    }
    if (!node.customAttribute().getEntry())
        return false;
    TransientObject value;
    MemberAccess request;
    request.name = node.customAttribute().getEntry();
    request.result = &value;
    if (!const_cast<MatToken&>(unit).accessMember(request) || value.getErrorNumber() != 0)
        return false;
    // Numbers and dates sort by their value; an attribute of any other type is there all the
    // same and sorts as 0.
    const std::uint8_t kind = value.getKind();
    key = TransientObject::isNumberKind(kind) || TransientObject::isDateKind(kind)
              ? value.numericValue()
              : 0;
    return true;
}

bool PE_Sorter::methodKey(Item& item) {
    Sorter& node = const_cast<Sorter&>(*sorterNode());
    missingMethod_ = false;
    bool found = false;
    // The method may insert, remove or resort units meanwhile: the item is found again by its
    // unit afterwards.
    MatToken* unit = item.unit;
    TransientObject* result = node.sortMethod() ? node.callSortMethod(*unit, found) : nullptr;
    if (node.sortMethod() && !found && !node.sortMethod()->isVoid()) {
        missingMethod_ = true;
        const std::string path = node.sortMethod()->getPath().value_or("");
        const std::string station = node.getPath().value_or("");
        ResMessage::loadUtf8With3(
            missingMethodMessage,
            MsgArg::fromString(ResMessage::load(sortingMethodText).formatUtf8()),
            MsgArg::fromString(path.c_str()), MsgArg::fromString(station.c_str()))
            .reportErrorUtf8();
    }
    if (!result)
        return false;
    const bool number = TransientObject::isNumberKind(result->getKind());
    const double key = result->numericValue();
    TransientObject::recycle(result);
    if (!number)
        return false;
    item.key = key;
    return true;
}

bool PE_Sorter::evaluateKey(Item& item) {
    const Sorter* node = sorterNode();
    if (!node)
        return false;
    const double before = item.key;
    const bool wasValid = item.valid;
    item.valid = true;
    switch (node->sortCriterion()) {
    case Sorter::byEntryTime:
        item.key = -item.unit->entryTime();
        break;
    case Sorter::byProperty:
        item.valid = propertyKey(*item.unit, node->sortProperty(), item.key);
        break;
    default:
        item.valid = methodKey(item);
        break;
    }
    if (!item.valid && !missingMethod_) {
        const std::string station = node->getPath().value_or("");
        const std::string unit = item.unit->getPath().value_or("");
        ResMessage::loadUtf8With2(cannotSortMessage, MsgArg::fromString(station.c_str()),
                                  MsgArg::fromString(unit.c_str()))
            .reportErrorUtf8();
    }
    return item.valid != wasValid || std::isnan(item.key) || item.key != before;
}

bool PE_Sorter::evaluateAll() {
    // A sort method may insert, remove or resort units while the keys are evaluated: each unit
    // is looked up again after its key is known, and a unit removed meanwhile is skipped.
    evaluated_.assign(items_.size(), nullptr);
    for (std::size_t i = 0; i < items_.size(); ++i)
        evaluated_[i] = items_[i].unit;
    bool changed = false;
    for (std::size_t i = 0; i < evaluated_.size(); ++i) {
        MatToken* unit = evaluated_[i];
        int k = unit ? indexOf(*unit) : -1;
        if (k < 0)
            continue;
        Item item = items_[static_cast<std::size_t>(k)];
        const bool keyChanged = evaluateKey(item);
        if (!evaluated_[i] || (k = indexOf(*unit)) < 0)
            continue;
        items_[static_cast<std::size_t>(k)] = item;
        changed = keyChanged || changed;
    }
    evaluated_.clear();
    return changed;
}

int PE_Sorter::compareKeys(const Item& a, const Item& b) const {
    if (!a.valid)
        return b.valid || !a.unit ? 1 : -1;
    if (!b.valid)
        return -1;
    const bool descending = sorterNode() && sorterNode()->order() == Sorter::descending;
    if (a.key == b.key)
        return 0;
    return (a.key < b.key) != descending ? -1 : 1;
}

void PE_Sorter::selectionSort(int lo, int hi) {
    for (int e = hi; e > lo; --e) {
        int largest = lo;
        for (int i = lo + 1; i <= e; ++i)
            if (compareKeys(items_[static_cast<std::size_t>(i)],
                            items_[static_cast<std::size_t>(largest)]) > 0)
                largest = i;
        std::swap(items_[static_cast<std::size_t>(largest)], items_[static_cast<std::size_t>(e)]);
    }
}

void PE_Sorter::quicksort() {
    // The comparison is no strict weak order (items without keys each come first when asked),
    // so the standard sorts must not see it; this one ends for any comparison.
    struct Range {
        int lo;
        int hi;
    };
    // Each range pushed is at most half the one before: 64 levels cover any count.
    Range stack[64];
    int depth = 0;
    int lo = 0;
    int hi = unitCount() - 1;
    if (hi < 1)
        return;
    auto item = [&](int i) -> Item& { return items_[static_cast<std::size_t>(i)]; };
    for (;;) {
        const int n = hi - lo + 1;
        bool goOn = false;
        if (n <= 8) {
            selectionSort(lo, hi);
        } else {
            std::swap(item(lo + n / 2), item(lo));
            int i = lo;
            int j = hi + 1;
            for (;;) {
                do
                    ++i;
                while (i <= hi && compareKeys(item(i), item(lo)) <= 0);
                do
                    --j;
                while (j > lo && compareKeys(item(j), item(lo)) >= 0);
                if (j < i)
                    break;
                std::swap(item(i), item(j));
            }
            std::swap(item(lo), item(j));
            const Range left{lo, j - 1};
            const Range right{i, hi};
            const int leftCount = left.hi - left.lo + 1;
            const int rightCount = right.hi - right.lo + 1;
            const bool rightFirst = rightCount <= leftCount;
            const Range pushed = rightFirst ? left : right;
            const Range next = rightFirst ? right : left;
            if (pushed.hi - pushed.lo + 1 >= 2)
                stack[depth++] = pushed;
            if (next.hi - next.lo + 1 >= 2) {
                lo = next.lo;
                hi = next.hi;
                goOn = true;
            }
        }
        if (goOn)
            continue;
        if (depth == 0)
            return;
        lo = stack[--depth].lo;
        hi = stack[depth].hi;
    }
}

// Entry

void PE_Sorter::insertSorted(MatToken& unit) {
    Item fresh{&unit, true, 0};
    const Sorter* node = sorterNode();
    if (!node || node->sortCriterion() == Sorter::byEntryTime)
        fresh.key = -now();
    else
        evaluateKey(fresh);
    // The sort method may have moved the unit on: then it is no longer held here.
    const int held = indexOf(unit);
    if (held < 0)
        return;
    items_.erase(items_.begin() + held);
    // From the end back to the first unit that comes strictly before the new one: a new unit
    // goes before units with an equal key, and after every unit with a key when it has none.
    int at = unitCount();
    while (at > 0) {
        const Item& before = items_[static_cast<std::size_t>(at - 1)];
        if (before.valid && (!fresh.valid || compareKeys(before, fresh) < 0))
            break;
        --at;
    }
    if (at == 0 && !items_.empty())
        withdrawFirst(*items_.front().unit);
    // Held first without a key, the unit may have got the first unit's move step.
    if (at > 0 && held == 0)
        withdrawFirst(unit);
    // An insertion by a sort method keeps the running sort's flag. The station works for the
    // moment of the insertion.
    const bool wasSorting = std::exchange(sorting_, true);
    items_.insert(items_.begin() + at, fresh);
    bookSorting();
    sorting_ = wasSorting;
    // The moment ends with the insertion, as a sort's does.
    if (!sorting_)
        bookSorting();
    // While the sorter waits for a blocker, a unit that comes first waits with it.
    if (at == 0 && !unit.pendingEvent() && !nodeWaits())
        startFirst(eventController(), nullptr, false);
}

void PE_Sorter::bookSorting() {
    if (MatCarrier* station = carrier())
        station->updateState(now());
}

void PE_Sorter::withdrawFirst(MatToken& former) {
    removeFromExitBlockList(former);
    former.clearBlockingEntries();
    EventCtl* controller = eventController();
    if (controller && former.pendingEvent() && !former.hasFlag(MatToken::rememberedEv))
        former.cancelPendingEvent(*controller);
}

bool PE_Sorter::canEnter(MatToken& unit) {
    MatToken* reserved = waitingToken();
    return (!reserved || reserved == &unit) && hasFreePlace(nullptr, false);
}

bool PE_Sorter::canAccept(MatToken& unit) {
    MatToken* reserved = waitingToken();
    return (!reserved || reserved == &unit) && belowCapacity(unitCount());
}

bool PE_Sorter::accept(MatToken& unit) {
    if (!canAccept(unit))
        return false;
    admitInsertedUnit(unit);
    EventCtl* controller = eventController();
    takeUnit(unit, controller, true);
    if (!controller || unit.element() != this)
        return true;
    unit.simReset(*controller);
    if (controller->isInitialized()) {
        unit.simInit(*controller);
        if (unitAt(0) == &unit && !nodeWaits())
            unit.scheduleEvent(controller, 0, MatToken::moveStepEventType, this, false);
    }
    return true;
}

void PE_Sorter::takeUnit(MatToken& unit, EventCtl* controller, bool direct) {
    if (capacity() < 0 && unitCount() >= realCapacity_)
        resizeSlots(realCapacity_ + slotStep);
    // Held, without a key, before the key is worked out: a sort method that moves the unit on
    // takes it from here like from any station.
    items_.push_back({&unit, false, 0});
    placeUnit(unit, controller, direct);
    // Units do not move in the sorter: each waits from its entry until it leaves.
    if (unit.element() == this)
        unit.setWaiting(true);
    insertSorted(unit);
}

void PE_Sorter::release(MatToken& unit) {
    if (unit.element() == this)
        removeHeldUnit(unit);
}

void PE_Sorter::removeUnit(MatToken& unit, EventCtl* controller, bool flag) {
    if (const int k = indexOf(unit); k >= 0)
        items_.erase(items_.begin() + k);
    for (MatToken*& pending : evaluated_)
        if (pending == &unit)
            pending = nullptr;
    ProdElement::removeUnit(unit, controller, flag);
    sortUnits(controller, false, false, false);
}

void PE_Sorter::deleteContents() {
    ProdElement::deleteContents();
    deleting_ = true;
    while (!items_.empty()) {
        MatToken* unit = items_.front().unit;
        items_.erase(items_.begin());
        unit->setElement(nullptr);
        unit->destroyNow();
    }
    deleting_ = false;
}

void PE_Sorter::deleteContained() {
    deleting_ = true;
    std::vector<MatToken*> units;
    for (const Item& item : items_)
        units.push_back(item.unit);
    for (MatToken* unit : units)
        unit->deleteObject();
    deleting_ = false;
}

void PE_Sorter::prepareDelete(TolvaneObject* root) {
    for (const Item& item : items_)
        if (!item.unit->hasFlag(NwObj::flagDeleted))
            item.unit->prepareDelete(root);
}

// Sorting and leaving

void PE_Sorter::simInit(EventCtl& controller) {
    for (const Item& item : items_)
        item.unit->simInit(controller);
    sortUnits(&controller, false, false, true);
}

void PE_Sorter::sortUnits(EventCtl* controller, bool evaluate, bool sort, bool restart,
                          OLObject* sender, bool atHead) {
    if (sorting_) {
        // Asked by a sort method while the keys are evaluated: done once the sort ends, never
        // nested. A method that asks at every call would ask again in the later sort, so what
        // that one asks is dropped.
        if (!sortingDeferred_) {
            sortPending_ = true;
            pendingEvaluate_ = pendingEvaluate_ || evaluate;
            pendingSort_ = pendingSort_ || sort;
        }
        return;
    }
    sortOnce(controller, evaluate, sort, restart, sender, atHead);
    runDeferredSort(controller);
}

void PE_Sorter::runDeferredSort(EventCtl* controller) {
    if (!std::exchange(sortPending_, false))
        return;
    sortingDeferred_ = true;
    sortOnce(controller, std::exchange(pendingEvaluate_, false), std::exchange(pendingSort_, false),
             false, nullptr, false);
    sortingDeferred_ = false;
}

void PE_Sorter::sortOnce(EventCtl* controller, bool evaluate, bool sort, bool restart,
                         OLObject* sender, bool atHead) {
    if (deleting_ || items_.empty())
        return;
    MatToken* formerFirst = items_.front().unit;
    sorting_ = true;
    bool changed = false;
    if (evaluate || keysEvaluatedAtSort())
        changed = evaluateAll();
    if (sort || changed) {
        quicksort();
        bookSorting();
    }
    sorting_ = false;
    if (MatCarrier* station = carrier(); station && (sort || changed))
        station->updateState(now());
    if (items_.empty())
        return;
    MatToken* first = items_.front().unit;
    if (!restart) {
        if (first != formerFirst && indexOf(*formerFirst) >= 0)
            withdrawFirst(*formerFirst);
        else if (first == formerFirst && first->pendingEvent())
            return;
    }
    startFirst(controller, sender, atHead);
}

void PE_Sorter::startFirst(EventCtl* controller, OLObject* sender, bool atHead) {
    if (controller && !items_.empty())
        items_.front().unit->scheduleEvent(controller, 0, MatToken::moveStepEventType,
                                           sender ? sender : this, atHead);
}

bool PE_Sorter::nodeWaits() const {
    const Sorter* node = sorterNode();
    return node && node->waits();
}

EventRecord* PE_Sorter::scheduleNextMove(MatToken& unit) {
    if (items_.empty() || items_.front().unit != &unit || nodeWaits())
        return nullptr;
    return (new EventRecord)->init(0, MatToken::moveStepEventType, unit, this);
}

bool PE_Sorter::holdsUnit(MatToken& unit, TolvaneObject* destination) {
    Sorter* node = const_cast<Sorter*>(sorterNode());
    if (!node)
        return false;
    node->noteBlockedBy(destination, unit);
    return true;
}

bool PE_Sorter::onDepartureRefused(MatToken& unit) {
    Sorter* node = const_cast<Sorter*>(sorterNode());
    if (!node)
        return false;
    const MatCarrier* station = carrier();
    if (station && station->hasFlag(MatCarrier::exitLocked))
        node->noteBlockedBy(nullptr, unit);
    else
        node->setBlockingStarttime(now());
    return true;
}

bool PE_Sorter::blocksDeparture(MatToken& unit, TolvaneObject*) {
    Sorter* node = const_cast<Sorter*>(sorterNode());
    if (!node)
        return false;
    // Emptied, the sorter has nothing left to wait for: it is released as its blockers would
    // release it. While units are held it waits in their stead for as long as its blockers keep
    // it; a wait for nothing (no successor, a refused departure) ends as the unit goes.
    if (items_.empty())
        node->moveOn(eventController(), &unit, false);
    else if (!node->waits())
        node->setBlockingStarttime(-1);
    return false;
}

// Capacity

bool PE_Sorter::canSetCapacity(std::int32_t value, std::uint32_t& error) {
    if (static_cast<std::uint32_t>(value) >= static_cast<std::uint32_t>(unitCount()))
        return true;
    error = capacityBelowUnitsMessage;
    return false;
}

void PE_Sorter::capacityChanged() {
    const std::int32_t limit = capacity();
    resizeSlots(limit >= 0 ? limit : std::max(realCapacity_, slotStep));
    tryPassOn(eventController(), true);
    ProdElement::capacityChanged();
}

void PE_Sorter::resizeSlots(std::int32_t count) {
    realCapacity_ = std::max(count, unitCount());
    items_.reserve(static_cast<std::size_t>(realCapacity_) + 1);
    evaluated_.reserve(static_cast<std::size_t>(realCapacity_) + 1);
}

bool PE_Sorter::offersProcTime(const DistributedTime&, std::uint32_t&) {
    return false;
}

// States: waiting while there is room, working only while it sorts, blocked while full.

bool PE_Sorter::isWaiting() const {
    // A sort closes the waiting period for its moment of work.
    return !isPaused() && !sorting_ && !isBlocked() && belowCapacity(unitCount());
}

bool PE_Sorter::isWorking() const {
    return !isPaused() && sorting_;
}

bool PE_Sorter::isBlocked() const {
    return !isPaused() && !belowCapacity(unitCount());
}

int PE_Sorter::unitsState() const {
    if (isPaused())
        return StationStatistics::none;
    if (sorting_)
        return StationStatistics::working;
    return isFull() ? StationStatistics::blocked : StationStatistics::waiting;
}

// Members

bool PE_Sorter::accessMember(MemberAccess& request) {
    if (refusesContentsAccess(request, members, rowCont))
        return true;
    return members.accessMember(
        request, [&](std::int32_t id) { return accessOwnMember(id, request); },
        [&] { return ProdElement::accessMember(request); });
}

bool PE_Sorter::accessOwnMember(std::int32_t id, MemberAccess& request) {
    TransientObject& result = *request.result;
    MatToken* first = unitAt(0);
    switch (id) {
    case rowCont:
        result.setObject(first);
        return true;
    case rowEmpty:
        result.setBoolean(!first);
        return true;
    case rowOccupied:
        result.setBoolean(first != nullptr);
        return true;
    default:
        relativeFullPortionInto(result,
                                members.nameById(rowStatRelativeFullPortion, memberEnglish));
        return true;
    }
}

std::unique_ptr<MemberList> PE_Sorter::memberTable() {
    return members.collectVisibleMembers(ProdElement::memberTable());
}

bool PE_Sorter::canAddUserAttribute(const ZYQ_TableStringEntry* name) {
    return members.allowsUserAttribute(name,
                                       [&] { return ProdElement::canAddUserAttribute(name); });
}

// File

bool PE_Sorter::writeTo(ObjFileWriter& writer) {
    writer.beginBlock("pe_sorter");
    writer.writeKeyword("realCapacity");
    writer.writeSpacedInt(realCapacity_);
    writer.writeKeyword("nrOfTokens");
    writer.writeSpacedInt(unitCount());
    for (const Item& item : items_) {
        writer.writeObjectRef(item.unit);
        if (!item.unit->writeTo(writer))
            return false;
        writer.writeSpacedDouble(item.key);
        writer.writeBool(item.valid);
    }
    if (!ProdElement::writeTo(writer))
        return false;
    writer.endBlock();
    return true;
}

int PE_Sorter::readFrom(ObjFileReader& reader) {
    bool read = true;
    bool keys = false;
    while (const char* keyword = reader.nextBlockKeyword()) {
        if (std::strcmp(keyword, "Ptr") == 0) {
            keys = readElementKeys(reader);
            read = read && keys;
            if (!keys)
                reader.skipKeyword();
            continue;
        }
        const bool capacityKey = std::strcmp(keyword, "realCapacity") == 0;
        if (!read || (!capacityKey && std::strcmp(keyword, "nrOfTokens") != 0)) {
            reader.skipKeyword();
            continue;
        }
        reader.consumeKeyword();
        if (capacityKey) {
            const int count = reader.readInt();
            // A damaged count fails the element rather than asking for any memory.
            read = count >= 0 && count <= std::numeric_limits<std::int32_t>::max() - 1 &&
                   items_.empty();
            if (read)
                realCapacity_ = count;
        } else {
            read = readUnits(reader);
        }
    }
    return read && keys ? 1 : 0;
}

bool PE_Sorter::readUnits(ObjFileReader& reader) {
    const int count = reader.readInt();
    if (count < 0 || count > realCapacity_ || !items_.empty())
        return false;
    items_.reserve(static_cast<std::size_t>(realCapacity_) + 1);
    // A unit of a class no element holds is skipped with the reader's note, with its sort value
    // and flag, so that the units and keys behind it are read.
    for (int i = 0; i < count; ++i) {
        reader.readHex64();
        if (reader.atBlockEnd())
            return false;
        MatToken* unit = reader.readAnnouncedUnit();
        Item item{unit, false, reader.readDouble()};
        item.valid = reader.readBool();
        if (!unit)
            continue;
        unit->setElement(this);
        items_.push_back(item);
    }
    return true;
}

void PE_Sorter::relocate() {
    for (const Item& item : items_) {
        item.unit->relocate();
        item.unit->setElement(this);
    }
    ProdElement::relocate();
}

void PE_Sorter::afterLoad(int phase) {
    for (const Item& item : items_)
        item.unit->afterLoad(phase);
    if (phase != 1)
        return;
    const std::int32_t limit = capacity();
    resizeSlots(limit >= 0 ? limit : std::max(realCapacity_, slotStep));
}
