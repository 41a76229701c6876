/*
 * Plays a table of values over simulated time and passes each value on to the attributes, methods
 * and objects tied to the trigger. simInit schedules a start event, start finds the place in the
 * table that fits the clock, and each step hands out a value and schedules the next one until
 * nextRow finds nothing more. The place reached is kept in currRow_, currTp_ and value_ between
 * events and is saved with the block. Settings are either own or taken from an origin; bits in
 * flags_ and ownFlags_ say which, and propagateTo overwrites only those not marked own. Member
 * names the trigger does not know go on to its value table.
 */
#include "KorvantCore/infoflow/Trigger.h"

#include "KorvantBase/TextConversion.h"
#include "KorvantCore/events/ClockStep.h"
#include "KorvantCore/events/EventCtl.h"
#include "KorvantCore/events/EventList.h"
#include "KorvantCore/events/EventRecord.h"
#include "KorvantCore/infoflow/PassiveTimeSequence.h"
#include "KorvantCore/infoflow/TriggerEditor.h"
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/lists/ListVar.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/objects/NwObj.h"
#include "KorvantCore/objects/ObjectDialogWindows.h"
#include "KorvantCore/registry/MemberList.h"
#include "KorvantCore/registry/MemberRows.h"
#include "KorvantCore/registry/ZYQ_TableString.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/script/SavedValue.h"
#include "KorvantCore/startup/ModelState.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"
#include "KorvantCore/util/MsgArg.h"
#include "KorvantCore/util/PathVar.h"
#include "KorvantCore/util/StringTable.h"

#include <algorithm>
#include <cmath>
#include <cstring>

XQHRuntimeClass Trigger::myXQHRuntimeClass = {&TolvaneObject::myXQHRuntimeClass, 0, 0, "Trigger",
                                              sizeof(Trigger)};
std::int32_t Trigger::classNumber = 0;
// Spelled like the rowObserve row below, the one row of this class marked observable.
ZYQ_TableString triggerObserveName(ZYQ_TableString::queued, "T__observe__");

namespace TriggerMember {
using namespace MemberRows;

// The four rows from rowInsertTriggeredAttr to rowDeleteTriggeredMeth must stay together and in
// the order of TableAction, because accessOwnMember turns them into an action by subtraction:
// rowInsertTriggeredMeth (11) becomes action 2.
enum : std::int32_t {
    rowValueTable = 1,
    rowCombinationTable = 2,
    rowPeriodic = 3,
    rowActive = 4,
    rowActiveInterval = 5,
    rowPeriodLength = 6,
    rowFormula = 7,
    rowCombination = 8,
    rowInsertTriggeredAttr = 9,
    rowDeleteTriggeredAttr = 10,
    rowInsertTriggeredMeth = 11,
    rowDeleteTriggeredMeth = 12,
    // Has no case of its own when read; the default branch of accessOwnMember answers it with
    // value_.
    rowCurrentValue = 13,
    rowCompute = 14,
    rowObserve = Trigger::observeMemberRow,
};

// clang-format off
constinit const MemberRow rows[] = {
    member(rowValueTable, "ValueTable", english, dtAny).writable(),
    member(rowValueTable, "Wertetabelle", german, dtAny).writable(),
    member(rowCombinationTable, "CombinationTable", english, dtAny).writable(),
    member(rowCombinationTable, "VerknüpfungsTabelle", german, dtAny).writable(),
    member(rowCombinationTable, "verknuepfungsTabelle", outdated, dtAny).writable().help("VerknüpfungsTabelle"),
    member(rowCombination, "Combination", english, dtBoolean).writable(),
    member(rowCombination, "Verknüpfung", german, dtBoolean).writable(),
    member(rowCombination, "verknuepfung", outdated, dtBoolean).writable().help("Verknüpfung"),
    member(rowPeriodic, "Periodic", english, dtBoolean).writable(),
    member(rowPeriodic, "Periodisch", german, dtBoolean).writable(),
    member(rowActive, "Active", english, dtBoolean).writable(),
    member(rowActive, "Aktiv", german, dtBoolean).writable(),
    member(rowActiveInterval, "ActiveInterval", english, dtTime).writable(),
    member(rowActiveInterval, "AktiveDauer", german, dtTime).writable(),
    member(rowPeriodLength, "PeriodLength", english, dtTime).writable(),
    member(rowPeriodLength, "PeriodenLänge", german, dtTime).writable(),
    member(rowPeriodLength, "periodenLaenge", outdated, dtTime).writable().help("PeriodenLänge"),
    member(rowFormula, "Formula", english, dtString).writable(),
    member(rowFormula, "Formel", german, dtString).writable(),
    member(rowInsertTriggeredAttr, "insertTriggeredAttr", english, dtVoid).args({dtObject, dtString}, 2).help("Object:object, Attribute:string"),
    member(rowInsertTriggeredAttr, "einfügeTriggerAttr", german, dtVoid).args({dtObject, dtString}, 2).help("Objekt:object, Attribut:string"),
    member(rowInsertTriggeredAttr, "einfuegeTriggerAttr", outdated, dtVoid).args({dtObject, dtString}, 2).help("einfügeTriggerAttr"),
    member(rowDeleteTriggeredAttr, "deleteTriggeredAttr", english, dtBoolean).args({dtObject, dtString}, 2).help("Object:object, Attribute:string"),
    member(rowDeleteTriggeredAttr, "löscheTriggerAttr", german, dtBoolean).args({dtObject, dtString}, 2).help("Objekt:object, Attribut:string"),
    member(rowDeleteTriggeredAttr, "loescheTriggerAttr", outdated, dtBoolean).args({dtObject, dtString}, 2).help("löscheTriggerAttr"),
    member(rowInsertTriggeredMeth, "insertTriggeredMeth", english, dtVoid).args({dtObject}, 1).help("Method:object"),
    member(rowInsertTriggeredMeth, "einfügeTriggerMeth", german, dtVoid).args({dtObject}, 1).help("Methode:object"),
    member(rowInsertTriggeredMeth, "einfuegeTriggerMeth", outdated, dtVoid).args({dtObject}, 1).help("einfügeTriggerMeth"),
    member(rowDeleteTriggeredMeth, "deleteTriggeredMeth", english, dtBoolean).args({dtObject}, 1).help("Method:object"),
    member(rowDeleteTriggeredMeth, "löscheTriggerMeth", german, dtBoolean).args({dtObject}, 1).help("Methode:object"),
    member(rowDeleteTriggeredMeth, "loescheTriggerMeth", outdated, dtBoolean).args({dtObject}, 1).help("löscheTriggerMeth"),
    member(rowCurrentValue, "CurrentValue", english, dtAny),
    member(rowCurrentValue, "AktuellerWert", german, dtAny),
    member(rowCompute, "compute", english, dtVoid).method(),
    member(rowCompute, "berechnen", german, dtVoid).method(),
    member(rowObserve, "T__observe__", unlisted, dtVoid).observable(),
    endOfRows(Trigger::members),
};
// clang-format on
} // namespace TriggerMember

constinit MemberTable Trigger::members("Trigger", TriggerMember::rows);

namespace {

// The keys of the block, in the reader's numbering.
enum TriggerKey : int {
    // Stands for an unknown keyword. Its text in the name table is empty and the search starts
    // behind it, so an empty keyword is unknown too.
    triggerKeyNone = 0,
    triggerKeyPtr,
    triggerKeyIsCyclic,
    triggerKeyIsConnect,
    triggerKeyCycleLength,
    triggerKeyActiveInterval,
    triggerKeySequence,
    triggerKeyChYAxis,
    triggerKeyYAxisList,
    triggerKeyGreatestValue,
    triggerKeySmallestValue,
    triggerKeyChConnectList,
    triggerKeyConnectList,
    triggerKeyFormulaStr,
    triggerKeyChTriggerAttr,
    triggerKeyTriggerAttr,
    triggerKeyChTriggerMeth,
    triggerKeyTriggerMeth,
    triggerKeyName,
    triggerKeyVisibleMask,
    triggerKeyTimeUnit,
    triggerKeyCurrPage,
    triggerKeyIsNwObj,
    triggerKeyIsActive,
    triggerKeyCurrTp,
    triggerKeyCurrRow,
    triggerKeyValue,
    triggerKeyNumberRow,
    triggerKeyBackwards,
    // Sizes the name table. A key added above needs its text at the same place there; without it
    // the last entry would be a null pointer, which triggerKeyOf would then compare with.
    triggerKeyCount,
};

// The position of a text is the value of its key. writeTo takes keywords from here and readFrom
// finds them here, so a changed spelling would make blocks written before it lose that setting on
// reading.
constexpr const char* triggerKeyNames[triggerKeyCount] = {"",
                                                          "ptr",
                                                          "isCyclic",
                                                          "isConnect",
                                                          "cycleLength",
                                                          "activeInterval",
                                                          "sequence",
                                                          "chYAxis",
                                                          "yAxisList",
                                                          "greatestValue",
                                                          "smallestValue",
                                                          "chConnectList",
                                                          "connectList",
                                                          "formulaStr",
                                                          "chTriggerAttr",
                                                          "triggerAttr",
                                                          "chTriggerMeth",
                                                          "triggerMeth",
                                                          "name",
                                                          "visibleMask",
                                                          "timeUnit",
                                                          "currPage",
                                                          "isNwObj",
                                                          "isActive",
                                                          "currTp",
                                                          "currRow",
                                                          "value",
                                                          "numberRow",
                                                          "backwards"};

// Compares exactly, upper and lower case included, and answers triggerKeyNone for a keyword it
// does not find, which readFrom uses to leave that keyword alone.
TriggerKey triggerKeyOf(std::string_view keyword) {
    for (int key = triggerKeyPtr; key < triggerKeyCount; ++key)
        if (keyword == triggerKeyNames[key])
            return static_cast<TriggerKey>(key);
    return triggerKeyNone;
}

// The first version whose files say whether Active is the trigger's own.
constexpr std::int64_t activeOwnSinceVersion = 14000000;

// Time points are compared as whole seconds when the row in effect is searched.
double wholeSeconds(double time) {
    // Cuts the fraction off rather than rounding, so 12.9 becomes 12. rowAt sorts out negative
    // times before it calls this.
    return std::trunc(time);
}

// Gives the text of a number in the string table as UTF-8, or an empty string if the table has
// none, so callers need no test.
std::string coreText(std::uint32_t number) {
    const std::u16string* text = StringTable::find(number);
    return text ? BaseDLL::ConvertToUtf8(text->c_str()) : std::string();
}

} // namespace

// Without an origin this makes either a bare shell or a trigger that owns all its settings and has
// a new table. With an origin it makes a copy, a replica or a derivative, and the own bits set
// here decide which tables are shared now and which settings follow the origin later.
Trigger::Trigger(const Trigger* origin, int mode, NwObj* holder) : holder_(holder) {
    if (holder)
        flags_ |= isNwObj;
    if (!origin) {
        // A shell gets no value table and no own bits. Reading a block then marks as own just
        // those settings the block contains.
        if (mode == List::shell) {
            flags_ |= active;
            return;
        }
        flags_ |= active | ownActive | ownPeriodic | ownPeriodLength;
        ownFlags_ = 0x7f;
        auto* table = new PassiveTimeSequence(nullptr, List::copyMode);
        setValueTable(ListVar::constructForList(table, true));
        return;
    }
    // The own bits are left out of this mask on purpose of the mode deciding them below: taken
    // over here, a derivative would claim settings it only inherits.
    constexpr std::uint8_t copied = timeUnitMask | isNwObj | active;
    flags_ = static_cast<std::uint8_t>((origin->flags_ & copied) | (holder ? isNwObj : 0));
    // Whether combination is switched on is a setting, although it shares the byte with the own
    // marks; the marks themselves follow by mode.
    ownFlags_ = origin->ownFlags_ & combination;
    periodic_ = origin->periodic_;
    cycleLength_ = origin->cycleLength_;
    activeInterval_ = origin->activeInterval_;
    name_ = origin->name_;
    constexpr std::uint8_t ownBits = ownActive | ownPeriodic | ownPeriodLength;
    // A copy owns everything and remembers no origin. A replica repeats the origin's marks and a
    // derivative starts without any, and both keep the link to the origin.
    if (mode == List::copyMode) {
        flags_ |= ownBits;
        ownFlags_ |= 0x7f;
    } else {
        if (mode == List::replica) {
            flags_ |= origin->flags_ & ownBits;
            ownFlags_ |= origin->ownFlags_ & 0x7f;
        }
        origin_ = origin;
    }
    // Without combination there is no combination table to share: it counts as own.
    if (!(ownFlags_ & combination))
        ownFlags_ |= ownCombinationTable;
    // The value table is cloned in each mode, so every trigger has a table object of its own,
    // unlike the three tables below.
    if (TimeSequence* table = origin->valueTable())
        setValueTable(ListVar::constructForList(table->clone(mode), true));
    // A table not marked own is shared with the origin, and an own one is copied and given this
    // trigger's holder. It reads ownFlags_, so the marks have to be complete before the first
    // call. Where the origin has no table, the field is left as it is.
    const auto takeOver = [&](Table*& table, const Table* from, std::uint8_t ownBit) {
        if (!from)
            return;
        if (!(ownFlags_ & ownBit)) {
            share(table, const_cast<Table*>(from));
            return;
        }
        table = static_cast<Table*>(from->clone(List::copyMode));
        table->setOwner(holder_);
    };
    takeOver(connectList_, origin->connectList_, ownCombinationTable);
    formula_ = origin->formula_;
    takeOver(triggerAttr_, origin->triggerAttr_, ownTriggeredAttributes);
    takeOver(triggerMeth_, origin->triggerMeth_, ownTriggeredMethods);
}

// The order counts: the editor is closed while the trigger is still whole, and the observer is
// taken off before the variable with the watched table is deleted. The last three tables are let
// go through share instead of being deleted, since other triggers may still use them.
Trigger::~Trigger() {
    TriggerEditor::close(*this);
    unwatchValueTable();
    dropObservations();
    delete sequence_;
    if (triggeredObjects_)
        triggeredObjects_->releaseFrom(nullptr);
    share(connectList_, nullptr);
    share(triggerAttr_, nullptr);
    share(triggerMeth_, nullptr);
}

const XQHRuntimeClass* Trigger::getClass() const {
    return &myXQHRuntimeClass;
}

// A shared table is counted only by the trigger that owns it, so adding up several triggers does
// not count it repeatedly.
std::size_t Trigger::memUsage() const {
    std::size_t size = sizeof(Trigger) + name_.capacity() + value_.payloadMemUsage();
    if (sequence_)
        size += sequence_->memUsage();
    if (triggeredObjects_)
        size += triggeredObjects_->memUsage();
    if (connectList_ && (ownFlags_ & ownCombinationTable))
        size += connectList_->memUsage();
    size += formula_.capacity();
    if (triggerAttr_ && (ownFlags_ & ownTriggeredAttributes))
        size += triggerAttr_->memUsage();
    if (triggerMeth_ && (ownFlags_ & ownTriggeredMethods))
        size += triggerMeth_->memUsage();
    return size;
}

// Keeps the isNwObj flag in step with the holder and passes the holder to the trigger's tables.
// Shared tables are left out, because they belong to the trigger they came from.
void Trigger::setHolder(NwObj* holder) {
    holder_ = holder;
    flags_ = static_cast<std::uint8_t>(holder ? flags_ | isNwObj : flags_ & ~isNwObj);
    if (TimeSequence* table = valueTable())
        table->setOwner(holder);
    if (sequence_)
        sequence_->setOwner(holder);
    if (triggeredObjects_)
        triggeredObjects_->setOwner(holder);
    if (connectList_ && (ownFlags_ & ownCombinationTable))
        connectList_->setOwner(holder);
    if (triggerAttr_ && (ownFlags_ & ownTriggeredAttributes))
        triggerAttr_->setOwner(holder);
    if (triggerMeth_ && (ownFlags_ & ownTriggeredMethods))
        triggerMeth_->setOwner(holder);
}

// Answers null if there is no variable, if it holds no list or if the list is no time sequence, so
// callers test it. It is worked out at each call instead of being kept, as the variable may come
// to hold another list.
TimeSequence* Trigger::valueTable() const {
    List* list = sequence_ ? sequence_->list() : nullptr;
    return list && list->isKindOf(TimeSequence::Class()) ? static_cast<TimeSequence*>(list)
                                                         : nullptr;
}

// Takes the variable over and deletes the one held before, so the same variable must not be passed
// in again. Null is allowed and leaves the trigger without a table.
void Trigger::setValueTable(ListVar* variable) {
    // Noted before unwatching clears it. The observer has to be off the old table before that is
    // deleted, and is put on the new one at the end.
    const bool watched = watchedTable_ != nullptr;
    unwatchValueTable();
    delete sequence_;
    sequence_ = variable;
    if (!sequence_)
        return;
    sequence_->setText(coreText(valueTableName).c_str(), 0);
    sequence_->setOwner(holder_);
    if (TimeSequence* table = valueTable())
        table->setOwner(holder_);
    if (watched)
        watchValueTable();
}

// Does nothing without a table or if the current one is watched already, so it may be called
// repeatedly without adding a second observer.
void Trigger::watchValueTable() {
    TimeSequence* table = valueTable();
    if (!table || table == watchedTable_)
        return;
    unwatchValueTable();
    ZYQ_TableString changed("Changed");
    // The table is noted only if the observer was accepted, so unwatchValueTable does not try to
    // remove one that was never added.
    if (table->addObserver(tableWatch_, this, changed.getEntry()))
        watchedTable_ = table;
}

// May be called when nothing is watched. Both fields are reset, which makes a second call
// harmless.
void Trigger::unwatchValueTable() {
    if (watchedTable_)
        watchedTable_->removeObserver(this, tableWatch_);
    watchedTable_ = nullptr;
    tableWatch_ = 0;
}

// Only an open editor is told of the change. A running trigger notices edits by the table's change
// marks, which step looks at.
void Trigger::valueTableChanged() {
    if (TriggerEditor* graph = TriggerEditor::find(*this))
        graph->valuesChanged();
}

// Settings

void Trigger::setPeriodic(bool on) {
    periodic_ = on;
    // The mark keeps the origin from overwriting the setting at its next propagateTo. It has to be
    // set before handing down, so that this trigger is already seen as the owner. The next two
    // setters work the same way.
    flags_ |= ownPeriodic;
    handDown();
}

void Trigger::setPeriodLength(double seconds) {
    cycleLength_ = seconds;
    flags_ |= ownPeriodLength;
    handDown();
}

void Trigger::setActiveInterval(double seconds) {
    activeInterval_ = seconds;
    ownFlags_ |= ownActiveInterval;
    handDown();
}

// Only the bits of the unit are replaced, and surplus bits in the argument are dropped. The unit
// scales positions in the graph and has no bearing on the run, so it is neither marked own nor
// handed down.
void Trigger::setTimeUnit(int unit) {
    flags_ = static_cast<std::uint8_t>((flags_ & ~timeUnitMask) | (unit & timeUnitMask));
}

// Changes the setting and takes effect on a running simulation at once: switching off ends the
// pending events, switching on begins anew with a start event. Without a controller only the
// setting changes.
void Trigger::setActive(bool on) {
    flags_ = static_cast<std::uint8_t>(on ? flags_ | active : flags_ & ~active);
    flags_ |= ownActive;
    handDown();
    EventCtl* ctl = controller();
    if (!ctl)
        return;
    // Cancelled for switching on as well, since a trigger set active twice would otherwise have
    // two chains of events and step twice as often.
    ctl->cancelEventsFor(&eventObject());
    if (on && ctl->isInitialized())
        simInit(*ctl);
}

// Changes the mark alone: the setting keeps its value and derivatives are not told.
void Trigger::markOwn(Flag bit, bool own) {
    flags_ = static_cast<std::uint8_t>(own ? flags_ | bit : flags_ & ~bit);
}

void Trigger::markOwn(OwnFlag bit, bool own) {
    ownFlags_ = static_cast<std::uint8_t>(own ? ownFlags_ | bit : ownFlags_ & ~bit);
}

// Gives a derived trigger the settings it does not own. The fields are written directly, since the
// setters would mark them as own and so cut the derived trigger off from later changes. The value
// table is not among them.
void Trigger::propagateTo(Trigger& derived) const {
    if (!(derived.flags_ & ownPeriodic))
        derived.periodic_ = periodic_;
    if (!(derived.flags_ & ownPeriodLength))
        derived.cycleLength_ = cycleLength_;
    if (!(derived.ownFlags_ & ownActiveInterval))
        derived.activeInterval_ = activeInterval_;
    if (!(derived.flags_ & ownActive))
        derived.flags_ = static_cast<std::uint8_t>((derived.flags_ & ~active) | (flags_ & active));
    // The switch and the own marks lie in one byte, so just this bit is exchanged and the derived
    // trigger's marks stay.
    if (!(derived.ownFlags_ & ownCombination))
        derived.ownFlags_ = static_cast<std::uint8_t>((derived.ownFlags_ & ~combination) |
                                                      (ownFlags_ & combination));
    // The derived trigger gets the same table, not a copy, so an edit by the owner is seen by
    // both.
    if (!(derived.ownFlags_ & ownCombinationTable))
        share(derived.connectList_, connectList_);
    if (!(derived.ownFlags_ & ownFormula))
        derived.formula_ = formula_;
    if (!(derived.ownFlags_ & ownTriggeredAttributes))
        share(derived.triggerAttr_, triggerAttr_);
    if (!(derived.ownFlags_ & ownTriggeredMethods))
        share(derived.triggerMeth_, triggerMeth_);
    derived.origin_ = this;
}

// Spreading a change is left to the holder, which knows its derivatives. A trigger without a
// holder keeps the change to itself.
void Trigger::handDown() const {
    if (holder_)
        holder_->propagateToDerivatives();
}

// Timing

double Trigger::timeOfRow(std::int32_t row) const {
    // Row numbers below 1 have a meaning of their own: -1 is the inactive phase, which begins when
    // the active interval ends, and 0 is the stretch before the first row, which begins at 0. A
    // negative answer for a real row means that it has no time, and callers pass over it.
    if (row == -1)
        return activeInterval_;
    if (row == 0)
        return 0;
    const TimeSequence* table = valueTable();
    return table ? table->storedTime(row) : -1;
}

// Looks up the value of a row in column 2. Rows 0 and -1, empty cells and error cells take the
// table's default, and without a table the value is void.
void Trigger::valueOfRow(std::int32_t row, TransientObject& out) const {
    const TimeSequence* table = valueTable();
    if (!table) {
        out.setVoid();
        return;
    }
    if (row >= 1) {
        table->getCell(2, row, out);
        const std::uint8_t kind = out.getKind();
        if (kind != TransientObject::kindVoid && kind != TransientObject::kindErrorCell &&
            kind != TransientObject::kindError) {
            // The value is kept from one event to the next, so it must not depend on a cell that
            // may be edited meanwhile.
            out.makeOwned();
            return;
        }
    }
    out.assign(table->defaultValue());
    out.makeOwned();
}

// Finds the row in effect at time x within a period: -1 in the inactive phase, 0 before the first
// row. The range is halved until at most three rows are left, and these are walked through. With
// times 0, 10, 20, 30 and x = 15, the first round moves lo to 2 and the walk stops at row 3, so
// the answer is 2.
std::int32_t Trigger::rowAt(double x) const {
    const TimeSequence* table = valueTable();
    const std::int32_t n = table ? table->rowCount() : 0;
    // An active interval of 0 means no limit. With a limit of 10 and a period of 20, x = 12 lies
    // in the inactive phase; a trigger that is not periodic stays inactive for good from 10 on.
    if (periodic_) {
        if (activeInterval_ != 0 && activeInterval_ < cycleLength_ && x >= activeInterval_ &&
            x < cycleLength_)
            return -1;
    } else if (activeInterval_ != 0 && x >= activeInterval_) {
        return -1;
    }
    if (x < 0 || n == 0)
        return 0;
    std::int32_t lo = 1;
    std::int32_t hi = n;
    // Each branch has to narrow the range or the loop would not end. With more than three rows the
    // middle lies above lo and below hi, so setting lo to mid or hi to middle makes progress.
    while (hi - lo > 2) {
        const std::int32_t middle = lo + (hi - lo) / 2;
        // Rows without a time are passed over, within the range only: a row found beyond it
        // would not narrow the range, and the search would go on for ever.
        std::int32_t mid = middle;
        while (mid <= hi && timeOfRow(mid) < 0)
            ++mid;
        if (mid > hi) {
            hi = middle;
            continue;
        }
        // Only the row's time is cut to whole seconds, not x: a row at 10.7 counts as 10 and is
        // hit by x = 10.
        const double t = wholeSeconds(timeOfRow(mid));
        if (t < x) {
            lo = mid;
        } else if (t > x) {
            // Row mid - 1 may itself be the one in effect, so it stays in the range.
            hi = mid - 1;
        } else {
            // The first row of the run of rows at that time.
            const double exact = timeOfRow(mid);
            while (mid > 1 && timeOfRow(mid - 1) == exact)
                --mid;
            return mid;
        }
    }
    if (lo > hi)
        return 0;
    std::int32_t remembered = 0;
    for (std::int32_t row = lo; row <= hi; ++row) {
        const double time = timeOfRow(row);
        if (time < 0)
            continue;
        const double t = wholeSeconds(time);
        if (t == x)
            return row;
        // The first later row shows that the one before it is in effect. If that later row is row
        // 1, the answer is 0 and the default value applies.
        if (t > x)
            return row - 1;
        remembered = row;
    }
    // Behind the last row that row stays in effect, unless the active interval is over. Only a
    // periodic trigger gets here with an interval that is over, since the other kind was answered
    // with -1 above.
    if (remembered == 0 || (activeInterval_ != 0 && x >= activeInterval_))
        return 0;
    return remembered;
}

// Moves row to the next point of the run and returns its time within the period, or nothing if the
// run ends. newPeriod is set to true at a wrap but never to false, so the caller has to clear it
// first.
std::optional<double> Trigger::nextRow(std::int32_t& row, bool* newPeriod) const {
    // After the inactive phase a run without periods is over. A periodic one searches again from
    // the top, so the first row with a time inside the period comes next.
    if (row == -1) {
        if (!periodic_)
            return std::nullopt;
        row = 0;
    }
    const TimeSequence* table = valueTable();
    const std::int32_t n = table ? table->rowCount() : 0;
    for (std::int32_t i = row + 1; i <= n; ++i) {
        const double t = timeOfRow(i);
        if (t < 0)
            continue;
        // Rows are taken to be in order of time, so the first one at or past the end of the active
        // phase or the period ends the search. A row exactly at the period's end is dropped, since
        // the next period begins there.
        if ((activeInterval_ != 0 && t >= activeInterval_) || (periodic_ && t >= cycleLength_))
            break;
        row = i;
        return t;
    }
    if (!periodic_) {
        // The end of the active interval is a point of the run too, at which the value goes back
        // to the default. From row 0 no value of a row is in effect, so there is nothing to end.
        if (row != 0 && activeInterval_ != 0) {
            row = -1;
            return activeInterval_;
        }
        return std::nullopt;
    }
    if (row != 0 && activeInterval_ != 0 && activeInterval_ < cycleLength_) {
        row = -1;
        return activeInterval_;
    }
    if (cycleLength_ < 0)
        return std::nullopt;
    // The new period begins with row 1 only if that row stands at 0. Otherwise it begins with row
    // 0, and the default holds until the first row.
    row = n >= 1 && timeOfRow(1) == 0 ? 1 : 0;
    if (newPeriod)
        *newPeriod = true;
    return 0.0;
}

// Seconds, minutes, hours and days by index. The mask keeps the index within the four entries, so
// 5 is read as 1 and gives 60.
double Trigger::secondsPerUnit(int timeUnit) {
    static constexpr double seconds[] = {1, 60, 3600, 86400};
    return seconds[timeUnit & 3];
}

// Converts a position on the graph's axis to the table's time. A relative table counts from its
// reference time, so 3 hours with a reference of 600 s give 10800 - 600 = 10200.
double Trigger::graphSeconds(double units) const {
    const TimeSequence* table = valueTable();
    const double s = units * secondsPerUnit(timeUnit());
    return table && !table->isAbsolute() ? s - table->referenceTime() : s;
}

// Counts the whole periods before a position: 50 s with a period of 20 s gives 2. A position at or
// before the start gives 0, as does a period of no length, which could not be divided by.
std::int64_t Trigger::periodsBefore(double units) const {
    const double s = graphSeconds(units);
    if (!periodic_ || s <= 0 || cycleLength_ == 0)
        return 0;
    return static_cast<std::int64_t>(s / cycleLength_);
}

// Folds the position back into one period before searching: 50 s with a period of 20 s is looked
// up at 10 s.
std::int32_t Trigger::rowAtUnits(double units) const {
    double s = graphSeconds(units);
    if (periodic_ && cycleLength_ != 0)
        s -= static_cast<double>(periodsBefore(units)) * cycleLength_;
    return rowAt(s);
}

std::optional<double> Trigger::numericValueOf(const TransientObject& value) {
    const std::uint8_t kind = value.getKind();
    if (TransientObject::isNumberKind(kind) || TransientObject::isDateKind(kind))
        return value.numericValue();
    return std::nullopt;
}

namespace {

// The value range of the rows; `greater` picks the side.
double extremeValue(const Trigger& trigger, bool greater) {
    // Starts without a value instead of with 0, so a table with values from 5 to 9 has 5 as its
    // smallest. 0 is the answer only if nothing was taken at all.
    std::optional<double> extreme;
    const auto take = [&extreme, greater](std::optional<double> value) {
        if (value && (!extreme || (greater ? *value > *extreme : *value < *extreme)))
            extreme = value;
    };
    const TimeSequence* table = trigger.valueTable();
    TransientObject cell;
    for (std::int32_t row = 1, n = table ? table->rowCount() : 0; row <= n; ++row) {
        table->getCell(2, row, cell);
        take(Trigger::numericValueOf(cell));
    }
    // The default belongs to the range only if it is in effect at time 0, as when the first row
    // stands at 5. A default that is no number or date then counts as 0.
    if (table && trigger.rowAt(0) <= 0)
        take(Trigger::numericValueOf(table->defaultValue()).value_or(0.0));
    return extreme.value_or(0.0);
}

} // namespace

double Trigger::greatestValue() const {
    return extremeValue(*this, true);
}

double Trigger::smallestValue() const {
    return extremeValue(*this, false);
}

// Turns the next point p into a delay from the current one and makes p the current point. Forward
// in the same period it is the difference: from 5 to 15 gives 10. Across a wrap it is the rest of
// the period plus p: from 15 to 0 with a period of 20 gives 5.
double Trigger::scheduleNextStep(std::int32_t previous, std::int32_t row, double p,
                                 bool newPeriod) {
    double delay;
    // Neither point belongs to a row, so nothing but the default is in effect and the next look is
    // one full period away.
    if (previous <= 0 && row <= 0)
        delay = cycleLength_;
    // The next period begins after the rest of this one, also from an inactive phase that
    // began at its start (an active interval below 0): else its first step came at once again.
    else if (p >= currTp_ && previous != row && !newPeriod)
        delay = p - currTp_;
    else
        delay = currTp_ > cycleLength_ ? p : cycleLength_ - currTp_ + p;
    // Set last, because the delay above is measured from the old point.
    currTp_ = p;
    return delay;
}

// Triggered objects

NwObj* Trigger::pathContext() const {
    // Paths of triggered objects are resolved from the place of the holder, so the same path may
    // lead elsewhere once the holder has moved.
    return holder_ ? holder_->getLocation() : nullptr;
}

// Searches the table for a path that leads to this very object and answers its row, counted from
// 1, or 0 if there is none. Cells without a path and paths that lead nowhere are passed over.
std::int32_t Trigger::rowOf(const NwObj& object) const {
    if (!triggeredObjects_)
        return 0;
    TransientObject cell;
    for (std::int32_t row = 1; row <= triggeredObjects_->lastUsedRow(); ++row) {
        triggeredObjects_->getCell(1, row, cell);
        const PathVar* path = cell.getPathVar();
        if (path && path->resolveObject(pathContext()) == &object)
            return row;
    }
    return 0;
}

bool Trigger::isRegistered(const NwObj& object) const {
    return rowOf(object) != 0;
}

// Creates the table with its heading at the first registration and tells the dialog, which has had
// nothing to show until then.
void Trigger::registerTriggeredObject(NwObj& object) {
    if (!triggeredObjects_) {
        triggeredObjects_ = new Table(nullptr, List::copyMode);
        triggeredObjects_->setOwner(holder_);
        triggeredObjects_->headColumn(1, ldtObject, objectHeading);
        triggeredObjects_->setName(coreText(triggeredObjectsTitle).c_str());
        triggeredObjects_->setEditMode(0);
        tellDialogOfTriggeredObjects();
    }
    // An object gets one row however often it registers, so it is told once per step and a single
    // removal is enough.
    if (rowOf(object) != 0)
        return;
    PathVar path;
    path.assignObject(&object);
    TransientObject cell;
    cell.setPathVar(&path, false);
    triggeredObjects_->setCell(1, triggeredObjects_->lastUsedRow() + 1, cell, false);
}

void Trigger::unregisterTriggeredObject(NwObj& object) {
    const std::int32_t row = rowOf(object);
    if (row == 0)
        return;
    triggeredObjects_->removeRow(row);
    if (triggeredObjects_->lastUsedRow() == 0) {
        // The table goes with its last row, so a null pointer means that nobody is registered. The
        // field is cleared before the table is released, so code called meanwhile does not find a
        // table on its way out.
        std::exchange(triggeredObjects_, nullptr)->releaseFrom(nullptr);
        tellDialogOfTriggeredObjects();
    }
}

void Trigger::tellDialogOfTriggeredObjects() {
    if (ObjectDialogWindows* windows = ObjectDialogWindows::installed(); windows && holder_)
        windows->dialogEvent(*holder_, triggeredObjectsDialogEvent);
}

void Trigger::notifyTriggeredObjects() {
    if (!triggeredObjects_)
        return;
    // step calls this before it moves value_ on, so the new value has to be read from the table
    // here.
    TransientObject newValue;
    valueOfRow(currRow_, newValue);
    const double duration = durationOfRow(currRow_);
    // A registered object may leave while it is told: the rows are read anew each time.
    TransientObject cell;
    // The table pointer is part of the condition because the last object to leave takes the whole
    // table with it.
    for (std::int32_t row = 1; triggeredObjects_ && row <= triggeredObjects_->lastUsedRow();
         ++row) {
        triggeredObjects_->getCell(1, row, cell);
        const PathVar* path = cell.getPathVar();
        if (NwObj* object = path ? path->resolveObject(pathContext()) : nullptr)
            object->onTriggerValue(*this, newValue, duration);
    }
}

// Tells how long the value of a row holds. With rows at 0, 10 and 20 and an active interval of 25,
// row 2 holds for 10 and row 3 for 5.
double Trigger::durationOfRow(std::int32_t row) const {
    // The inactive phase lasts to the end of the period, or for good.
    if (row < 0)
        return periodic_ ? std::max(cycleLength_ - activeInterval_, 0.0) : 0.0;
    const double from = timeOfRow(row);
    const TimeSequence* table = valueTable();
    const std::int32_t n = table ? table->rowCount() : 0;
    for (std::int32_t next = row + 1; next <= n; ++next) {
        const double t = timeOfRow(next);
        // Rows without a time answer -1 and a row at 0 begins the period, so neither can end the
        // span of an earlier row.
        if (t <= 0)
            continue;
        if (activeInterval_ != 0 && t > activeInterval_)
            break;
        return t - from;
    }
    // The last value holds to the end of the active phase, else of the period; without either
    // nothing follows and no span is known.
    if (activeInterval_ != 0)
        return activeInterval_ - from;
    return periodic_ ? std::max(cycleLength_ - from, 0.0) : 0.0;
}

// The run

OLObject& Trigger::eventObject() {
    // Events are made out to the holder if there is one, else to the trigger itself. Scheduling,
    // cancelling and searching must all go through this, or events would be entered for one object
    // and looked for under another.
    return holder_ ? static_cast<OLObject&>(*holder_) : *this;
}

EventCtl* Trigger::controller() const {
    return holder_ ? holder_->getEventCtl() : nullptr;
}

// A negative delay is raised to 0, so no event lies before the present time. The record is handed
// to the controller and not kept here.
void Trigger::schedule(EventCtl& ctl, double delay, std::int32_t type) {
    auto* record =
        (new EventRecord)->init(std::max(delay, 0.0), type, eventObject(), &eventObject());
    ctl.insertEvent(record);
}

void Trigger::simReset(EventCtl& ctl) {
    ctl.cancelEventsFor(&eventObject());
}

// The start is scheduled with no delay instead of being called directly, so it takes its turn
// among the events of the present time.
void Trigger::simInit(EventCtl& ctl) {
    if (isActive())
        schedule(ctl, 0, startEventType);
}

// Follows a changed start date of the simulation. Only a table with absolute times depends on it,
// because start subtracts that date.
void Trigger::followStartDate(EventCtl& ctl) {
    const TimeSequence* table = valueTable();
    if (!table || !table->isAbsolute())
        return;
    // A trigger at rest waits for nothing: the next start computes its table again.
    const EventList& events = ctl.eventList();
    const OLObject* receiver = &eventObject();
    if (!events.findEvent(receiver, startEventType) && !events.findEvent(receiver, stepEventType))
        return;
    // The pending event was placed by the old date. It is removed before a new start is scheduled,
    // so only one chain of events goes on.
    ctl.cancelEventsFor(receiver);
    if (ctl.isInitialized())
        simInit(ctl);
}

void Trigger::onEvent(EventRecord& record, EventCtl& ctl) {
    // A period too short to move the clock on at this time counts as one of no length: its
    // steps came at one instant for ever.
    if (periodic_ && cycleLength_ >= 0 && !movesClockOn(ctl.now(), cycleLength_))
        return;
    if (record.type == startEventType)
        start(ctl);
    else if (record.type == stepEventType)
        step(ctl);
}

// Finds the place in the table that fits the present clock and schedules the first step. If the
// reference time is 100 and the clock 40, the step comes in 60 at point 0. At clock 130 it comes
// at once at point 30, which a period of 20 reduces to 10.
void Trigger::start(EventCtl& ctl) {
    TimeSequence* table = valueTable();
    if (!table)
        return;
    // Clears the marks so that step reacts only to edits made after this point.
    table->setChangeMarks(0);
    numberRow_ = table->rowCount();
    clearAttributeErrors();
    const double s =
        table->isAbsolute() ? table->referenceDate() - ctl.startDate() : table->referenceTime();
    const double d = s - ctl.absoluteTime();
    double delay = d;
    if (d < 0) {
        currTp_ = -d;
        // A period of no length (or a negative one) would never end the reduction.
        if (periodic_ && cycleLength_ > 0)
            currTp_ = std::fmod(currTp_, cycleLength_);
        delay = 0;
    } else {
        currTp_ = 0;
    }
    currRow_ = rowAt(currTp_);
    // The value before the current row is taken, because the first step hands value_ to the
    // methods before moving on to the row itself. Before row 1 this is row 0, and so the default.
    valueOfRow(currRow_ - 1, value_);
    schedule(ctl, delay, stepEventType);
    writeTriggeredAttributes();
}

// Carries out one point of the run in a fixed order: the methods are called with the value that
// held until now, the registered objects are told the new one, then value_ moves on and the
// attributes are written. The next step is scheduled last.
void Trigger::step(EventCtl& ctl) {
    TimeSequence* table = valueTable();
    if (!table)
        return;
    // After an edit the row numbers may have shifted, so the row is searched again by time. If the
    // row due at 10 was moved to 12, the search finds the one before it, whose time is not 10;
    // nothing is handed out then and only the next step is scheduled.
    if (table->changeMarks() != 0) {
        table->setChangeMarks(0);
        numberRow_ = table->rowCount();
        currRow_ = rowAt(currTp_);
        if (timeOfRow(currRow_) != currTp_) {
            scheduleFollowing(ctl);
            return;
        }
    }
    // Past the active interval no row applies, whatever was found before. valueOfRow gives the
    // default for both numbers chosen here.
    if (activeInterval_ != 0 && activeInterval_ < currTp_)
        currRow_ = activeInterval_ < cycleLength_ ? -1 : 0;
    callTriggeredMethods(value_);
    notifyTriggeredObjects();
    valueOfRow(currRow_, value_);
    writeTriggeredAttributes();
    scheduleFollowing(ctl);
}

void Trigger::scheduleFollowing(EventCtl& ctl) {
    // nextRow changes currRow_ in place, so the old row is saved first; scheduleNextStep needs
    // both to recognise a wrap.
    const std::int32_t previous = currRow_;
    bool newPeriod = false;
    const std::optional<double> p = nextRow(currRow_, &newPeriod);
    // With no next point no event is made, and the run is over until another start.
    if (!p)
        return;
    schedule(ctl, scheduleNextStep(previous, currRow_, *p, newPeriod), stepEventType);
}

// Members

std::unique_ptr<MemberList> Trigger::memberTable() {
    std::unique_ptr<MemberList> own = members.collectVisibleMembers();
    // The table's members are listed along with the trigger's own, because accessMember passes
    // names on to the table.
    if (TimeSequence* table = valueTable())
        return members.collectVisibleMembers(table->memberTable());
    return own;
}

// The trigger's rows come first, then the value table, and the base class only if there is no
// table. memberId and accessMember keep the same order, so a name means the same member in all
// three.
int Trigger::memberKind(const ZYQ_TableStringEntry* name) {
    return members.memberKindOr(name, [&] {
        TimeSequence* table = valueTable();
        return table ? table->memberKind(name) : TolvaneObject::memberKind(name);
    });
}

std::int32_t Trigger::memberId(const ZYQ_TableStringEntry* name) {
    return members.memberIdOr(name, classNumber, [&] {
        TimeSequence* table = valueTable();
        return table ? table->memberId(name) : TolvaneObject::memberId(name);
    });
}

// Names without a row here reach the value table, so a method can ask the trigger directly for the
// table's Value at a time.
bool Trigger::accessMember(MemberAccess& request) {
    return members.accessMember(
        request, [&](std::int32_t id) { return accessOwnMember(id, request); },
        [&] {
            TimeSequence* table = valueTable();
            return table ? table->accessMember(request) : TolvaneObject::accessMember(request);
        });
}

// Handles reads and calls in the first switch and assignments in the second. Rows that edit the
// triggered tables are split off before either.
bool Trigger::accessOwnMember(std::int32_t id, MemberAccess& request) {
    using namespace TriggerMember;
    if (id >= rowInsertTriggeredAttr && id <= rowDeleteTriggeredMeth)
        return accessTableMember(static_cast<TableAction>(id - rowInsertTriggeredAttr), request);
    TransientObject& result = *request.result;
    if (request.mode != MemberAccess::assignment) {
        switch (id) {
        case rowValueTable:
            // The result owns the variable it is given, so it gets a clone and the trigger keeps
            // its own. Without a variable the result is left as it came.
            if (sequence_)
                result.setOwnedObject(TransientObject::kindListVar, sequence_->clone(), true);
            request.ownership = 1;
            return true;
        case rowCombinationTable:
            // With combination switched off the result and the ownership are left untouched, even
            // if a table exists.
            if (!isCombined())
                return true;
            // An own table may not have been created yet. It is asked for here so that the first
            // read already has one to hand out.
            if (!connectList_ && (ownFlags_ & ownCombinationTable))
                tableToChange(TableSetting::combination);
            // The result owns the new variable but not the table in it, which stays with the
            // trigger, hence the false.
            if (connectList_)
                result.setOwnedObject(TransientObject::kindListVar,
                                      ListVar::constructForList(connectList_, false), true);
            request.ownership = (ownFlags_ & ownCombinationTable) ? 1 : 0;
            return true;
        case rowCombination:
            result.setBoolean(isCombined());
            request.ownership = (ownFlags_ & ownCombination) ? 1 : 0;
            return true;
        case rowFormula:
            result.setString(formula_.c_str());
            result.makeOwned();
            request.ownership = (ownFlags_ & ownFormula) ? 1 : 0;
            return true;
        case rowCompute:
            compute();
            return true;
        case rowObserve:
            return true;
        case rowPeriodic:
            result.setBoolean(periodic_);
            request.ownership = (flags_ & ownPeriodic) ? 1 : 0;
            return true;
        case rowActive:
            result.setBoolean(isActive());
            request.ownership = (flags_ & ownActive) ? 1 : 0;
            return true;
        case rowActiveInterval:
            result.setTime(activeInterval_);
            request.ownership = (ownFlags_ & ownActiveInterval) ? 1 : 0;
            return true;
        case rowPeriodLength:
            result.setTime(cycleLength_);
            request.ownership = (flags_ & ownPeriodLength) ? 1 : 0;
            return true;
        // Besides rows without a case this serves rowCurrentValue. The result gets content of its
        // own, since the next step overwrites value_.
        default:
            result.assign(value_);
            result.makeOwned();
            return true;
        }
    }
    const TransientObject& value = *request.assigned;
    switch (id) {
    case rowValueTable: {
        // Stays null for a value that is neither a list variable nor a list, and such a value is
        // refused below together with lists that are no sequence.
        const List* list = nullptr;
        if (value.getKind() == TransientObject::kindListVar)
            list = static_cast<const ListVar*>(value.getPointer())->list();
        else if (value.getKind() == TransientObject::kindList)
            list = static_cast<const List*>(value.getPointer());
        if (!list || !list->isKindOf(TimeSequence::Class())) {
            result.setErrorIdArgs3(wrongTypeMessage, MsgArg::fromString("ValueTable"),
                                   MsgArg::fromString(value.typeName()),
                                   MsgArg::fromString("sequence"));
            return true;
        }
        // Assigning the table the trigger already has changes nothing. Any other is copied, so
        // later edits of the source do not reach the trigger.
        if (list != valueTable()) {
            setValueTable(ListVar::constructForList(list->clone(List::copyMode), true));
            // Marks the new table as changed, so a running trigger searches its row again at the
            // next step instead of using a row number from the old table.
            valueTable()->setChangeMarks(1);
            handDown();
        }
        return true;
    }
    case rowCombinationTable: {
        // Void takes the combination table away, while any other value without a table is an error
        // and leaves the present one in place.
        if (value.getKind() == TransientObject::kindVoid) {
            setCombinationTable(nullptr);
            return true;
        }
        const Table* contents = value.getTable();
        if (!contents) {
            result.setErrorIdArgs3(wrongTypeMessage, MsgArg::fromString("CombinationTable"),
                                   MsgArg::fromString(value.typeName()),
                                   MsgArg::fromString("table"));
            return true;
        }
        setCombinationTable(contents);
        return true;
    }
    case rowCombination:
        setCombination(value.getBoolean());
        return true;
    case rowFormula:
        setFormula(value.getString());
        return true;
    case rowPeriodic:
        setPeriodic(value.getBoolean());
        return true;
    case rowActive:
        setActive(value.getBoolean());
        return true;
    case rowActiveInterval:
        setActiveInterval(value.numericValue());
        return true;
    case rowPeriodLength:
        setPeriodLength(value.numericValue());
        return true;
    // Rows without a case here take an assignment without effect and report no error.
    default:
        return true;
    }
}

// The block

bool Trigger::writeTo(ObjFileWriter& writer) {
    writer.beginBlock("trigger");
    writer.writeKeyword(triggerKeyNames[triggerKeyPtr]);
    writer.writeSpacedHex(static_cast<std::uint32_t>(writer.objectNumber(this)));
    // Only own settings are written, here and for those that follow. A setting missing from the
    // block thus stays one that comes from the origin.
    if (flags_ & ownPeriodic) {
        writer.writeKeyword(triggerKeyNames[triggerKeyIsCyclic]);
        writer.writeBool(periodic_);
    }
    if (ownFlags_ & ownCombination) {
        writer.writeKeyword(triggerKeyNames[triggerKeyIsConnect]);
        writer.writeBool((ownFlags_ & combination) != 0);
    }
    if (flags_ & ownPeriodLength) {
        writer.writeKeyword(triggerKeyNames[triggerKeyCycleLength]);
        writer.writeSpacedDouble(cycleLength_);
    }
    if (ownFlags_ & ownActiveInterval) {
        writer.writeKeyword(triggerKeyNames[triggerKeyActiveInterval]);
        writer.writeSpacedDouble(activeInterval_);
    }
    if (sequence_) {
        writer.writeKeyword(triggerKeyNames[triggerKeySequence]);
        sequence_->writeTo(writer);
    }
    // Three states have to be told apart: a shared table writes nothing, an own one writes its
    // contents, and an own table that does not exist writes 1 under the second key. readFrom turns
    // that 1 back into the own mark.
    const auto writeOwnTable = [&](const Table* table, std::uint8_t ownBit, TriggerKey key,
                                   TriggerKey missingKey) {
        if (!(ownFlags_ & ownBit))
            return;
        if (!table) {
            writer.writeKeyword(triggerKeyNames[missingKey]);
            writer.writeSpacedInt(1);
            return;
        }
        writer.writeKeyword(triggerKeyNames[key]);
        const_cast<Table*>(table)->writeTo(writer);
    };
    writeOwnTable(connectList_, ownCombinationTable, triggerKeyConnectList,
                  triggerKeyChConnectList);
    if ((ownFlags_ & ownFormula) && !formula_.empty()) {
        writer.writeKeyword(triggerKeyNames[triggerKeyFormulaStr]);
        writer.writeString(formula_.c_str());
    }
    writeOwnTable(triggerAttr_, ownTriggeredAttributes, triggerKeyTriggerAttr,
                  triggerKeyChTriggerAttr);
    writeOwnTable(triggerMeth_, ownTriggeredMethods, triggerKeyTriggerMeth,
                  triggerKeyChTriggerMeth);
    if (!name_.empty()) {
        writer.writeKeyword(triggerKeyNames[triggerKeyName]);
        writer.writeString(name_.c_str());
    }
    if (timeUnit() != 0) {
        writer.writeKeyword(triggerKeyNames[triggerKeyTimeUnit]);
        writer.writeSpacedInt(timeUnit());
    }
    if (flags_ & isNwObj) {
        writer.writeKeyword(triggerKeyNames[triggerKeyIsNwObj]);
        writer.writeBool(true);
    }
    if (flags_ & ownActive) {
        writer.writeKeyword(triggerKeyNames[triggerKeyIsActive]);
        writer.writeBool(isActive());
    }
    // From here on the state of the run is written, so a saved model knows how far the trigger had
    // come. Zero and void are left out, since a missing key stands for them.
    if (currTp_ != 0) {
        writer.writeKeyword(triggerKeyNames[triggerKeyCurrTp]);
        writer.writeSpacedDouble(currTp_);
    }
    if (currRow_ != 0) {
        writer.writeKeyword(triggerKeyNames[triggerKeyCurrRow]);
        writer.writeSpacedInt(currRow_);
    }
    if (value_.getKind() != TransientObject::kindVoid) {
        writer.writeKeyword(triggerKeyNames[triggerKeyValue]);
        SavedValue::write(writer, value_);
    }
    if (numberRow_ != 0) {
        writer.writeKeyword(triggerKeyNames[triggerKeyNumberRow]);
        writer.writeSpacedInt(numberRow_);
    }
    writer.endBlock();
    return true;
}

int Trigger::readFrom(ObjFileReader& reader) {
    // An unknown keyword is answered with false before it is consumed, so it is still there for
    // the reader. Settings are written to the fields directly, because setters such as setActive
    // would hand them down and schedule events in the middle of loading.
    reader.readBlockKeywords([&](std::string_view keyword) {
        const TriggerKey key = triggerKeyOf(keyword);
        if (key == triggerKeyNone)
            return false;
        reader.consumeKeyword();
        switch (key) {
        case triggerKeyPtr:
            // Enters the trigger under the number it was saved with, so that references to that
            // number can find it.
            ObjFileReader::registerSavedObject(this, static_cast<int>(reader.readHex()));
            break;
        case triggerKeyIsCyclic:
            periodic_ = reader.readBool();
            flags_ |= ownPeriodic;
            break;
        case triggerKeyIsConnect:
            // The value comes from the file and the own mark from the mere presence of the key, as
            // writeTo writes it only for an own setting.
            ownFlags_ = static_cast<std::uint8_t>(reader.readBool() ? ownFlags_ | combination
                                                                    : ownFlags_ & ~combination);
            ownFlags_ |= ownCombination;
            break;
        case triggerKeyCycleLength:
            cycleLength_ = reader.readDouble();
            flags_ |= ownPeriodLength;
            break;
        case triggerKeyActiveInterval:
            activeInterval_ = reader.readDouble();
            ownFlags_ |= ownActiveInterval;
            break;
        case triggerKeySequence:
            // If no variable can be made from the input, its value is skipped so that reading goes
            // on at the next keyword.
            if (ListVar* variable = ListVar::createFromStream(reader))
                setValueTable(variable);
            else
                reader.skipValue();
            break;
        case triggerKeyChYAxis:
            ownFlags_ = static_cast<std::uint8_t>((ownFlags_ & ~ownYAxis) |
                                                  ((reader.readInt() & 1) ? ownYAxis : 0));
            break;
        // Only the lowest bit counts, and it may set the own mark as well as clear it.
        case triggerKeyChConnectList:
            ownFlags_ =
                static_cast<std::uint8_t>((ownFlags_ & ~ownCombinationTable) |
                                          ((reader.readInt() & 1) ? ownCombinationTable : 0));
            break;
        case triggerKeyChTriggerAttr:
            ownFlags_ =
                static_cast<std::uint8_t>((ownFlags_ & ~ownTriggeredAttributes) |
                                          ((reader.readInt() & 1) ? ownTriggeredAttributes : 0));
            break;
        case triggerKeyChTriggerMeth:
            ownFlags_ =
                static_cast<std::uint8_t>((ownFlags_ & ~ownTriggeredMethods) |
                                          ((reader.readInt() & 1) ? ownTriggeredMethods : 0));
            break;
        case triggerKeyFormulaStr: {
            const char* text = reader.readString();
            formula_ = text ? text : "";
            ownFlags_ |= ownFormula;
            break;
        }
        case triggerKeyConnectList:
        case triggerKeyTriggerAttr:
        case triggerKeyTriggerMeth: {
            // One reference stands for whichever of the three fields the key means, so letting go,
            // reading and assigning are written once. The table held before must be let go first,
            // or the assignment would lose it.
            Table*& table = key == triggerKeyConnectList   ? connectList_
                            : key == triggerKeyTriggerAttr ? triggerAttr_
                                                           : triggerMeth_;
            share(table, nullptr);
            table = Table::createFromStream(reader);
            if (!table) {
                reader.skipValue();
                break;
            }
            table->setOwner(holder_);
            // Marked own only after a table was really read; a failed one leaves the marks as they
            // were.
            ownFlags_ |= key == triggerKeyConnectList   ? ownCombinationTable
                         : key == triggerKeyTriggerAttr ? ownTriggeredAttributes
                                                        : ownTriggeredMethods;
            break;
        }
        // The number is read to get past it and then dropped, since greatestValue and
        // smallestValue work the range out from the rows. What remains is the mark.
        case triggerKeyGreatestValue:
        case triggerKeySmallestValue:
            reader.readDouble();
            ownFlags_ |= ownYAxis;
            break;
        case triggerKeyName: {
            const char* text = reader.readString();
            name_ = text ? text : "";
            break;
        }
        case triggerKeyTimeUnit:
            setTimeUnit(reader.readInt());
            break;
        case triggerKeyIsNwObj:
            flags_ = static_cast<std::uint8_t>(reader.readBool() ? flags_ | Trigger::isNwObj
                                                                 : flags_ & ~Trigger::isNwObj);
            break;
        case triggerKeyIsActive:
            flags_ =
                static_cast<std::uint8_t>(reader.readBool() ? flags_ | active : flags_ & ~active);
            flags_ |= ownActive;
            break;
        case triggerKeyCurrTp:
            currTp_ = reader.readDouble();
            break;
        case triggerKeyCurrRow:
            // No row lies before the inactive phase; a damaged one would be walked to it row
            // by row.
            currRow_ = std::max(reader.readInt(), -1);
            break;
        case triggerKeyValue:
            SavedValue::read(reader, value_);
            break;
        case triggerKeyNumberRow:
            numberRow_ = reader.readInt();
            break;
        default:
            // Tables that no step of the run uses yet, and settings of the dialog.
            reader.skipValue();
            break;
        }
        return true;
    });
    return 1;
}

// Shared tables are passed over and left to the trigger that owns them, which keeps them from
// being relocated once for each user.
void Trigger::relocate() {
    if (sequence_)
        sequence_->relocate();
    if (connectList_ && (ownFlags_ & ownCombinationTable))
        connectList_->relocate();
    if (triggerAttr_ && (ownFlags_ & ownTriggeredAttributes))
        triggerAttr_->relocate();
    if (triggerMeth_ && (ownFlags_ & ownTriggeredMethods))
        triggerMeth_->relocate();
    if (TimeSequence* table = valueTable())
        table->setOwner(holder_);
}

// Runs once for each phase of loading, and the value table takes part in every one. Phase 0
// settles the own mark of Active, phase 1 sets the titles and observers.
void Trigger::afterLoad(int phase) {
    if (TimeSequence* table = valueTable())
        table->afterLoad(phase);
    // Files below that version do not say whether Active is own, so it is taken as own and the
    // origin cannot overwrite the value: a file of version 13999999 is treated so, one of 14000000
    // is not.
    if (phase == 0 && ModelState::loadVersion() < activeOwnSinceVersion)
        flags_ |= ownActive;
    if (phase != 1)
        return;
    // The title is taken from the string table again, so it does not depend on what was read with
    // the variable.
    if (sequence_)
        sequence_->setText(coreText(valueTableName).c_str(), 0);
    if (connectList_ && (ownFlags_ & ownCombinationTable))
        titleCombinationTable(*connectList_);
    // The observers are entered anew for each row whose origin can be found. This includes a
    // shared table, because each trigger that uses it has to hear of changes itself.
    for (std::int32_t row = 1, n = connectList_ ? connectList_->lastUsedRow() : 0; row <= n; ++row)
        if (NwObj* origin = originOfRow(*connectList_, row))
            observeOrigin(row, origin);
    if (triggerAttr_ && (ownFlags_ & ownTriggeredAttributes))
        titleTriggeredAttributes(*triggerAttr_);
    if (triggerMeth_ && (ownFlags_ & ownTriggeredMethods))
        titleTriggeredMethods(*triggerMeth_);
}
