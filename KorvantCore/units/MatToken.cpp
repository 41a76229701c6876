/*
 * Makes, numbers, moves and deletes units that travel over the segments of line elements or rest
 * at stations. Motion runs in a circle: changeSpeed and changeAcceleration write the motion record
 * and call replan, which sets the next event, and updatePosition later moves the unit by the speed
 * and acceleration kept since its last update. A unit must therefore be brought up to the clock
 * before its speed changes, or the new speed would cover time already past. Units in contact carry
 * the bmpd flag and follow the unit in front of them. Values taken from a template stay shared
 * until the unit owns them, and a unit whose busy count is above zero is not destroyed yet.
 */
#include "KorvantCore/units/MatToken.h"

#include "KorvantBase/FastHeap.h"
#include "KorvantBase/ObjLink.h"
#include "KorvantCore/carriers/MatCarrier.h"
#include "KorvantCore/elements/PosSeg.h"
#include "KorvantCore/elements/ProdElement.h"
#include "KorvantCore/elements/SegmentChainCheck.h"
#include "KorvantCore/events/EventCtl.h"
#include "KorvantCore/events/EventRecord.h"
#include "KorvantCore/methods/TraceRouteMethods.h"
#include "KorvantCore/objects/KeptInUse.h"
#include "KorvantCore/objects/NwIcon.h"
#include "KorvantCore/objects/NwObjFolder.h"
#include "KorvantCore/objects/ObjectDialogWindows.h"
#include "KorvantCore/units/InstanceIndex.h"
#include "KorvantCore/units/MatTokenLoadState.h"
#include "KorvantCore/units/MatTokenMembers.h"
#include "KorvantCore/units/MatTokenVectorGraphics.h"
#include "KorvantCore/units/UnitStatistics.h"
#include "KorvantCore/util/BlockPool.h"
#include "KorvantCore/util/PathVar.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <new>
#include <string>
#include <utility>

// The record's address is the identity of the kind: getClass returns it, and checkClassReplacement
// compares two such addresses, so each kind needs one record of its own.
XQHRuntimeClass MatToken::myXQHRuntimeClass = {&Node::myXQHRuntimeClass, 0, 0, "MatToken",
                                               sizeof(MatToken)};
// Goes into the upper bits of a notice to observers, above the member's number. With class number
// 3, turnByQuarters sends 3 * 65536 = 196608 plus the member, so member numbers must stay below
// 65536.
std::int32_t MatToken::classNumber = 0;
// Raised in construct and lowered in the destructor, so classes and numbered copies count here as
// well as derived units.
std::int64_t MatToken::liveCount_ = 0;
// The destructor clears this when the unit named here dies, so a reader may find null after a step
// that deleted its unit.
MatToken* MatToken::steppingUnit_ = nullptr;
// Set and put back by MadeWhileWatched. The former value is kept in that object, so one unit's
// arrival may run inside another's.
MatToken* MatToken::arrivingUnit_ = nullptr;
// Read together with stationLeft_ by stationLeftGoes, which keeps a station's root alive while
// this unit is still being handled.
MatToken* MatToken::leavingUnit_ = nullptr;
const Node* MatToken::stationLeft_ = nullptr;
// While this is false, leadingCollidedUnit stops at the direct neighbour and advancePositionTo
// moves a unit by itself. Once it is true, contact chains are walked to their front, as a unit
// without acceleration may have to follow one that has it.
bool MatToken::accelerationInUse_ = false;
// A value below 0 means that no unit keeps a distance. Each change of motion asks this before it
// tells the units behind, so the usual model does not pay for that walk.
double MatToken::farthestDistanceKept_ = -1;
bool MatToken::resetCreationTimes_ = false;

namespace {

// A unit's block holds the unit and, right behind it, its first link: every event of the unit
// reads the link, which so shares the unit's last line. A block whose unit died while its link
// was held goes back once the link is free.
void freeUnitBlock(void* block, std::size_t size);

// Never destroyed: units may be freed into it by the destructors of other statics. A move
// reads the unit's first line and its own fields, which lie in the fewest lines from a line's
// start. Null until the first unit's block is made.
BlockPool* unitPoolIfMade = nullptr;

BlockPool& unitPool() {
    if (!unitPoolIfMade) {
        // The release is registered before the first block is made: a link held beyond its unit's
        // life gives the block back through freeUnitBlock, long after operator delete has
        // returned.
        ObjLink::setBlockRelease(&freeUnitBlock);
        unitPoolIfMade =
            new BlockPool(sizeof(MatToken) + sizeof(ObjLink), BlockPool::Blocks::lines);
    }
    return *unitPoolIfMade;
}

// The block made last and its link, until the unit made in it takes the link.
void* blockInMaking = nullptr;
// Handed from operator new to construct, as operator new can return nothing but the block. The
// pair holds one block at a time, so a second unit's block started before the first unit's
// construct has run would replace it.
ObjLink* linkInMaking = nullptr;

[[gnu::always_inline]] inline void* startUnitBlock(void* block, std::size_t size) {
    // The link starts at the byte behind the unit, at block + size. The size is passed along too,
    // since linkBehind and the release must find the same place from the same number.
    linkInMaking = ObjLink::makeBehindObject(static_cast<char*>(block) + size, size);
    blockInMaking = block;
    return block;
}

// The cases that call out: a block from the heap, or back to it. A unit of any size made
// first makes the pool, which the release of its link's block needs.
[[gnu::noinline]] void* newUnitBlock(std::size_t size) {
    BlockPool& pool = unitPool();
    // The size decides where a block comes from: a plain unit's from the pool, a larger derived
    // type's from the heap with room added for the link. freeUnitBlockOutOfPool makes the same
    // test on the way back, and the two must stay alike, or a heap block would land in the pool.
    return startUnitBlock(size == sizeof(MatToken)
                              ? pool.allocate()
                              : BaseDLL::FastMallocFixed(size + sizeof(ObjLink)),
                          size);
}

[[gnu::noinline]] void freeUnitBlockOutOfPool(void* block, std::size_t size) {
    if (size == sizeof(MatToken))
        unitPool().release(block);
    else
        BaseDLL::FastFreeFixed(block);
}

// A part's block comes from and goes back to the pool at every part a source makes: that case
// calls nothing and saves no registers.
void freeUnitBlock(void* block, std::size_t size) {
    // The last call asks and acts at once: when it answers true the pool has the block back and
    // nothing is left to do. The size is tested first, because a larger unit's block does not
    // belong to the pool, and the pool pointer is null until a first unit was made.
    if (size == sizeof(MatToken) && unitPoolIfMade && unitPoolIfMade->poolBelowLimit(block))
        return;
    freeUnitBlockOutOfPool(block, size);
}

// The size must be the one the block was started with, as the link lies exactly there.
// std::launder is needed because the pointer is worked out from the raw block and not taken from
// the expression that made the link.
ObjLink& linkBehind(void* block, std::size_t size) {
    return *std::launder(reinterpret_cast<ObjLink*>(static_cast<char*>(block) + size));
}

} // namespace

// Construction and deletion

void* MatToken::operator new(std::size_t size) {
    // A part's block: nothing but the pool's own call for a block from the heap.
    if (size == sizeof(MatToken) && unitPoolIfMade) [[likely]]
        return startUnitBlock(unitPoolIfMade->allocate(), sizeof(MatToken));
    // Reached by a unit of a larger type and by the first unit ever, for which the pool has yet to
    // be made.
    return newUnitBlock(size);
}

// Runs after the destructor. The link lies behind the unit and not in it, so it is still alive
// here and can be asked. While somebody holds it the block stays, and the link's own release frees
// it later; freeing it here would leave that holder with a link in reused memory.
void MatToken::operator delete(void* block, std::size_t size) {
    if (linkBehind(block, size).blockMayGo())
        freeUnitBlock(block, size);
}

// The common body of both constructors. It is inlined into each, so where the mode is the constant
// modeDerive the tests for other modes fall away at compile time.
[[gnu::always_inline]] inline void MatToken::construct(MatToken* t, int mode) {
    // The block's address shows whether this unit came through operator new. A unit built in other
    // memory has no link behind it and must not take the one that waits for another block.
    if (blockInMaking == static_cast<void*>(this)) {
        // Cleared at once, so that the same link cannot be taken twice.
        blockInMaking = nullptr;
        takeLinkBehind(*linkInMaking);
    }
    // The node's carrier was made from the template's.
    flags_ = waiting | posUpdated | (getCarrier() ? std::uint32_t{carriesUnits} : 0u);
    ++liveCount_;
    if (!t) [[unlikely]] {
        startWithoutTemplate(mode);
        return;
    }
    // Shared with the template at first. For a mode that copies, takeOwnValues replaces it by a
    // copy of its own when the ownDestination bit is set.
    destination_ = t->destination_;
    // A derived unit, as every part a source makes, owns no values.
    if (mode != modeDerive) [[unlikely]]
        takeOwnValues(*t, mode);
    // A class's record mostly holds its numbering alone: the unit, which has none yet, needs
    // one only for a value other than the one without it.
    if (const Extras* from = t->extras_.get();
        from && (from->heightWithContent != noExtras.heightWithContent ||
                 from->angle != noExtras.angle)) [[unlikely]]
        takeExtraValues(*from);
    // No record is made yet: the deferred start is all there is to set.
    if (t->statisticsOn())
        statistics_.deferredStart = 0;
    // A derived unit is neither a class nor a numbered copy.
    if (mode == modeDerive || (!isClass() && !(flags_ & numberedCopy))) {
        // A derived unit's origin is its template, a unit class or unit: no need to ask.
        if (MatToken* numbering = mode == modeDerive ? t : unitClass()) {
            // Makes the index if the class has none yet, so a class pays for one with its first
            // numbered unit.
            InstanceIndex& index = numbering->instanceIndex();
            // Only numbers up to the highest one handed out need a look at the live units.
            no_ = index.takeFreeNumber();
            // Zero says that no number can be given without knowing the live units. filledIndex
            // then files them, and takeNumber chooses from a complete index. This unit's no_ is
            // still 0 at that moment, and forEachNumberedUnit passes over such units, so the fill
            // does not file it too early.
            if (!no_) [[unlikely]] {
                numbering->filledIndex();
                no_ = index.takeNumber();
            }
            // Filed after the number is set, since the number is what findInstance looks a unit up
            // by.
            index.fileUnit(*this);
            // A unit made during a run is never reset: it draws from its own sub-stream at once.
            seedAttributeStreams();
        }
    }
    content_ = t->content_;
    bookPos_ = t->bookPos_;
    prod_ = t->prod_;
    currentOrientation_ = t->currentOrientation_;
    // Of the template's state, mirroring and the two overhang bits pass on here. Bits such as
    // stopped, bmpd or rememberedEv speak of the template's own neighbours and events and would be
    // wrong for a new unit.
    flags_ |= t->flags_ & (mirrored | backBeyondLine | frontBeyondLine);
}

// The base class is told modeDuplicate for a numbered copy, while construct gets the real mode,
// because taking over the number is a matter of this class.
MatToken::MatToken(MatToken* t, int mode)
    : Node(t, mode == modeNumberedCopy ? modeDuplicate : mode),
      // Shared with the template from the start: no default record taken and given back.
      measures_(t ? t->measures_ : CopyOnWrite<TokenMeasurements>()),
      vectorGraphics_(t ? t->vectorGraphics_ : nullptr) {
    construct(t, mode);
}

// The constructor for derived units takes its template by reference, so no null test is needed for
// measures_ and vectorGraphics_, and both are shared with the template.
MatToken::MatToken(MatToken& t, Derived)
    : Node(&t, modeDerive), measures_(t.measures_), vectorGraphics_(t.vectorGraphics_) {
    construct(&t, modeDerive);
}

// Two plain values are copied. The index, the stack link, the load and the held-back objects
// belong to the one unit that has them, and a copy would give them two owners.
void MatToken::takeExtraValues(const Extras& from) {
    Extras& own = extras();
    own.heightWithContent = from.heightWithContent;
    own.angle = from.angle;
}

void MatToken::startWithoutTemplate(int mode) {
    if (mode == modeCopy) {
        // Filled by reading; the file gives what it holds, its state bits too.
        flags_ &= carriesUnits;
        return;
    }
    // With no template there is nobody to inherit from, so every value counts as the unit's own,
    // and its statistics start at time 0.
    flags_ |= ownValueFlags;
    statistics_.deferredStart = 0;
}

// A new class owns all its values. A duplicate or numbered copy owns just those its original owned
// and goes on sharing the rest, so a later change of the class still reaches them.
void MatToken::takeOwnValues(const MatToken& templateObject, int mode) {
    if (mode == modeNewClass)
        flags_ |= ownValueFlags;
    else if (mode == modeDuplicate || mode == modeNumberedCopy)
        flags_ |= templateObject.flags_ & ownValueFlags;
    // The copy bears the number of its original. It is therefore kept out of the index: construct
    // gives it no new number, forEachNumberedUnit passes over it, and the destructor does not take
    // it out.
    if (mode == modeNumberedCopy) {
        flags_ |= numberedCopy;
        no_ = templateObject.no_;
    }
    // An owned destination must be a separate object, since the destructor destroys it when the
    // ownDestination bit is set. Two owners of one path would destroy it twice.
    if ((mode == modeNewClass || mode == modeDuplicate || mode == modeNumberedCopy) &&
        (flags_ & ownDestination) && destination_)
        destination_ = PathVar::createCopy(*destination_);
    // Own graphics may be changed in place, as setAnilineDirection does, so sharing the original's
    // record here would change the look of both units.
    if ((flags_ & ownVectorgraphic) && vectorGraphics_)
        vectorGraphics_ = std::make_shared<MatTokenVectorGraphics>(*vectorGraphics_);
}

MatToken::~MatToken() {
    // The location hears of the unit while it is still whole: a station frees its place, which
    // would otherwise keep a unit that is gone. A unit already off its place, as at a drain,
    // leaves a station nothing to free.
    if (NwObj* where = location()) {
        // A node that frees only units on places has nothing to do for a unit without prod_; any
        // other node is told of the leaving in either case.
        if (prod_ || !where->freesOnlyUnitsOnPlaces())
            where->release(this);
        setLocation(nullptr);
    }
    // For a class the derived units are detached first, because that step takes each of them out
    // of the index that is dropped right after it.
    if (isClass()) {
        detachDerivedUnits();
        if (extras_)
            extras_->index.reset();
    } else if (!(flags_ & numberedCopy) && indexSlot_ != noIndexSlot) {
        // Only a unit its class's index filed has a place to leave there: most units made and
        // deleted during a run never had one.
        if (MatToken* numbering = unitClass())
            if (InstanceIndex* index = numbering->indexIfAny())
                index->forgetUnit(*this);
    }
    // Most units go without the record: one test for all that it may hold.
    if (extras_) [[unlikely]]
        forgetExtraLinks();
    forgetPreviousLocation();
    --liveCount_;
    dropStatistics();
    // A unit without a record of its own points to the shared resting values, which must not be
    // deleted; hasLineMotion tells the two cases apart.
    if (hasLineMotion())
        delete motion_;
    // The rememberedEv bit says that the event record belongs to the unit and not to the
    // controller. Bit and pointer are cleared before the record is discarded, so nothing the
    // discarding calls can find it here again.
    if ((flags_ & rememberedEv) && nextEv_) {
        flags_ &= ~rememberedEv;
        EventRecord* held = nextEv_;
        nextEv_ = nullptr;
        held->discardAndFree();
    }
    // A destination without the own bit still belongs to the template, which may serve many units,
    // so it is merely forgotten.
    if ((flags_ & ownDestination) && destination_)
        PathVar::destroy(destination_);
    destination_ = nullptr;
    // Blockers must not keep a unit that is gone, however it went.
    blockedBy_.notifyAndClear(*this);
    // Whoever is stepping this unit can look here afterwards to learn that it is gone.
    if (steppingUnit_ == this)
        steppingUnit_ = nullptr;
}

// The load, the way chosen and the stack link are all kept in the extras, which is why a unit
// without that record can skip the three calls. The stack neighbours point back to this unit and
// have to be joined to each other before it goes.
void MatToken::forgetExtraLinks() {
    if (loadIfAny())
        SegmentChainCheck::forgetUnit(*this);
    forgetWayChosen();
    unlinkFromStack();
}

const XQHRuntimeClass* MatToken::getClass() const {
    return &myXQHRuntimeClass;
}

std::size_t MatToken::memUsage() const {
    std::size_t bytes = Node::memUsage();
    if (statisticsOn())
        bytes += sizeof(UnitStatistics);
    if (hasLineMotion())
        bytes += sizeof(LineMotion);
    if (const InstanceIndex* index = indexIfAny())
        bytes += index->memUsage();
    bytes += blockedBy_.memUsage();
    // A shared destination is left out here, or one class's path would be counted again with every
    // unit that uses it.
    if ((flags_ & ownDestination) && destination_)
        bytes += sizeof(PathVar) + destination_->contentSize();
    return bytes;
}

// The first call gives the unit a path of its own and leaves the template's untouched. Later calls
// write into that path, so earlier destinations do not pile up.
void MatToken::setDestination(NwObj* station) {
    if (!(flags_ & ownDestination) || !destination_) {
        destination_ = PathVar::create();
        flags_ |= ownDestination;
    }
    destination_->assignObject(station);
}

// Null for a unit without origin and for one whose origin is some other kind of object. Callers
// take null as having no numbering and no class statistics.
MatToken* MatToken::unitClass() const {
    NwObj* origin = this->origin();
    return origin && origin->isKindOf(Class()) ? static_cast<MatToken*>(origin) : nullptr;
}

MatToken* MatToken::findInstance(std::int32_t number) const {
    const InstanceIndex* index = filledIndex();
    return index ? index->find(number) : nullptr;
}

// A class without an index has numbered nothing yet, so the first number will be 1.
std::int32_t MatToken::nextInstanceNumber() const {
    const InstanceIndex* index = indexIfAny();
    return index ? index->nextNumber() : 1;
}

// Answers null when the replacement may go ahead, otherwise the text that tells why not.
const char* MatToken::checkClassReplacement(const NwObj& old) const {
    if (old.getClass() != getClass())
        return otherKindText;
    const auto& replaced = static_cast<const MatToken&>(old);
    // Both indexes are filled before their sizes are asked, since an index not yet filled does not
    // know all the live units.
    const InstanceIndex* own = filledIndex();
    const InstanceIndex* other = replaced.filledIndex();
    // Two numberings cannot be merged, as both may hold a unit with number 1. With instances on
    // one side at most, adoptInstanceNumbers can hand that side's index over whole.
    if (own && own->size() > 0 && other && other->size() > 0)
        return bothHaveInstancesText;
    return nullptr;
}

void MatToken::adoptInstanceNumbers(MatToken& old) {
    // The swap moves the index together with the numbers it has handed out, and leaves the old
    // class with whatever index this one had, perhaps none. The old unit's extras exist here for
    // certain, because the index found lies in them.
    if (const InstanceIndex* numbered = old.filledIndex(); numbered && numbered->size() > 0)
        std::swap(extras().index, old.extras_->index);
}

// Stands in for the record of a unit that has none. The values here are also the ones
// dropEmptyExtras compares with, so a changed default changes which records count as empty.
const MatToken::Extras MatToken::noExtras;

// Defined in this file because InstanceIndex is complete here, which the unique_ptr needs to
// delete it.
MatToken::Extras::~Extras() = default;

MatToken::Extras& MatToken::extras() {
    if (!extras_)
        extras_ = std::make_unique<Extras>();
    return *extras_;
}

// Gives the record back once it says nothing beyond the defaults. A field added to Extras needs a
// test here, or its value is lost when the others are empty. References got from extras() must not
// be used after this call.
void MatToken::dropEmptyExtras() {
    if (extras_ && !extras_->animationPositions && !extras_->index && !extras_->stack &&
        !extras_->load && extras_->angle == noExtras.angle &&
        extras_->heightWithContent == noExtras.heightWithContent && !extras_->wayChosen &&
        extras_->heldBack.empty())
        extras_.reset();
}

void MatToken::leftNode(Node& node) {
    setPreviousLocation(node);
    if (TraceRouteMethods::any()) [[unlikely]]
        node.traceUnitLeft(*this);
}

// The place is kept as a link and not as a plain pointer, so both a missing link and a link whose
// object is gone give null.
NwObj* MatToken::previousLocation() const {
    return previousLocation_ ? static_cast<NwObj*>(previousLocation_->getOLObject()) : nullptr;
}

InstanceIndex& MatToken::makeInstanceIndex() {
    std::unique_ptr<InstanceIndex>& index = extras().index;
    if (!index)
        index = std::make_unique<InstanceIndex>();
    return *index;
}

void MatToken::detachDerivedUnits() {
    // The units go on without their class, out of its index.
    if (InstanceIndex* index = indexIfAny())
        for (std::int32_t i = 0; i < derivativeCount(); ++i)
            if (NwObj* derived = derivativeAt(i); derived->isKindOf(Class()))
                index->remove(*static_cast<MatToken*>(derived));
    // Comes last because the loop above still walks the list of derivatives.
    detachDerivatives();
}

// Never destroyed, as the unit pool.
BlockPool& MatToken::StackLink::pool() {
    static BlockPool* const links = new BlockPool(sizeof(StackLink), BlockPool::Blocks::fixed);
    return *links;
}

void* MatToken::StackLink::operator new(std::size_t) {
    return pool().allocate();
}

void MatToken::StackLink::operator delete(void* link) {
    pool().release(link);
}

// Makes the extras and the link when they are missing, so asking for the link costs a unit memory.
// Code that merely wants to look uses stackIfAny.
MatToken::StackLink& MatToken::stackLink() {
    std::unique_ptr<StackLink>& link = extras().stack;
    if (!link)
        link = std::make_unique<StackLink>();
    return *link;
}

// A link with no neighbour and z = 0 says the same as no link. Dropping it may drop the extras
// too, so pointers into either are stale after this call.
void MatToken::dropBareStackLink() {
    if (const StackLink* link = stackIfAny();
        link && !link->above && !link->below && link->z == 0) {
        extras_->stack.reset();
        dropEmptyExtras();
    }
}

// Setting 0 on a unit without a link stops at the first test. Setting 0 on one with a link writes
// the value first and then gives the link back if nobody stands above or below.
void MatToken::setStackZ(double z) {
    if (!stackIfAny() && z == 0)
        return;
    stackLink().z = z;
    dropBareStackLink();
}

// The unit must have a link. With A on B on C, taking B out makes C the unit below A and A the
// unit above C. A neighbour's link can be used without a null test, because putOnStack gives both
// sides one and dropBareStackLink keeps it while a neighbour is set.
void MatToken::unlinkStackLink() {
    StackLink* link = stackIfAny();
    // Both neighbours are read before anything changes, as the calls below may free link records.
    MatToken* above = link->above;
    MatToken* below = link->below;
    if (above) {
        above->stackIfAny()->below = below;
        above->dropBareStackLink();
    }
    if (below) {
        below->stackIfAny()->above = above;
        below->dropBareStackLink();
    }
    link->above = link->below = nullptr;
    dropBareStackLink();
}

// The unit leaves its former stack first, so it can never stand in two. A null argument just takes
// it off.
void MatToken::putOnStack(MatToken* below) {
    unlinkFromStack();
    if (!below)
        return;
    stackLink().below = below;
    below->stackLink().above = this;
}

void MatToken::prepareDelete(TolvaneObject* root) {
    if (derivativeCount() > 0)
        detachDerivedUnits();
    Node::prepareDelete(root);
    // The unit goes as part of something larger while it is still being handled. Its own busy
    // count delays the unit but not the root around it, so the root is held back as well. A unit
    // that is its own root needs nothing more.
    if (root != this && busyCount() > 0) [[unlikely]]
        holdBackDeletion(*root);
}

void MatToken::deleteObject() {
    // The short way below is for a unit with nothing attached: no derivatives, controls or
    // carrier, and no deletion under way. Any of these needs the full walk of the base class.
    if (deletionRoot() || hasFlag(flagDeleted) || derivativeCount() > 0 || controls() ||
        getCarrier()) {
        Node::deleteObject();
        return;
    }
    // Goes past this class's own prepareDelete on purpose: there are no derivatives to detach, and
    // the root is the unit itself, so nothing would be held back.
    NwObj::prepareDelete(this);
    // Just marked deleted, which is all that finishDelete asks before destroyNow.
    if (busyCount() == 0)
        destroyNow();
}

[[gnu::noinline]] void MatToken::holdBackDeletion(TolvaneObject& root) {
    // The station or frame deleted around a unit being handled goes after the unit: the code
    // that handles the unit goes on working on both until it ends.
    if (!root.isKindOf(NwObj::Class()))
        return;
    // Adds a use that stands for the entry made on the next line. letGo gives it back, so the two
    // must stay paired or the root is never freed.
    root.raiseBusyCount();
    holdBack(static_cast<NwObj&>(root));
}

// Applies when the station being deleted is the one that the leaving unit has just left and that
// unit is still being handled. If the unit itself is the root it is already protected by its own
// busy count.
void MatToken::stationLeftGoes(const Node& station, TolvaneObject& root) {
    if (stationLeft_ == &station && leavingUnit_ && leavingUnit_ != &root &&
        leavingUnit_->busyCount() > 0)
        leavingUnit_->holdBackDeletion(root);
}

// The caller must have a use of the object to hand over, since letGo releases one for each entry.
// A link is kept and not a pointer, so an object that disappears in some other way is found as
// null. The flag makes finishDelete look at the list.
void MatToken::holdBack(NwObj& object) {
    extras().heldBack.push_back(object.getObjLink());
    setFlag(flagHoldsBack, true);
}

void MatToken::letHeldBackGo() {
    setFlag(flagHoldsBack, false);
    // The list leaves the unit before anything is released. A release may set off further
    // deletions, and these must not meet a list that is being walked.
    std::vector<ObjLink*> held = std::move(extras().heldBack);
    dropEmptyExtras();
    letGo(std::move(held));
}

void MatToken::letGo(std::vector<ObjLink*> held) {
    // Released in the opposite order of holding, so what was held last goes first.
    for (auto link = held.rbegin(); link != held.rend(); ++link) {
        if (OLObject* object = (*link)->getOLObject())
            KeptInUse::release(*static_cast<NwObj*>(object));
        (*link)->forgetIt();
    }
}

// Remembers the former arriving unit and makes this one current. The raised busy count keeps the
// unit in memory until the guard ends, even if it is deleted on the way.
MatToken::MadeWhileWatched::MadeWhileWatched(MatToken& unit)
    : unit_(unit), previous_(std::exchange(arrivingUnit_, &unit)) {
    unit.raiseBusyCount();
}

MatToken::MadeWhileWatched::~MadeWhileWatched() {
    // Put back before the release, which may be the unit's end; otherwise arrivingUnit_ could
    // point to a unit that is gone.
    arrivingUnit_ = previous_;
    KeptInUse::release(unit_);
}

// Deletion goes first. A deleted unit that also holds objects back needs no separate call, since
// destroyNow lets them go after the unit through destroyWithExtras.
void MatToken::finishDelete() {
    if (hasFlag(flagDeleted))
        destroyNow();
    else if (hasFlag(flagHoldsBack))
        letHeldBackGo();
}

// A plain unit holds no other one, so there is nothing to release. releaseWorkerEvent calls this
// on whichever unit sent the event, and a type that does hold units overrides it.
void MatToken::letGoOf(MatToken&) {}

bool MatToken::isWorker() const {
    return false;
}

void MatToken::releaseWorkerEvent() {
    if (!nextEv_ || nextEv_->type != workerEventType)
        return;
    // A unit on a line is held by no worker: its event is only dropped.
    if (prod_ && prod_->isLine()) {
        // A remembered record belongs to the unit and is freed here. One that is not remembered is
        // left alone, and just the pointer to it goes.
        if (flags_ & rememberedEv) {
            flags_ &= ~rememberedEv;
            nextEv_->discardAndFree();
        }
        nextEv_ = nullptr;
        return;
    }
    // The worker that sent the event must not stay bound to a unit that goes.
    OLObject* sender = nextEv_->sender ? nextEv_->sender->getOLObject() : nullptr;
    // The sender can be any object, or null when its link is empty. dynamic_cast answers null in
    // both cases unless the sender really is a unit.
    if (auto* worker = dynamic_cast<MatToken*>(sender))
        worker->letGoOf(*this);
}

// Books the unit's life into its class and then takes it apart. The unit no longer exists when
// this returns, so callers must not touch it afterwards.
void MatToken::destroyNow() {
    MatToken* numbering = unitClass();
    const bool booksLife =
        !(flags_ & numberedCopy) && statisticsOn() && numbering && numbering->statisticsOn();
    // Only the life statistics need the time: the walk to the controller is not made without.
    EventCtl* controller = booksLife ? eventController() : nullptr;
    // A unit goes mostly after its last event, at a drain.
    if (nextEv_) [[unlikely]]
        releaseWorkerEvent();
    if (controller) {
        const double now = controller->absoluteTime();
        UnitStatistics& sums = *numbering->statistics();
        // A record that would book nothing adds nothing: asked here, a unit that goes the
        // moment it is made, at a drain behind its source, makes no call to book.
        if (booksStatisticsAt(now))
            sums.add(bookRecordUpTo(*controller));
        // The time from creation to now: a unit made at 40 and destroyed at 100 adds 60 to its
        // class.
        sums.lifeTime += now - creationTime_;
        ++sums.noOfDestructions;
    }
    // Only a unit with extras or carrying units has animation positions to drop or an object
    // to let go after it.
    if (extras_ || (flags_ & carriesUnits)) [[unlikely]] {
        // The return has to follow directly, because the unit has been deleted by then.
        destroyWithExtras();
        return;
    }
    destroyRest();
}

[[gnu::noinline]] void MatToken::destroyWithExtras() {
    applyKeptAnimationPositions(nullptr, true);
    // Moved into a local list, since destroyRest deletes the unit together with its extras. The
    // held objects go after the unit because code that handled it may have worked on them until
    // the end.
    std::vector<ObjLink*> held = extras_ ? std::move(extras_->heldBack) : std::vector<ObjLink*>();
    destroyRest();
    if (!held.empty())
        letGo(std::move(held));
}

[[gnu::always_inline]] inline void MatToken::destroyRest() {
    // The flag comes first, so that it is already set when the steps below notify others about the
    // unit.
    flags_ |= displaySuppressed;
    // Whoever waits for this unit is told while it is still whole. The destructor does the same
    // again for units that are deleted without coming through here.
    blockedBy_.notifyAndClear(*this);
    if (derivativeCount() > 0)
        detachDerivedUnits();
    // What the network object's destroyNow does, without the call.
    destroyDerivatives();
    // Must stay the last statement, as no member may be used after it.
    delete this;
}

void MatToken::releaseAfterHandling(NwObj& object) {
    // The handling ends with the unit's last use, unless a deletion being prepared leaves the
    // object to its root.
    if (busyCount() > 0 && object.hasFlag(flagDeleted) && object.busyCount() == 1 &&
        !TolvaneObject::deletionRoot()) {
        // The object's last use is handed to the unit's list and not given back, so its count
        // stays at 1 until the unit's own handling ends.
        holdBack(object);
        return;
    }
    KeptInUse::release(object);
}

void MatToken::carrierChanged() {
    // Keeps the bit in step with the carrier, so that destroyNow can learn from flags_ alone
    // whether the unit can carry others.
    setFlag(carriesUnits, getCarrier() != nullptr);
}

EventCtl* MatToken::eventController() const {
    return EventCtl::controllerOf(*this);
}

// Paths and numbering

std::optional<std::string> MatToken::getPath() const {
    // A class has an ordinary path. A unit is named by the path of its origin, a colon and its
    // number: an origin path of Box and the number 12 give Box:12.
    if (isClass())
        return Node::getPath();
    std::optional<std::string> path;
    if (const NwObj* numbering = origin())
        path = numbering->getPath();
    else
        path = Node::getPath();
    // With no path at all, the result is still the colon and the number, not an empty answer.
    if (!path)
        path.emplace();
    *path += ':';
    *path += std::to_string(no_);
    return path;
}

// Builds the same text as getPath straight into the buffer, without a string in between. The
// numbered part is written for a unit when no value is wanted, and then the answer is 0.
std::uint32_t MatToken::appendPathTo(std::string& buffer, bool valueWanted) {
    if (valueWanted || isClass())
        return Node::appendPathTo(buffer, valueWanted);
    if (NwObj* numbering = origin())
        numbering->appendPathTo(buffer, false);
    else
        Node::appendPathTo(buffer, false);
    buffer += ':';
    // A 32-bit number has at most 11 characters with its sign, so 16 are enough and to_chars
    // cannot run out of room.
    char digits[16];
    buffer.append(digits, std::to_chars(digits, digits + sizeof digits, no_).ptr);
    return 0;
}

// Empties the index and files the numbered units again from the list of derivatives, which is the
// source the index can be rebuilt from at any time.
void MatToken::rebuildInstanceIndex() {
    if (InstanceIndex* index = indexIfAny())
        index->clear();
    forEachNumberedUnit([this](MatToken& unit) { instanceIndex().noteUnit(unit); });
}

// Fills the index on first need, so a class whose units are never looked up by number does not pay
// for it. It is marked filled after the walk and not walked again while that mark stands. Null
// means that the class has no index.
InstanceIndex* MatToken::filledIndex() const {
    InstanceIndex* index = indexIfAny();
    if (index && !index->filled()) {
        forEachNumberedUnit([index](MatToken& unit) { index->add(unit); });
        index->markFilled();
    }
    return index;
}

// Passes over units without a number and over numbered copies, which share the number of their
// original and would hide it. The walk goes by position, so visit must not add or remove
// derivatives.
void MatToken::forEachNumberedUnit(const std::function<void(MatToken&)>& visit) const {
    for (std::int32_t i = 0; i < derivativeCount(); ++i) {
        NwObj* derived = derivativeAt(i);
        if (!derived->isKindOf(Class()))
            continue;
        auto* unit = static_cast<MatToken*>(derived);
        if (unit->no_ != 0 && !(unit->flags_ & numberedCopy))
            visit(*unit);
    }
}

// Statistics

UnitStatistics* MatToken::statistics() {
    // Statistics have three states: a made record, a deferred start of 0 or more, and off with a
    // start of -1. statisticsMade_ tells which member of statistics_ counts. A deferred record is
    // made here on first use, so a unit that never books anything never needs one.
    if (!statisticsMade_ && statistics_.deferredStart >= 0) {
        auto* record = new UnitStatistics();
        // The start is read before takeStatistics runs, as that call resets it to -1.
        record->start = record->last = statistics_.deferredStart;
        takeStatistics(record);
    }
    return madeRecord();
}

// Lets a reader see the values without making a record. For a deferred start the caller's object
// is filled and its address returned, so the answer lives no longer than that object.
const UnitStatistics* MatToken::statisticsAsBooked(UnitStatistics& fresh) const {
    if (statisticsMade_ || statistics_.deferredStart < 0)
        return madeRecord();
    fresh = UnitStatistics{};
    fresh.start = fresh.last = statistics_.deferredStart;
    return &fresh;
}

UnitStatistics* MatToken::bookStatisticsUpTo(const EventCtl& controller) {
    return booksStatisticsAt(controller.absoluteTime()) ? &bookRecordUpTo(controller) : nullptr;
}

UnitStatistics& MatToken::bookRecordUpTo(const EventCtl& controller) {
    // A deferred record that books is made now.
    UnitStatistics& record = *statistics();
    record.bookUpTo(*this, controller);
    return record;
}

// The unit becomes the owner: dropStatistics deletes the record later. A record it already had is
// deleted first.
void MatToken::takeStatistics(UnitStatistics* record) {
    dropStatistics();
    statistics_.record = record;
    statisticsMade_ = true;
}

void MatToken::dropStatistics() {
    if (statisticsMade_)
        delete statistics_.record;
    statisticsMade_ = false;
    // A negative start means off, so this also ends a deferred record that was never made.
    statistics_.deferredStart = -1;
}

void MatToken::toggleStatistics() {
    if (statisticsOn()) {
        dropStatistics();
    } else {
        EventCtl* controller = eventController();
        // A time below 0 is raised to 0 on the next line, because a negative start would read as
        // statistics turned off.
        const double now = controller ? controller->absoluteTime() : 0;
        deferStatistics(now > 0 ? now : 0);
    }
    // Read again after the change, so the loop can pass over units that already have the wanted
    // state. Calling toggle on those would turn them the wrong way.
    const bool on = statisticsOn();
    for (std::int32_t i = 0; i < derivativeCount(); ++i) {
        NwObj* derived = derivativeAt(i);
        if (!derived->isKindOf(Class()))
            continue;
        auto* unit = static_cast<MatToken*>(derived);
        // Units with a setting of their own keep it. The others follow and pass the change on to
        // their own derivatives through the same method.
        if (!(unit->flags_ & ownStatistics) && unit->statisticsOn() != on)
            unit->toggleStatistics();
    }
}

// Vector graphics

void MatToken::setVectorGraphicsActive(bool on) {
    // What was drawn goes, whether rectangle or icon, before the other look is drawn.
    redraw(Redraw::erase);
    auto* originUnit =
        origin() && origin()->isKindOf(Class()) ? static_cast<MatToken*>(origin()) : nullptr;
    if (!on) {
        // Without the own bit set here, a unit switched off by itself could not be told from one
        // that merely follows a class without graphics.
        vectorGraphics_.reset();
        flags_ |= ownVectorgraphic;
    } else if (originUnit && originUnit->vectorGraphics_) {
        // Switched on under an origin that has graphics, the unit shares the origin's record and
        // stops owning one, so the look comes from the origin again.
        vectorGraphics_ = originUnit->vectorGraphics_;
        flags_ &= ~ownVectorgraphic;
    } else if (!vectorGraphics_) {
        vectorGraphics_ = std::make_shared<MatTokenVectorGraphics>(defaultVectorGraphics());
        flags_ |= ownVectorgraphic;
    }
    for (std::int32_t i = 0; i < derivativeCount(); ++i) {
        NwObj* derived = derivativeAt(i);
        if (!derived->isKindOf(Class()))
            continue;
        auto* unit = static_cast<MatToken*>(derived);
        // A unit that does not own the switch follows it. One that does is touched only if it
        // stays on while the class is switched off and it has been sharing a record.
        if (!(unit->flags_ & ownVectorgraphicActive)) {
            unit->setVectorGraphicsActive(on);
        } else if (!on && unit->vectorGraphics_ && !(unit->flags_ & ownVectorgraphic)) {
            // A unit that keeps its own switch on keeps looking the same.
            auto copy = std::make_shared<MatTokenVectorGraphics>(*unit->vectorGraphics_);
            // Marks every setting as the unit's own, since there is no longer a class record from
            // which any of them could come.
            copy->ownBits = MatTokenVectorGraphics::allOwn;
            unit->vectorGraphics_ = std::move(copy);
            unit->flags_ |= ownVectorgraphic;
        }
    }
    redraw(Redraw::draw);
}

MatTokenVectorGraphics MatToken::defaultVectorGraphics() const {
    return MatTokenVectorGraphics::defaultsFor(*this);
}

void MatToken::makeVectorGraphicsOwn() {
    if (!vectorGraphics_ || (flags_ & ownVectorgraphic))
        return;
    auto copy = std::make_shared<MatTokenVectorGraphics>(*vectorGraphics_);
    // The copy begins with nothing marked as its own, because at this moment it still equals the
    // shared record. The caller then sets the bit of the setting it changes.
    copy->ownBits = 0;
    vectorGraphics_ = std::move(copy);
    flags_ |= ownVectorgraphic;
}

void MatToken::resetAnilineDirection(const MatToken& origin) {
    if (!vectorGraphics_ || !(flags_ & ownVectorgraphic))
        return;
    constexpr std::uint8_t otherSettings =
        MatTokenVectorGraphics::allOwn & ~MatTokenVectorGraphics::ownAnilineDirection;
    redraw(Redraw::erase);
    // While another setting is still the unit's own, the record has to stay and just the direction
    // is given up. When nothing else is its own, the whole record is exchanged for the origin's.
    if ((vectorGraphics_->ownBits & otherSettings) || !origin.vectorGraphics_) {
        vectorGraphics_->ownBits &= ~MatTokenVectorGraphics::ownAnilineDirection;
        vectorGraphics_->anilineDirection = origin.defaultVectorGraphics().anilineDirection;
    } else {
        vectorGraphics_ = origin.vectorGraphics_;
        flags_ &= ~ownVectorgraphic;
    }
    passVectorGraphicsDown();
    redraw(Redraw::draw);
    if (ObjectDialogWindows* windows = ObjectDialogWindows::installed())
        windows->dialogEvent(*this, refillGraphicsPageEvent);
}

void MatToken::setAnilineDirection(int direction) {
    if (!vectorGraphics_)
        return;
    redraw(Redraw::erase);
    // Has to come before the writes below. The record may be shared with the class and its other
    // units, and writing into it would change them all.
    makeVectorGraphicsOwn();
    vectorGraphics_->ownBits |= MatTokenVectorGraphics::ownAnilineDirection;
    // Two values are possible: 0, 1 and negative numbers give 1, while 2 and above give 2.
    vectorGraphics_->anilineDirection = direction < 2 ? 1 : 2;
    passVectorGraphicsDown();
    redraw(Redraw::draw);
    if (ObjectDialogWindows* windows = ObjectDialogWindows::installed())
        windows->dialogEvent(*this, refillGraphicsPageEvent);
}

void MatToken::passVectorGraphicsDown() {
    if (!vectorGraphics_)
        return;
    for (std::int32_t i = derivativeCount(); i-- > 0;) {
        NwObj* derived = derivativeAt(i);
        if (!derived->isKindOf(Class()))
            continue;
        auto* unit = static_cast<MatToken*>(derived);
        if (!unit->vectorGraphics_)
            continue;
        if ((unit->flags_ & ownVectorgraphic) && unit->vectorGraphics_ != vectorGraphics_)
            unit->vectorGraphics_->takeUnownedFrom(*vectorGraphics_);
        unit->passVectorGraphicsDown();
    }
}

// Blocking

BlockedByList* MatToken::blockedByList(double*& begin) {
    // Gives out the address of blockBegin_ too, so the caller can note when the blocking began.
    // changeSpeed sets it back to -1 once the unit moves again.
    begin = &blockBegin_;
    return &blockedBy_;
}

// Dimensions and placement

void MatToken::setDimensions(double length, double width, double height) {
    measures_.set(&TokenMeasurements::length, length);
    measures_.set(&TokenMeasurements::width, width);
    measures_.set(&TokenMeasurements::height, height);
    flags_ |= ownLength | ownWidth | ownHeight;
}

double MatToken::extentAt(std::uint8_t orientation) const {
    // The orientation counts quarter turns, so at 1 and 3 the unit lies across and its width runs
    // along the line. A unit 2 long and 0.5 wide takes up 2, 0.5, 2 and 0.5 at orientations 0 to
    // 3.
    return orientation == 1 || orientation == 3 ? measures_->width : measures_->length;
}

namespace {

PosSeg* neighbourBySide(const PosSeg* segment) {
    if (!segment)
        return nullptr;
    // Goes by how the unit lies and not by how it moves. On a segment with differentDir the unit's
    // front faces the entrance. segmentAhead is the counterpart that takes the direction of travel
    // into account.
    return segment->differentDir ? segment->towardsEntrance() : segment->towardsExit();
}

} // namespace

PosSeg* MatToken::segmentAheadOfFirst() const {
    return neighbourBySide(content_);
}

PosSeg* MatToken::segmentAheadOfLast() const {
    return neighbourBySide(content_ ? content_->lastOfUnit() : nullptr);
}

bool MatToken::isOnTurningElement() const {
    for (const PosSeg* segment = content_; segment; segment = segment->nextOfUnit)
        if (segment->element && segment->element->isTurning())
            return true;
    return false;
}

PosSeg* MatToken::leadingSegment() const {
    if (!content_)
        return nullptr;
    // The segments are chained from the unit's front, content_, to its rear. A unit moving
    // backwards leads with its rear, hence the last one.
    return movingBackwards_ ? content_->lastOfUnit() : content_;
}

PosSeg* MatToken::trailingSegment() const {
    if (!content_)
        return nullptr;
    return movingBackwards_ ? content_ : content_->lastOfUnit();
}

// The unit becomes the owner of the record: from now on it has to discard and free it.
// setPendingEvent stores the same pointer without the bit, and the record is then left to the
// controller.
void MatToken::holdEvent(EventRecord* record) {
    nextEv_ = record;
    flags_ |= rememberedEv;
}

void MatToken::setPendingEvent(EventRecord* record) {
    nextEv_ = record;
    flags_ &= ~rememberedEv;
}

// Motion: kinematics

namespace {

constexpr double tolerance = MatToken::tolerance;

bool isFinite(double value) {
    return std::isfinite(value);
}

// The time to cover d from speed v with acceleration a within a phase ending at A or a stop
// at B (-1 none): -3 when the phase ends first, -2 when the unit stops first.
double timeWithinPhase(double v, double A, double B, double d, double a) {
    double t = MatToken::timeToCover(v, a, d);
    if (t <= -tolerance)
        return -1;
    if (t < 0)
        t = 0;
    // A tie goes to the phase's end. At speed 2 without acceleration, 10 are covered in 5; with A
    // = 5 the answer is -3, with A = 6 it is 5. When A is given, B is not looked at.
    if (A != -1)
        return A - t < tolerance ? -3 : t;
    if (B != -1)
        return B - t < tolerance ? -2 : t;
    return t;
}

} // namespace

double MatToken::travelDistance(double t, double v, double a) const {
    double d = v * t;
    if (a != 0)
        d = (v + a * t / 2) * t;
    // A sum against the direction of travel counts as no movement, because braking does not turn a
    // unit round. A forward unit at speed 2 with acceleration -1 gets (2 - 1.5) * 3 = 1.5 after 3,
    // but (2 - 3) * 6 = -6 after 6, which becomes 0.
    if ((!movingBackwards_ && d < 0) || (movingBackwards_ && d > 0))
        return 0;
    return d;
}

double MatToken::timeToCover(double v, double a, double d) {
    // Without acceleration the answer is plain division. It may be negative when the distance lies
    // behind, which callers must expect, while -1 stands for a unit that does not move at all.
    if (std::fabs(a) < tolerance) {
        if (std::fabs(v) < tolerance)
            return -1;
        return d / v;
    }
    // Solves d = v*t + a*t*t/2 for t. With v = 1, a = 2 and d = 6 this is 24 + 1 = 25, the root is
    // 5, and the two solutions are 2 and -3, of which earlierTime takes 2.
    double discriminant = 2 * d * a + v * v;
    if (discriminant < 0) {
        // Touching paths are kept: rounding below zero counts as zero.
        if (discriminant <= -1e-12)
            return -1;
        discriminant = 0;
    }
    const double s = std::sqrt(discriminant);
    return earlierTime((s - v) / a, (-v - s) / a);
}

// Picks the first moment that is not in the past. Values down to just below zero count as now, so
// 2 and -3 give 2, 0 and 4 give 0, and two clearly negative ones give -1.
double MatToken::earlierTime(double x, double y) {
    const bool first = x > -tolerance;
    const bool second = y > -tolerance;
    if (first && second) {
        if (x > 0 && y > 0)
            return std::min(x, y);
        return 0;
    }
    if (first)
        return std::max(x, 0.0);
    if (second)
        return std::max(y, 0.0);
    return -1;
}

double MatToken::timeToDistance(double A, double B, double d, double a) const {
    return timeWithinPhase(motion().currentSpeed, A, B, d, a);
}

double MatToken::relativeCloseTime(double w, double b, bool aheadStopped, double o,
                                   bool sameDirection, bool touching) const {
    const double v = motion().currentSpeed;
    const double a = motion().lastA;
    // The problem is turned into one motion: the distance o between the units is closed with the
    // difference of their accelerations, da, and of their speeds, dv.
    const double da = a - b;
    double dv = v - w;
    const bool aheadFaster = movingBackwards_ ? v > w : w > v;
    // With equal accelerations the gap changes evenly, so the answer is o / dv: speeds 3 and 1
    // with a gap of 4 give 2. The cases before that division deal with units that do not close up
    // or already touch.
    if (std::fabs(da) < 1e-14) {
        if (std::fabs(dv) < tolerance)
            return -1;
        if (sameDirection) {
            const bool notBehind = movingBackwards_ ? o < tolerance : o > -tolerance;
            if (!touching && notBehind && aheadFaster)
                return -1;
            if (touching && std::fabs(o) < tolerance)
                return aheadFaster ? 0 : -1;
        }
        // A stopped unit ahead does not move whatever its stored acceleration says, so this unit's
        // own accelerated motion alone covers the gap.
        if (a != 0 && aheadStopped)
            return timeToCover(v, a, o);
        if (b != 0 && (flags_ & (bmpd | stopped)))
            return timeToCover(w, b, o);
        return o / dv;
    }
    const bool towards = movingBackwards_ ? da <= -tolerance : da >= tolerance;
    if (std::fabs(o) < tolerance) {
        if (!sameDirection)
            return touching ? -1 : 0;
        const bool approaching = movingBackwards_ ? dv <= -tolerance : dv >= tolerance;
        if (approaching || (std::fabs(dv) < tolerance && towards))
            return touching ? -1 : 0;
        if (touching)
            return 0;
        // The units stand end to end and part, but this one gains on the other later. With dv = -1
        // and da = 2 they meet again at 1, where -1 + 1 is back to 0.
        return towards ? -2 * dv / da : -1;
    }
    if (std::fabs(dv) < tolerance)
        dv = 0;
    double discriminant = 2 * o * da + dv * dv;
    if (discriminant < 0) {
        if (discriminant <= -1e-12)
            return -1;
        discriminant = 0;
    }
    const double s = std::sqrt(discriminant);
    const double r1 = (s - dv) / da;
    const double r2 = (-dv - s) / da;
    if (r1 < 0 && r2 < 0)
        return -1;
    // Of the two meetings the one where the gap first closes is wanted. A gap of 3 with dv = 4 and
    // da = -2 gives r1 = 1 and r2 = 3, and a forward unit takes 1.
    double answer = movingBackwards_ ? (o >= tolerance ? r1 : r2) : (o <= -tolerance ? r2 : r1);
    if (answer < 0)
        answer = answer <= -tolerance ? -1 : 0;
    return answer;
}

// Motion: phases and closing times

bool MatToken::countsForStation(const Node&) const {
    return true;
}

// Looks from the unit itself towards the front and then from the wagon behind it towards the rear.
// Null comes back for a unit that is not coupled, and for a train in which no member is the head.
const MatToken* MatToken::trainHead() const {
    if (!isCoupled())
        return nullptr;
    for (const MatToken* wagon = this; wagon; wagon = wagon->frontWagon())
        if (wagon->isTrainHead())
            return wagon;
    for (const MatToken* wagon = rearWagon(); wagon; wagon = wagon->rearWagon())
        if (wagon->isTrainHead())
            return wagon;
    return nullptr;
}

void MatToken::driveValues(double& speed, bool& backwards) const {
    speed = 0;
    backwards = false;
    if (!prod_ || !prod_->conveys()) {
        // Plain units have no drive of their own.
        double acceleration = 0;
        double braking = 0;
        // When the unit has no drive, the values are set to zero again, because the call may have
        // written into them before it answered.
        if (!selfDrive(speed, acceleration, braking, backwards)) {
            speed = 0;
            backwards = false;
        }
        return;
    }
    speed = prod_->conveyorSpeed();
    backwards = prod_->conveysBackwards();
    // The belt's speed is told in the belt's direction, but the unit may lie the other way round
    // under its booking point. A belt running forwards at 0.5 is then -0.5 and backwards for the
    // unit.
    if (bookPos_ && bookPos_->differentDir) {
        speed = -speed;
        backwards = !backwards;
    }
}

namespace {

// The acceleration the unit moves with: only in contact does a unit without acceleration follow
// the changing speed of the unit ahead; apart it keeps its own.
double accelerationFollowed(const MatToken& unit, const MatToken* ahead) {
    if (!unit.usesAcceleration() && unit.hasFlag(MatToken::bmpd) && ahead &&
        ahead->usesAcceleration() && !ahead->hasFlag(MatToken::stopped))
        return ahead->motion().lastA;
    return unit.motion().lastA;
}

} // namespace

// Works out when the current acceleration ends: by reaching the drive's speed (reach) or by a
// stand (stop), with the distance covered until then. A unit with an infinite speed or no
// acceleration gets the phase with its initial values.
MatToken::Phase MatToken::accelerationPhase(const MatToken* ahead, EventCtl* controller) const {
    Phase phase;
    const double v = motion().currentSpeed;
    if (!isFinite(v))
        return phase;
    const double a = accelerationFollowed(*this, ahead);
    if (std::fabs(a) < tolerance)
        return phase;
    double target = 0;
    bool backwards = false;
    driveValues(target, backwards);
    if ((flags_ & bmpd) && ahead && ahead->prod_ && ahead->prod_->conveys()) {
        // A collided unit follows the conveyor under the unit ahead.
        ahead->prod_->updateUnitMovement(controller);
        target = ahead->prod_->conveyorSpeed();
        if (ahead->bookPos_ && ahead->bookPos_->differentDir)
            target = -target;
    }
    auto stopPhase = [&] {
        // The speed runs down to 0 at -v / a: speed 2 with acceleration -0.5 stops after 4 and
        // covers (2 - 1) * 4 = 4.
        phase.stop = -v / a;
        phase.distance = std::fabs(travelDistance(phase.stop, v, a));
    };
    // The drive points against the travel, so the unit has to come to a stand before its drive
    // speed means anything.
    if (backwards != movingBackwards_) {
        stopPhase();
        return phase;
    }
    // An infinite drive speed is never reached, so the phase has no end.
    if (!isFinite(target)) {
        phase.reach = phase.distance = std::numeric_limits<double>::infinity();
        return phase;
    }
    // From speed 1 to a drive speed of 5 with acceleration 2 takes 2, and the unit covers (1 + 2)
    // * 2 = 6 on the way. A negative result means that the acceleration leads away from the
    // drive's speed.
    phase.reach = (target - v) / a;
    if (phase.reach >= tolerance) {
        phase.distance = std::fabs(travelDistance(phase.reach, v, a));
        return phase;
    }
    if (phase.reach > -tolerance) {
        phase.distance = 0;
        if (!(flags_ & bmpd))
            return phase;
        auto reachedNow = [controller](const EventRecord* event) {
            return controller && event && event->type == speedReachedEventType &&
                   event->time == controller->now();
        };
        // A unit in contact that is at its target counts as done if its own event or that of the
        // unit ahead reports the speed reached at this very moment. Otherwise it may still be
        // slowing down behind the other, and the tests below decide.
        if (reachedNow(nextEv_) || (ahead && reachedNow(ahead->nextEv_)))
            return phase;
    }
    if (a * v > 0)
        return phase;
    // The unit is slowing down and its target is not ahead of it, so the remaining end of the
    // phase is the stop, or none if it already stands.
    phase.reach = phase.distance = -1;
    if (std::fabs(v) >= tolerance)
        stopPhase();
    return phase;
}

// Answers the time to cover x, or a code: -3 when the drive's speed is reached first, -2 when the
// unit stops first, -1 when it does not get there. A and B are the ends of those two phases, with
// -1 for none.
double MatToken::timeToReach(const MatToken* ahead, double A, double B, double x, bool touching) {
    const double v = motion().currentSpeed;
    if (!isFinite(v))
        return 0;
    // The point lies behind the unit. While it stands there is no speed to divide by, so the sign
    // of x is compared with its direction.
    if (v != 0 ? x / v <= -tolerance : (movingBackwards_ ? x > 0 : x < 0))
        return -1;
    if (std::fabs(motion().lastA) < tolerance) {
        const double a = accelerationFollowed(*this, ahead);
        return timeToDistance(A, B, x, a);
    }
    double driveSpeed = 0;
    bool driveBackwards = false;
    driveValues(driveSpeed, driveBackwards);
    if (driveBackwards != movingBackwards_ || B != -1) {
        if (!(flags_ & (bmpd | rememberedEv)) && std::fabs(B) < tolerance && nextEv_ &&
            nextEv_->type != stopEventType)
            return -1;
        // The distance left until the stop. With speed 2, acceleration -1 and B = 2 it is 2, so x
        // = 3 gives -2, while x = 1.5 is reached after 1.
        const double o = std::fabs(motion().lastA * B * B / 2 + v * B);
        // A point within rounding of the stopping place counts as reached only by a unit that
        // already touches; without contact the stop comes first.
        if (std::fabs(x) >= o || (!touching && o - std::fabs(x) < tolerance))
            return -2;
        const double t = timeToCover(v, motion().lastA, x);
        return t != -1 ? t : -2;
    }
    if (A > -tolerance) {
        const double o = std::fabs(motion().lastA * A * A / 2 + v * A);
        if (std::fabs(x) >= o || (!touching && o - std::fabs(x) < tolerance))
            return -3;
        const double t = timeToCover(v, motion().lastA, x);
        return t == -1 ? -3 : t;
    }
    // No phase is left and the speed is within rounding of zero, so the remainder is wiped out.
    // Left in place, it would keep the unit counting as moving.
    if (std::fabs(v) < tolerance) {
        standStill(true);
        return -1;
    }
    return -2;
}

// Answers when this unit meets the one lying on p, using the codes of timeToReach. The gap o is c
// less d, and its sign follows the line, so a forward unit has a positive gap ahead of it.
double MatToken::timeToCloseGap(double A, double B, const PosSeg& p, double c, double d, double e,
                                bool touching) const {
    const double o = c - d;
    const double v = motion().currentSpeed;
    const bool forwards = !movingBackwards_;
    const PosSeg* lead = leadingSegment();
    const MatToken* ahead = p.unit;
    if (!lead || !ahead)
        return -1;
    const PosSeg* aheadSegment = &p;
    bool match = matchesSegmentOrientation(*lead, p);
    // A unit ahead without acceleration that is itself in contact moves as the front of its chain
    // does. That front is therefore used for speed and acceleration, provided the chain runs the
    // same way.
    if (match && !ahead->useAcc_ && accelerationInUse_ && (ahead->flags_ & bmpd)) {
        PosSeg* segment = nullptr;
        const MatToken* front = ahead->leadingCollidedUnit(segment);
        if (front && front != ahead && segment &&
            ahead->matchesSegmentOrientation(*ahead->leadingSegment(), *segment)) {
            ahead = front;
            aheadSegment = segment;
            match = matchesSegmentOrientation(*lead, *segment);
        }
    }
    double t = ahead->motion().currentSpeed;
    double b = ahead->motion().lastA;
    // The other unit both moves and lies the opposite way, so its speed and acceleration are
    // turned round to be comparable with this unit's.
    if (ahead->movingBackwards_ != movingBackwards_ &&
        aheadSegment->differentDir != lead->differentDir) {
        t = -t;
        b = -b;
    }

    // What the unit ahead still has to clear of the element.
    double s = 0;
    const MatToken* owner = p.unit;
    if (match) {
        if (!owner->movingBackwards_) {
            for (const PosSeg* next = p.nextOfUnit; next; next = next->nextOfUnit)
                s += next->stretch();
        } else {
            for (const PosSeg* previous = &p; previous != owner->content_;) {
                previous = previous->prevOfUnit;
                s += previous->stretch();
            }
        }
        if (owner->flags_ & frontBeyondLine)
            s += owner->content_->frontOffset;
        if (owner->flags_ & backBeyondLine)
            s += owner->extent() - owner->content_->lastOfUnit()->rearOffset;
    } else {
        const bool nearSide =
            !owner->movingBackwards_ ? &p != owner->content_ : p.nextOfUnit != nullptr;
        if (nearSide) {
            if (isFinite(v)) {
                if (std::fabs(v) < tolerance)
                    return touching ? 0 : -1;
                if (std::fabs(o) < tolerance)
                    return touching ? -1 : 0;
                const double r = o / v;
                return r <= -tolerance ? -1 : r;
            }
            if (e == -1 || (forwards ? e > o : e > -o))
                return touching ? -1 : 0;
        }
    }
    // Until the other unit has drawn in the rest of its length, its end on this side does not move
    // away. The closing time then has two parts: before and after that length has cleared.
    const bool stretch = match && std::fabs(s) >= tolerance;

    if (useAcc_ || ahead->useAcc_) {
        double ownDrive = 0;
        bool ownBackwards = false;
        driveValues(ownDrive, ownBackwards);
        double aheadDrive = 0;
        bool aheadBackwards = false;
        ahead->driveValues(aheadDrive, aheadBackwards);
        double g = -1;
        double h = -1;
        double l = -1;
        if (b != 0 && !(ahead->flags_ & bmpd)) {
            if (aheadBackwards == ahead->movingBackwards_) {
                // When the unit ahead reaches its drive speed: from 1 to 3 with acceleration 0.5
                // takes 4. A moment in the past counts as none.
                g = (aheadDrive - t) / b;
                if (g <= -tolerance)
                    g = -1;
                l = g;
            } else if (std::fabs(t) >= tolerance) {
                h = -t / b;
                if (h <= -tolerance)
                    h = -1;
                l = h;
            }
        }
        double J = 0;
        bool closed = false;
        if (stretch) {
            const double cleared = owner->movingBackwards_ ? -s : s;
            double K = timeWithinPhase(t, g, h, cleared, b);
            // The unit ahead reaches its drive speed before it has cleared its length, and the
            // rest goes at that even speed. From 1 with acceleration 1 to a drive speed of 3 at g
            // = 2, it covers 4; if 10 are to be cleared, K = 2 + 6 / 3 = 4.
            if (K == -3) {
                const double L = ahead->travelDistance(g, t, b);
                K = g + timeToCover(aheadDrive, 0, cleared - L);
            }
            if (K != -1 && K != -2) {
                double M = 0;
                double ownSpeed = 0;
                double ownAcceleration = 0;
                // M is how far this unit has come by the time K, with its speed and acceleration
                // then. If its own phase ends before K, the stretch up to that end and the even
                // stretch after it are added up.
                if (B != -1 && K > B) {
                    M = travelDistance(B, v, motion().lastA);
                } else if (A != -1 && K > A) {
                    M = travelDistance(A, v, motion().lastA) + (K - A) * ownDrive;
                    ownSpeed = ownDrive;
                } else {
                    M = travelDistance(K, v, motion().lastA);
                    ownSpeed = v + motion().lastA * K;
                    ownAcceleration = motion().lastA;
                }
                double aheadSpeed = t + b * K;
                double aheadAcceleration = b;
                if (h != -1 && K > h) {
                    aheadSpeed = aheadAcceleration = 0;
                } else if (g != -1 && K > g) {
                    aheadSpeed = aheadDrive;
                    aheadAcceleration = 0;
                }
                const double ds = ownSpeed - aheadSpeed;
                const double db = ownAcceleration - aheadAcceleration;
                if (touching && (forwards ? o < tolerance : o > -tolerance)) {
                    if ((forwards ? M - c > -tolerance : M - c < tolerance) ||
                        (std::fabs(ds) < tolerance && std::fabs(db) < tolerance)) {
                        J = -1;
                    } else {
                        const double r = timeToCover(ds, db, o - M);
                        J = r >= tolerance ? r + K : -1;
                    }
                } else if (forwards ? M - o <= -tolerance : M - o >= tolerance) {
                    // At K this unit has not yet crossed the gap, so the rest is closed with the
                    // differences in speed and acceleration that hold from then on, and K is added
                    // to the result.
                    const double r = timeToCover(ds, db, o - M);
                    J = r >= 0 ? r + K : -1;
                } else {
                    // The unit arrives while the other's end is still in place, so its own motion
                    // alone gives the time.
                    J = timeToCover(v, motion().lastA, o);
                }
                closed = true;
            }
        }
        if (!closed)
            J = relativeCloseTime(t, b, (ahead->flags_ & stopped) != 0, o, match, touching);
        const bool ownDirection = ownBackwards == movingBackwards_;
        if (J > -tolerance) {
            J = std::max(J, 0.0);
            // The meeting counts only if it falls before the end of this unit's own phase. After
            // that the speeds used here are no longer true, and the code makes the caller plan the
            // phase's end.
            if (ownDirection && A != -1 && J - A > -tolerance)
                return -3;
            if (!ownDirection && B != -1 && J - B > -tolerance)
                return -2;
            if (l == -1 || J - l <= -tolerance)
                return J;
            return -1; // the unit ahead replans this one when its phase ends
        }
        if (ownDirection && A != -1)
            return -3;
        if (!ownDirection && B != -1)
            return -2;
        return -1;
    }

    if (!isFinite(v) || !isFinite(t)) {
        const double inf = std::numeric_limits<double>::infinity();
        const bool overtakes = (v == inf && t != inf) || (v == -inf && t != -inf);
        return overtakes && (e == -1 || (forwards ? e > o : e > -o)) ? 0 : -1;
    }

    // Without acceleration, k is the time the unit ahead needs to clear its length. With speeds 3
    // and 1, a length of 2 and a gap of 10, k is 2; 6 are covered by then, and the other 4 close
    // at 2, so the answer is 2 + 2 = 4.
    if (stretch && std::fabs(t) >= tolerance) {
        const double k = std::fabs(s / t);
        const double dl = v - t;
        const double q = (o - v * k) / dl;
        if (touching && (forwards ? o < tolerance : o > -tolerance)) {
            if ((forwards ? v * k - c > -tolerance : v * k - c < tolerance) ||
                std::fabs(dl) < tolerance || q <= -tolerance)
                return -1;
            return q + k;
        }
        // The gap is crossed before the other unit has cleared. In the same example a gap of 5 is
        // less than the 6 covered in k, so the answer is 5 / 3.
        if (forwards ? v * k - o > -tolerance : v * k - o < tolerance)
            return o / v;
        if (forwards ? dl >= tolerance : dl <= -tolerance)
            return q + k;
        return -1;
    }

    const double dl = v - t;
    if (std::fabs(dl) < tolerance)
        return -1;
    const bool aheadFaster = forwards ? t > v : t < v;
    if (match && !touching && aheadFaster && (forwards ? o > -tolerance : o < tolerance))
        return -1;
    if (touching && std::fabs(o) < tolerance)
        return match && aheadFaster ? 0 : -1;
    const double r = o / dl;
    return r > -tolerance ? r : -1;
}

void MatToken::noteSensorPositions() {
    if (!content_)
        return;
    const PosSeg& first = *content_;
    const PosSeg& last = *content_->lastOfUnit();
    const double front = first.differentDir ? first.rearCoordinate() : first.pos;
    const double rear = last.differentDir ? last.pos : last.rearCoordinate();
    // Both old positions are read before either is set, because the front may take over the rear's
    // value and the rear the front's.
    const double oldFront = motion().lastSensorFrontPos;
    const double oldRear = motion().lastSensorRearPos;
    // Turned round, the front stands where the rear passed a sensor, and the other way; a light
    // barrier there fires again for the end that now leads.
    setLastSensorRearPos(std::fabs(oldFront - rear) < tolerance && last.element &&
                                 !last.element->hasLightBarrierAt(rear)
                             ? oldFront
                             : -1);
    setLastSensorFrontPos(std::fabs(oldRear - front) < tolerance && first.element &&
                                  !first.element->hasLightBarrierAt(front)
                              ? oldRear
                              : -1);
}

namespace {

// updateMotion's steps apart from its usual one, so that the usual one saves no registers for
// them: the position brought on, or a record not made yet.
[[gnu::noinline]] void bringOnAndBook(MatToken& unit, EventCtl& controller) {
    unit.updatePosition(controller, false);
    unit.bookStatisticsUpTo(controller);
}

[[gnu::noinline]] void bookDeferredStatistics(MatToken& unit, const EventCtl& controller) {
    unit.bookStatisticsUpTo(controller);
}

} // namespace

void MatToken::updateMotion(EventCtl& controller) {
    if (isClass())
        return;
    // Mostly a unit off the lines that its event brought to the clock, whose record is made:
    // updatePosition would only mark it updated, and the record books.
    if (hasLineMotion() || Clock{controller.now(), controller.timeBase()} != lastT_) {
        bringOnAndBook(*this, controller);
        return;
    }
    flags_ |= posUpdated;
    if (statisticsMade_)
        statistics_.record->bookUpTo(*this, controller);
    else
        bookDeferredStatistics(*this, controller);
}

// Motion: state and updates

LineMotion& MatToken::ownMotion() {
    // Writers must come through here. Writing to what motion() shows would change the resting
    // values that all units without a record read.
    if (!hasLineMotion()) {
        auto* record = new LineMotion();
        record->previewRelative = lastT_.relative;
        record->previewBase = lastT_.base;
        motion_ = record;
    }
    // Made here, never the shared resting record.
    return const_cast<LineMotion&>(*motion_);
}

namespace {

double elapsed(const MatToken::Clock& from, const MatToken::Clock& to) {
    // The parts are subtracted separately, so a large base does not swallow small differences.
    // From relative 90 and base 1000 to relative 5 and base 1100 it is -85 + 100 = 15.
    return (to.relative - from.relative) + (to.base - from.base);
}

} // namespace

void MatToken::setPreviewClock(const Clock& time) {
    if (!hasLineMotion() && time == lastT_)
        return;
    LineMotion& record = ownMotion();
    record.previewRelative = time.relative;
    record.previewBase = time.base;
}

void MatToken::setUpdateClockOnly(const Clock& time) {
    // The record keeps the preview at the former update time.
    if (!hasLineMotion() && time != lastT_)
        ownMotion();
    // The time changes last: ownMotion copies lastT_ into a new record as the preview time, and
    // has to see the former value.
    lastT_ = time;
}

// A unit without a record already reads as standing, and leaving early saves making one. With
// noAcceleration false the acceleration stays, so the unit may start from 0 again.
void MatToken::standStill(bool noAcceleration) {
    if (!hasLineMotion())
        return;
    LineMotion& motion = ownMotion();
    motion.currentSpeed = motion.lastV = 0;
    if (noAcceleration)
        motion.lastA = 0;
}

void MatToken::clearRestartSpeed() {
    setMotionValue(&LineMotion::remV, noRememberedSpeed);
    setRememberedSpeedTime(-1);
}

void MatToken::clearSensorPositions() {
    setLastSensorFrontPos(-1);
    setLastSensorRearPos(-1);
}

void MatToken::setMotion(double speed, double acceleration, const Clock& time) {
    ownMotion().lastV = ownMotion().currentSpeed = speed;
    ownMotion().lastA = acceleration;
    setClocks(time);
}

bool MatToken::isMoving() const {
    // A unit with acceleration counts as moving at speed 0 too, as long as it is speeding up and
    // not stopped. Otherwise the moment of its start would read as a stand.
    if (useAcc_)
        return !(motion().lastA == 0 && motion().currentSpeed == 0) && !(flags_ & stopped);
    return motion().currentSpeed != 0;
}

NwObj* MatToken::stationNode() const {
    if (content_ && content_->element)
        if (Node* node = content_->element->stationNode())
            return node;
    return location();
}

double MatToken::bookingOffsetAt(std::uint8_t orientation) const {
    // Orientations 2 and 3 measure from the other end. With a relative point of 0.25 and a length
    // of 2, the offset is 0.5 at orientation 0 and 1.5 at 2.
    switch (orientation) {
    case 1:
        return measures_->bookPntWRel * measures_->width;
    case 2:
        return (1 - measures_->bookPntLRel) * measures_->length;
    case 3:
        return (1 - measures_->bookPntWRel) * measures_->width;
    default:
        return measures_->bookPntLRel * measures_->length;
    }
}

ProdElement* MatToken::elementUnderBookingPoint() const {
    return bookPos_ ? bookPos_->element : prod_;
}

double MatToken::bookingPosition() const {
    if (!bookPos_)
        return 0;
    const double offset = bookingOffset();
    if ((flags_ & frontBeyondLine) && bookPos_->pos == 0)
        return -offset;
    // frontOffset is the part of the unit that lies ahead of this segment. With the segment at 10,
    // an offset of 0.5 and 0.2 already ahead, the booking point is at 10 - 0.3 = 9.7.
    if (!bookPos_->differentDir)
        return bookPos_->pos - (offset - bookPos_->frontOffset);
    return bookPos_->rearCoordinate() + extent() - offset - bookPos_->frontOffset;
}

// A preview changes the current positions and currentSpeed alone. A commit moves the positions
// they are worked out from, along with lastV and the update time.
void MatToken::advanceBy(const Clock& time, MatToken* leading, bool preview) {
    if (preview)
        previewMotion(time, leading);
    else
        commitMotion(time, leading);
}

void MatToken::updatePosition(EventCtl& controller, bool preview) {
    updatePosition(Clock{controller.now(), controller.timeBase()}, preview);
}

void MatToken::bringPositionTo(const Clock& now, bool preview) {
    // One that only stands on stations and is behind now brings on its clock alone. That
    // answer stays apart from the advance, which costs the call more to enter.
    if (hasLineMotion() || content_ || !now.isLaterThan(lastT_))
        advancePositionTo(now, preview);
    else if (!preview && elapsed(lastT_, now) > 0)
        lastT_ = now;
}

void MatToken::advancePositionTo(const Clock& now, bool preview) {
    // A unit with infinite speed is let through although no time has passed, since its whole move
    // happens within one moment.
    if (now.isLaterThan(preview ? lastPreview() : lastT_) || !isFinite(motion().currentSpeed)) {
        MatToken* leading = this;
        if ((flags_ & bmpd) && accelerationInUse_ && content_) {
            PosSeg* segment = nullptr;
            MatToken* front = leadingCollidedUnit(segment);
            // The front of the chain is moved first and the rest follow from there with the same
            // motion, this unit included. Moving this unit by itself could open or overlap the
            // contacts.
            if (front && front != this && matchesSegmentOrientation(*leadingSegment(), *segment))
                leading = front;
        }
        leading->advanceBy(now, leading, preview);
        if (leading != this)
            leading->propagateMotionBehind(now, leading, preview);
    } else if (!preview) {
        setPreviewClock(now);
    }
}

void MatToken::commitMotion(const Clock& time, MatToken* leading) {
    const double dt = elapsed(lastT_, time);
    if (dt > 0) {
        // The clock is set before the test for units that cannot move. Time spent stopped is
        // thereby used up and is not caught up as distance when the unit starts again.
        setClocks(time);
        if (!content_ || !isFinite(motion().lastV) || (flags_ & stopped))
            return;
        double a = motion().lastA;
        if (!useAcc_)
            a = leading && leading->useAcc_ && std::fabs(leading->motion().lastA) >= tolerance &&
                        !(leading->flags_ & stopped)
                    ? leading->motion().lastA
                    : 0;
        const double distance = travelDistance(dt, motion().lastV, a);
        double speed = motion().lastV + a * dt;
        // Braking ends at 0 and does not turn the unit round: speed 1 with acceleration -2 over 1
        // would be -1 and becomes 0.
        if ((!movingBackwards_ && speed < 0) || (movingBackwards_ && speed > 0))
            speed = 0;
        ownMotion().lastV = ownMotion().currentSpeed = speed;
        if (distance != 0) {
            advanceSweeping(distance, dt);
            addDrivenDistance(distance);
        } else if (motion().lastA != 0 && prod_ && prod_->isActiveLine() &&
                   std::fabs(prod_->conveyorSpeed() - speed) < tolerance)
            ownMotion().lastA = 0; // the conveyor's speed is reached
    } else if (content_ && !isFinite(motion().currentSpeed) && !(flags_ & posUpdated) && prod_) {
        const double distance = prod_->instantMoveDistance(*this);
        content_->advance(movingBackwards_ ? -distance : distance);
    }
}

void MatToken::advanceSweeping(double distance, double duration) {
    PosSeg& leading = *leadingSegment();
    const bool up = headsToExit(leading);
    // Read before the move, so the element learns the whole stretch that the leading end has
    // passed and not just where it arrived.
    const double before = up ? leading.pos : leading.rearCoordinate();
    content_->advance(distance, duration);
    if (leading.element)
        leading.element->leadingEndPassed(*this, before,
                                          up ? leading.pos : leading.rearCoordinate());
}

void MatToken::previewMotion(const Clock& time, MatToken* leading) {
    if (!content_)
        return;
    // Counted from the last commit and not from the last preview. Each preview works out the whole
    // way again from lastV, so several in a row do not add up.
    const double dt = elapsed(lastT_, time);
    if (dt > 0) {
        setPreviewClock(time);
        if (isFinite(motion().lastV) && !(flags_ & stopped)) {
            double a = motion().lastA;
            if (!useAcc_)
                a = leading && leading->useAcc_ &&
                            std::fabs(leading->motion().lastA) >= tolerance &&
                            !(leading->flags_ & stopped)
                        ? leading->motion().lastA
                        : 0;
            const double distance = travelDistance(dt, motion().lastV, a);
            double speed = motion().lastV + a * dt;
            if ((!movingBackwards_ && speed < 0) || (movingBackwards_ && speed > 0))
                speed = 0;
            // lastV stays as it is: it is the speed at lastT_, from which the later commit has to
            // start.
            ownMotion().currentSpeed = speed;
            if (distance != 0)
                content_->advanceCurrent(distance, dt);
        }
    } else if (!isFinite(motion().currentSpeed) && !(flags_ & posUpdated) && prod_) {
        const double distance = prod_->instantMoveDistance(*this);
        content_->advanceCurrent(movingBackwards_ ? -distance : distance);
    }
    flags_ |= posUpdated;
}

template <class Visit> void MatToken::forEachSegmentFromTrailing(Visit visit) const {
    if (!content_)
        return;
    if (movingBackwards_) {
        for (PosSeg* segment = content_; segment; segment = segment->nextOfUnit)
            visit(*segment);
        return;
    }
    PosSeg* segment = content_->lastOfUnit();
    for (;;) {
        visit(*segment);
        if (segment == content_)
            return;
        segment = segment->prevOfUnit;
    }
}

void MatToken::propagateMotionBehind(const Clock& time, MatToken* leading, bool preview) {
    // Marks the unit while its followers are moved. In a closed loop of units the walk would
    // otherwise come back here and go round without end.
    flags_ |= propagationGuard;
    forEachSegmentFromTrailing([&](PosSeg& segment) {
        PosSeg* behind = segmentBehind(segment);
        if (!behind || !behind->unit)
            return;
        MatToken* unit = behind->unit;
        if (unit->flags_ & propagationGuard) {
            flags_ &= ~propagationGuard;
            return;
        }
        // Followers are units in contact that travel the same way. One that merely stands behind,
        // or comes from the other direction, has a motion of its own.
        if (unit != this && (unit->flags_ & bmpd) && matchesSegmentOrientation(segment, *behind)) {
            unit->advanceBy(time, leading, preview);
            unit->propagateMotionBehind(time, leading, preview);
        }
    });
    flags_ &= ~propagationGuard;
}

void MatToken::moveBy(double distance, EventCtl& controller) {
    if (content_)
        content_->advance(distance);
    // The move was given as a distance, so the clock is set with it; otherwise the next update
    // would cover the same time once more.
    setUpdateClockOnly(Clock{controller.now(), controller.timeBase()});
}

// Motion: neighbours

bool MatToken::headsToExit(const PosSeg& segment) const {
    // True for a unit moving forwards on a segment lying the line's way, and also for one moving
    // backwards on a segment with differentDir, since the two reversals cancel out.
    return movingBackwards_ == segment.differentDir;
}

PosSeg* MatToken::segmentAhead(const PosSeg& segment) const {
    return headsToExit(segment) ? segment.towardsExit() : segment.towardsEntrance();
}

PosSeg* MatToken::segmentBehind(const PosSeg& segment) const {
    return headsToExit(segment) ? segment.towardsEntrance() : segment.towardsExit();
}

// Tells whether both units run the same way along the line. One moving forwards on a normal
// segment and one moving backwards on a turned segment both head for the exit: the two comparisons
// are both false, so they are equal.
bool MatToken::matchesSegmentOrientation(const PosSeg& own, const PosSeg& other) const {
    const MatToken* unit = other.unit;
    return unit &&
           (movingBackwards_ == unit->movingBackwards_) == (own.differentDir == other.differentDir);
}

MatToken* MatToken::unitAheadOnSegment() const {
    PosSeg* leading = leadingSegment();
    PosSeg* ahead = leading ? segmentAhead(*leading) : nullptr;
    MatToken* unit = ahead ? ahead->unit : nullptr;
    if (!unit || unit == this)
        return nullptr;
    if (unit->flags_ & (movingBackwards_ ? frontBeyondLine : backBeyondLine))
        return nullptr;
    // Met in its middle: the unit's end on this side still has its part on another element.
    PosSeg* end = matchesSegmentOrientation(*leading, *ahead) ? unit->trailingSegment()
                                                              : unit->leadingSegment();
    if (ahead != end && end && end->stretch() >= tolerance)
        return nullptr;
    return unit;
}

// Walks from contact to contact to the unit at the front of the chain. segment comes back as the
// part of that unit which the one behind it meets, and callers check its direction against their
// own. In a closed loop the walk ends at this unit, so callers compare the answer with themselves.
MatToken* MatToken::leadingCollidedUnit(PosSeg*& segment) const {
    PosSeg* leading = leadingSegment();
    segment = leading ? segmentAhead(*leading) : nullptr;
    MatToken* unit = unitAheadOnSegment();
    if (!accelerationInUse_)
        return unit;
    while (unit && (unit->flags_ & bmpd) && unit != this && segment &&
           matchesSegmentOrientation(*leading, *segment)) {
        MatToken* next = unit->unitAheadOnSegment();
        if (!next)
            break;
        PosSeg* nextLeading = unit->leadingSegment();
        segment = nextLeading ? unit->segmentAhead(*nextLeading) : nullptr;
        unit = next;
    }
    return unit;
}

// Speed changes, halting and restarting

void MatToken::tellElementsStopped(EventCtl* controller, bool stoppedNow) {
    ProdElement* last = nullptr;
    auto tell = [&](ProdElement* element) {
        // Neighbouring segments on the same element would tell it twice, and an element that
        // counts its standing units would then be wrong.
        if (!element || element == last)
            return;
        last = element;
        // A unit that stands or moves again may change the station's state: the units that
        // close up behind a unit waiting at the exit fill the line until it is blocked.
        if (MatCarrier* station = controller ? element->carrier() : nullptr)
            station->updateState(controller->absoluteTime());
        if (stoppedNow)
            element->unitHalted(*this, controller);
        else
            element->unitResumed(*this, controller);
    };
    if (!content_) {
        tell(prod_);
        return;
    }
    for (PosSeg* segment = content_; segment; segment = segment->nextOfUnit)
        tell(segment->element);
}

bool MatToken::trailingElementAccumulates() const {
    PosSeg* trailing = trailingSegment();
    return trailing && trailing->element && trailing->element->accumulates();
}

void MatToken::beginStanding(EventCtl* controller, bool& wakeBehind) {
    setFlag(waiting, true);
    tellElementsStopped(controller, true);
    // Units behind are woken only where they can close up. On an element that does not accumulate
    // they have no room to gain from this unit's stand.
    wakeBehind = wakeBehind && trailingElementAccumulates();
}

void MatToken::rescheduleGapConveyors(EventCtl* controller) {
    if (!controller)
        return;
    for (PosSeg* segment = content_; segment; segment = segment->nextOfUnit)
        if (ProdElement* element = segment->element;
            element && element->isActiveLine() && element->gap() != -1)
            element->rescheduleSpeedEvent(*controller);
}

void MatToken::replan(EventCtl* controller) {
    if (controller)
        setNextEvent(controller, requestNextMove());
}

void MatToken::dropPendingEvent(EventCtl& controller) {
    EventRecord* pending = nextEv_;
    // The pointer is cleared before the record is given away, so nothing called from there finds a
    // record that is about to vanish. The bit then decides the way: a remembered record is freed
    // here, another is cancelled at the controller.
    nextEv_ = nullptr;
    if (flags_ & rememberedEv) {
        flags_ &= ~rememberedEv;
        pending->discardAndFree();
    } else {
        controller.cancelEvent(pending);
    }
}

namespace {

// Tells the unit after a change of its motion, on every way out of the change.
struct MotionChangeNotice {
    MatToken& unit;
    EventCtl* controller;
    ~MotionChangeNotice() {
        unit.afterMotionChange(controller);
        if (controller && MatToken::farthestDistanceKept() >= 0)
            unit.tellUnitsBehind(*controller);
    }
};

} // namespace

void MatToken::wakeUnitBehindAsLast(EventCtl* controller) {
    // In a train only the last member lets the units behind it move up: the members re-plan
    // from the head.
    if (isLastOfTrain())
        wakeUnitBehind(controller);
}

// Sets a new speed and carries out what follows from it: waiting state, blocked lists, elements,
// next event and units behind. The notice object makes the closing calls on every return, so an
// early return needs no cleanup of its own.
void MatToken::changeSpeed(double speed, EventCtl* controller, bool replanNow, bool wakeBehind) {
    beforeMotionChange(controller);
    const MotionChangeNotice notice{*this, controller};
    const double old = motion().currentSpeed;
    bool changed = false;
    // A unit stopped by the user keeps its speed values, and the requested speed is not taken.
    // Only its standing is reported, and the plan is renewed if asked for.
    if (flags_ & userStopped) {
        const bool standsOnLine = motion().currentSpeed == 0 && content_ && prod_ &&
                                  prod_->isLine() &&
                                  (!prod_->isActiveLine() || prod_->conveyorSpeed() == 0 ||
                                   !prod_->accelerationEnabled() || prod_->isHeld());
        if (standsOnLine || (flags_ & stopped)) {
            setFlag(waiting, true);
            tellElementsStopped(controller, true);
        }
        if (replanNow)
            replan(controller);
        return;
    }
    if (content_) {
        // Nothing changes for this unit, but it may have come to rest without being marked as
        // waiting, and units that must keep up with it may still need a wake.
        if (speed == motion().currentSpeed) {
            if (useAcc_)
                return;
            if (speed == 0 && motion().lastA == 0 && !(flags_ & waiting))
                beginStanding(controller, wakeBehind);
            if (replanNow)
                replan(controller);
            if (wakeBehind && (accelerationInUse_ || !isFinite(speed))) {
                bool follow = (flags_ & keepMovingBehind) != 0;
                if (!follow && accelerationInUse_ && (flags_ & bmpd)) {
                    PosSeg* segment = nullptr;
                    MatToken* leader = leadingCollidedUnit(segment);
                    follow = leader && segment &&
                             matchesSegmentOrientation(*leadingSegment(), *segment) &&
                             (leader->useAcc_ || (leader->flags_ & keepMovingBehind));
                }
                if (follow)
                    wakeUnitBehindAsLast(controller);
            }
            return;
        }
        ownMotion().lastV = ownMotion().currentSpeed = speed;
        changed = true;
        if (speed == 0 && motion().lastA == 0) {
            beginStanding(controller, wakeBehind);
        } else if (old == 0) {
            if (!isFinite(speed) && (flags_ & bmpd) && controller) {
                // With the bit cleared and the speed infinite, updatePosition makes the instant
                // move even though the clock has not advanced.
                flags_ &= ~posUpdated;
                updatePosition(*controller, false);
            }
            flags_ &= ~stopped;
            setFlag(waiting, false);
            if (prod_)
                prod_->updateUnitMovement(controller);
            leaveBlockedLists();
            tellElementsStopped(controller, false);
            wakeBehind = wakeBehind && trailingElementAccumulates();
        }
        rescheduleGapConveyors(controller);
        // A unit with acceleration is planned by changeAcceleration, which follows in
        // restartMoving and halt. Planning here would use the new speed with the old acceleration.
        if (!useAcc_)
            replan(controller);
        if (wakeBehind && !useAcc_)
            wakeUnitBehindAsLast(controller);
    } else {
        if (speed != motion().currentSpeed) {
            ownMotion().lastV = ownMotion().currentSpeed = speed;
            changed = true;
            // A unit off the lines that stands or moves again may change its station's state;
            // a halt or a restart at a speed on the same side of 0 books nothing.
            if ((old == 0) != (speed == 0) && controller && prod_)
                if (MatCarrier* station = prod_->carrier())
                    station->updateState(controller->absoluteTime());
        }
        if (replanNow)
            replan(controller);
    }
    if (changed && old == 0) {
        // A unit that moves again no longer waits for anybody.
        blockedBy_.notifyAndClear(*this);
        blockBegin_ = -1;
    }
}

void MatToken::changeAcceleration(double acceleration, EventCtl* controller, bool replanNow,
                                  bool wakeBehind) {
    beforeMotionChange(controller);
    const MotionChangeNotice notice{*this, controller};
    if (flags_ & userStopped) {
        if (replanNow)
            replan(controller);
        return;
    }
    if (content_) {
        if (acceleration != motion().lastA) {
            const bool wasZero = motion().lastA == 0;
            ownMotion().lastA = acceleration;
            // Without acceleration and with a speed within rounding of 0 the unit stands. The
            // remainder is set to exactly 0, since later tests compare with 0.
            if (acceleration == 0 && std::fabs(motion().currentSpeed) < tolerance) {
                ownMotion().currentSpeed = ownMotion().lastV = 0;
                beginStanding(controller, wakeBehind);
            } else if (wasZero && std::fabs(motion().currentSpeed) < tolerance) {
                // The unit starts from a stand: its speed is still 0, but with an acceleration it
                // no longer waits and leaves the blocked lists.
                flags_ &= ~stopped;
                setFlag(waiting, false);
                leaveBlockedLists();
                tellElementsStopped(controller, false);
            }
            rescheduleGapConveyors(controller);
            replan(controller);
        } else {
            if (motion().lastA == 0 && std::fabs(motion().currentSpeed) < tolerance &&
                !(flags_ & waiting)) {
                ownMotion().currentSpeed = ownMotion().lastV = 0;
                beginStanding(controller, wakeBehind);
            }
            if (replanNow)
                replan(controller);
        }
    } else {
        setMotionValue(&LineMotion::lastA, acceleration);
        if (replanNow)
            replan(controller);
    }
    if (wakeBehind)
        wakeUnitBehindAsLast(controller);
    if (prod_)
        prod_->updateUnitMovement(controller);
}

void MatToken::comeToRest(EventCtl* controller) {
    // Every unit that enters a place or a buffer comes here; one off the lines at rest already
    // changes nothing, and it and its element are only told of the two changes, in their order.
    if (!content_ && !(flags_ & userStopped) && motion().currentSpeed == 0 && motion().lastA == 0) {
        beforeMotionChange(controller);
        afterMotionChange(controller);
        beforeMotionChange(controller);
        if (prod_)
            prod_->updateUnitMovement(controller);
        afterMotionChange(controller);
        return;
    }
    // Speed first, then acceleration. While lastA is not 0, a speed of 0 may just be the moment of
    // a start, so it is the second call that then marks the unit as standing.
    changeSpeed(0, controller, false, false);
    changeAcceleration(0, controller, false, false);
}

void MatToken::halt(EventCtl& controller, bool letCloseUp) {
    // A part refused at its exit comes here: off the lines, at rest and with nothing pending,
    // nothing is to be stopped, and only a unit that uses acceleration replans on a halt.
    if (!content_ && !nextEv_ && !useAcc_ && !(flags_ & userStopped) && motion().currentSpeed == 0)
        return;
    haltEvenAtRest(controller, letCloseUp);
}

// Out of line: taken into halt, it made the quick exit there save its registers first.
[[gnu::noinline]] void MatToken::haltEvenAtRest(EventCtl& controller, bool letCloseUp) {
    beforeMotionChange(&controller);
    if (content_)
        flags_ |= stopped;
    // A worker's event is left in place, as it does not depend on how the unit moves.
    if (nextEv_ && nextEv_->type != workerEventType) {
        const std::int32_t type = nextEv_->type;
        const OLObject* sender = nextEv_->sender ? nextEv_->sender->getOLObject() : nullptr;
        bool cancel = true;
        // Without acceleration, sensor events and move steps whose sender is gone survive the
        // halt. For a unit with acceleration such events are cancelled too, since their times were
        // worked out from a motion that ends now.
        if (!useAcc_) {
            const bool sensor = type == frontSensorEventType || type == rearSensorEventType;
            const bool orphanedStep = type == moveStepEventType && !sender;
            cancel = !sensor && !orphanedStep;
        }
        if ((flags_ & movedWithoutOutEvent) && type == moveStepEventType && bookPos_ &&
            sender != bookPos_->element)
            cancel = false;
        if (cancel)
            cancelPendingEvent(controller);
    }
    if ((flags_ & bmpd) && content_) {
        if (MatToken* ahead = unitAheadOnSegment()) {
            PosSeg* segment = segmentAhead(*leadingSegment());
            if (segment && matchesSegmentOrientation(*leadingSegment(), *segment)) {
                if (!accelerationInUse_)
                    ahead->updatePosition(controller, true);
                double away = ahead->motion().currentSpeed;
                if (ahead->movingBackwards_ != movingBackwards_)
                    away = -away;
                // The contact stays marked only while the unit ahead moves away in this unit's
                // direction of travel. Its speed is turned round first if the two units move in
                // opposite senses.
                const bool leaving = movingBackwards_ ? away < -tolerance : away > tolerance;
                if (!leaving)
                    flags_ &= ~bmpd;
            }
        }
    }
    // For a unit with acceleration the wake waits for the next call, so the units behind see both
    // new values and are woken once.
    changeSpeed(0, &controller, false, letCloseUp && !useAcc_);
    if (useAcc_)
        changeAcceleration(0, &controller, true, letCloseUp);
}

void MatToken::restartMoving(EventCtl& controller, bool replanNow) {
    beforeMotionChange(&controller);
    flags_ &= ~stopped;
    // The stop mark is gone, but a unit stopped by the user stays where it is until that state
    // ends.
    if (flags_ & userStopped)
        return;
    if (!useAcc_) {
        changeSpeed(targetSpeed(&controller), &controller, true, replanNow);
        clearRestartSpeed();
        return;
    }
    const double target = targetSpeed(&controller);
    double speed = target;
    // A remembered speed is good for the very moment it was noted: noted at 120, it counts for a
    // restart at 120 and not for a later one.
    const bool rememberedNow =
        motion().remV != noRememberedSpeed && rememberedSpeedTime_ == controller.absoluteTime();
    if (prod_ && prod_->isActiveLine()) {
        if (!rememberedNow || prod_->isInterrupted()) {
            if (prod_->gap() != -1 && target == 0 && !(flags_ & bmpd) &&
                !(!prod_->movesBackwards() && prod_->isEntranceGapShort()))
                speed = prod_->conveyorSpeed();
        } else {
            if (target != 0)
                prod_->restartChain(&controller, motion().remV);
            if (std::fabs(motion().remV - prod_->conveyorSpeed()) < tolerance)
                speed = motion().remV;
        }
    } else if (rememberedNow && !(flags_ & bmpd)) {
        speed = prod_ && prod_->isInterrupted() ? target : motion().remV;
    } else if (drivesItself() && !(flags_ & bmpd)) {
        // A unit that drives itself speeds up from the speed it has; one that has run up to a
        // slower unit takes that unit's speed, or it would run up to it again at once.
        speed = motion().currentSpeed;
    }
    changeSpeed(speed, &controller, false, false);
    clearRestartSpeed();
    // The direction may change only at a stand with no stop still to come. The contact is given up
    // then, because it was with a unit at the other end, and the sensor positions change ends too.
    if (speed == 0 && (!nextEv_ || nextEv_->type != stopEventType)) {
        const bool backwards = startsBackwards();
        if (backwards != movingBackwards_) {
            movingBackwards_ = backwards;
            noteSensorPositions();
            flags_ &= ~bmpd;
        }
    }
    changeAcceleration(targetAcceleration(), &controller, true, replanNow);
    if ((flags_ & bmpd) && motion().lastA != 0) {
        PosSeg* segment = nullptr;
        if (MatToken* leader = leadingCollidedUnit(segment)) {
            // A leader that speeds up more strongly leaves this unit behind, so the contact ends:
            // 2 against 1 for forward units is enough.
            const double harder = leader->motion().lastA - motion().lastA;
            if (movingBackwards_ ? harder <= -tolerance : harder >= tolerance)
                flags_ &= ~bmpd;
        }
    }
}

// Finds the speed the unit should run at and may clear bmpd on the way, so it is more than a
// query. Without contact it is the element's or the drive's own speed; in contact it is limited by
// the leader.
double MatToken::targetSpeed(EventCtl* controller) {
    double target = 0;
    if (prod_) {
        if (!prod_->hasCarrier() || prod_->conveys()) {
            target = prod_->unitSpeedAt(*this);
            if (prod_->conveys() && bookPos_ && bookPos_->differentDir)
                target = -target;
            // A belt running against the unit's way of travel holds it where it is.
            if (prod_->conveys() && (movingBackwards_ ? target > 0 : target < 0))
                target = 0;
        } else
            target = desiredSpeed(); // on a passive carrier a unit drives by itself
    }
    if ((flags_ & stopped) && !blockedBy_.empty())
        return 0;
    if (!(flags_ & bmpd))
        return target;
    PosSeg* segment = nullptr;
    MatToken* leader = leadingCollidedUnit(segment);
    if (!leader || leader == this) {
        PosSeg* leading = leadingSegment();
        if (leading && segmentAhead(*leading))
            return 0;
        if (!useAcc_)
            flags_ &= ~bmpd;
        return target;
    }
    if (!segment || !matchesSegmentOrientation(*leadingSegment(), *segment) ||
        (leader->flags_ & (frontBeyondLine | backBeyondLine)))
        return 0;
    if (!accelerationInUse_ && controller)
        leader->updatePosition(*controller, true);
    double w = leader->motion().currentSpeed;
    if (prod_ && prod_->conveys() && leader->movingBackwards_ != movingBackwards_)
        w = -w;
    if (!isFinite(w))
        w = target;
    double t = target;
    if (!isFinite(t) || !isFinite(w))
        return w;
    if (useAcc_) {
        if (prod_ && prod_->conveys()) {
            t = prod_->conveyorSpeed();
            if (bookPos_ && bookPos_->differentDir)
                t = -t;
        } else {
            t = motion().currentSpeed;
        }
    }
    // At equal speeds the accelerations decide. If the leader gains speed faster, or neither
    // changes, the contact ends and the unit runs by itself.
    if (std::fabs(w - t) < tolerance) {
        const double harder = leader->motion().lastA - motion().lastA;
        if (movingBackwards_ ? harder <= -tolerance : harder >= tolerance) {
            flags_ &= ~bmpd;
            return t;
        }
        if (std::fabs(harder) < tolerance && motion().lastA == 0) {
            flags_ &= ~bmpd;
            return t;
        }
        return w;
    }
    // With a target of 0.5, a leader at 0.8 is no hindrance: the contact ends and 0.5 is used. A
    // leader at 0.3 keeps the contact and gives 0.3.
    const bool notSlower = movingBackwards_ ? w <= t + tolerance : w >= t - tolerance;
    if (notSlower) {
        flags_ &= ~bmpd;
        return t;
    }
    return w;
}

double MatToken::targetAcceleration() {
    if ((flags_ & stopped) && !blockedBy_.empty())
        return 0;
    double acceleration = 0;
    double braking = 0;
    double speed = 0;
    bool backwards = false;
    if (prod_ && prod_->conveys() && !prod_->isHeld() && content_) {
        acceleration = prod_->acceleration();
        braking = prod_->braking();
        speed = prod_->conveyorSpeed();
        backwards = prod_->conveysBackwards();
        if (bookPos_ && bookPos_->differentDir) {
            speed = -speed;
            backwards = !backwards;
        }
    } else if (content_ && !selfDrive(speed, acceleration, braking, backwards)) {
        speed = acceleration = braking = 0;
        backwards = false;
    }
    // The acceleration wanted without a leader: none at the drive's speed, positive below it,
    // braking above it. For a backward unit the sizes of the speeds are compared and the sign is
    // turned at the end, so going from -1 to -2 gives a negative value.
    double g = 0;
    if (backwards == movingBackwards_) {
        if (!isFinite(speed))
            g = acceleration;
        else if (std::fabs(speed - motion().currentSpeed) < tolerance)
            g = 0;
        else if (std::fabs(speed) - std::fabs(motion().currentSpeed) >= tolerance)
            g = acceleration;
        else
            g = -braking;
        if (movingBackwards_)
            g = -g;
    } else if (motion().currentSpeed != 0) {
        // The drive points against the travel, so the unit brakes towards 0 first: a forward unit
        // under a backward drive gets -braking.
        g = backwards ? -braking : braking;
    }
    if (!(flags_ & bmpd))
        return g;
    PosSeg* segment = nullptr;
    MatToken* leader = leadingCollidedUnit(segment);
    if (!leader || leader == this) {
        flags_ &= ~bmpd;
        return 0;
    }
    if (!segment || !matchesSegmentOrientation(*leadingSegment(), *segment) ||
        (leader->flags_ & (frontBeyondLine | backBeyondLine)))
        return 0;
    const double a = leader->motion().lastA;
    const double w = leader->motion().currentSpeed;
    const double v = motion().currentSpeed;
    // True when x pushes less than y in the direction of travel, by at least the tolerance. For
    // backward units the comparison is turned round.
    auto lower = [this](double x, double y) {
        return movingBackwards_ ? x - y >= tolerance : y - x >= tolerance;
    };
    if (a == 0 && std::fabs(w) < tolerance)
        return 0;
    if (!isFinite(w))
        return g;
    if (!isFinite(v))
        return a;
    const bool bothStand = std::fabs(w) < tolerance && std::fabs(v) < tolerance &&
                           std::fabs(motion().lastA) < tolerance;
    // Both start from a stand. A leader with 1 limits a unit that could do 2; a leader with 3 does
    // not, so the contact ends and the unit takes its own 2.
    if (bothStand) {
        if (lower(a, g))
            return a;
    } else if (lower(a, motion().lastA) ||
               (std::fabs(a - motion().lastA) < tolerance && w * a < 0)) {
        return a;
    } else if (prod_ && prod_->conveys()) {
        if (a * g <= 0) {
            const bool brakes = movingBackwards_ ? g > 0 : g < 0;
            const double ahead = prod_->conveyorSpeed() - v;
            const bool conveyorAhead = movingBackwards_ ? ahead <= -tolerance : ahead >= tolerance;
            if (!((g == 0 || brakes) && !conveyorAhead))
                return a;
        }
    } else if (lower(a, g)) {
        return a;
    }
    flags_ &= ~bmpd;
    return g;
}

bool MatToken::drivesItself() const {
    double speed = 0;
    double acceleration = 0;
    double braking = 0;
    bool backwards = false;
    return selfDrive(speed, acceleration, braking, backwards);
}

void MatToken::forgetRememberedSpeed() {
    clearRestartSpeed();
    if (content_)
        forgetRememberedSpeedBehind();
}

// Out of line: most units are off the lines, and their forgetting then saves no registers.
[[gnu::noinline]] void MatToken::forgetRememberedSpeedBehind() {
    flags_ |= propagationGuard;
    forEachSegmentFromTrailing([&](PosSeg& segment) {
        PosSeg* behind = segmentBehind(segment);
        MatToken* unit = behind ? behind->unit : nullptr;
        if (!unit || unit == this)
            return;
        if (unit->flags_ & propagationGuard) {
            flags_ &= ~propagationGuard;
            return;
        }
        if (!matchesSegmentOrientation(segment, *behind))
            return;
        const ProdElement* element = segment.element;
        // On a running line that does not accumulate, the units move together with the belt, so
        // those behind forget as well even without contact.
        const bool always = element && element->isActiveLine() && !element->accumulates();
        if ((unit->flags_ & bmpd) || always)
            unit->forgetRememberedSpeed();
    });
    flags_ &= ~propagationGuard;
}

void MatToken::setUserStopped(bool on) {
    // Counts only on a real change, so setting the same state twice does not count twice. The flag
    // is written after the loop, since the test needs the old state.
    if (content_ && on != ((flags_ & userStopped) != 0))
        for (PosSeg* segment = bookPos_ ? bookPos_ : content_; segment;
             segment = segment->nextOfUnit)
            if (segment->element && !segment->element->accumulates())
                segment->element->countUserStopped(on ? 1 : -1);
    setFlag(userStopped, on);
}

bool MatToken::startsBackwards() const {
    // On a standing belt it goes the way the belt starts, on a track the way its own drive is
    // set; a running belt has not turned it, nor has a place it waits in.
    if (!prod_)
        return movingBackwards_;
    if (prod_->conveys())
        return prod_->currentBeltSpeed() == 0 ? prod_->startsUnitsBackwards() : movingBackwards_;
    if (!prod_->hasCarrier() || !content_)
        return movingBackwards_;
    double speed = 0;
    bool backwards = false;
    driveValues(speed, backwards);
    return backwards;
}

void MatToken::updateDirectionFromElement() {
    if (!prod_ || !prod_->conveys())
        return;
    const bool backwards = prod_->isActiveLine() && prod_->movesBackwards();
    // The way of travel turns round, and the contact was with a unit on what is now the trailing
    // side.
    if ((flags_ & bmpd) && backwards != movingBackwards_)
        flags_ &= ~bmpd;
    movingBackwards_ = backwards;
}

void MatToken::setDirection(EventCtl&, bool backwards) {
    movingBackwards_ = backwards;
    // The old speed had the sign of the old direction, so it is set to 0. The acceleration is
    // kept.
    standStill(false);
    flags_ &= ~stopped;
}

void MatToken::wakeUnitBehind(EventCtl* controller) {
    flags_ |= wakeGuard;
    // A unit coming the other way.
    if (PosSeg* leading = leadingSegment())
        if (PosSeg* ahead = segmentAhead(*leading); ahead && ahead->unit && ahead->unit != this &&
                                                    !matchesSegmentOrientation(*leading, *ahead)) {
            MatToken* other = ahead->unit;
            if (controller)
                other->updatePosition(*controller, true);
            // A unit coming the other way that was held by contact and is moving starts afresh
            // without it. Otherwise its next event is simply planned again for the new gap.
            if ((other->flags_ & bmpd) && other->isMoving() && controller) {
                other->flags_ &= ~bmpd;
                other->restartMoving(*controller, true);
            } else {
                other->replan(controller);
            }
        }
    forEachSegmentFromTrailing([&](PosSeg& segment) {
        PosSeg* behind = segmentBehind(segment);
        MatToken* unit = behind ? behind->unit : nullptr;
        if (!unit || unit == this)
            return;
        if ((unit->flags_ & wakeGuard) || unit->hasFlag(flagDeleted)) {
            flags_ &= ~wakeGuard;
            return;
        }
        // A follower running the same way is told that room has opened up. One running the other
        // way was blocked by this unit, and just its contact mark goes.
        if (matchesSegmentOrientation(segment, *behind))
            unit->onUnitAheadMoved(&segment, controller);
        else if ((unit->flags_ & bmpd) && unit->unitAheadOnSegment() == this)
            unit->flags_ &= ~bmpd;
    });
    flags_ &= ~wakeGuard;
}

void MatToken::joinBlockedLists(bool fromNext) {
    if ((flags_ & userStopped) || !content_)
        return;
    PosSeg* leading = leadingSegment();
    PosSeg* segment = leading;
    auto towardsTrailing = [this](PosSeg* s) {
        return movingBackwards_ ? s->prevOfUnit : s->nextOfUnit;
    };
    if (fromNext) {
        // The element under the leading end is left out here: the walk starts one segment further
        // back, and stops at once if that segment lies on the same element.
        segment = leading == trailingSegment() ? nullptr : towardsTrailing(leading);
        if (!segment || segment->element == leading->element)
            return;
    }
    for (; segment; segment = segment == trailingSegment() ? nullptr : towardsTrailing(segment))
        if (ProdElement* element = segment->element;
            element && !element->accumulates() && element->conveyorSpeed() != 0)
            element->addBlockedUnit(this);
}

// Asks nothing about the speed, unlike the joining. A belt may have stopped in between, and the
// unit must still come off its list.
void MatToken::leaveBlockedListsOfSegments() {
    for (PosSeg* segment = content_; segment; segment = segment->nextOfUnit)
        if (ProdElement* element = segment->element; element && !element->accumulates())
            element->removeBlockedUnit(this);
}

void MatToken::turnAngleBy(int quarters) {
    static constexpr double quarter = 1.5707963267948966;
    // One quarter turns the angle by -90 degrees and three by +90, which is the same position as
    // -270. For 0 or any other number the angle stays.
    switch (quarters) {
    case 1:
        setExtraValue(&Extras::angle, angle() - quarter);
        break;
    case 2:
        setExtraValue(&Extras::angle, angle() + 2 * quarter);
        break;
    case 3:
        setExtraValue(&Extras::angle, angle() + quarter);
        break;
    default:
        break;
    }
}

void MatToken::turnByQuarters(std::uint8_t quarters) {
    turnAngleBy(quarters % 4);
    // Counts round from 3 to 0: orientation 3 turned by two quarters is 5 % 4 = 1.
    currentOrientation_ = static_cast<std::uint8_t>((currentOrientation_ + quarters) % 4);
    notifyObservers((classNumber << 16) + MatTokenMember::conveyingDirection);
}

void MatToken::turnWithLoad(std::uint8_t quarters) {
    turnByQuarters(quarters);
    // A unit set to keep its load's direction turns alone.
    if ((iconFlags() & rotateUnits) != 0)
        return;
    // Each carried unit passes the turn on to its own load in the same way, and a carried unit
    // that keeps its load's direction ends it there.
    if (const MatCarrier* load = MatCarrier::carrierOf(this))
        load->visitHeldUnits([quarters](MatToken& carried) { carried.turnWithLoad(quarters); });
}

// Answers false and leaves position and orientation as they were when there is no room. Off the
// lines there is nothing to run into, and the turn succeeds.
bool MatToken::turnTo(std::uint8_t orientation, EventCtl* controller) {
    const std::uint8_t old = currentOrientation_;
    if (content_) {
        if (controller)
            updatePosition(*controller, true);
        PosSeg& segment = *content_;
        // A unit lying across two elements or sticking out at the back cannot turn, since its new
        // extent would have to fit on a single segment.
        if (segment.nextOfUnit || (flags_ & backBeyondLine))
            return false;
        const double booking = bookingPosition();
        // The new orientation is set just for the next two calls, which read it, and is put back
        // until the room has been tested.
        currentOrientation_ = orientation;
        const double extentNow = extent();
        const double offset = bookingOffset();
        currentOrientation_ = old;
        // The booking point stays where it is; the unit's ends move around it.
        const double front =
            segment.differentDir ? booking - (extentNow - offset) : booking + offset;
        const double rear =
            segment.differentDir ? booking + offset : booking - (extentNow - offset);
        // With the booking point at 5, a new extent of 2 and an offset of 0.5, the unit would lie
        // from 3.5 to 5.5. A neighbour whose near end is at 5.4 on the exit side then prevents the
        // turn.
        const double high = std::max(front, rear);
        const double low = std::min(front, rear);
        if (PosSeg* exitSide = segment.towardsExit())
            if (high - (exitSide->pos - exitSide->stretch()) > tolerance)
                return false;
        if (PosSeg* entranceSide = segment.towardsEntrance())
            if (entranceSide->pos - low > tolerance)
                return false;
        // Committed and current values are set together, or the next preview or commit would start
        // from the old outline. The unit now lies wholly on this one segment, hence offsets from 0
        // to its full extent.
        segment.pos = segment.curPos = high;
        segment.frontOffset = segment.curFrontOffset = 0;
        segment.rearOffset = segment.curRearOffset = extentNow;
    }
    // The added 4 keeps the difference from going negative: from orientation 3 to 0 it is 1, one
    // quarter on.
    turnAngleBy((orientation - old + 4) % 4);
    currentOrientation_ = orientation;
    if (content_) {
        // The ends have moved, so the times of the unit's own next event and those of the units
        // behind it no longer fit.
        replan(controller);
        wakeUnitBehind(controller);
    }
    if (orientation != old)
        notifyObservers((classNumber << 16) + MatTokenMember::conveyingDirection);
    return true;
}
