// The station behaviour of a station whose units lie at places in a grid: xDim columns by yDim
// rows, each place a stack of up to zDim units. The capacity follows the dimensions and is never
// set on its own. A grid may have millions of places of which few are used, so places are made
// in blocks of 64 on first touch, and bit masks index them: the places with room, in a ladder of
// summary words, and per block the empty places. The free-place searches find a place through
// the ladder in a few word scans however full the grid is; walks over the units skip empty
// blocks. Dimensions are validated before they change (units must keep their places) and are
// inherited: a derived carrier follows its origin's in each dimension it does not hold itself.
//
// Places are numbered from 0 in rows: index = (y − 1) × xDim + (x − 1); a place's number is
// block × 256 + slot.
#pragma once

#include "KorvantCore/blocks/PackedPointerArray.h"
#include "KorvantCore/carriers/MatCarrier.h"
#include "KorvantCore/carriers/PlaceBlock.h"
#include "KorvantCore/registry/CarrierFactory.h"
#include "KorvantCore/util/BitLadder.h"

#include <bit>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

class PE_Stack;
struct MemberAccess;

class KORVANT_CORE_API ArrayCarrier : public MatCarrier {
public:
    static XQHRuntimeClass myXQHRuntimeClass;
    static const XQHRuntimeClass* Class() { return &myXQHRuntimeClass; }
    static std::int32_t classNumber;
    static const CarrierFactory::Registration factory;
    static MemberTable members;

    enum MemberRow : std::int32_t {
        rowXDim = 1,
        rowYDim = 2,
        rowZDim = 3,
        rowPE = 4,
        rowMU = 5,
        rowMUPart = 6,
        rowCont = 7,
        rowFindPart = 8,
        rowFindFreePlace = 9,
        rowSetDim = 10,
    };
    static constexpr std::uint32_t notPositiveMessage = 8631;
    static constexpr std::uint32_t outOfRangeMessage = 8478;

    static constexpr std::uint32_t placesPerBlock = 64;
    // The most places a unit's carrier may have, and any other carrier.
    static constexpr std::int64_t unitPlaceLimit = 1000000;
    static constexpr std::int64_t placeLimit = 10000000;

    static constexpr const char* negativeDimensionText = "Dimension cannot be negative.";
    static constexpr const char* tooManyPlacesText =
        "The maximum number of places has been exceeded.";
    static constexpr const char* notSupportedText =
        "This operation is not supported by the object.";
    static constexpr const char* unitsInTheWayText =
        "Cannot change dimension of % because of the location of the MUs.";

    // Modes as for every carrier: 0 and 1 derive (every dimension follows the origin), 2 an
    // independent copy, 3 and above a copy keeping the template's inheritance. Without a
    // template a grid of one place; mode 3 gives a bare carrier for the reader to fill.
    ArrayCarrier(Node& node, const ArrayCarrier* templateCarrier, int mode);
    ~ArrayCarrier() override;

    const XQHRuntimeClass* getClass() const override;
    std::size_t memUsage() const override;
    std::unique_ptr<Carrier> cloneCarrier(Node& node, int mode) const override;

    std::uint32_t xDim() const { return xDim_; }
    std::uint32_t yDim() const { return yDim_; }
    std::int32_t zDim() const { return zDim_; }
    // Whether the dimension is held here (true) or follows the origin carrier.
    bool holdsXDim() const { return chXDim_; }
    bool holdsYDim() const { return chYDim_; }
    bool holdsZDim() const { return chZDim_; }
    void setHoldsDimensions(bool x, bool y, bool z);
    // Places of the grid; a grid with a zero dimension still keeps one.
    std::uint32_t placeCount() const { return lastBlock_ * placesPerBlock + lastBlockSize_; }

    // Places. placeAt creates the place's block when it is missing; null outside the grid.
    PE_Stack* placeAt(std::int32_t x, std::int32_t y);
    PE_Stack* existingPlaceAt(std::int32_t x, std::int32_t y) const;
    PE_Stack* placeAtIndex(std::uint32_t index);
    void placeCoordinates(const PE_Stack& place, std::int32_t& x, std::int32_t& y) const;
    static std::uint32_t placeIndex(const PE_Stack& place);
    static std::uint32_t placeNumberOf(std::uint32_t index) {
        return index / placesPerBlock * 256 + index % placesPerBlock;
    }
    // The top unit of a place; null outside the grid or when its block was never made.
    MatToken* unitOnPlace(std::uint32_t index) const;
    ProdElement* getElement() const override;
    // The grid's dimensions, then the station's lines.
    void printDocumentation(DocumentationPrinter& printer) const override;
    ProdElement* elementAt(std::int32_t x, std::int32_t y) const override;
    bool placeOf(const ProdElement& element, std::int32_t& x, std::int32_t& y) const override;
    // The top unit of the place of that number.
    MatToken* unitShownAt(std::int32_t point) const override;

    // Whether the places are plain stacks, not the points at which a pool's workers stand.
    bool placesAreStacks() const { return placeKind_ == PlaceBlock::Kind::stacks; }

    // The free-place searches: a place with room (fewer units than zDim) that is reserved for
    // none. firstFreePlace finds none once the station holds as many units as its capacity.
    PE_Stack* firstFreePlace();
    PE_Stack* freePlaceUpFrom(std::uint32_t index);
    PE_Stack* freePlaceDownFrom(std::uint32_t index);
    // The search a method asks for: from the end or the start of the grid, or from a start
    // place (x, y counted from 1, y 1 when only x is given) upwards or, from the end,
    // downwards. A start place outside the grid finds none and sets `outOfRange`.
    struct FreePlaceRequest {
        std::int32_t arguments = 0; // how many of the three are given
        bool fromEnd = false;
        std::int64_t x = 1;
        std::int64_t y = 1;
    };
    PE_Stack* findFreePlaceFor(const FreePlaceRequest& request, bool& outOfRange);
    // The highest index of a place that holds a unit; only while units are held.
    std::uint32_t lastOccupiedPlace() const;
    // The smallest grid anchored at (1, 1) that holds every occupied place; 0 × 0 when empty.
    void occupiedExtent(std::uint32_t& columns, std::uint32_t& rows) const;
    // The n-th unit in unit order (places ascending, each stack from the top), from 0.
    MatToken* nthUnit(std::uint32_t n) const;
    // The first unit in unit order whose name is the text ignoring case; with skipMarked units
    // that have a destination are passed over.
    MatToken* findUnitByName(const char* name, bool skipMarked) const;
    // Visits the units in unit order until the visit answers false; false then.
    template <typename Visit> bool forEachUnit(Visit visit) const;
    // Every unit on every place, in unit order.
    void visitHeldUnits(const std::function<void(MatToken&)>& visit) const override;
    std::uint32_t countUnits() const;
    // Stations that process their units side by side (machines, workers) hand them out in the
    // order they become ready to leave.
    bool ordersByReadyTime() const;

    // Unchecked changes. resize keeps every place's (column, row); the units of places that
    // vanish go with them, so callers check first.
    void resize(std::uint32_t x, std::uint32_t y);
    void applyZDim(std::int32_t z);
    // Changed here and passed on to the derived carriers that follow the dimension.
    void applyXDim(std::uint32_t x);
    void applyYDim(std::uint32_t y);
    void applyDimensions(std::uint32_t x, std::uint32_t y);
    // Validated changes: on refusal nothing changes and `error` says why.
    bool setXDim(std::int64_t x, std::string& error);
    bool setYDim(std::int64_t y, std::string& error);
    bool setDimensions(std::int64_t x, std::int64_t y, std::string& error);
    bool setZDim(std::int64_t z, std::string& error);
    // Whether this carrier and every derived one that follows it accept the value.
    bool checkXDim(std::uint32_t x, std::string& error) const;
    bool checkYDim(std::uint32_t y, std::string& error) const;
    bool checkZDim(std::int32_t z, std::string& error) const;
    // The place limit of the owner: smaller for a unit's carrier.
    std::int64_t placeLimitOfOwner() const;
    // Whether a grid of size × other places (other at least 1) stays within the owner's limit.
    bool fitsPlaceLimit(std::int64_t size, std::uint32_t other, std::string& error) const;
    // The dimensions that follow the origin take its values, each through the same check as a
    // validated change; a dimension the units do not allow becomes this carrier's own.
    using MatCarrier::inheritFrom;
    void inheritFrom(const ArrayCarrier& origin);
    // The origin changed: a dimension that cannot follow it becomes this carrier's own and is
    // named in `notInherited`.
    using MatCarrier::originChanged;
    void originChanged(const ArrayCarrier& origin, std::vector<std::string>& notInherited);

    // The masks: the place's units changed.
    void notePlaceFilled(PE_Stack& place, bool nowFull, bool wasEmpty);
    void notePlaceEmptied(PE_Stack& place, bool wasFull, bool nowEmpty);
    // A place's count of units in process, or whether its top unit has finished, changed. The
    // state asks only whether a count is above 0.
    void countProgressChange(std::int32_t unitsInProcessChange, std::int32_t unfinishedTopsChange) {
        const bool busy = unitsInProcess_ > 0;
        const bool unfinished = unfinishedTops_ > 0;
        unitsInProcess_ += unitsInProcessChange;
        unfinishedTops_ += unfinishedTopsChange;
        if ((unitsInProcess_ > 0) != busy || (unfinishedTops_ > 0) != unfinished)
            markStateInputs();
    }

    // Only a worker's carrier may change its capacity; for the others it follows the grid.
    bool canChangeCapacity(std::int32_t value, std::uint32_t& error) override;

    // The run reaches the places, the last first at a reset.
    void simReset(EventCtl& controller) override;
    void resetStatistics(EventCtl& controller) override;
    void simInit(EventCtl& controller) override;
    void onEvent(EventRecord& record, EventCtl& controller) override;

    // Entry: the given place or the first free one decides, then the set-up; a unit leaving
    // frees its place.
    bool canTakeUnit(MatToken& unit, ProdElement* place, double position) override;
    // The place a unit entering by the entrance goes to, after the checks of canTakeUnit; null
    // when the grid takes no unit now. Only for a grid of stacks whose entrance only answers and
    // that sets up nothing when empty, as a plain move finds it: what those settings would
    // time or start is not asked again.
    PE_Stack* entryPlaceFor(MatToken& unit);
    bool takeUnitIn(MatToken& unit, ProdElement* place, double position, int mode) override;
    void releaseUnit(NwObj& object) override;
    void deleteMovables() override;
    void prepareDelete(TolvaneObject* root) override;
    // Units wait for the station as a whole and are let in one at a time as places free.
    bool hasOwnBlockedUnits() const override;
    void admitWaitingUnits(EventCtl& controller, bool admit, ProdElement* element) override;
    void startTime(EventCtl& controller, bool restart, ProdElement* element) override;
    void bookEntry(EventCtl* controller, MatToken& unit, bool direct) override;
    // Counted as a move of the grid, as every entry is.
    void bookPlainEntry(EventCtl& controller, MatToken& unit) override;
    void bookRemoval(EventCtl* controller, MatToken& unit) override;

    // The exit reservation. With a blocking exit strategy that chooses ahead, the unit that
    // became ready to leave last holds the exit: every other unit gets no successor until it
    // has left, and then the first unit stopped at the exit moves on.
    bool reservesExit() const;
    void preselectInterfaceExit(MatToken& unit) override;
    MatToken* exitHolder() const override;
    Node* selectSuccessor(MatToken& unit) override;
    void bookExitDone(EventCtl* controller, MatToken& unit) override;

    // Out of service: every unit and the set-up wait, and go on once the station resumes.
    void haltForStop(EventCtl& controller) override;
    void resumeAfterStop(EventCtl& controller) override;
    void onFailureBegin(EventCtl* controller) override;
    void onFailureEnd(EventCtl* controller, Failure* profile, bool byOwnEvent) override;
    bool isWorking() const override;

    // The station's state for the statistics. A machine waits for units while a place is free
    // and none is in process (or, all places full, while a unit on top is unfinished), works
    // while a unit is in process, and is blocked once every place holds a finished unit. Other
    // owners wait while there is room and are blocked when full. None of them while the station
    // is failed, stopped, paused, powering up or down, or setting up.
    bool isWaitingForUnits() const override;
    bool isWorkingOnUnits() const override;
    bool isBlockedByUnits() const override;
    // The three at once, each place walked at most once.
    int unitsState() const override;
    // Full once the grid holds as many units as its capacity.
    bool isFull() const override;
    // Room while the grid holds fewer units than its places take.
    bool hasFreePlace(EventCtl* controller) override;
    // For failures that count by operating time: the time from now until the units in process,
    // each counting while it still works, have added what the interval needs beyond the work
    // sum less their remaining times; -1 when the work sum is below the interval.
    double operatingTimeUntil(double now, double workSum, double interval) const override;
    // Each place is a share of the station: occupation counts divided by the capacity. A grid
    // without capacity holds no unit and adds nothing.
    void addOccupation(double amount, StationStatistics* record) override;

    // How the station answers its shift link's pause.
    void pauseBegins(EventCtl* controller, double duration, bool byUnplanned) override;
    void pauseEnds(EventCtl* controller, bool flag) override;

    // The "array_carr" block: the station's keys, the lists, the held dimensions, the "PEs"
    // line and a block for every place that holds something. The reader also takes the older
    // "ProdElements" form. Dimensions, counts and place numbers read are checked before they
    // size or index anything; an entry out of range is dropped with a console line.
    bool writeTo(ObjFileWriter& writer) override;
    int readFrom(ObjFileReader& reader) override;
    // The keyword that opens the carrier's block.
    virtual const char* blockKeyword() const { return factory.keyword; }
    void relocateCarrier() override;
    // Phase 0 repairs the held dimensions against the origin; phase 1 reports a grid that an
    // older file made too large, keeps the set-up after a number of parts off unless the station
    // sets up only when empty, and lets units saved at the exit that stand elsewhere go.
    void afterLoadCarrier(int phase) override;

    // Members: the grid's dimensions, its places and the units on them, then the station's.
    std::unique_ptr<MemberList> memberTable() override;
    bool accessMember(MemberAccess& request) override;
    int memberKind(const ZYQ_TableStringEntry* name) override;
    std::int32_t memberId(const ZYQ_TableStringEntry* name) override;

    // The set-up queue. Units that need a set-up, or came while one ran, wait in line, and
    // every unit that comes while the line holds one waits behind it; the first of them starts
    // an automatic set-up. At a set-up's end the units in line that the station is now set up
    // for start, in their order, until one needs a set-up of its own. The set-up importer's
    // resources stay for that set-up when some unit in line needs one, and go back before a
    // unit starts.
    void startAutoSetUp(EventCtl* controller, MatToken* unit) override;
    void waitForSetUp(MatToken& unit) override;
    bool unitsWaitInSetUpLine() const override { return !setUpList_.empty(); }
    // The set-up after a number of parts waits until the last unit has left: the units on the
    // other places are still in work for the type set up for. (Units leave the line as they
    // leave the grid, so an empty grid has nobody in line.)
    bool setUpAfterPartsWaitsForUnits() const override { return unitCount() > 0; }
    void setupEnded(EventCtl* controller, MatToken* unit) override;
    bool keepsSetUpResources() override;

    // Processing resources. The grid's parts share the processing importer's one request: a
    // part taken in while the request still waits for its resources waits with it, and starts
    // with the part the request is for when they come. The resources stay while another part
    // of the grid is not waiting: the request is for the first of them from then on.
    bool acceptUnit(EventCtl* controller, MatToken& unit, bool force = false) override;
    void unitEntered(EventCtl* controller, MatToken* unit, bool force) override;
    // The resources are taken from the parts: every other part in work stands with the time it
    // has left, times the factor, and waits with the request until they come back.
    void restartUnit(EventCtl* controller, double factor, MatToken* unit, bool force) override;
    // The same for resources that another request takes: the unit's and every other part's work
    // stands.
    void interruptProcessing(EventCtl* controller, double factor, MatToken& unit) override;

    // Units waiting for a set-up and for the processing resources.
    PackedPointerArray& setUpList() { return setUpList_; }
    PackedPointerArray& waitProcExpList() { return waitProcExpList_; }

    // Place 0 decides whether the station takes a processing or set-up time.
    bool checkProcTime(const DistributedTime& time, std::uint32_t& error) override;
    bool checkPrepTime(const DistributedTime& time, std::uint32_t& error) override;

protected:
    // The processing request of the part passes to a part still at work.
    void passProcessingRequestOn(MatToken& unit) override;
    // As the public constructor, with every place of the grid of the given class.
    ArrayCarrier(Node& node, const ArrayCarrier* templateCarrier, int mode,
                 PlaceBlock::Kind placeKind);

private:
    bool accessOwnMember(std::int32_t id, MemberAccess& request);
    // Whether the unit may enter that place now: capacity, service, entrance, set-up.
    bool admits(MatToken& unit, ProdElement* target);
    void accessDimension(std::int32_t id, MemberAccess& request);
    // The unit "MU" names: n counts from 1, -1 is the top of the last occupied place.
    MatToken* unitForMember(std::int64_t n) const;
    struct PlaneAxis;
    // A plane dimension set by the user: the limits, the units standing and the derived carriers
    // checked, then applied and owned here.
    bool setPlaneDim(std::int64_t value, std::uint32_t other, const PlaneAxis& axis,
                     std::string& error);
    using Block = PlaceBlock;

    // For the walks over the units, without the place and unit classes in this header.
    static MatToken* belowOf(const MatToken* unit);
    MatToken* topUnitIn(std::uint32_t block, std::uint32_t slot) const;

    std::uint32_t blockCount() const { return lastBlock_ + 1; }
    // Places that belong to the grid in the block.
    std::uint32_t placesInBlock(std::uint32_t block) const {
        return block == lastBlock_ ? lastBlockSize_ : placesPerBlock;
    }
    std::uint64_t slotsOf(std::uint32_t block) const;
    PlaceBlock& ensureBlock(std::uint32_t block);
    PE_Stack* existingPlace(std::uint32_t index) const;
    void setLayout(std::uint32_t places);
    // Every mask and count from the places: room and empty bits, units in process.
    void rebuildIndexes();
    // The places' counts of units in process and of unfinished top units, counted anew.
    void recountProgress();
    // The counts by a walk over every place, which the kept counts must match.
    std::int64_t unitsInProcessByWalk() const;
    std::int64_t unfinishedTopsByWalk() const;
    // Mask scans: the next index at or above `from` with room, the last at or below; -1 none.
    std::int64_t roomUpFrom(std::uint32_t from) const;
    std::int64_t roomDownFrom(std::uint32_t from) const;
    // The place with room at the index found upwards (none for -1), or the next one beyond it
    // when it is reserved.
    PE_Stack* freePlaceFrom(std::int64_t candidate);
    // The first place with room beyond a reserved one, walked place by place; out of line, so
    // that a free place found at once pays for none of the walk.
    [[gnu::noinline]] PE_Stack* freePlaceBeyond(std::uint32_t reserved);
    // The places that held units when their block was reached, ascending.
    // A visit that answers a boolean stops the walk with false, which is then the answer.
    template <typename Visit> bool forEachOccupiedPlace(Visit visit) const;
    void storeCapacity();
    void releaseExit();
    void haltService(EventCtl& controller);
    // The units go on, a held set-up with them unless the station goes on resting (standby or
    // off).
    void resumeService(EventCtl& controller);
    // The first unit in unit order besides the one given that is not waiting; null for none.
    MatToken* firstOtherUnitNotWaiting(const MatToken& unit) const;
    // A part taken in waits with the processing request that another part of the grid still
    // waits with.
    bool waitsWithProcessingRequest(const MatToken& unit) const;
    // acceptUnit while the processing importer is switched on. Out of line, as the next one
    // is, so that the grids without one (most) go straight on to the base.
    bool acceptWithProcessingImporter(EventCtl* controller, MatToken& unit, bool force);
    // bookRemoval of a part that may stand in the lines of the parts waiting for a set-up or
    // for resources: it leaves them first.
    void bookRemovalFromWaitingLines(EventCtl* controller, MatToken& unit);
    // Every part in process but `except` stands with the time it has left times the factor, and
    // waits with the processing request.
    void standPartsInProcess(EventCtl& controller, double factor, const MatToken* except);
    // The set-up importer, when it holds resources that a unit in line needs for a set-up.
    ResImporter* setUpResourcesWanted();
    std::string stationText(const char* text) const;
    // Failed, powering up or down, stopped, setting up or paused: in none of the three states.
    bool countsNoState() const;
    bool anyUnitInProcess() const;
    bool anyTopUnitUnfinished() const;
    std::string stationName() const;
    // Reading: the grid line with its place blocks, and the older form.
    void readGrid(ObjFileReader& reader);
    void readOlderGrid(ObjFileReader& reader);
    bool readUnitList(ObjFileReader& reader, std::vector<std::uint64_t>& numbers);
    // The highest place that holds nothing at all.
    PE_Stack* highestUnusedPlace();
    void dropEntry(const std::string& what);
    template <typename Apply> void forEachFollowing(bool ArrayCarrier::*flag, Apply apply) const;
    // Whether every derived grid whose dimension of `flag` follows this one accepts the check.
    template <typename Check>
    bool everyDerivedGridAccepts(bool ArrayCarrier::*flag, Check check) const;

    std::uint32_t xDim_ = 1;
    std::uint32_t yDim_ = 1;
    std::int32_t zDim_ = 1;
    bool chXDim_ = false;
    bool chYDim_ = false;
    bool chZDim_ = false;
    std::uint32_t lastBlockSize_ = 1;
    std::uint32_t lastBlock_ = 0;
    std::vector<Block> blocks_;
    PlaceBlock::Kind placeKind_ = PlaceBlock::Kind::stacks;
    // The places with room, by index.
    BitLadder room_;
    std::vector<std::uint64_t> emptyMask_;
    // The units not finished and not waiting, and the places whose top unit has not finished:
    // the station asks for them at every change.
    std::int64_t unitsInProcess_ = 0;
    std::int64_t unfinishedTops_ = 0;
    // The unit the exit is reserved for: its own link, empty once the unit is deleted.
    ObjLink* blockedMU_ = nullptr;
    PackedPointerArray setUpList_;
    PackedPointerArray waitProcExpList_;
    // A zero-delay wake at that time with that count of entries and exits: another one at the
    // same instant with none in between would only repeat it.
    // What a load leaves for relocation and the after-load report.
    struct LoadState {
        std::vector<std::uint64_t> setUpList;
        std::vector<std::uint64_t> waitProcExpList;
        std::uint64_t blockedMU = 0;
        bool reduced = false;
        bool rearranged = false;
        bool heldYDimBefore = false;
    };
    std::unique_ptr<LoadState> load_;
    // The first free place as last found, unless a reserved one was walked past: an entry asks
    // for it when it checks and when it takes the unit. It holds while no place's room changed
    // since, the place is not reserved and the layout stands.
    struct FoundPlace {
        PE_Stack* place = nullptr;
        std::uint64_t roomChanges = 0;
    };
    FoundPlace firstFree_;
    // firstFreePlace where no kept answer holds.
    PE_Stack* searchFirstFreePlace();
    // The first free place found, while no room changed since; null otherwise.
    PE_Stack* knownFirstFree() const {
        return firstFree_.roomChanges == room_.changes() ? firstFree_.place : nullptr;
    }
    // The first free place as it will stand after the one change of room about to be made,
    // when known: a set or a clear counts one change. Kept before the change, so that the
    // change stays the last call.
    void keepFirstFreeAcrossChange(PE_Stack* first) {
        if (first)
            firstFree_ = {first, room_.changes() + 1};
    }
    double zeroWakeAt_ = -1;
    std::uint64_t zeroWakeMovements_ = 0;
    std::uint64_t movements_ = 0;
};

template <typename Visit> bool ArrayCarrier::forEachUnit(Visit visit) const {
    for (std::uint32_t block = 0; block < blockCount(); ++block) {
        if (!blocks_[block] || emptyMask_[block] == ~std::uint64_t{0})
            continue;
        for (std::uint32_t slot = 0; slot < placesInBlock(block); ++slot) {
            if (emptyMask_[block] >> slot & 1)
                continue;
            for (MatToken* unit = topUnitIn(block, slot); unit; unit = belowOf(unit))
                if (!visit(*unit))
                    return false;
        }
    }
    return true;
}

// Every source file of the carrier visits the places this way.
template <typename Visit> bool ArrayCarrier::forEachOccupiedPlace(Visit visit) const {
    for (std::uint32_t block = 0; block < blockCount(); ++block)
        for (std::uint64_t occupied = ~emptyMask_[block] & slotsOf(block); occupied;
             occupied &= occupied - 1) {
            auto& place = blocks_[block][std::countr_zero(occupied)];
            if constexpr (std::is_void_v<decltype(visit(place))>)
                visit(place);
            else if (!visit(place))
                return false;
        }
    return true;
}
