// The node behind every source of moving units: its creation settings, each the source's own or
// its origin's, the admin that says which unit comes next and when, and the creation event
// (type 30) that it schedules for itself. The node that users place adds the blocking setting
// and the handling of the event.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/elements/SourceAdmin.h"
#include "KorvantCore/events/DistributedTime.h"
#include "KorvantCore/objects/Node.h"
#include "KorvantCore/registry/KeywordTable.h"
#include "KorvantCore/util/PathVar.h"

#include <cstdint>
#include <deque>

class MatCarrier;
class List;
class NwIcon;
class Table;

class KORVANT_CORE_API SourceBase : public Node {
public:
    static XQHRuntimeClass myXQHRuntimeClass;
    static const XQHRuntimeClass* Class() { return &myXQHRuntimeClass; }
    // The keys of the source's block, of its admin, entries and parameter records.
    static KeywordTable keywords;
    static std::int32_t classNumber;
    static MemberTable members;

    // "'%': Error in the value table of the connected trigger: '%'"
    static constexpr std::uint32_t triggerValueMessage = 8935;
    // "Left and right sides of the assignment are incompatible."
    static constexpr std::uint32_t incompatibleMessage = 8048;
    // "Wrong data type for %:  % expected."
    static constexpr std::uint32_t wrongListTypeMessage = 8492;

    static constexpr std::int32_t creationEventType = 30;
    // The members that copying handles itself.
    static constexpr std::int32_t pathMemberId = 5;
    static constexpr std::int32_t startMemberId = 6;
    static constexpr std::int32_t stopMemberId = 7;
    static constexpr std::int32_t intervalMemberId = 8;

    // Own-or-inherited flags and two state bits.
    enum Flag : std::uint8_t {
        ownTriggers = 0x01,
        ownTiming = 0x02, // TimeOfGeneration and MUSelection
        ownNumber = 0x04,
        ownPath = 0x08,
        ownBatch = 0x10,
        eventPending = 0x20,
        ownGenerationTable = 0x40,
        replanNeeded = 0x80,
        allOwn = 0x5f,
    };
    // TimeOfGeneration.
    enum Timing : std::int32_t {
        timingInterval = 1,
        timingNumber = 2,
        timingDeliveryTable = 3,
        timingTrigger = 4,
    };
    // MUSelection; the selections from tables are 2 to 5.
    static constexpr std::int32_t selectionConstant = 1;
    static constexpr std::int32_t selectionCyclic = 2;
    // The names of the creation modes 1 to 4 and of the unit selections 1 to 5, as the dialog
    // lists them and descriptions print them; empty for other numbers.
    static const char16_t* creationModeName(std::int32_t timing);
    static const char16_t* selectionName(std::int32_t selection);

    // Without a template every setting is owned at its default (mode 3: nothing owned, for
    // the reader); with one the values are copied: mode 2 owns them all, modes above 2 the
    // ones the template owns, modes 0 and 1 none, sharing the template's times.
    SourceBase(SourceBase* templateObject, int mode);
    ~SourceBase() override;

    const XQHRuntimeClass* getClass() const override;
    std::size_t memUsage() const override;

    std::uint8_t flags() const { return flags_; }
    bool owns(Flag flag) const { return (flags_ & flag) != 0; }
    bool isEventPending() const { return owns(eventPending); }
    std::int32_t timeOfGeneration() const { return timeOfGeneration_; }
    std::int32_t muSelection() const { return muSelection_; }
    std::int32_t generateAsBatch() const { return generateAsBatch_; }
    std::int32_t number() const { return number_; }
    std::int32_t createdCount() const { return createdCount_; }
    PathVar& path() { return path_; }
    const PathVar& path() const { return path_; }
    DistributedTime& start() { return start_; }
    const DistributedTime& start() const { return start_; }
    DistributedTime& stop() { return stop_; }
    const DistributedTime& stop() const { return stop_; }
    DistributedTime& interval() { return interval_; }
    const DistributedTime& interval() const { return interval_; }
    SourceAdmin& admin() { return admin_; }
    // One row per unit created since the last reset, while the source keeps the table.
    Table* generationTable() const { return generationTable_; }
    double pendingDelay() const { return pendingDelay_; }

    // Settings written here become the source's own and pass on to the derived sources that
    // inherit them; a change of the creation mode, the number or the path takes effect when the
    // schedule is rebuilt.
    void setTimeOfGeneration(std::int32_t timing);
    void setNumber(std::int32_t number);
    void setMuSelection(std::int32_t selection);
    void setBatchGeneration(std::int32_t batch);
    void setPath(const PathVar& path);
    // The forms of the dialog and the member access: a value equal to the present one only
    // becomes own; an invalid one (a selection outside 1-5; a number below 0, or -1 outside the
    // interval mode) gives 8634 and changes nothing. 0 when taken.
    std::uint32_t chooseMuSelection(std::int32_t selection);
    std::uint32_t chooseNumber(std::int32_t number);
    // The attributes a row of the attribute table names get its value on the new unit: an
    // attribute the unit lacks is made, of the value's type; a member or an attribute it has
    // is written. What cannot be set is reported with 8760.
    void setUnitAttributes(List& attributes, NwIcon& unit) const;
    // The table the path names gets the layout that the creation mode and the selection read;
    // a table with data only when the user agrees. 8754 when the path names no table.
    void formatSourceTable();
    // On: a new empty generation table; off: the table is deleted.
    void setGenerationTableActive(bool on);
    // The dialog's creation-table box applied: owned when the source has no origin or the box
    // was changed, at the box's state; else the origin's state. The table is made or dropped,
    // and the choice handed down, only when that state differs from the present one.
    void takeGenerationTableChoice(bool checked, bool changed);
    static constexpr std::int32_t generationColumnCount = 3;
    // Name, class path and time of generation, headed in the model's language.
    static void formatGenerationTable(List& table);
    // Replaces the generation table by a new empty one, read-only, named after the source.
    Table* createGenerationTable();
    // The row of a unit just created: its name, the path of its class and the time. Inline:
    // a source without the table, the usual one, makes no call for every unit.
    void recordCreation(const NwObj& unit, const NwObj& unitClass, double time) {
        if (generationTable_)
            addGenerationRow(unit, unitClass, time);
    }

    // "TimeOfGeneration", "MUSelection", "GenerateAsBatch", "Number" and the three times, then
    // the node's members.
    bool accessMember(MemberAccess& request) override;
    std::unique_ptr<MemberList> memberTable() override;
    // The creation mode and what it uses, the unit selection and its class or table.
    void printDocumentation(DocumentationPrinter& printer) override;

    // The triggers that drive the source in the trigger mode, as paths relative to its frame. A
    // deque: values read from a file stay where they registered for relocation.
    using TriggerList = std::deque<PathVar>;
    const TriggerList& triggers() const { return triggers_; }
    // The list becomes the source's own and passes on to the derived sources inheriting theirs;
    // in the trigger mode the source leaves the old triggers and registers with the new ones.
    void setTriggers(TriggerList triggers);
    // Own: the object cells of column 1 of the list, in row order (others skipped); own without
    // a list: the current list, made own; inherited: the origin's list.
    void setTriggersFromList(const List* list, bool own);
    // The source enters (leaves) the triggered-objects table of every trigger its list names.
    void registerWithTriggers();
    void unregisterFromTriggers();
    // A trigger's new value "count,unit path,distribution[,parameters]" adds an entry of count
    // units at times that the distribution draws between now and the trigger's next change.
    void onTriggerValue(Trigger& trigger, const TransientObject& value, double duration) override;

    // The station that holds the source's units; null without carrier. Kept from the node's
    // carrier: every creation asks.
    MatCarrier* stationCarrier() const { return station_; }

    // Inserts the creation event after the admin's delay to the next creation. Without
    // `reschedule` nothing happens while an event is pending; with it a pending one is
    // cancelled first.
    void scheduleCreation(bool reschedule);
    // Discards the entries and starts anew from the settings; a running source schedules its
    // next creation at once.
    void rebuildSchedule();
    // The schedule rebuilt when a change of the creation mode, the number or the path waits for
    // it.
    void replanIfNeeded();
    // Whether creation times missed while the source could not pass its unit on are made up.
    virtual bool blockingMode() const;

    // The entry of the settings, with the blocking flag.
    std::unique_ptr<SourceParam> paramFromSettings();

    // The node's keys, then the settings the source owns, its admin and its three times; the
    // node that wraps the source closes the block.
    bool writeTo(ObjFileWriter& writer) override;
    // One key of the source's; false, nothing consumed, for any other.
    bool readSourceKeyword(ObjFileReader& reader);
    void relocate() override;
    // Phase 0: a source with an origin takes what it does not own from it, one without owns
    // every setting.
    void afterLoad(int phase) override;
    // The times and the path first: from another source its times and path; along the origin
    // chain own copies of the shared generators and the inherited path. The node the rest.
    void copyMemberValuesFrom(NwObj* source, MemberList& members, bool fromSource) override;
    // Not the name of a setting.
    bool canAddUserAttribute(const ZYQ_TableStringEntry* name) override;

    // The pending flag clears; the entries start again.
    void simReset(EventCtl& controller) override;
    // An event that goes unhandled leaves nothing pending.
    void onEventRemoved(EventRecord& record) override;

protected:
    void setEventPending(bool on) { flags_ = on ? flags_ | eventPending : flags_ & ~eventPending; }
    void setCreatedCount(std::int32_t count) { createdCount_ = count; }
    // The kept station follows a carrier given or given up.
    void carrierChanged() override;
    // Every setting this source does not own, from the source it derives from.
    void takeOriginSettings(Node& origin) override;

private:
    void addGenerationRow(const NwObj& unit, const NwObj& unitClass, double time);
    bool accessOwnMember(std::int32_t id, MemberAccess& request);
    // Path, generation table and its switch, and the outdated "AutoFormat".
    bool accessTableMember(std::int32_t id, MemberAccess& request);
    // "Trigger", "setTriggerList" and "getTriggerList".
    bool accessTriggerMember(std::int32_t id, MemberAccess& request);
    // Passes a setting on to every derived source that does not own it, and on from there.
    template <typename Take> void handDown(Flag own, Take take);
    template <typename Inherits, typename Take> void handDownWhere(Inherits inherits, Take take);
    // Stores a setting as own, marks the schedule for a rebuild and hands the value down.
    void setSetting(std::int32_t SourceBase::*setting, std::int32_t value, Flag own);
    // A time written to the source: derived sources not owning theirs share the new one.
    void handDownTime(DistributedTime SourceBase::*time);
    void releaseGenerationTable();
    // On: a new empty table; off: none.
    void switchGenerationTable(bool on);
    // What this source does not own, taken from its origin.
    void inheritSettingsFrom(const SourceBase& origin);
    // After loading: the rows of a random selection saved without them, read from the table.
    void restoreChosenRows();
    // The time of a member id; null for the other members.
    DistributedTime* timeOf(std::int32_t id);

    std::uint8_t flags_ = 0;
    std::int32_t timeOfGeneration_ = timingInterval;
    std::int32_t muSelection_ = selectionConstant;
    std::int32_t generateAsBatch_ = 1;
    std::int32_t number_ = 1;
    std::int32_t createdCount_ = 0;
    PathVar path_;
    DistributedTime start_;
    DistributedTime stop_;
    DistributedTime interval_;
    double pendingDelay_ = -1;
    Table* generationTable_ = nullptr;
    SourceAdmin admin_;
    TriggerList triggers_;
    // The trigger table of an older file, until it becomes the trigger list after loading.
    List* legacyTriggerTable_ = nullptr;
    MatCarrier* station_ = nullptr;
};

template <typename Inherits, typename Take>
inline void SourceBase::handDownWhere(Inherits inherits, Take take) {
    for (std::int32_t i = 0; i < derivativeCount(); ++i)
        if (NwObj* derived = derivativeAt(i); derived->isKindOf(Class()))
            if (auto* source = static_cast<SourceBase*>(derived); inherits(*source)) {
                take(*source);
                source->handDownWhere(inherits, take);
            }
}

template <typename Take> inline void SourceBase::handDown(Flag own, Take take) {
    handDownWhere([own](const SourceBase& source) { return !source.owns(own); }, take);
}
