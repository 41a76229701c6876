/*
 * Keeps the creation settings of a source in step along its origin chain and turns them into a
 * schedule of creation events. A setter stores the value, marks it own and hands it down to the
 * derived sources that do not own theirs; an owner ends the descent on its branch. Changes that
 * need a new plan only set replanNeeded, and rebuildSchedule later empties the admin and refills
 * it from the settings or leaves that to the triggers. scheduleCreation then turns the admin's
 * next delay into one pending event. The own bits share flags_ with the two state bits, so a copy
 * of the flags has to be masked.
 */
#include "KorvantCore/elements/SourceBase.h"

#include "KorvantCore/carriers/MatCarrier.h"
#include "KorvantCore/events/EventCtl.h"
#include "KorvantCore/events/EventRecord.h"
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/registry/MemberList.h"
#include "KorvantCore/registry/MemberRow.h"
#include "KorvantCore/util/CommonMessages.h"

#include <string>
#include <utility>

XQHRuntimeClass SourceBase::myXQHRuntimeClass = {&Node::myXQHRuntimeClass, 0, 0, "SourceBase",
                                                 sizeof(SourceBase)};

namespace {

// A time of a derived source: an own copy, or the template's generator shared.
void takeTime(DistributedTime& time, const DistributedTime& from, bool own) {
    if (own)
        time.assign(from);
    else
        time.shareGenerator(from);
}

struct GenerationColumn {
    std::uint8_t dataType;
    std::int32_t width;
    const char* english;
    const char* german;
};

// The order here is the column order. addGenerationRow writes name, class path and time to columns
// 1, 2 and 3 by number, so a change here needs the same change there.
constexpr GenerationColumn generationColumns[] = {
    {ldtString, 10, "Name", "Name"},
    {ldtString, 13, "Path", "Pfad"},
    {ldtTime, 20, "Time of Generation", "Erzeugungszeit"},
};

} // namespace

SourceBase::SourceBase(SourceBase* templateObject, int mode)
    : Node(templateObject, mode), station_(MatCarrier::carrierOf(static_cast<const Node*>(this))) {
    if (!templateObject) {
        // flags_ stays 0 on this path, so whatever is not marked own during loading still counts
        // as inherited.
        if (mode == modeCopy) {
            // The reader fills it; a time saved as not owned follows the origin after loading.
            for (DistributedTime* time : {&start_, &stop_, &interval_})
                time->shareZero();
            return;
        }
        flags_ = allOwn;
        interval_.setConstant(60);
        return;
    }
    const SourceBase& from = *templateObject;
    timeOfGeneration_ = from.timeOfGeneration_;
    muSelection_ = from.muSelection_;
    generateAsBatch_ = from.generateAsBatch_;
    number_ = from.number_;
    path_ = from.path_;
    triggers_ = from.triggers_;
    // Modes below modeNewClass leave flags_ at 0. The mask 0x5f drops eventPending (0x20) and
    // replanNeeded (0x80), which describe the template's own event and schedule: template flags of
    // 0x2a give the copy 0x0a.
    if (mode == modeNewClass)
        flags_ = allOwn;
    else if (mode > modeNewClass)
        flags_ = from.flags_ & allOwn;
    // The times have no own flag: a copy owns what the template owns.
    const bool ownAll = mode == modeNewClass;
    const bool keepsOwn = mode > modeNewClass;
    takeTime(start_, from.start_, ownAll || (keepsOwn && from.start_.ownsGenerator()));
    takeTime(stop_, from.stop_, ownAll || (keepsOwn && from.stop_.ownsGenerator()));
    takeTime(interval_, from.interval_, ownAll || (keepsOwn && from.interval_.ownsGenerator()));
    // Only the presence of a table carries over; the copy starts with an empty one and takes none
    // of the template's rows.
    if (from.generationTable_)
        createGenerationTable();
}

SourceBase::~SourceBase() {
    releaseGenerationTable();
    if (legacyTriggerTable_)
        legacyTriggerTable_->releaseFrom(nullptr);
}

const XQHRuntimeClass* SourceBase::getClass() const {
    return &myXQHRuntimeClass;
}

std::size_t SourceBase::memUsage() const {
    std::size_t triggers = triggers_.size() * sizeof(PathVar);
    for (const PathVar& trigger : triggers_)
        triggers += trigger.contentSize();
    return Node::memUsage() + path_.contentSize() + admin_.memUsage() + triggers +
           (generationTable_ ? generationTable_->memUsage() : 0);
}

// One routine serves several integer settings through the member pointer. The derived sources get
// the value and replanNeeded but not the own flag, so they go on inheriting, and rebuildSchedule
// finds them by the mark.
void SourceBase::setSetting(std::int32_t SourceBase::*setting, std::int32_t value, Flag own) {
    this->*setting = value;
    flags_ |= own | replanNeeded;
    handDown(own, [setting, value](SourceBase& derived) {
        derived.*setting = value;
        derived.flags_ |= replanNeeded;
    });
}

// Going from the interval mode with selection 3 to the number mode stores selection 2 first, then
// the mode. Both pass through setSetting under ownTiming, so the inheriting sources receive the
// same pair.
void SourceBase::setTimeOfGeneration(std::int32_t timing) {
    // The cyclical sequence is no choice in the number mode.
    if (timing == timingNumber && muSelection_ == 3)
        setSetting(&SourceBase::muSelection_, 2, ownTiming);
    setSetting(&SourceBase::timeOfGeneration_, timing, ownTiming);
}

void SourceBase::setNumber(std::int32_t number) {
    setSetting(&SourceBase::number_, number, ownNumber);
}

void SourceBase::setMuSelection(std::int32_t selection) {
    // The cyclical sequence is no choice in the number mode.
    if (selection == 3 && timeOfGeneration_ == timingNumber)
        selection = 2;
    // The entry under way makes its next unit by the new selection; the schedule stays.
    muSelection_ = selection;
    flags_ |= ownTiming;
    admin_.setMuSelection(selection);
    // Each derived source has an admin of its own, so storing the member alone would leave its
    // entry under way on the old selection.
    handDown(ownTiming, [selection](SourceBase& derived) {
        derived.muSelection_ = selection;
        derived.admin_.setMuSelection(selection);
    });
}

// In the number mode a 3 is taken with result 0, but setMuSelection stores it as 2. An equal value
// needs no handing down, because the inheriting sources already hold it.
std::uint32_t SourceBase::chooseMuSelection(std::int32_t selection) {
    if (selection < selectionConstant || selection > 5)
        return CommonMessages::outOfRange;
    if (selection == muSelection_)
        flags_ |= ownTiming;
    else
        setMuSelection(selection);
    return 0;
}

std::uint32_t SourceBase::chooseNumber(std::int32_t number) {
    // Only the interval mode makes units without end.
    if (number < -1 || (number == -1 && timeOfGeneration_ != timingInterval))
        return CommonMessages::outOfRange;
    // Skipping setNumber for an equal value keeps replanNeeded unset, so confirming the present
    // number does not restart the schedule.
    if (number == number_)
        flags_ |= ownNumber;
    else
        setNumber(number);
    return 0;
}

// The batch setting goes straight to the admins, here and in the inheriting sources, and asks for
// no rebuild.
void SourceBase::setBatchGeneration(std::int32_t batch) {
    generateAsBatch_ = batch;
    flags_ |= ownBatch;
    admin_.setBatchGeneration(batch);
    handDown(ownBatch, [batch](SourceBase& derived) {
        derived.generateAsBatch_ = batch;
        derived.admin_.setBatchGeneration(batch);
    });
}

void SourceBase::setPath(const PathVar& path) {
    path_ = path;
    flags_ |= ownPath;
    // The path names the unit class or the table that the entries read.
    if (timeOfGeneration_ == timingDeliveryTable || muSelection_ != selectionConstant)
        flags_ |= replanNeeded;
    handDown(ownPath, [this](SourceBase& derived) {
        derived.path_ = path_;
        derived.flags_ |= flags_ & replanNeeded;
    });
}

// Call this after the time has been written. Ownership of the generator stands in for an own flag,
// and every source reached shares with this one directly, however many levels lie between.
void SourceBase::handDownTime(DistributedTime SourceBase::*time) {
    handDownWhere([time](const SourceBase& source) { return !(source.*time).ownsGenerator(); },
                  [this, time](SourceBase& source) { (source.*time).shareGenerator(this->*time); });
}

// The pull counterpart of handDown: it reads one level up, from the given origin, and leaves
// everything owned untouched. The own flags themselves do not change.
void SourceBase::inheritSettingsFrom(const SourceBase& origin) {
    if (!owns(ownTiming)) {
        timeOfGeneration_ = origin.timeOfGeneration_;
        muSelection_ = origin.muSelection_;
    }
    if (!owns(ownNumber))
        number_ = origin.number_;
    if (!owns(ownPath))
        path_ = origin.path_;
    if (!owns(ownTriggers))
        triggers_ = origin.triggers_;
    if (!owns(ownBatch))
        generateAsBatch_ = origin.generateAsBatch_;
    // The table is switched only when its presence differs from the origin's. Switching on always
    // makes a new table, so doing it without the test would lose the rows collected so far.
    if (const bool originHasTable = origin.generationTable_ != nullptr;
        !owns(ownGenerationTable) && originHasTable != (generationTable_ != nullptr))
        switchGenerationTable(originHasTable);
    for (auto [time, originTime] :
         {std::pair{&start_, &origin.start_}, std::pair{&stop_, &origin.stop_},
          std::pair{&interval_, &origin.interval_}})
        if (!time->ownsGenerator())
            time->shareGenerator(*originTime);
}

// The origin must be a SourceBase, since the cast does not check its class.
void SourceBase::takeOriginSettings(Node& origin) {
    inheritSettingsFrom(static_cast<const SourceBase&>(origin));
    Node::takeOriginSettings(origin);
}

void SourceBase::copyMemberValuesFrom(NwObj* source, MemberList& members, bool fromSource) {
    DistributedTime SourceBase::*const times[] = {&SourceBase::start_, &SourceBase::stop_,
                                                  &SourceBase::interval_};
    if (fromSource) {
        // A null source or one of another class copies nothing here, yet the four members are
        // still taken off the list below.
        if (source && source->isKindOf(Class())) {
            auto& other = static_cast<SourceBase&>(*source);
            // The times are assigned in any case, but the path only when it differs: setPath would
            // make an equal path own and could ask for a rebuild.
            for (auto time : times)
                (this->*time).assign(other.*time);
            if (!(other.path_ == path_))
                setPath(other.path_);
        }
    } else {
        // What this source shared with the origins it no longer has becomes its own.
        for (auto time : times)
            if (!(this->*time).ownsGenerator())
                (this->*time).makeOwn();
        // The inherited value is already stored in path_, so the flag alone makes it own.
        flags_ |= ownPath;
    }
    // This has to come before the call to Node, which works through the members still listed.
    for (std::int32_t id : {pathMemberId, startMemberId, stopMemberId, intervalMemberId})
        members.removeById(SourceBase::members, id);
    Node::copyMemberValuesFrom(source, members, fromSource);
}

// Switching on while a table exists replaces it by an empty one; takeGenerationTableChoice
// compares first to avoid that.
void SourceBase::setGenerationTableActive(bool on) {
    flags_ |= ownGenerationTable;
    switchGenerationTable(on);
    handDown(ownGenerationTable, [on](SourceBase& derived) { derived.switchGenerationTable(on); });
}

void SourceBase::takeGenerationTableChoice(bool checked, bool changed) {
    NwObj* from = origin();
    const auto* inheritedFrom =
        from && from->isKindOf(Class()) ? static_cast<const SourceBase*>(from) : nullptr;
    // Example: the box is unchanged and unchecked, and the origin keeps a table. Then own is false
    // and wanted is true, so the source gets a table although the box was empty.
    const bool own = changed || !inheritedFrom;
    const bool wanted = own ? checked : inheritedFrom->generationTable_ != nullptr;
    if (wanted != (generationTable_ != nullptr))
        setGenerationTableActive(wanted);
    // setGenerationTableActive marks the choice own whatever the case, so the flag is settled only
    // after it; in the other order an inherited choice would end up owned.
    if (own)
        flags_ |= ownGenerationTable;
    else
        flags_ &= ~ownGenerationTable;
}

void SourceBase::switchGenerationTable(bool on) {
    if (on)
        createGenerationTable();
    else
        releaseGenerationTable();
}

void SourceBase::formatGenerationTable(List& table) {
    const bool german = modelLanguage == memberGerman;
    // Columns count from 1 and row 0 holds the headings, hence the increment before the first use.
    std::int32_t column = 0;
    for (const GenerationColumn& layout : generationColumns) {
        ++column;
        if (table.cellFormatType(column, 1) != layout.dataType)
            table.setColumnDataType(column, layout.dataType);
        table.setColumnWidth(column, layout.width);
        TransientObject header;
        header.setStringShared(german ? layout.german : layout.english);
        table.setCell(column, 0, header, false);
    }
}

// The source keeps ownership of the returned table. The pointer holds only until the table is next
// replaced or dropped, which a reset also does, so fetch it again instead of storing it.
Table* SourceBase::createGenerationTable() {
    releaseGenerationTable();
    generationTable_ = new Table(nullptr, List::copyMode);
    generationTable_->setOwner(this);
    formatGenerationTable(*generationTable_);
    generationTable_->setEditMode(0);
    const bool german = modelLanguage == memberGerman;
    // A source at .Models.Line.Source gets ".Models.Line.Source.creationTable"; without a path the
    // name is just ".creationTable".
    const std::string name =
        getPath().value_or(std::string()) + "." + (german ? "erzeugungsTabelle" : "creationTable");
    generationTable_->setName(name.c_str());
    return generationTable_;
}

void SourceBase::releaseGenerationTable() {
    // The member is null before the release begins, so nothing that runs during it can reach the
    // old table through this source.
    if (Table* table = std::exchange(generationTable_, nullptr))
        table->releaseFrom(nullptr);
}

// Needs an existing table; recordCreation tests for it. The row follows the last used one, so
// after row 3 the unit goes to row 4.
void SourceBase::addGenerationRow(const NwObj& unit, const NwObj& unitClass, double time) {
    const std::int32_t row = generationTable_->lastUsedRow() + 1;
    TransientObject cell;
    cell.setString(unit.getName());
    generationTable_->setCell(1, row, cell, false);
    cell.setString(unitClass.getPath().value_or(std::string()).c_str());
    generationTable_->setCell(2, row, cell, false);
    cell.setTime(time);
    generationTable_->setCell(3, row, cell, false);
}

void SourceBase::carrierChanged() {
    // Refreshed before the node's own handling, so code reached from there already sees the new
    // station.
    station_ = MatCarrier::carrierOf(static_cast<const Node*>(this));
    Node::carrierChanged();
}

void SourceBase::scheduleCreation(bool reschedule) {
    if (!reschedule && isEventPending())
        return;
    EventCtl* controller = getEventCtl();
    if (!controller)
        return;
    const double delay = admin_.nextDelay(controller->absoluteTime(), controller->startDate());
    // Kept even when negative, which means there is no creation to schedule; a delay of 0 still
    // makes an event.
    pendingDelay_ = delay;
    if (delay < 0)
        return;
    // Cancelling works by event type, so it must precede the insertion; afterwards it would take
    // the new event along.
    if (reschedule && isEventPending())
        controller->cancelEventsOfType(this, creationEventType);
    auto* record = (new EventRecord)->init(delay, creationEventType, *this, this);
    // A null result leaves the flag clear, so a later call without reschedule can try again.
    setEventPending(controller->insertEvent(record) != nullptr);
}

// blockingMode is virtual, so the entry carries the answer of the actual class, not the false
// given here.
std::unique_ptr<SourceParam> SourceBase::paramFromSettings() {
    return std::make_unique<SourceParam>(*this, start_, stop_, interval_, path_, timeOfGeneration_,
                                         muSelection_, generateAsBatch_, number_, blockingMode());
}

void SourceBase::replanIfNeeded() {
    if (owns(replanNeeded))
        rebuildSchedule();
}

void SourceBase::rebuildSchedule() {
    flags_ &= ~replanNeeded;
    EventCtl* controller = getEventCtl();
    admin_.clear();
    if (timeOfGeneration_ == timingTrigger) {
        // Triggers add the entries.
        registerWithTriggers();
        if (controller)
            controller->cancelEventsOfType(this, creationEventType);
        setEventPending(false);
    } else {
        // Done in every mode but the trigger one, because the source may just have left it and its
        // old triggers would go on adding entries.
        unregisterFromTriggers();
        // Without a running controller the admin stays empty and no event is made.
        if (controller && controller->isRunning()) {
            admin_.addEntry(paramFromSettings(), controller->absoluteTime());
            scheduleCreation(true);
        }
    }
    // The setters mark the inheriting sources on their way down, so following the mark reaches
    // those that took a new value. A derived source without it keeps its schedule.
    for (std::int32_t i = 0; i < derivativeCount(); ++i)
        if (NwObj* derived = derivativeAt(i); derived->isKindOf(Class()))
            if (auto* source = static_cast<SourceBase*>(derived); source->owns(replanNeeded))
                source->rebuildSchedule();
}

bool SourceBase::blockingMode() const {
    return false;
}

void SourceBase::simReset(EventCtl& controller) {
    setEventPending(false);
    if (timeOfGeneration_ == timingTrigger) {
        // Leaving the triggers first keeps a repeated reset from entering the source twice.
        unregisterFromTriggers();
        registerWithTriggers();
    }
    if (generationTable_)
        createGenerationTable();
    Node::simReset(controller);
}

void SourceBase::onEventRemoved(EventRecord& record) {
    // If the flag stayed set, scheduleCreation without reschedule would return early each time and
    // the source would make no further units.
    if (record.type == creationEventType)
        setEventPending(false);
    Node::onEventRemoved(record);
}
