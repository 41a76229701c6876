// The input/output buffer: up to `Capacity` units kept as a queue (the first in leaves first)
// or as a stack (the last in leaves first). Units do not move inside it: only the unit next to
// leave gets a move step, once it has spent the station's processing time there; the others
// wait. The buffer type is the element's own setting or follows the origin station's.
#pragma once

#include "KorvantCore/elements/PE_Spot.h"
#include "KorvantCore/registry/ElementFactory.h"

#include <cstdint>
#include <vector>

class KORVANT_CORE_API PE_IOBuffer : public PE_Spot {
public:
    static XQHRuntimeClass myXQHRuntimeClass;
    static const XQHRuntimeClass* Class() { return &myXQHRuntimeClass; }
    static std::int32_t classNumber;
    static MemberTable members;
    static const ElementFactory::Registration factory;

    static constexpr std::uint32_t capacityBelowUnitsMessage = 8585;
    // `BufferType`: 1 first in first out, 2 last in first out.
    enum BufferType : std::int32_t { queueType = 1, stackType = 2 };
    // The name of the type, as the method language reads and writes it and the dialog shows it.
    static const char* typeName(BufferType type);
    // The type a name gives, in any letter case; 0 for none.
    static std::int32_t typeOfName(const char* name);
    enum MemberRow : std::int32_t {
        rowBufferType = 1,
        rowCont = 2,
        rowStatRelativeFullPortion = 3
    };

    // A new element: a queue of its own type. For the reader (mode 3) no store and no type of
    // its own until its block says so.
    PE_IOBuffer(MatCarrier* carrier, int mode);
    // The copy holds copies of the template's units in the same order; the type is its own in
    // mode 2, the template's own flag in mode 4, else it follows the origin.
    PE_IOBuffer(MatCarrier& carrier, const PE_IOBuffer& templateBuffer, int mode);
    ~PE_IOBuffer() override;

    const XQHRuntimeClass* getClass() const override;
    std::size_t memUsage() const override;
    std::unique_ptr<ProdElement> cloneElement(MatCarrier& carrier, int mode) const override;

    bool isQueue() const { return isQueue_; }
    bool ownsType() const { return ownType_; }
    // The slots the store has.
    int slotCount() const { return static_cast<int>(items_.size()); }
    // Sets the type as the element's own (or takes the origin's) and hands it to the derived
    // stations that follow.
    void setType(bool queue, bool own);

    void simReset(EventCtl& controller) override;
    void resetStatistics(EventCtl& controller) override;
    void simInit(EventCtl& controller) override;

    // Units counted in leaving order for a queue, from the bottom for a stack.
    int unitCount() const override;
    int ownUnitCount() const override;
    MatToken* unitAt(int index) const override;
    MatToken* exitUnitAt(int index) const override;
    bool isFull() const override;
    bool hasFreePlace(EventCtl* controller, bool retry) override;

    bool canEnter(MatToken& unit) override;
    bool canAccept(MatToken& unit) override;
    bool accept(MatToken& unit) override;
    void release(MatToken& unit) override;
    void takeUnit(MatToken& unit, EventCtl* controller, bool direct) override;
    void removeUnit(MatToken& unit, EventCtl* controller, bool flag) override;
    void deleteContents() override;
    void deleteContained() override;
    void prepareDelete(TolvaneObject* root) override;
    void fillContentsList(List& table, std::int32_t column, std::int32_t row) override;
    // The unit next to leave, once it has spent the processing time here.
    EventRecord* scheduleNextMove(MatToken& unit) override;

    bool canSetCapacity(std::int32_t capacity, std::uint32_t& error) override;
    void capacityChanged() override;

    void stopUnits(EventCtl& controller, bool flag) override;
    void continueUnits(EventCtl& controller, bool flag) override;
    void pauseEnds(EventCtl* controller) override;

    // Waiting while not full, blocked while full, never working; none while out of service.
    bool isWaiting() const override;
    bool isWorking() const override;
    bool isBlocked() const override;
    int unitsState() const override;

    bool accessMember(MemberAccess& request) override;
    std::unique_ptr<MemberList> memberTable() override;
    bool canAddUserAttribute(const ZYQ_TableStringEntry* name) override;

    // The "PE_IOBuffer" block: the type, the capacity and the units in storage order, then the
    // element's keys.
    bool writeTo(ObjFileWriter& writer) override;
    int readFrom(ObjFileReader& reader) override;
    void relocate() override;
    void afterLoad(int phase) override;

private:
    std::int32_t capacity() const;
    // The most units the store takes; -1 unlimited.
    bool belowCapacity(std::int32_t count) const;
    int count() const { return count_; }
    // The storage slot of the index-th unit in leaving order.
    int slotInLeavingOrder(int index) const;
    // The storage slot of the index-th unit counted from the head or the bottom.
    int slotInStorageOrder(int index) const;
    MatToken* firstUnit() const;
    // Rebuilds the store as the other kind, keeping the leaving order.
    void switchType(bool toQueue);
    void propagateType();
    // Empty storage for n units in the current kind.
    void allocate(int units);
    bool makeRoom();
    bool accessOwnMember(std::int32_t id, MemberAccess& request);
    bool readUnits(ObjFileReader& reader);

    // The units in storage order: a queue as a ring from head_, a stack from slot 0 upwards.
    std::vector<MatToken*> items_;
    int head_ = 0;
    int count_ = 0;
    bool isQueue_ = true;
    bool ownType_ = true;
    bool deleting_ = false;
};
