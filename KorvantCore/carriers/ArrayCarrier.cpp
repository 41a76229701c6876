/*
 * Keeps units on a grid of columns and rows in which each place is a stack, and runs that grid as
 * the carrier of a station. Places live in blocks made at first touch; room_ and emptyMask_ mirror
 * their heights, so that searches need not walk the stacks. A change of a dimension is first
 * checked against the units held and the derived grids, then resizes, rebuilds the indexes and the
 * capacity, and goes on to the grids that follow. Units come in through canTakeUnit and
 * takeUnitIn, while setUpList_ and waitProcExpList_ line up the parts that wait for a set-up or
 * for resources. Failures, stops and pauses are passed to the occupied places beside the base
 * class's own booking.
 */
#include "KorvantCore/carriers/ArrayCarrier.h"

#include "KorvantBase/ObjLink.h"
#include "KorvantCore/blocks/Machine.h"
#include "KorvantCore/broker/ImpPlace.h"
#include "KorvantCore/broker/ResImporter.h"
#include "KorvantCore/broker/ServiceRequestList.h"
#include "KorvantCore/elements/EntryWatch.h"
#include "KorvantCore/elements/PE_Stack.h"
#include "KorvantCore/events/EventCtl.h"
#include "KorvantCore/events/EventRecord.h"
#include "KorvantCore/objects/Node.h"
#include "KorvantCore/units/MatToken.h"
#include "KorvantCore/util/NameCompare.h"
#include "KorvantCore/util/PathVar.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <limits>

XQHRuntimeClass ArrayCarrier::myXQHRuntimeClass = {&MatCarrier::myXQHRuntimeClass, 0, 0,
                                                   "ArrayCarrier", sizeof(ArrayCarrier)};
std::int32_t ArrayCarrier::classNumber = 0;

namespace {

// In emptyMask_ a set bit means an empty place, so a block with this value holds no unit.
constexpr std::uint64_t allBits = ~std::uint64_t{0};

// Gives null unless the owner is a Node. In copy mode and without a template the new grid holds
// none of its dimensions itself and stores no capacity, which leaves both to be taken from an
// origin.
TolvaneObject* createArrayCarrier(NwObj* owner) {
    if (!owner || !owner->isKindOf(Node::Class()))
        return nullptr;
    return new ArrayCarrier(static_cast<Node&>(*owner), nullptr, NwObj::modeCopy);
}

} // namespace

const CarrierFactory::Registration ArrayCarrier::factory = {"array_carr", createArrayCarrier};

ArrayCarrier::ArrayCarrier(Node& node, const ArrayCarrier* templateCarrier, int mode)
    : ArrayCarrier(node, templateCarrier, mode, PlaceBlock::Kind::stacks) {}

// Without a template the grid starts with a layout of one place; with one it takes over the
// dimensions and the stacks. The flags chXDim_, chYDim_ and chZDim_ say which dimensions the grid
// holds itself, and a dimension whose flag is false follows the origin.
ArrayCarrier::ArrayCarrier(Node& node, const ArrayCarrier* templateCarrier, int mode,
                           PlaceBlock::Kind placeKind)
    : MatCarrier(node, templateCarrier, mode), placeKind_(placeKind) {
    seeStateInputs();
    markAsGrid();
    // The capacity follows the grid, never the origin on its own.
    setOwnBits(ownCapacity, true);
    if (!templateCarrier) {
        const bool own = mode != NwObj::modeCopy;
        chXDim_ = chYDim_ = chZDim_ = own;
        setLayout(1);
        rebuildIndexes();
        // getElement answers with place 0 without making it, so the first block has to exist from
        // the start.
        ensureBlock(0);
        if (own)
            storeCapacity();
        return;
    }
    const ArrayCarrier& source = *templateCarrier;
    // A new class stands on its own and holds all three dimensions. From modeCopy upwards the
    // flags are copied, so a copy follows its origin in the same dimensions as its source does; in
    // the other modes the flags keep their initial state.
    if (mode == NwObj::modeNewClass)
        chXDim_ = chYDim_ = chZDim_ = true;
    else if (mode >= NwObj::modeCopy)
        setHoldsDimensions(source.chXDim_, source.chYDim_, source.chZDim_);
    xDim_ = source.xDim_;
    yDim_ = source.yDim_;
    zDim_ = source.zDim_;
    setLayout(source.placeCount());
    for (std::uint32_t block = 0; block < blockCount(); ++block) {
        // Blocks without units are passed over, so the copy does not make blocks its source never
        // filled.
        if (!source.blocks_[block] || source.emptyMask_[block] == allBits)
            continue;
        PlaceBlock& places = ensureBlock(block);
        for (std::uint32_t slot = 0; slot < placesInBlock(block); ++slot)
            places[slot].copyStackOf(source.blocks_[block][slot], mode);
    }
    ensureBlock(0);
    rebuildIndexes();
    // Counted from the stacks as they were really copied, not taken over from the source.
    setUnitCount(countUnits());
}

ArrayCarrier::~ArrayCarrier() {
    // Set before anything else goes: releaseUnit, startTime and takesUnitsNow give up once they
    // see it, so no unit is let in or released through the grid while its blocks are taken down.
    setRunFlag(beingDestroyed, true);
    MatCarrier::blockingList()->destroy();
    releaseExit();
    // The last block first, each from its highest place down.
    while (!blocks_.empty())
        blocks_.pop_back();
}

const XQHRuntimeClass* ArrayCarrier::getClass() const {
    return &myXQHRuntimeClass;
}

std::size_t ArrayCarrier::memUsage() const {
    // The base has counted its own object size already; it is exchanged for the size of the whole
    // object, so the base part is not counted twice.
    std::size_t bytes = MatCarrier::memUsage() - sizeof(MatCarrier) + sizeof(ArrayCarrier);
    bytes += blocks_.capacity() * sizeof(Block) + room_.memUsage() +
             emptyMask_.size() * sizeof(std::uint64_t);
    bytes += setUpList_.memUsage() + waitProcExpList_.memUsage();
    // A block that was made counts with all its places, also those beyond the end of the layout,
    // because makeBlock makes them all.
    for (std::uint32_t block = 0; block < blocks_.size(); ++block)
        if (blocks_[block])
            for (std::uint32_t slot = 0; slot < placesPerBlock; ++slot)
                bytes += blocks_[block][slot].memUsage();
    return bytes;
}

std::unique_ptr<Carrier> ArrayCarrier::cloneCarrier(Node& node, int mode) const {
    return std::make_unique<ArrayCarrier>(node, this, mode);
}

void ArrayCarrier::setHoldsDimensions(bool x, bool y, bool z) {
    chXDim_ = x;
    chYDim_ = y;
    chZDim_ = z;
}

// Layout and places

void ArrayCarrier::setLayout(std::uint32_t places) {
    // The kept answer may point to a place of the layout given up here, so it is dropped first.
    firstFree_ = {};
    // Needs at least one place, as 0 - 1 would wrap around; callers with an empty grid pass 1.
    // With 64 places to a block, 130 places give lastBlock_ 2 and lastBlockSize_ 130 - 128 = 2.
    lastBlock_ = (places - 1) / placesPerBlock;
    lastBlockSize_ = places - lastBlock_ * placesPerBlock;
    blocks_.resize(blockCount());
}

std::uint64_t ArrayCarrier::slotsOf(std::uint32_t block) const {
    const std::uint32_t places = placesInBlock(block);
    // A full block is answered apart because shifting a 64-bit value by 64 is undefined. A last
    // block of 2 places gives (1 << 2) - 1, the two lowest bits.
    return places == placesPerBlock ? allBits : (std::uint64_t{1} << places) - 1;
}

namespace {

// The places of the grid's block, made at its first touch. Out of line, so that a search that
// finds its block made pays for none of the registers the making needs.
[[gnu::noinline]] void makeBlock(PlaceBlock& made, PlaceBlock::Kind kind, ArrayCarrier& grid,
                                 std::uint32_t block) {
    made = PlaceBlock(kind, ArrayCarrier::placesPerBlock);
    // Place numbers step by 256 from block to block while indexes step by placesPerBlock: slot 6
    // of block 1 has the number 262 but the index 70. placeIndex turns one into the other.
    for (std::uint32_t slot = 0; slot < ArrayCarrier::placesPerBlock; ++slot)
        made[slot].initInPlace(grid, block * 256 + slot);
}

} // namespace

// The block must lie below blockCount(), which is not checked here. The reference holds until
// blocks_ is resized.
PlaceBlock& ArrayCarrier::ensureBlock(std::uint32_t block) {
    if (!blocks_[block])
        makeBlock(blocks_[block], placeKind_, *this, block);
    return blocks_[block];
}

// For questions that must not make a block. Null for an index inside the layout means that its
// block was never touched, and callers read that as an empty place with room.
PE_Stack* ArrayCarrier::existingPlace(std::uint32_t index) const {
    if (index >= placeCount())
        return nullptr;
    const Block& block = blocks_[index / placesPerBlock];
    return block ? &block[index % placesPerBlock] : nullptr;
}

// Makes the block when needed, so the answer is null just for an index outside the layout.
PE_Stack* ArrayCarrier::placeAtIndex(std::uint32_t index) {
    if (index >= placeCount())
        return nullptr;
    return &ensureBlock(index / placesPerBlock)[index % placesPerBlock];
}

namespace {

// The place index of (x, y) counted from 1; x runs on into the following rows. -1 outside.
std::int64_t indexOf(std::int64_t x, std::int64_t y, std::uint32_t xDim, std::uint32_t yDim) {
    // With 5 columns and 3 rows, (2, 3) gives 2 * 5 + 1 = 11, and (7, 1) runs on to index 6, the
    // place (2, 2). (5, 4) gives 19, which is not below 15, and so -1. A grid of 0 by 0 has no
    // place by coordinates, although its layout keeps place 0.
    const std::int64_t index = (y - 1) * xDim + x - 1;
    return x < 1 || y < 1 || index >= std::int64_t{xDim} * yDim ? -1 : index;
}

} // namespace

PE_Stack* ArrayCarrier::placeAt(std::int32_t x, std::int32_t y) {
    const std::int64_t index = indexOf(x, y, xDim_, yDim_);
    return index < 0 ? nullptr : placeAtIndex(static_cast<std::uint32_t>(index));
}

PE_Stack* ArrayCarrier::existingPlaceAt(std::int32_t x, std::int32_t y) const {
    const std::int64_t index = indexOf(x, y, xDim_, yDim_);
    return index < 0 ? nullptr : existingPlace(static_cast<std::uint32_t>(index));
}

// Works from the place's number alone, without asking the grid: 262 is block 1, slot 6, hence 64 +
// 6 = 70.
std::uint32_t ArrayCarrier::placeIndex(const PE_Stack& place) {
    const std::uint32_t number = place.placeNumber();
    return number / 256 * placesPerBlock + number % 256;
}

void ArrayCarrier::placeCoordinates(const PE_Stack& place, std::int32_t& x, std::int32_t& y) const {
    const std::uint32_t index = placeIndex(place);
    // A grid without columns still has place 0; the 1 avoids a division by zero and puts that
    // place at (1, 1). In a grid of 5 columns, index 11 becomes x = 2, y = 3.
    const std::uint32_t columns = std::max<std::uint32_t>(xDim_, 1);
    x = static_cast<std::int32_t>(index % columns + 1);
    y = static_cast<std::int32_t>(index / columns + 1);
}

MatToken* ArrayCarrier::unitOnPlace(std::uint32_t index) const {
    const PE_Stack* place = existingPlace(index);
    return place ? place->topUnit() : nullptr;
}

void ArrayCarrier::visitHeldUnits(const std::function<void(MatToken&)>& visit) const {
    forEachUnit([&](MatToken& unit) {
        // The walk ends when its callback answers false, so true is returned to reach the
        // remaining units too.
        visit(unit);
        return true;
    });
}

// The block must have been made already: the subscript is not guarded, unlike in existingPlace.
MatToken* ArrayCarrier::topUnitIn(std::uint32_t block, std::uint32_t slot) const {
    return blocks_[block][slot].topUnit();
}

MatToken* ArrayCarrier::belowOf(const MatToken* unit) {
    return unit->stackBelow();
}

ProdElement* ArrayCarrier::getElement() const {
    return existingPlace(0);
}

ProdElement* ArrayCarrier::elementAt(std::int32_t x, std::int32_t y) const {
    // Asking for a place makes it, as the grid makes every place on first touch.
    return const_cast<ArrayCarrier*>(this)->placeAt(x, y);
}

MatToken* ArrayCarrier::unitShownAt(std::int32_t point) const {
    return point >= 0 ? unitOnPlace(std::uint32_t(point)) : nullptr;
}

bool ArrayCarrier::placeOf(const ProdElement& element, std::int32_t& x, std::int32_t& y) const {
    // Both tests come before the cast and the arithmetic: a place number means nothing in another
    // carrier's grid. On false, x and y are left as they were.
    if (!element.isKindOf(PE_Stack::Class()) || element.carrier() != this)
        return false;
    placeCoordinates(static_cast<const PE_Stack&>(element), x, y);
    return true;
}

// Masks

void ArrayCarrier::rebuildIndexes() {
    room_.assign(placeCount());
    // The bits beyond the last place stay set as well, so an empty last block still compares equal
    // to allBits.
    emptyMask_.assign(blockCount(), allBits);
    for (std::uint32_t block = 0; block < blockCount(); ++block)
        for (std::uint32_t slot = 0; slot < placesInBlock(block); ++slot) {
            // A block not made yet counts as height 0: its places have room and are empty, and
            // looking at them here does not make them.
            const std::int32_t height = blocks_[block] ? blocks_[block][slot].height() : 0;
            // The two indexes are independent. With zDim_ 3, a stack of 2 has room and is not
            // empty; a stack of 3 is neither empty nor open for more.
            if (height < zDim_)
                room_.set(block * placesPerBlock + slot);
            if (height > 0)
                emptyMask_[block] &= ~(std::uint64_t{1} << slot);
        }
    recountProgress();
}

void ArrayCarrier::recountProgress() {
    unitsInProcess_ = 0;
    unfinishedTops_ = 0;
    markStateInputs();
    for (std::uint32_t block = 0; block < blockCount(); ++block)
        for (std::uint32_t slot = 0; blocks_[block] && slot < placesInBlock(block); ++slot)
            blocks_[block][slot].restartProgress();
}

// The counterpart of notePlaceEmptied: together they keep emptyMask_, room_ and the kept first
// free place in step with the stacks between two rebuilds.
void ArrayCarrier::notePlaceFilled(PE_Stack& place, bool nowFull, bool wasEmpty) {
    const std::uint32_t block = place.placeNumber() / 256;
    const std::uint32_t slot = place.placeNumber() % 256;
    // A place beyond the present layout has no bits to change. This can come up because resize
    // sets the new layout while the old places still exist.
    if (block >= blockCount())
        return;
    if (wasEmpty)
        emptyMask_[block] &= ~(std::uint64_t{1} << slot);
    if (nowFull) {
        // Another place filling leaves the first free place first.
        PE_Stack* first = knownFirstFree();
        // Asked for and carried over before the bit changes: the answer is stored together with
        // the count of room changes, which the change of the bit moves on. When the filled place
        // was itself the first, null is passed and the next request searches.
        keepFirstFreeAcrossChange(first != &place ? first : nullptr);
        room_.clear(block * placesPerBlock + slot);
    }
}

void ArrayCarrier::notePlaceEmptied(PE_Stack& place, bool wasFull, bool nowEmpty) {
    const std::uint32_t block = place.placeNumber() / 256;
    const std::uint32_t slot = place.placeNumber() % 256;
    if (block >= blockCount())
        return;
    if (nowEmpty)
        emptyMask_[block] |= std::uint64_t{1} << slot;
    // room_ covers just the places of the layout, while a block has slots beyond its end; those
    // must not be offered as room.
    if (wasFull && slot < placesInBlock(block)) {
        // Room before the first free place makes this place the first; place numbers run in
        // the order of the indexes.
        PE_Stack* first = knownFirstFree();
        // If the known first place has the number 262 and place 5 gets room, place 5 becomes the
        // answer. If no first place is known, that stays so, since an earlier place with room
        // could exist.
        keepFirstFreeAcrossChange(first && place.placeNumber() < first->placeNumber() ? &place
                                                                                      : first);
        room_.set(block * placesPerBlock + slot);
    }
}

// Searches

std::int64_t ArrayCarrier::roomUpFrom(std::uint32_t from) const {
    return room_.firstFrom(from);
}

std::int64_t ArrayCarrier::roomDownFrom(std::uint32_t from) const {
    return room_.lastUpTo(from);
}

PE_Stack* ArrayCarrier::firstFreePlace() {
    // The total goes before the places: once the unit count reaches the capacity, the answer is
    // null even where a stack has room. A negative capacity sets no limit.
    if (capacity() >= 0 && unitCount() >= static_cast<std::uint32_t>(capacity()))
        return nullptr;
    // A reservation changes no bit in room_, so the kept place is asked for one at each call.
    if (PE_Stack* known = knownFirstFree(); known && !known->waitingToken()) {
        // Kept across the room changes since the search: what the search would find.
        assert(std::int64_t{placeIndex(*known)} == room_.first());
        return known;
    }
    return searchFirstFreePlace();
}

// Out of line, so that an answer kept pays for none of the search's registers. Only the first
// place with room is kept as the answer: one that is reserved leaves none.
[[gnu::noinline]] PE_Stack* ArrayCarrier::searchFirstFreePlace() {
    const std::int64_t candidate = room_.first();
    // Looking for a free place makes its block, so that the caller gets a real place to enter.
    PE_Stack* place = candidate < 0 ? nullptr : placeAtIndex(static_cast<std::uint32_t>(candidate));
    const bool reserved = place && place->waitingToken();
    firstFree_ = {reserved ? nullptr : place, room_.changes()};
    return reserved ? freePlaceBeyond(static_cast<std::uint32_t>(candidate)) : place;
}

PE_Stack* ArrayCarrier::freePlaceUpFrom(std::uint32_t index) {
    return freePlaceFrom(roomUpFrom(index));
}

PE_Stack* ArrayCarrier::freePlaceFrom(std::int64_t candidate) {
    if (candidate < 0)
        return nullptr;
    PE_Stack* place = placeAtIndex(static_cast<std::uint32_t>(candidate));
    return place->waitingToken() ? freePlaceBeyond(static_cast<std::uint32_t>(candidate)) : place;
}

PE_Stack* ArrayCarrier::freePlaceBeyond(std::uint32_t reserved) {
    // The masks know nothing of reservations: walk on from the reserved place.
    for (std::uint32_t next = reserved + 1; next < placeCount(); ++next) {
        // An unmade place holds neither units nor a reservation and is free. The block is made
        // when the place is chosen, not while the walk passes.
        PE_Stack* other = existingPlace(next);
        if (!other || other->hasRoom())
            return placeAtIndex(next);
    }
    return nullptr;
}

PE_Stack* ArrayCarrier::freePlaceDownFrom(std::uint32_t index) {
    const std::int64_t candidate = roomDownFrom(index);
    if (candidate < 0)
        return nullptr;
    PE_Stack* place = placeAtIndex(static_cast<std::uint32_t>(candidate));
    if (!place->waitingToken())
        return place;
    // Counts in a signed type, so that the walk ends below place 0 instead of wrapping around.
    for (std::int64_t next = candidate - 1; next >= 0; --next) {
        PE_Stack* other = existingPlace(static_cast<std::uint32_t>(next));
        if (!other || other->hasRoom())
            return placeAtIndex(static_cast<std::uint32_t>(next));
    }
    return nullptr;
}

std::uint32_t ArrayCarrier::lastOccupiedPlace() const {
    // In block 1 with slots 0 and 6 occupied, the highest set bit is 6, countl_zero gives 57, and
    // the result is 64 + 63 - 57 = 70. An empty grid gives 0 as well, so callers must ask
    // unitCount() first.
    for (std::int64_t block = lastBlock_; block >= 0; --block)
        if (const std::uint64_t occupied = ~emptyMask_[block] & slotsOf(block))
            return static_cast<std::uint32_t>(block * placesPerBlock + 63 -
                                              std::countl_zero(occupied));
    return 0;
}

void ArrayCarrier::occupiedExtent(std::uint32_t& columns, std::uint32_t& rows) const {
    columns = rows = 0;
    const std::uint32_t width = std::max<std::uint32_t>(xDim_, 1);
    for (std::uint32_t block = 0; block < blockCount(); ++block)
        for (std::uint64_t occupied = ~emptyMask_[block] & slotsOf(block); occupied;
             occupied &= occupied - 1) {
            // Takes the lowest occupied slot; the loop's step then clears that bit, so the inner
            // loop runs once per occupied place. Index 11 in a grid of 5 columns stands for column
            // 2 and row 3, and the extent grows to at least these.
            const std::uint32_t index = block * placesPerBlock + std::countr_zero(occupied);
            columns = std::max(columns, index % width + 1);
            rows = std::max(rows, index / width + 1);
        }
}

MatToken* ArrayCarrier::nthUnit(std::uint32_t n) const {
    MatToken* found = nullptr;
    forEachUnit([&](MatToken& unit) {
        // Counts from 0: for n = 2, two units are passed over and the third ends the walk. With
        // fewer units the result stays null.
        if (n-- > 0)
            return true;
        found = &unit;
        return false;
    });
    return found;
}

MatToken* ArrayCarrier::findUnitByName(const char* name, bool skipMarked) const {
    MatToken* found = nullptr;
    forEachUnit([&](MatToken& unit) {
        // With skipMarked, a unit that has been given a destination is passed over even if its
        // name fits.
        if (skipMarked && unit.destination() && !unit.destination()->isVoid())
            return true;
        if (compareNamesNoCase(unit.getName(), name) != 0)
            return true;
        found = &unit;
        return false;
    });
    return found;
}

std::uint32_t ArrayCarrier::countUnits() const {
    std::uint32_t count = 0;
    forEachUnit([&](MatToken&) {
        ++count;
        return true;
    });
    return count;
}

// Dimensions

void ArrayCarrier::storeCapacity() {
    // The first factor is widened so that the product is formed in 64 bits: 1000 * 1000 * 5000 is
    // 5,000,000,000, which is stored as the largest 32-bit value. A grid of 3 by 4 with height 2
    // stores 24.
    const std::int64_t places = std::int64_t{xDim_} * yDim_ * zDim_;
    setCapacity(static_cast<std::int32_t>(
        std::min<std::int64_t>(places, std::numeric_limits<std::int32_t>::max())));
}

void ArrayCarrier::resize(std::uint32_t x, std::uint32_t y) {
    // An axis of 0 empties the whole plane, so both dimensions become 0. The checks must have
    // passed before: units outside the new plane are destroyed here without a question.
    const std::uint64_t places = std::uint64_t{x} * y;
    if (places == 0)
        x = y = 0;
    const std::uint32_t oldX = xDim_;
    std::vector<Block> old;
    // The old blocks are set aside before the new layout, so that placeAtIndex makes fresh blocks
    // while the old ones still hold the stacks to be moved.
    old.swap(blocks_);
    // Read before setLayout replaces the count, else the loop would run over the new size.
    const std::uint32_t oldPlaces = placeCount();
    // The checks keep every grid within its owner's place limit, so the count fits.
    setLayout(static_cast<std::uint32_t>(std::max<std::uint64_t>(places, 1)));
    // Every place that holds something goes to the same column and row of the new grid.
    for (std::uint32_t index = 0; index < oldPlaces; ++index) {
        const Block& block = old[index / placesPerBlock];
        if (!block)
            continue;
        PE_Stack& place = block[index % placesPerBlock];
        // A place that is empty but reserved moves too, so the unit it waits for keeps its
        // reservation.
        if (!place.topUnit() && !place.waitingToken())
            continue;
        // Index 7 in a grid of 5 columns is column 2, row 1, counted from 0; in a grid of 8
        // columns it goes to 1 * 8 + 2 = 10.
        const std::uint32_t column = oldX ? index % oldX : 0;
        const std::uint32_t row = oldX ? index / oldX : 0;
        if (column < std::max<std::uint32_t>(x, 1) && row < std::max<std::uint32_t>(y, 1))
            placeAtIndex(row * x + column)->takeStateFrom(place);
    }
    // The units of places that vanished go with them.
    old.clear();
    ensureBlock(0);
    xDim_ = x;
    yDim_ = y;
    // The indexes and the count describe the old places until they are taken anew here.
    // storeCapacity comes after xDim_ and yDim_ are set, as it multiplies them.
    rebuildIndexes();
    setUnitCount(countUnits());
    storeCapacity();
}

void ArrayCarrier::applyZDim(std::int32_t z) {
    zDim_ = z;
    // The places stay where they are, but a new height limit changes which of them have room.
    rebuildIndexes();
    storeCapacity();
    forEachFollowing(&ArrayCarrier::chZDim_, [&](ArrayCarrier& derived) { derived.applyZDim(z); });
}

template <typename Apply>
void ArrayCarrier::forEachFollowing(bool ArrayCarrier::*flag, Apply apply) const {
    // Only carriers of exactly this class follow: a subclass keeps its own layout.
    forEachDerivedCarrier([&](MatCarrier& derived) {
        if (derived.getClass() != &myXQHRuntimeClass)
            return;
        auto& grid = static_cast<ArrayCarrier&>(derived);
        // The flag says that a grid holds this dimension itself. Such a grid is left alone, and
        // because the change travels through the apply call, the grids derived from it are not
        // reached through it either.
        if (!(grid.*flag))
            apply(grid);
    });
}

template <typename Check>
bool ArrayCarrier::everyDerivedGridAccepts(bool ArrayCarrier::*flag, Check check) const {
    // Subclasses are asked too, and the first refusal ends the asking.
    bool accepted = true;
    forEachDerivedCarrier([&](MatCarrier& derived) {
        // The walk over the derived carriers cannot be broken off, so after a refusal the
        // remaining calls do nothing. That also keeps the error text of the first refusal.
        if (!accepted || !derived.isKindOf(Class()))
            return;
        const auto& grid = static_cast<const ArrayCarrier&>(derived);
        if (!(grid.*flag))
            accepted = check(grid);
    });
    return accepted;
}

void ArrayCarrier::applyXDim(std::uint32_t x) {
    // The other axis is forced to fit: x = 4 on a grid of 0 by 0 gives 4 by 1, and x = 0 on a grid
    // of 4 by 3 gives 0 by 0.
    const std::uint32_t y = x == 0 ? 0 : std::max<std::uint32_t>(yDim_, 1);
    // A height changed by this step no longer equals the one inherited, so the grid holds it
    // itself from now on.
    if (y != yDim_)
        chYDim_ = true;
    resize(x, y);
    forEachFollowing(&ArrayCarrier::chXDim_, [&](ArrayCarrier& derived) { derived.applyXDim(x); });
}

void ArrayCarrier::applyYDim(std::uint32_t y) {
    // The same rule as in applyXDim with the axes exchanged: y = 3 on an empty grid gives 1 by 3.
    const std::uint32_t x = y == 0 ? 0 : std::max<std::uint32_t>(xDim_, 1);
    if (x != xDim_)
        chXDim_ = true;
    resize(x, y);
    forEachFollowing(&ArrayCarrier::chYDim_, [&](ArrayCarrier& derived) { derived.applyYDim(y); });
}

void ArrayCarrier::applyDimensions(std::uint32_t x, std::uint32_t y) {
    resize(x, y);
    forEachFollowing(&ArrayCarrier::chXDim_, [&](ArrayCarrier& derived) {
        if (!derived.chYDim_)
            derived.applyDimensions(x, y);
    });
}

std::int64_t ArrayCarrier::placeLimitOfOwner() const {
    // A grid carried by a unit has a place limit of its own, apart from that of other stations.
    return node().isKindOf(MatToken::Class()) ? unitPlaceLimit : placeLimit;
}

bool ArrayCarrier::fitsPlaceLimit(std::int64_t size, std::uint32_t other,
                                  std::string& error) const {
    // An axis set on an empty grid makes the other axis 1. Bounding the size first keeps the
    // product within 64 bits.
    const std::int64_t limit = placeLimitOfOwner();
    if (size > limit || size * std::max<std::uint32_t>(other, 1) > limit) {
        error = tooManyPlacesText;
        return false;
    }
    return true;
}

std::string ArrayCarrier::stationText(const char* text) const {
    std::string message = text;
    // A station without a path is named by its plain name.
    const std::string path = node().getPath().value_or(node().getName());
    // The mark is looked for before the path goes in, and just the first one is filled, so a '%'
    // within the path stays as it is.
    if (const std::size_t mark = message.find('%'); mark != std::string::npos)
        message.replace(mark, 1, path);
    return message;
}

bool ArrayCarrier::checkXDim(std::uint32_t x, std::string& error) const {
    // A grid that widens or holds no units cannot lose one, so the occupied places are searched
    // just for a narrower one.
    if (x < xDim_ && unitCount() > 0) {
        std::uint32_t columns = 0;
        std::uint32_t rows = 0;
        occupiedExtent(columns, rows);
        // With units up to column 3, a width of 2 is refused and a width of 3 fits. Rows play no
        // part, since resize keeps each stack in its column and row.
        if (x < columns) {
            error = stationText(unitsInTheWayText);
            return false;
        }
    }
    // A derived grid of the same width is asked too: the change passes through it to its own
    // derived grids.
    return everyDerivedGridAccepts(&ArrayCarrier::chXDim_, [&](const ArrayCarrier& grid) {
        return grid.fitsPlaceLimit(x, grid.yDim_, error) && grid.checkXDim(x, error);
    });
}

bool ArrayCarrier::checkYDim(std::uint32_t y, std::string& error) const {
    // The last occupied index is enough here, as rows follow each other in the index: index 11
    // with 5 columns lies in row 2 counted from 0, so y = 2 is refused and y = 3 fits.
    if (y < yDim_ && unitCount() > 0 &&
        lastOccupiedPlace() / std::max<std::uint32_t>(xDim_, 1) >= y) {
        error = stationText(unitsInTheWayText);
        return false;
    }
    return everyDerivedGridAccepts(&ArrayCarrier::chYDim_, [&](const ArrayCarrier& grid) {
        return grid.fitsPlaceLimit(y, grid.xDim_, error) && grid.checkYDim(y, error);
    });
}

bool ArrayCarrier::checkZDim(std::int32_t z, std::string& error) const {
    // A machine processes one unit per place.
    if (node().isKindOf(Machine::Class())) {
        error = notSupportedText;
        return false;
    }
    // Compares with the tallest stack, not with the count of units: stacks of 1 and 3 refuse z = 2
    // and allow z = 3.
    if (unitCount() > 0 && z < zDim_) {
        std::int32_t tallest = 0;
        forEachOccupiedPlace(
            [&](const PE_Stack& place) { tallest = std::max(tallest, place.height()); });
        if (z < tallest) {
            error = stationText(unitsInTheWayText);
            return false;
        }
    }
    return everyDerivedGridAccepts(
        &ArrayCarrier::chZDim_, [&](const ArrayCarrier& grid) { return grid.checkZDim(z, error); });
}

// What setting one dimension of the plane needs to know of it.
struct ArrayCarrier::PlaneAxis {
    // The flag by which the grid holds this axis itself.
    bool ArrayCarrier::*owned;
    // Asks the units of this grid and the derived grids without changing a size, so that a refusal
    // leaves everything as it was.
    bool (ArrayCarrier::*check)(std::uint32_t, std::string&) const;
    // Resizes this grid and passes the size on to the grids that follow this axis.
    void (ArrayCarrier::*apply)(std::uint32_t);
};

bool ArrayCarrier::setXDim(std::int64_t x, std::string& error) {
    static constexpr PlaneAxis columns{&ArrayCarrier::chXDim_, &ArrayCarrier::checkXDim,
                                       &ArrayCarrier::applyXDim};
    return setPlaneDim(x, yDim_, columns, error);
}

bool ArrayCarrier::setYDim(std::int64_t y, std::string& error) {
    static constexpr PlaneAxis rows{&ArrayCarrier::chYDim_, &ArrayCarrier::checkYDim,
                                    &ArrayCarrier::applyYDim};
    return setPlaneDim(y, xDim_, rows, error);
}

bool ArrayCarrier::setPlaneDim(std::int64_t value, std::uint32_t other, const PlaneAxis& axis,
                               std::string& error) {
    // Negative values and the place limit are dealt with in 64 bits first; after that the value
    // fits the unsigned 32-bit size that the checks take.
    if (value < 0) {
        error = negativeDimensionText;
        return false;
    }
    if (!fitsPlaceLimit(value, other, error))
        return false;
    // Checked also when this grid keeps its size: the change is passed on all the same, and a
    // derived grid that follows this axis may have another size.
    const auto size = static_cast<std::uint32_t>(value);
    if (!(this->*axis.check)(size, error))
        return false;
    (this->*axis.apply)(size);
    // A larger grid may have room for units waiting in front of the station, so they get a turn at
    // once.
    if (EventCtl* controller = eventController())
        startTime(*controller, true, nullptr);
    // Set after success alone: a refused value leaves the axis following its origin as before.
    this->*axis.owned = true;
    return true;
}

bool ArrayCarrier::setDimensions(std::int64_t x, std::int64_t y, std::string& error) {
    if (x != xDim_ || y != yDim_) {
        if (x < 0 || y < 0) {
            error = negativeDimensionText;
            return false;
        }
        if (placeLimitOfOwner() < x * y) {
            error = tooManyPlacesText;
            return false;
        }
        if (x != xDim_ && !checkXDim(static_cast<std::uint32_t>(x), error))
            return false;
        if (y != yDim_ && !checkYDim(static_cast<std::uint32_t>(y), error))
            return false;
        // An axis of 0 brings the other down with it before the sizes are passed on: 5 by 0 and 0
        // by 4 both become 0 by 0.
        applyDimensions(static_cast<std::uint32_t>(x && y ? x : 0),
                        static_cast<std::uint32_t>(x ? y : 0));
        if (EventCtl* controller = eventController())
            startTime(*controller, true, nullptr);
    }
    // Reached for an unchanged size too: setting the inherited values explicitly makes them the
    // grid's own, and later changes of the origin no longer reach it.
    chXDim_ = chYDim_ = true;
    return true;
}

bool ArrayCarrier::setZDim(std::int64_t z, std::string& error) {
    if (z < 1) {
        error = negativeDimensionText;
        return false;
    }
    if (z > std::numeric_limits<std::int32_t>::max() ||
        !checkZDim(static_cast<std::int32_t>(z), error))
        return false;
    applyZDim(static_cast<std::int32_t>(z));
    if (EventCtl* controller = eventController())
        startTime(*controller, true, nullptr);
    chZDim_ = true;
    return true;
}

void ArrayCarrier::inheritFrom(const ArrayCarrier& origin) {
    // A carrier of another class keeps a different layout, so nothing is taken from it.
    if (origin.getClass() != &myXQHRuntimeClass)
        return;
    // The same checks as a validated change: a dimension the units do not allow, or a grid
    // beyond this owner's limit, stays this carrier's own rather than destroy units.
    std::string error;
    // The sizes are collected first and applied with a single resize, so the stacks move once, and
    // not at all when neither axis changes.
    std::uint32_t x = xDim_;
    std::uint32_t y = yDim_;
    if (!chXDim_ && origin.xDim_ != xDim_) {
        if (checkXDim(origin.xDim_, error))
            x = origin.xDim_;
        else
            chXDim_ = true;
    }
    if (!chYDim_ && origin.yDim_ != yDim_) {
        if (checkYDim(origin.yDim_, error))
            y = origin.yDim_;
        else
            chYDim_ = true;
    }
    // Each axis can pass its own check and the pair still be too large, for instance when one axis
    // is this grid's own. Both then stay at their present size and become its own.
    if (std::int64_t{x} * y > placeLimitOfOwner()) {
        chXDim_ = chYDim_ = true;
        x = xDim_;
        y = yDim_;
    }
    if (x != xDim_ || y != yDim_)
        resize(x, y);
    if (!chZDim_ && origin.zDim_ != zDim_) {
        if (checkZDim(origin.zDim_, error))
            applyZDim(origin.zDim_);
        else
            chZDim_ = true;
    }
}

// Settles ahead which dimensions this grid will not take over: those become its own and are named
// in notInherited. The sizes themselves are not changed here.
void ArrayCarrier::originChanged(const ArrayCarrier& origin,
                                 std::vector<std::string>& notInherited) {
    std::string error;
    // A wider origin cannot push units out, so just a narrower one is checked.
    if (!chXDim_ && origin.xDim_ < xDim_ && !checkXDim(origin.xDim_, error)) {
        chXDim_ = true;
        notInherited.emplace_back("xDim");
    }
    if (!chYDim_ && origin.yDim_ < yDim_ && !checkYDim(origin.yDim_, error)) {
        chYDim_ = true;
        notInherited.emplace_back("yDim");
    }
    // Unlike the plane, the height is checked for a larger value too, because checkZDim refuses
    // any change on a machine.
    if (!chZDim_ && origin.zDim_ != zDim_ && !checkZDim(origin.zDim_, error)) {
        chZDim_ = true;
        notInherited.emplace_back("zDim");
    }
}

bool ArrayCarrier::canChangeCapacity(std::int32_t, std::uint32_t& error) {
    error = 0;
    // Elsewhere the capacity is the product of the three dimensions and cannot be set apart from
    // them; the grid a worker carries its units on is the exception.
    return node().isKindOf(MatToken::Class()) && static_cast<MatToken&>(node()).isWorker();
}

// The run

void ArrayCarrier::simReset(EventCtl& controller) {
    MatCarrier::simReset(controller);
    shiftLink().reset(controller);
    markStateInputs();
    MatCarrier::blockingList()->destroy();
    releaseExit();
    setUpList_.clear();
    waitProcExpList_.clear();
    // A time no run has, so that a first turn at time 0 is not mistaken for a repetition.
    zeroWakeAt_ = -1;
    // Places in blocks never made have no state to reset and are not made for it. The signed index
    // lets the walk from the last place down end below 0.
    for (std::int64_t index = std::int64_t{placeCount()} - 1; index >= 0; --index)
        if (PE_Stack* place = existingPlace(static_cast<std::uint32_t>(index)))
            place->simReset(controller);
    // Follows the places' own reset, so that the progress is taken from their state after it.
    recountProgress();
}

void ArrayCarrier::resetStatistics(EventCtl& controller) {
    forEachOccupiedPlace([&](PE_Stack& place) { place.resetStatistics(controller); });
    MatCarrier::resetStatistics(controller);
}

void ArrayCarrier::simInit(EventCtl& controller) {
    MatCarrier::simInit(controller);
    forEachOccupiedPlace([&](PE_Stack& place) { place.simInit(controller); });
}

void ArrayCarrier::onEvent(EventRecord& record, EventCtl& controller) {
    if (record.type == ShiftManager::pauseBeginEventType ||
        record.type == ShiftManager::pauseEndEventType)
        shiftLink().onPauseEvent(record, controller);
    else
        MatCarrier::onEvent(record, controller);
}

// Unit flow

namespace {

// The station itself takes units now: it stays, is in service and no entered unit waits for
// the entrance control.
bool takesUnitsNow(const ArrayCarrier& grid) {
    return !grid.hasFlag(MatCarrier::beingDestroyed) && !grid.isOutOfService() &&
           grid.isEntranceOpen();
}

} // namespace

bool ArrayCarrier::canTakeUnit(MatToken& unit, ProdElement* place, double) {
    // A given place must be one of this grid's own; another carrier's place is refused rather than
    // replaced by a free one.
    if (place && (!place->isKindOf(PE_Stack::Class()) || place->carrier() != this))
        return false;
    // A full grid gives null as the place, which admits answers with false.
    return admits(unit, place ? place : firstFreePlace());
}

PE_Stack* ArrayCarrier::entryPlaceFor(MatToken& unit) {
    // admits less what the caller found: mayPassOn answers entranceAdmits alone, prepareEntry
    // lets every unit in, and a place of a grid of stacks is a PE_Stack itself.
    assert(entranceCheckOnlyAnswers() && !hasFlag(emptySetUp) && placesAreStacks());
    PE_Stack* target = firstFreePlace();
    // The qualified call goes straight to the stack's own test without virtual dispatch, which is
    // right just because the places are known to be plain stacks.
    return target && takesUnitsNow(*this) && entranceAdmits() && target->PE_Stack::canEnter(unit)
               ? target
               : nullptr;
}

bool ArrayCarrier::admits(MatToken& unit, ProdElement* target) {
    if (!target || !takesUnitsNow(*this))
        return false;
    if (!mayPassOn(target->eventController(), target))
        return false;
    // prepareEntry comes last, when nothing else stands against the unit.
    return target->canEnter(unit) && prepareEntry(unit);
}

bool ArrayCarrier::takeUnitIn(MatToken& unit, ProdElement* place, double, int mode) {
    if (place && (!place->isKindOf(PE_Stack::Class()) || place->carrier() != this))
        return false;
    ProdElement* target = place ? place : firstFreePlace();
    if (!target)
        return false;
    // Asked before the unit leaves its former place, so that a refused insertion leaves it where
    // it stands.
    if (mode == MatToken::transferByInsert && !target->canAccept(unit))
        return false;
    // A unit re-entering its own place leaves it first: a stack takes each unit once. The place
    // stays reserved for it meanwhile, so that nobody waiting is woken for it.
    if (ProdElement* former = unit.element(); former == target) {
        // An earlier reservation, perhaps for another unit, is put back once the unit has left.
        MatToken* reserved = target->waitingToken();
        target->setWaitingToken(&unit);
        target->release(unit);
        target->setWaitingToken(reserved);
    } else if (former) {
        // The watch starts before the release, since leaving the former place can set other things
        // going. If it then finds the entry no longer possible, the result is false although the
        // unit has already left its former place.
        EntryWatch watch(*target);
        former->release(unit);
        if (!watch.stillThere(unit))
            return false;
    }
    return mode == MatToken::transferByInsert ? target->accept(unit) : target->enter(unit);
}

void ArrayCarrier::releaseUnit(NwObj& object) {
    if (hasFlag(beingDestroyed) || !object.isKindOf(MatToken::Class()))
        return;
    auto& unit = static_cast<MatToken&>(object);
    // A unit standing elsewhere, or on no place, is left alone, so a release sent to the wrong
    // grid changes nothing.
    if (ProdElement* place = unit.element(); place && place->carrier() == this)
        place->release(unit);
}

void ArrayCarrier::deleteMovables() {
    forEachOccupiedPlace([&](PE_Stack& place) { place.deleteContained(); });
}

void ArrayCarrier::prepareDelete(TolvaneObject* root) {
    // The node is marked deleted now, and a machine being deleted waits.
    markStateInputs();
    forEachOccupiedPlace([&](PE_Stack& place) { place.prepareDelete(root); });
}

bool ArrayCarrier::hasOwnBlockedUnits() const {
    return !const_cast<ArrayCarrier*>(this)->MatCarrier::blockingList()->empty();
}

void ArrayCarrier::admitWaitingUnits(EventCtl& controller, bool, ProdElement* element) {
    // startTime looks for the first free place of the whole grid, so the element that gained room
    // does not decide where the waiting unit goes.
    startTime(controller, true, element);
}

void ArrayCarrier::startTime(EventCtl& controller, bool, ProdElement*) {
    if (hasFlag(beingDestroyed) || isInterrupted())
        return;
    // Without a free place no waiting unit could move, so neither the pull control nor the waiting
    // list is asked.
    PE_Stack* free = firstFreePlace();
    if (!free || !mayPassOn(&controller, free))
        return;
    BlockingList& waiting = *MatCarrier::blockingList();
    if (waiting.empty())
        return;
    const PathVar* pull = control(Control::pull);
    // A pull control takes the place of the automatic turn: it is queued and the waiting units are
    // not moved here. On a node marked deleted neither happens. During the reset phase the control
    // is passed over and the waiting unit is moved directly.
    if (pull && !pull->isVoid() && !controller.hasFlag(EventCtl::flagResetPhase)) {
        if (!node().hasFlag(NwObj::flagDeleted))
            free->queueControl(pull, &node(), ProdElement::unblockControlKind);
        return;
    }
    // The next waiting unit gets its turn in the same time step; a second such turn at one
    // instant with no unit entered or left since would only repeat the first.
    if (waiting.count() > 1 &&
        (zeroWakeAt_ != controller.now() || zeroWakeMovements_ != movements_)) {
        // Noted before moveOn, whose entry raises movements_. With three units waiting at time 10
        // and movements_ 7, (10, 7) is kept and a second turn scheduled. If the first unit enters,
        // movements_ is 8 and that turn may schedule another; if it does not, the pair is the same
        // and the chain ends.
        zeroWakeAt_ = controller.now();
        zeroWakeMovements_ = movements_;
        scheduleUnblock(0, &controller);
    }
    // Just the unit at the front moves in this call; the others depend on the turn scheduled
    // above, which is why the count is looked at before the list can change.
    waiting.at(0)->moveOn(&controller, free, true);
}

void ArrayCarrier::bookEntry(EventCtl* controller, MatToken& unit, bool direct) {
    // Entries and removals both count, as startTime compares this number to see whether anything
    // has moved since its last turn at the same instant.
    ++movements_;
    MatCarrier::bookEntry(controller, unit, direct);
}

void ArrayCarrier::bookPlainEntry(EventCtl& controller, MatToken& unit) {
    ++movements_;
    MatCarrier::bookPlainEntry(controller, unit);
}

void ArrayCarrier::bookRemoval(EventCtl* controller, MatToken& unit) {
    ++movements_;
    if (!setUpList_.empty() || !waitProcExpList_.empty())
        bookRemovalFromWaitingLines(controller, unit);
    else
        MatCarrier::bookRemoval(controller, unit);
}

[[gnu::noinline]] void ArrayCarrier::bookRemovalFromWaitingLines(EventCtl* controller,
                                                                 MatToken& unit) {
    // The lists hold plain pointers to units. One that stayed after its unit left would be served
    // later by setupEnded or unitEntered.
    setUpList_.remove(&unit);
    waitProcExpList_.remove(&unit);
    MatCarrier::bookRemoval(controller, unit);
}

// Processing resources

bool ArrayCarrier::acceptUnit(EventCtl* controller, MatToken& unit, bool force) {
    // Most grids work without a processing importer: the switch tells so without a call.
    if (node().importerSwitches() & Node::importerActive)
        return acceptWithProcessingImporter(controller, unit, force);
    return MatCarrier::acceptUnit(controller, unit, force);
}

[[gnu::noinline]] bool ArrayCarrier::acceptWithProcessingImporter(EventCtl* controller,
                                                                  MatToken& unit, bool force) {
    // A part that need not wait takes the ordinary way. Otherwise false tells the caller that the
    // part is on the grid but has not started.
    if (!waitsWithProcessingRequest(unit))
        return MatCarrier::acceptUnit(controller, unit, force);
    unit.setWaiting(true);
    drawProcessingTime(unit);
    // A part stands in the line once, however often it is offered.
    if (!waitProcExpList_.contains(&unit))
        waitProcExpList_.append(&unit);
    // A full grid waits for the resources blocked.
    if (isBlockedByUnits()) {
        // The wait under way is closed and begun anew, so that it is booked from here on with the
        // grid full.
        endResourceWait(controller);
        beginResourceWait(controller);
    }
    return false;
}

void ArrayCarrier::unitEntered(EventCtl* controller, MatToken* unit, bool force) {
    MatCarrier::unitEntered(controller, unit, force);
    // As long as the importers are not ready the waiting parts stay in line, and a later entry
    // tries again.
    if (!unit || !importersReady())
        return;
    // The parts that waited with the request go on with its resources, in their order.
    while (!waitProcExpList_.empty()) {
        MatToken* next = waitProcExpList_.at(0);
        // Taken out before it goes on, so that each pass shortens the line even if the call comes
        // back to this grid.
        waitProcExpList_.remove(next);
        // The unit itself was served by the first call above and must not be started twice.
        if (next != unit)
            MatCarrier::unitEntered(controller, next, force);
    }
}

bool ArrayCarrier::waitsWithProcessingRequest(const MatToken& unit) const {
    ImpPlace* importer = activeProcessingImporter();
    ServiceRequestList* request = importer ? importer->request() : nullptr;
    // Only a request that another part of the grid still waits with keeps this one waiting.
    return request && importer->mode() == ImpPlace::processingMode && request->unit() != &unit &&
           holdsUnit(request->unit()) &&
           !(importer->requestComplete() && importer->allServicesReady());
}

void ArrayCarrier::passProcessingRequestOn(MatToken& unit) {
    // For a part that drops out while the request stands in its name. The request goes to the
    // first other part not waiting; if there is none, it stays as it is.
    if (ImpPlace* importer = activeProcessingImporter())
        if (ServiceRequestList* request = importer->request(); request && request->unit() == &unit)
            if (MatToken* other = firstOtherUnitNotWaiting(unit))
                request->setUnit(other);
}

void ArrayCarrier::restartUnit(EventCtl* controller, double factor, MatToken* unit, bool force) {
    // The parts at work are halted before the unit restarts, and the unit itself is excepted.
    // Without a controller there is no time to reckon with, so they are left alone.
    if (controller)
        standPartsInProcess(*controller, factor, unit);
    MatCarrier::restartUnit(controller, factor, unit, force);
}

void ArrayCarrier::interruptProcessing(EventCtl* controller, double factor, MatToken& unit) {
    // The other parts stand first, so that the state and icon the interruption books show no
    // part at work.
    if (controller)
        standPartsInProcess(*controller, factor, &unit);
    MatCarrier::interruptProcessing(controller, factor, unit);
}

void ArrayCarrier::standPartsInProcess(EventCtl& controller, double factor,
                                       const MatToken* except) {
    // The count of parts in process ends the walk at the last of them.
    std::int64_t left = unitsInProcess_ - (except && except->inProcess() ? 1 : 0);
    // With three parts in process, one of them the excepted one, 2 are left, and the walk below
    // ends at the second it halts, however many units stand behind it.
    if (left <= 0)
        return;
    forEachUnit([&](MatToken& held) {
        if (&held == except || !held.inProcess())
            return true;
        held.pauseRemainingTime(controller, factor);
        held.setWaiting(true);
        // In this line the part is taken up again by unitEntered once the importers are ready; the
        // waiting flag alone would not bring it back.
        if (!waitProcExpList_.contains(&held))
            waitProcExpList_.append(&held);
        return --left > 0;
    });
}

MatToken* ArrayCarrier::firstOtherUnitNotWaiting(const MatToken& unit) const {
    MatToken* found = nullptr;
    forEachUnit([&](MatToken& held) {
        if (&held == &unit || held.hasFlag(MatToken::waiting))
            return true;
        found = &held;
        return false;
    });
    return found;
}

// The set-up queue

void ArrayCarrier::startAutoSetUp(EventCtl* controller, MatToken* unit) {
    // Read before the unit joins the line, else the unit would count as waiting for itself and no
    // set-up would start.
    const bool othersWait = !setUpList_.empty();
    // In line before the set-up starts: one done at once takes the unit up at once.
    if (unit)
        waitForSetUp(*unit);
    // With others in line a set-up is under way or still to come, and setupEnded serves the line
    // in order. Here just the state is brought up to date.
    if (!hasFlag(autoSetUp) || othersWait) {
        if (controller)
            updateState(controller->absoluteTime());
        return;
    }
    startSetUp(controller, unit, std::nullopt, false);
}

void ArrayCarrier::waitForSetUp(MatToken& unit) {
    if (!setUpList_.contains(&unit))
        setUpList_.append(&unit);
}

ResImporter* ArrayCarrier::setUpResourcesWanted() {
    ResImporter* importer = setUpImporterHoldingResources();
    if (!importer)
        return nullptr;
    // One unit in line that needs a set-up of its own is enough to keep the resources. Counting
    // down with i-- > 0 also handles an empty line, where an unsigned index could not go below 0.
    for (std::uint32_t i = setUpList_.count(); i-- > 0;)
        if (needsOwnSetUp(*setUpList_.at(i)))
            return importer;
    return nullptr;
}

bool ArrayCarrier::keepsSetUpResources() {
    return setUpResourcesWanted() != nullptr;
}

void ArrayCarrier::setupEnded(EventCtl* controller, MatToken* unit) {
    // Decided before the set-up ends, because the way it ends depends on whether the resources are
    // kept.
    ResImporter* kept = setUpResourcesWanted();
    if (kept)
        endSetUpKeepingResources(controller, unit);
    else
        endSetUp(controller, unit);
    // Take a line A, B, C where the grid is now set up for A but not for B: A is taken up, then
    // B's set-up starts and the method returns. B and C stay in line until that set-up ends and
    // calls this again.
    while (!setUpList_.empty()) {
        MatToken* next = setUpList_.at(0);
        if (!isSetUpFor(*next)) {
            // Without automatic set-up the line stays as it is until a set-up is started by other
            // means; kept resources are then given back below.
            if (!hasFlag(autoSetUp))
                break;
            // The next set-up is for it, with the resources kept for it when they were; its
            // end takes up the line again.
            startSetUp(controller, next, std::nullopt, false);
            return;
        }
        // The first unit that needs no further set-up ends the job of the kept resources. The
        // pointer is cleared so that the job is not finished a second time.
        if (kept) {
            kept->finishJob(controller, next);
            kept = nullptr;
        }
        // Leaves the line before it is accepted, since accepting can bring in further changes to
        // the line.
        setUpList_.remove(next);
        acceptUnit(controller, *next);
    }
    // No set-up follows that could use them.
    if (kept)
        kept->finishJob(controller, unit);
    // With emptySetUp, prepareEntry can have turned units away, so those waiting in front get a
    // turn now.
    if (hasFlag(emptySetUp) && controller)
        startTime(*controller, true, nullptr);
}

// The exit reservation

bool ArrayCarrier::reservesExit() const {
    return choosesExitAhead();
}

void ArrayCarrier::preselectInterfaceExit(MatToken& unit) {
    if (!reservesExit())
        return;
    // The unit that became ready last holds the exit.
    releaseExit();
    // A link is kept rather than a pointer, so that exitHolder can find the object gone and answer
    // null.
    blockedMU_ = unit.getObjLink();
}

MatToken* ArrayCarrier::exitHolder() const {
    OLObject* unit = blockedMU_ ? blockedMU_->getOLObject() : nullptr;
    return unit ? static_cast<MatToken*>(unit) : nullptr;
}

void ArrayCarrier::releaseExit() {
    // Gives back the link taken by preselectInterfaceExit. Clearing the member afterwards makes a
    // repeated call harmless, and the destructor, simReset and each new choice rely on that.
    if (blockedMU_)
        blockedMU_->forgetIt();
    blockedMU_ = nullptr;
}

Node* ArrayCarrier::selectSuccessor(MatToken& unit) {
    // The holder first: most grids have none, and the strategy is then not asked. The grid's
    // own holder, asked without the virtual call.
    if (MatToken* holder = ArrayCarrier::exitHolder(); holder && holder != &unit && reservesExit())
        return nullptr;
    return MatCarrier::selectSuccessor(unit);
}

void ArrayCarrier::bookExitDone(EventCtl* controller, MatToken& unit) {
    MatCarrier::bookExitDone(controller, unit);
    // Comes after the base class has booked the exit and before the next unit is woken, which
    // would otherwise still find the exit held.
    if (ArrayCarrier::exitHolder() == &unit)
        releaseExit();
    // An interrupted or locked exit wakes nobody: the blocked units stay in their list.
    if (!controller || isInterrupted() || hasFlag(exitLocked) || exitBlockedUnits().empty())
        return;
    // The unit that stopped first at the exit moves on.
    MatToken* next = exitBlockedUnits().front();
    next->updateMotion(*controller);
    next->clearBlockingEntries();
    // Taken off the list before its step, so that a further exit wakes the unit behind it and not
    // the same one again.
    removeBlockedUnit(next);
    next->setFlag(MatToken::outHandled, false);
    // With a delay of 0 the unit moves in an event of its own at the same time, not within the
    // booking of the unit that just left.
    next->scheduleEvent(controller, 0, MatToken::moveStepEventType, next->element(), false);
}

// Out of service

void ArrayCarrier::haltService(EventCtl& controller) {
    forEachOccupiedPlace([&](PE_Stack& place) { place.stopUnits(controller, false); });
    // The set-up stands as the units do, keeping the time it has left.
    holdSetUp(&controller);
}

void ArrayCarrier::resumeService(EventCtl& controller) {
    forEachOccupiedPlace([&](PE_Stack& place) { place.continueUnits(controller, false); });
    // Restarting the station's time serves the units waiting in front of it.
    resumeSetUp(&controller, keepsSetUpHeld());
    // The state booked as the station came back counted none of its units at work.
    updateState(controller.absoluteTime());
}

void ArrayCarrier::haltForStop(EventCtl& controller) {
    haltService(controller);
}

void ArrayCarrier::resumeAfterStop(EventCtl& controller) {
    resumeService(controller);
}

void ArrayCarrier::onFailureBegin(EventCtl* controller) {
    const bool paused = shiftLink().inPause();
    // In a pause the places are already booked as paused, so a failure beginning then does not
    // change their periods.
    if (!paused)
        forEachOccupiedPlace([&](PE_Stack& place) {
            // The stop period is closed first, so that the failure takes over from it and the two
            // do not overlap in a place's statistics.
            if (stopCount() > 0)
                place.stopPeriodEnds(controller);
            place.failureBegins(controller);
        });
    MatCarrier::onFailureBegin(controller);
    // In a pause or a stop the units stand already, and halting them again would halt them twice.
    if (controller && !paused && stopCount() == 0)
        haltService(*controller);
}

void ArrayCarrier::onFailureEnd(EventCtl* controller, Failure* profile, bool byOwnEvent) {
    const bool paused = shiftLink().inPause();
    if (!paused)
        forEachOccupiedPlace([&](PE_Stack& place) { place.failurePeriodEnds(controller); });
    MatCarrier::onFailureEnd(controller, profile, byOwnEvent);
    // The units go on when nothing else holds them: with a pause or a stop still in force, it is
    // the end of that which resumes them.
    if (controller && !paused && stopCount() == 0)
        resumeService(*controller);
}

bool ArrayCarrier::isWorking() const {
    // A part that waits, for its set-up or for resources, is not at work.
    return !forEachUnit([](MatToken& unit) {
        // A finished or waiting part lets the walk go on; the first one still at work breaks it
        // off, which makes the answer true. An empty grid is therefore not working.
        return unit.finishedTime() != -1 || unit.hasFlag(MatToken::waiting);
    });
}

// The shift link's owner side

void ArrayCarrier::pauseBegins(EventCtl* controller, double duration, bool byUnplanned) {
    markStateInputs();
    beginShiftPause(controller, duration, byUnplanned);
    forEachOccupiedPlace([&](PE_Stack& place) {
        // The pause takes over from a running failure or stop.
        if (hasFlag(anyFailed))
            place.failurePeriodEnds(controller);
        else if (stopCount() > 0)
            place.stopPeriodEnds(controller);
        place.pauseBegins(controller);
    });
    // After a failure or a stop the units stand already, so the pause halts them just when it is
    // the first to do so.
    if (controller && !hasFlag(anyFailed) && stopCount() == 0)
        haltService(*controller);
    pauseChangesReadiness();
}

void ArrayCarrier::pauseEnds(EventCtl* controller, bool) {
    markStateInputs();
    bookPauseEnd(controller);
    forEachOccupiedPlace([&](PE_Stack& place) { place.pauseEnds(controller); });
    endPauseEnergy();
    // A failure or stop that outlasts the pause keeps the units standing. Otherwise they resume
    // first, and the failure events are taken up after them.
    if (controller && !hasFlag(anyFailed) && stopCount() == 0) {
        resumeService(*controller);
        resumeFailureEventsAfterPause(*controller);
    }
    pauseChangesReadiness();
}
