// A single place: at most one unit, which the place owns. It admits a unit when it is empty
// and not reserved for another, processes it for the station's processing time, and books the
// station's pauses in its unit.
#pragma once

#include "KorvantCore/elements/PE_Spot.h"
#include "KorvantCore/registry/ElementFactory.h"

class KORVANT_CORE_API PE_Point : public PE_Spot {
public:
    static XQHRuntimeClass myXQHRuntimeClass;
    static const XQHRuntimeClass* Class() { return &myXQHRuntimeClass; }
    static std::int32_t classNumber;
    static MemberTable members;
    static const ElementFactory::Registration factory;

    enum MemberRow : std::int32_t { rowCont = 1, rowMove = 2, rowReservedFor = 3 };

    using PE_Spot::PE_Spot;
    // The copy holds a copy of the template's unit, made in the same mode.
    PE_Point(MatCarrier& carrier, const PE_Point& templatePlace, int mode);
    // Deletes the unit on the place.
    ~PE_Point() override;

    const XQHRuntimeClass* getClass() const override;
    std::size_t memUsage() const override;
    std::unique_ptr<ProdElement> cloneElement(MatCarrier& carrier, int mode) const override;

    MatToken* token() const { return token_; }

    int unitCount() const override;
    int ownUnitCount() const override;
    MatToken* unitAt(int index) const override;
    MatToken* exitUnitAt(int index) const override;
    bool isFull() const override;
    // Inline, as canAccept: a source asks both of its place for every part it makes.
    bool hasFreePlace(EventCtl*, bool) override { return token_ == nullptr; }
    // Only the set-up is left to ask, and the unit is the place's own.
    int inServiceUnitsState() const override;

    bool canEnter(MatToken& unit) override;
    bool canAccept(MatToken& unit) override {
        return !token_ && (!waitingToken() || waitingToken() == &unit);
    }
    // Direct insertion: the unit leaves at once from an active place.
    bool accept(MatToken& unit) override;
    void release(MatToken& unit) override;
    // release for a place of this class at a place's own station (bookPlainExit).
    void releasePlainly(MatToken& unit);
    // releasePlainly for a drain's or a source's unit, which mostly leaves at the instant it
    // came: a drain's worked on for no time, a source's blocked for none
    // (MatCarrier::bookInstantPassOut, else bookInstantPassExit).
    void releaseAtInstant(MatToken& unit);
    // releaseAtInstant for a drain's unit deleted as it entered plainly, with nobody to hear of
    // anything in between (MatCarrier::bookPassOutOfHeldEntry).
    void releaseAfterHeldEntry(MatToken& unit);
    void takeUnit(MatToken& unit, EventCtl* controller, bool direct) override;
    // takeUnit for a unit that enters plainly (ProdElement::placePlainUnit) with no event
    // pending, at an active station.
    void takePlainUnit(MatToken& unit, EventCtl& controller);
    // takeUnit for a part just made on this place by its source (ProdElement::placeMadeUnit).
    void takeMadeUnit(MatToken& unit, EventCtl& controller);
    void removeUnit(MatToken& unit, EventCtl* controller, bool flag) override;
    void deleteContents() override;
    // The unit is deleted, and leaves the place as it goes.
    void deleteContained() override;
    // The unit goes with its station: it is marked for the deletion unless it already is.
    void prepareDelete(TolvaneObject* root) override;
    // The unit in the cell, in a column of objects.
    void fillContentsList(List& table, std::int32_t column, std::int32_t row) override;
    // A new table of one object column holding the unit; empty when the place is.
    void unitsAsValue(TransientObject& result) override;
    bool accessMember(MemberAccess& request) override;
    int memberKind(const ZYQ_TableStringEntry* name) override;
    std::int32_t memberId(const ZYQ_TableStringEntry* name) override;
    std::unique_ptr<MemberList> memberTable() override;
    bool canAddUserAttribute(const ZYQ_TableStringEntry* name) override;

    // The "pe_point" block: the element's keys and the unit on the place.
    bool writeTo(ObjFileWriter& writer) override;
    int readFrom(ObjFileReader& reader) override;
    void relocate() override;
    void afterLoad(int phase) override;

protected:
    // The keys inside the block, for the classes that write their own block around them.
    bool writePlaceKeys(ObjFileWriter& writer);
    // False when the element's keys are missing.
    bool readPlaceKeys(ObjFileReader& reader);

private:
    bool accessOwnMember(std::int32_t id, MemberAccess& request);
    // How a unit leaves plainly: releasePlainly's, releaseAtInstant's, releaseAfterHeldEntry's.
    enum class Letting : std::uint8_t { plainly, atInstant, afterHeldEntry };
    void letGoPlainly(MatToken& unit, Letting letting);

    MatToken* token_ = nullptr;
};
