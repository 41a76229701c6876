// The source block: it creates moving units from a unit class and places them on its one place,
// from which they go on. Its own setting "Blocking" decides whether creation times missed while
// its last unit could not leave are made up afterwards. The next creation is scheduled when the
// unit leaves the place.
#pragma once

#include "KorvantCore/blocks/FramedBlock.h"
#include "KorvantCore/elements/SourceBase.h"
#include "KorvantCore/registry/ClassFactory.h"

class KORVANT_CORE_API NwSource : public FramedBlock<SourceBase> {
public:
    // The predefined icon of a new object.
    static constexpr std::int32_t iconNameId = 484;
    static XQHRuntimeClass myXQHRuntimeClass;
    static const XQHRuntimeClass* Class() { return &myXQHRuntimeClass; }
    static const ClassFactory::Registration factory;
    // "Blocking", on top of the source's and the station's members.
    static MemberTable members;

    // Fresh: a one-place station with processing time 0, blocking on and owned; a shell for
    // the reader (mode 3) has neither station nor an owned setting.
    NwSource(NwSource* templateObject, int mode);

    const XQHRuntimeClass* getClass() const override;
    NwObj* cloneObject(int mode) override;
    // "source {", the node's keys, "blockMode" while owned, "}".
    bool writeTo(ObjFileWriter& writer) override;
    int readFrom(ObjFileReader& reader) override;
    // A source without origin owns its setting.
    void afterLoad(int phase) override;
    // In a newly built model a source that names a unit class makes the class library's
    // `Piece` class its unit class: the template's path names a class of its own library.
    void notifyAttributeObservers(int phase) override;

    // The creation event makes the next unit; other events are the node's.
    void onEvent(EventRecord& record, EventCtl& controller) override;
    // The start of a run installs the entry of the settings and, while the place is empty,
    // schedules the first creation; a reset clears the schedule and the count of created units.
    void simInit(EventCtl& controller) override;
    void simReset(EventCtl& controller) override;

    bool accessMember(MemberAccess& request) override;
    std::unique_ptr<MemberList> memberTable() override;
    bool canAddUserAttribute(const ZYQ_TableStringEntry* name) override;
    // The source's lines, then whether it blocks.
    void printDocumentation(DocumentationPrinter& printer) override;

    bool blockingMode() const override { return blockMode_; }
    bool ownsBlocking() const { return blockModeOwn_; }
    // Owned from now on; a change reaches the schedule and the derived sources that follow.
    void setBlocking(bool on);
    // The dialog's blocking box applied: owned when the source has no origin or the box was
    // changed, at the box's value; else the origin's value, no longer owned.
    void takeBlockingChoice(bool checked, bool changed);

    bool isUnconnected() const override { return successors().empty(); }
    bool usesExitStrategy() const override { return true; }
    bool offersPullControl() const override { return false; }
    bool offersEntranceLock() const override { return false; }
    bool offersEnergy() const override { return false; }

protected:
    // The source's settings, then "Blocking" while the source does not own it.
    void takeOriginSettings(Node& origin) override;

private:
    // Here and in every derived source that follows this one.
    void applyBlocking(bool on);
    // Here only: the value and the creation record's.
    void storeBlocking(bool on);
    // The creation event's steps: the unit made from the take, placed on the station.
    void createUnit(EventCtl& controller);
    // createUnit's steps at the station's place, a source's place or another.
    template <class Place> void createOn(EventCtl& controller, MatCarrier& station, Place& place);
    // The unit made from the take's class onto the station's place, or deleted when it is
    // refused; placed, it is shown in 3D and takes the take's attributes. Watched, it is counted
    // before observers hear of it, and is shown, set and runs its constructor control unless
    // one deleted it.
    template <bool watched, class Place>
    void make(MatToken& unit, const SourceEntry::Take& take, MatCarrier& station, Place& place,
              EventCtl& controller);
    // make while observers of the place, or observer methods the unit takes from its class,
    // hear of the unit.
    void makeWatched(MatToken& unit, const SourceEntry::Take& take, MatCarrier& station,
                     ProdElement& place, EventCtl& controller);
    // The unit made onto the station's place: straight onto it where the station's insert
    // would only pass it on, else through the insert; false when it is refused.
    template <bool watched, class Place>
    bool putOnPlace(MatToken& unit, MatCarrier& station, Place& place);

    bool blockMode_ = true;
    bool blockModeOwn_ = true;
};
