// The sorter: up to `Capacity` units kept in the order of a sort key, of which only the first
// may leave. The first unit gets a move step at once; the others wait without events until
// they come first. Keys are the time of entry, a property of the unit, or its user-defined
// attribute, as the sorter node sets.
#pragma once

#include "KorvantCore/elements/PE_Spot.h"
#include "KorvantCore/registry/ElementFactory.h"
#include "KorvantCore/registry/MemberTable.h"

#include <cstdint>
#include <vector>

class Sorter;

class KORVANT_CORE_API PE_Sorter : public PE_Spot {
public:
    static XQHRuntimeClass myXQHRuntimeClass;
    static const XQHRuntimeClass* Class() { return &myXQHRuntimeClass; }
    static std::int32_t classNumber;
    static MemberTable members;
    static const ElementFactory::Registration factory;

    static constexpr std::uint32_t cannotSortMessage = 8128;
    static constexpr std::uint32_t capacityBelowUnitsMessage = 8585;
    static constexpr std::uint32_t missingMethodMessage = 8583;
    static constexpr std::uint32_t sortingMethodText = 8889;
    // Slots an unlimited sorter starts with and adds when they are all used.
    static constexpr std::int32_t slotStep = 50;

    enum MemberRow : std::int32_t {
        rowCont = 1,
        rowEmpty = 2,
        rowOccupied = 3,
        rowStatRelativeFullPortion = 4,
    };

    using PE_Spot::PE_Spot;
    // The copy holds copies of the template's units, in its order, none with a valid key.
    PE_Sorter(MatCarrier& carrier, const PE_Sorter& templateSorter, int mode);
    ~PE_Sorter() override;

    const XQHRuntimeClass* getClass() const override;
    std::size_t memUsage() const override;
    std::unique_ptr<ProdElement> cloneElement(MatCarrier& carrier, int mode) const override;

    void simInit(EventCtl& controller) override;

    // Units held in sort order (0 the first).
    int unitCount() const override;
    int ownUnitCount() const override;
    MatToken* unitAt(int index) const override;
    // One row or entry per place, counted from the exit: the first unit in the last place (the
    // capacity, or the unit count while it is unlimited), the second before it, and so on.
    void fillContentsList(List& table, std::int32_t column, std::int32_t row) override;
    void unitsAsValue(TransientObject& result) override;
    MatToken* exitUnitAt(int index) const override;
    // The first unit, for a station that looks at what waits for it: keys evaluated at every
    // sort are evaluated and the units sorted first, without bookings or events.
    MatToken* firstUnit();
    bool isFull() const override;
    bool hasFreePlace(EventCtl* controller, bool retry) override;
    std::int32_t realCapacity() const { return realCapacity_; }
    // Whether the unit at the index has a key, and the key.
    bool keyValidAt(int index) const { return items_[static_cast<std::size_t>(index)].valid; }
    double keyAt(int index) const { return items_[static_cast<std::size_t>(index)].key; }

    bool canEnter(MatToken& unit) override;
    bool canAccept(MatToken& unit) override;
    bool accept(MatToken& unit) override;
    void release(MatToken& unit) override;
    void takeUnit(MatToken& unit, EventCtl* controller, bool direct) override;
    void removeUnit(MatToken& unit, EventCtl* controller, bool flag) override;
    void deleteContents() override;
    void deleteContained() override;
    void prepareDelete(TolvaneObject* root) override;
    // A move step now for the first unit unless the sorter waits; none for the others.
    EventRecord* scheduleNextMove(MatToken& unit) override;
    // Any unit waiting for its destination: the sorter waits for it in the unit's stead, so no
    // unit of the sorter registers there and leaves out of order.
    bool holdsUnit(MatToken& unit, TolvaneObject* destination) override;
    // The sorter, not the unit, keeps when the wait began; with the exit locked it waits for
    // nothing.
    bool onDepartureRefused(MatToken& unit) override;
    bool blocksDeparture(MatToken& unit, TolvaneObject* destination) override;

    // Evaluates the keys when asked (or always with keys evaluated at every sort), sorts when
    // asked or when a key changed, and starts the first unit, sent by `sender` (the sorter
    // without one): a station that releases the sorter pulls its first unit in as it would
    // pull a unit that waited for it. `atHead` starts it ahead of what else is due now. A sort
    // asked for while one runs is done once the running one ends.
    void sortUnits(EventCtl* controller, bool evaluate, bool sort, bool restart,
                   OLObject* sender = nullptr, bool atHead = false);

    bool canSetCapacity(std::int32_t capacity, std::uint32_t& error) override;
    void capacityChanged() override;
    bool offersProcTime(const DistributedTime& time, std::uint32_t& error) override;
    bool offersSetupTime() const override { return false; }

    bool isWaiting() const override;
    bool isWorking() const override;
    bool isBlocked() const override;
    int unitsState() const override;

    bool accessMember(MemberAccess& request) override;
    std::unique_ptr<MemberList> memberTable() override;
    bool canAddUserAttribute(const ZYQ_TableStringEntry* name) override;

    // The "pe_sorter" block: the slots, the units from the first with their keys, then the
    // element's keys.
    bool writeTo(ObjFileWriter& writer) override;
    int readFrom(ObjFileReader& reader) override;
    void relocate() override;
    void afterLoad(int phase) override;

private:
    struct Item {
        MatToken* unit = nullptr;
        bool valid = false;
        double key = 0;
    };

    double now() const;
    std::int32_t capacity() const;
    bool belowCapacity(int count) const;
    const Sorter* sorterNode() const;
    int indexOf(const MatToken& unit) const;
    bool keysEvaluatedAtSort() const;
    // The node waits for a blocker: no unit gets a move step of its own.
    bool nodeWaits() const;

    // Computes the item's key; answers whether it changed.
    bool evaluateKey(Item& item);
    bool evaluateAll();
    // The key the sort method answers for the item's unit; false when it gives no number.
    bool methodKey(Item& item);
    bool propertyKey(const MatToken& unit, std::int32_t code, double& key) const;
    // Negative: a comes first.
    int compareKeys(const Item& a, const Item& b) const;
    void quicksort();
    void selectionSort(int lo, int hi);
    // Works out the key of a unit held without one and moves it to its place in the order.
    void insertSorted(MatToken& unit);
    // The former first unit gives up its waiting at the exit and its pending move step.
    void withdrawFirst(MatToken& former);
    // The station books its state now, working while the sorting flag is up; its energy
    // follows.
    void bookSorting();
    void startFirst(EventCtl* controller, OLObject* sender, bool atHead);
    void sortOnce(EventCtl* controller, bool evaluate, bool sort, bool restart, OLObject* sender,
                  bool atHead);
    // The sort a sort method asked for while the keys were evaluated, now that they are.
    void runDeferredSort(EventCtl* controller);
    // Keeps room for `count` units; never below the units held.
    void resizeSlots(std::int32_t count);
    bool accessOwnMember(std::int32_t id, MemberAccess& request);
    bool readUnits(ObjFileReader& reader);

    // In sort order; reserved to `realCapacity` + 1, so steady runs do not allocate.
    std::vector<Item> items_;
    std::int32_t realCapacity_ = 0;
    bool deleting_ = false;
    // The sort method path named no method: reported as such, not as an unsortable unit.
    bool missingMethod_ = false;
    bool sorting_ = false;
    // A sort asked for during a sort, with what it asked.
    bool sortPending_ = false;
    bool pendingEvaluate_ = false;
    bool pendingSort_ = false;
    bool sortingDeferred_ = false;
    // The units whose keys are being evaluated; a unit removed meanwhile is cleared here.
    std::vector<MatToken*> evaluated_;
};
