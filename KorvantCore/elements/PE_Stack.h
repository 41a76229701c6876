// One place of a station whose places lie in a grid: a stack of units. The unit that entered
// last lies on top and rests on the one below it; how many units the stack takes is the grid
// carrier's stack height (1 under any other carrier). The place keeps the stack and reports to
// its grid carrier when it becomes occupied, full, not full or empty, so that the carrier's
// free-place index stays right. A place is numbered block × 256 + slot within its carrier.
// A grid holds its places side by side, each in one cache line of its own: what a move reads
// of a place is then one line.
#pragma once

#include "KorvantCore/elements/PE_Spot.h"
#include "KorvantCore/registry/ElementFactory.h"

#include <new>

class ArrayCarrier;

class KORVANT_CORE_API __attribute__((aligned(64))) PE_Stack : public PE_Spot {
public:
    static XQHRuntimeClass myXQHRuntimeClass;
    static const XQHRuntimeClass* Class() { return &myXQHRuntimeClass; }
    static std::int32_t classNumber;
    static MemberTable members;
    static const ElementFactory::Registration factory;

    enum MemberRow : std::int32_t {
        rowCont = 1,
        rowMU = 2,
        rowNumMU = 3,
        rowMove = 4,
        rowStackHeight = 5,
        rowReservedFor = 6,
        rowStoragePlace = 7,
    };

    // An empty place; a grid carrier takes it in with initInPlace.
    PE_Stack() = default;
    // The copy holds a copy of the template's top unit, made in the same mode.
    PE_Stack(MatCarrier& carrier, const PE_Stack& templatePlace, int mode);
    // Deletes the units of the stack.
    ~PE_Stack() override;
    // A place of its own keeps the alignment too.
    static void* operator new(std::size_t size, std::align_val_t alignment);
    static void operator delete(void* block, std::align_val_t alignment);

    const XQHRuntimeClass* getClass() const override;
    std::size_t memUsage() const override;
    std::unique_ptr<ProdElement> cloneElement(MatCarrier& carrier, int mode) const override;

    // The place becomes the numbered place of the grid, its carrier from now on.
    void initInPlace(ArrayCarrier& grid, std::uint32_t placeNumber);
    MatToken* topUnit() const { return top_; }
    std::int32_t height() const { return height_; }
    // The stack limit: the grid carrier's stack height, else 1.
    std::int32_t capacity() const;
    // Room for a unit when the place is reserved for none.
    bool hasRoom() const { return height_ < capacity() && !waitingToken(); }
    // The top of the stack plus its height; 0 when the place is empty.
    double stackHeight() const;
    // Copies the template place's whole stack, top down, in the mode.
    void copyStackOf(const PE_Stack& templatePlace, int mode);
    // Takes over the other place's units and reservation (the grid is rearranged); the other
    // place is left empty. Its waiting units stop waiting for it.
    void takeStateFrom(PE_Stack& other);
    // Whether the place holds anything that must be saved: units, waiting units, a pending
    // event, a reservation, or links others hold to it (a method's value may refer to it).
    bool hasSavedState() const;

    // What the place adds to its grid's counts: its units still in process (not finished and
    // not waiting) and whether its top unit has not finished.
    struct Progress {
        std::int32_t unitsInProcess = 0;
        bool topUnfinished = false;
    };
    // Counts the stack anew and hands the grid the difference to what it counted before.
    void recountProgress();
    // Counts the stack from nothing, for a grid that has cleared its counts.
    void restartProgress();
    // A unit's finished time or waiting bit changed.
    void unitProgressChanged();

    int unitCount() const override;
    int ownUnitCount() const override;
    // Counted from the top.
    MatToken* unitAt(int index) const override;
    MatToken* exitUnitAt(int index) const override;
    bool isFull() const override;
    bool hasFreePlace(EventCtl* controller, bool retry) override;

    bool canEnter(MatToken& unit) override;
    bool canAccept(MatToken& unit) override;
    bool accept(MatToken& unit) override;
    void release(MatToken& unit) override;
    void takeUnit(MatToken& unit, EventCtl* controller, bool direct) override;
    // takeUnit for a unit that enters plainly (ProdElement::placePlainUnit) at an active
    // station of a machine's grid.
    void takePlainUnit(MatToken& unit, EventCtl& controller);
    void removeUnit(MatToken& unit, EventCtl* controller, bool flag) override;
    // The grid the place belongs to; null for a place of its own.
    ArrayCarrier* gridCarrier() const;
    // Takes the unit off the stack when it is on it: the units above come down by its height,
    // and the grid's free places and progress counts follow.
    void takeOffStack(MatToken& unit);
    void deleteContents() override;
    void deleteContained() override;
    void prepareDelete(TolvaneObject* root) override;
    // The stack, top down, from the cell downwards.
    void fillContentsList(List& table, std::int32_t column, std::int32_t row) override;

    bool accessMember(MemberAccess& request) override;
    int memberKind(const ZYQ_TableStringEntry* name) override;
    std::int32_t memberId(const ZYQ_TableStringEntry* name) override;
    std::unique_ptr<MemberList> memberTable() override;
    bool canAddUserAttribute(const ZYQ_TableStringEntry* name) override;

    // The place block inside a grid carrier's block: "{" and the number in hexadecimal, the
    // element's keys, the stack after "token", "}". The reader starts after the number.
    bool writePlace(ObjFileWriter& writer);
    bool readPlace(ObjFileReader& reader);
    // An older place block ("pe_point" or "pe_workerpoint" and one unit at most).
    bool readOlderPlace(ObjFileReader& reader);
    // A place of its own ("pe_stack"): the element's keys and the top unit.
    bool writeTo(ObjFileWriter& writer) override;
    int readFrom(ObjFileReader& reader) override;
    void relocate() override;
    void afterLoad(int phase) override;

protected:
    // The keyword that opens the block of a place of its own.
    virtual const char* blockKeyword() const { return factory.keyword; }

private:
    bool accessOwnMember(std::int32_t id, MemberAccess& request);
    // Puts the unit on top of the stack. Both callers make the place the unit's element next,
    // which counts the stack's progress anew.
    void stackUnit(MatToken& unit);
    // Puts the entering unit on top of the stack once its pending event is cancelled, and
    // tells the grid.
    void stackEnteringUnit(MatToken& unit, EventCtl* controller);
    // Stacks and holds the unit without the entry bookings.
    void pushUnit(MatToken& unit);
    // Reads unit blocks up to the closing brace, each below the one before.
    void readStack(ObjFileReader& reader);
    Progress progressOfStack() const;

    // What the grid counts of a place in one word: twice its units in process, plus 1 when
    // its top unit has not finished.
    static std::uint32_t countedWord(const Progress& progress) {
        return static_cast<std::uint32_t>(progress.unitsInProcess) << 1 | progress.topUnfinished;
    }

    MatToken* top_ = nullptr;
    std::int32_t height_ = 0;
    // The grid's count of this place, as countedWord makes it: a recount that finds the word
    // unchanged tells the grid nothing, and the place fills one cache line.
    std::uint32_t counted_ = 0;
};
