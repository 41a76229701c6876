/*
 * Runs a working-time calendar that tells the nodes it controls when unplanned time and pauses
 * begin and end. The plan becomes weekly boolean sequences, which are cut by the calendar table
 * and walked switch by switch: an event sets the state, finds the next change and schedules the
 * event after it. Plan and calendar tables are shared with derived calendars through holder counts
 * until an own flag marks a private table, and changes are handed down. The controlled nodes are
 * held as links that can lose their object. Tables and run state go into the model file, and
 * sharing is restored after loading.
 */
#include "KorvantCore/infoflow/NwShift.h"

#include "KorvantBase/ObjLink.h"
#include "KorvantCore/blocks/BlockFrame.h"
#include "KorvantCore/blocks/TableColumns.h"
#include "KorvantCore/broker/ExpResource.h"
#include "KorvantCore/broker/NwExporter.h"
#include "KorvantCore/events/EventCtl.h"
#include "KorvantCore/events/EventRecord.h"
#include "KorvantCore/frames/DrawRecord.h"
#include "KorvantCore/frames/Network.h"
#include "KorvantCore/frames/NwArc.h"
#include "KorvantCore/infoflow/AvailabilityCalendar.h"
#include "KorvantCore/infoflow/PassiveTimeSequence.h"
#include "KorvantCore/infoflow/ShiftControl.h"
#include "KorvantCore/infoflow/ShiftPlan.h"
#include "KorvantCore/infoflow/WorkingTime.h"
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/lists/ListFormat.h"
#include "KorvantCore/lists/ListVar.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/objects/IntActList.h"
#include "KorvantCore/objects/NwObjFolder.h"
#include "KorvantCore/objects/Palete.h"
#include "KorvantCore/registry/MemberList.h"
#include "KorvantCore/registry/MemberRows.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"
#include "KorvantCore/startup/ReaderRegistries.h"
#include "KorvantCore/transport/NwWorkerPool.h"
#include "KorvantCore/util/Console.h"
#include "KorvantCore/util/MsgArg.h"
#include "KorvantCore/util/NameCompare.h"
#include "KorvantCore/util/PathVar.h"
#include "KorvantCore/util/ResMessage.h"
#include "platform/ui/UiApplication.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <string>

XQHRuntimeClass NwShift::myXQHRuntimeClass = {&Node::myXQHRuntimeClass, 0, 0, "NwShift",
                                              sizeof(NwShift)};
// Forms the upper half of the ids given to observers, with the member's row number below it: with
// a class number of 5, Pause is reported as 5 * 65536 + 8 = 327688.
std::int32_t NwShift::classNumber = 0;

const ClassFactory::Registration NwShift::factory = {
    "NwShift", "NwShift", [](int mode) -> NwObj* { return new NwShift(nullptr, mode); }};

namespace NwShiftMember {
using namespace MemberRows;

// These numbers join the member rows to the cases of accessOwnMember. The names of a member in the
// different languages carry the same number, so it does not matter which one a script uses.
enum : std::int32_t {
    rowActive = 1,
    rowShiftPlan = 2,
    rowCalendar = 3,
    rowResources = 4,
    rowSchedule = 5,
    rowCurrentShift = 6,
    rowWorkingDuration = 7,
    rowPause = 8,
    rowUnplanned = 9,
};

// clang-format off
constinit const MemberRow rows[] = {
    member(rowActive, "Active", english, dtBoolean).writable().in(categorySimulation),
    member(rowActive, "Aktiv", german, dtBoolean).writable().in(categorySimulation),
    member(rowShiftPlan, "ShiftPlan", english, dtTable).writable().in(categorySimulation),
    member(rowShiftPlan, "Schichtplan", german, dtTable).writable().in(categorySimulation),
    member(rowCalendar, "Calendar", english, dtTable).writable().in(categorySimulation),
    member(rowCalendar, "Kalender", german, dtTable).writable().in(categorySimulation),
    member(rowResources, "Resources", english, dtTable).writable().in(categorySimulation),
    member(rowResources, "Ressourcen", german, dtTable).writable().in(categorySimulation),
    member(rowResources, "Resourcen", outdated, dtTable).writable().in(categorySimulation).help("Ressourcen"),
    member(rowSchedule, "schedule", english, dtDateTime).in(categorySimulation).args({dtDateTime, dtTime, dtString}, 3).help("Start:datetime, Duration:time, Direction:string"),
    member(rowSchedule, "terminiere", german, dtDateTime).in(categorySimulation).args({dtDateTime, dtTime, dtString}, 3).help("Start:datetime, Dauer:time, Richtung:string"),
    member(rowWorkingDuration, "calculateWorkingDuration", english, dtTime).in(categorySimulation).args({dtDateTime, dtDateTime}, 2).help("Start:datetime, End:datetime"),
    member(rowWorkingDuration, "berechneArbeitsdauer", german, dtTime).in(categorySimulation).args({dtDateTime, dtDateTime}, 2).help("Start:datetime, End:datetime"),
    member(rowCurrentShift, "getCurrShift", english, dtString).method().in(categorySimulation),
    member(rowCurrentShift, "holeAktSchicht", german, dtString).method().in(categorySimulation),
    member(rowPause, "Pause", both, dtBoolean).observable().in(categorySimulation),
    member(rowUnplanned, "Unplanned", english, dtBoolean).observable().in(categorySimulation),
    member(rowUnplanned, "Ungeplant", german, dtBoolean).observable().in(categorySimulation),
    endOfRows(NwShift::members),
};
// clang-format on
} // namespace NwShiftMember

// Constant initialisation makes the table ready before dynamic initialisers run, so startup code
// that reads it does not depend on the order of the files.
constinit MemberTable NwShift::members("NwShift", NwShiftMember::rows);

namespace {

constexpr std::uint32_t controlsDropHint = 8243;
constexpr std::uint32_t refusedSwitchMessage = 8855;
// Weeks passed over at most in search of a switch, so that a plan whose switches never change
// the state cannot hold the run.
constexpr int weekLimit = 10000;
constexpr std::uint32_t unknownKeywordMessage = 9182;
constexpr std::uint32_t notPositiveDurationMessage = 9278;
constexpr std::uint32_t noWorkingTimeMessage = 30261;
constexpr std::uint32_t notControllableMessage = 30262;
constexpr std::uint32_t objectsHeading = 9075;
// Most bytes of a refused cell's text that go into the error message of setControlledObjects.
constexpr std::size_t objectTextLimit = 511;

// The keys of the calendar's part of its block.
enum ShiftKey : int {
    // The enumerators index shiftKeyNames, so both lists must keep the same order. A key added
    // behind keyResources would also have to move the end of the search in shiftKeyOf.
    keyNone = 0,
    keyIsActive,
    keyCurrShiftRow,
    keyCurrPauseRow,
    keyShiftPeriods,
    keyAvailCalendar,
    keyCurrCalRow,
    keyCalendarWeek,
    keyWeeklyShifts,
    keyWeeklyPauses,
    keyCurrWeekShifts,
    keyCurrWeekPauses,
    keyResVec,
    keyInPause,
    keyInUnplanned,
    keyResources,
};

// These words stand in the model files. After a change to one of them, shiftKeyOf no longer
// recognises what was saved under the old word.
constexpr const char* shiftKeyNames[] = {
    "",
    "isActive",
    "currShiftRow",
    "currPauseRow",
    "shiftPeriods",
    "availCalendar",
    "currCalRow",
    "calendarWeek",
    "weeklyShifts",
    "weeklyPauses",
    "currWeekShifts",
    "currWeekPauses",
    "ResVec",
    "InPause",
    "InUnplanned",
    "resources",
};

// The comparison is exact in case. An unknown word gives keyNone, which readOwnKeyword answers
// with false.
ShiftKey shiftKeyOf(const char* keyword) {
    for (int key = keyIsActive; key <= keyResources; ++key)
        if (std::strcmp(keyword, shiftKeyNames[key]) == 0)
            return static_cast<ShiftKey>(key);
    return keyNone;
}

void writeList(ObjFileWriter& writer, ShiftKey key, List& list) {
    writer.writeKeyword(shiftKeyNames[key]);
    list.writeOnceOrRef(writer);
}

// A list block of the class, else null (what was read is dropped).
template <class L> L* readListOf(ObjFileReader& reader) {
    // The block is read before its class is checked, so the reader has moved past it even when the
    // object is refused. The caller owns what is returned.
    TolvaneObject* read = ReaderRegistries::readListObject(reader);
    if (read && read->isKindOf(L::Class()))
        return static_cast<L*>(read);
    delete read;
    return nullptr;
}

// Null covers both a link that has lost its object and one whose object is no Node. Callers treat
// either as an empty entry.
Node* nodeOf(const ObjLink* link) {
    OLObject* object = link->getOLObject();
    return object && object->isKindOf(Node::Class()) ? static_cast<Node*>(object) : nullptr;
}

// The weekly sequences and calendarWeek_ start from this one shape, since buildCurrentWeek
// combines a clone of one with the other.
std::unique_ptr<PassiveTimeSequence> newBooleanSequence() {
    auto sequence = std::make_unique<PassiveTimeSequence>(nullptr, List::copyMode);
    sequence->setValueType(ldtBoolean);
    sequence->setAbsolute(true);
    return sequence;
}

// Column 2 holds the state that begins at the row's time. A cell of another kind than boolean
// counts as false, that is, as no work or no pause.
bool rowValue(const TimeSequence& sequence, std::int32_t row) {
    TransientObject value;
    sequence.getCell(2, row, value);
    return value.getKind() == TransientObject::kindBoolean && value.getBoolean();
}

} // namespace

// The sequences are fresh in every mode. The current weeks, their rows, the pause and unplanned
// flags and the controlled objects are not taken from the template here.
NwShift::NwShift(NwShift* templateObject, int mode)
    : Node(templateObject, mode), calendarWeek_(newBooleanSequence()),
      weeklyShifts_(newBooleanSequence()), weeklyPauses_(newBooleanSequence()) {
    if (!templateObject) {
        // This leaves plan_ and calendar_ unset; afterLoad fills the slots that reading the file
        // has not filled.
        if (mode == modeCopy)
            return;
        flags_ = activeFlag | ownActiveFlag | ownPlanFlag | ownCalendarFlag;
        plan_ = ShiftPlan::create();
        calendar_ = AvailabilityCalendar::create();
        return;
    }
    const std::uint32_t ownBits = ownPlanFlag | ownCalendarFlag | ownActiveFlag;
    // Derived calendars inherit everything, a new class owns everything, copies keep what the
    // template owns.
    const std::uint32_t own = mode <= modeDeriveClass ? 0
                              : mode == modeNewClass  ? ownBits
                                                      : templateObject->flags_ & ownBits;
    // The active state is taken over even where its own bit is not, so a derived calendar starts
    // out as its origin stands.
    flags_ = own | (templateObject->flags_ & activeFlag);
    // The destructor releases cloned and shared tables alike, so a shared one must gain a holder
    // here, or it would go while others still use it.
    const auto take = [own](Table* from, std::uint32_t bit) -> Table* {
        if (!from)
            return nullptr;
        if (own & bit)
            return static_cast<Table*>(from->clone(List::copyMode));
        from->addHolder();
        return from;
    };
    plan_ = take(templateObject->plan_, ownPlanFlag);
    calendar_ = take(templateObject->calendar_, ownCalendarFlag);
}

NwShift::~NwShift() {
    // Gives up the links taken with getObjLink in registerObject and relocate, the same pairing as
    // in unregisterObject.
    for (ObjLink* link : resVec_)
        link->forgetIt();
    // oldResources_ is still set if the calendar goes before afterLoad has reached phase 1.
    for (Table* table : {plan_, calendar_, oldResources_})
        if (table)
            table->releaseFrom(nullptr);
}

const XQHRuntimeClass* NwShift::getClass() const {
    return &myXQHRuntimeClass;
}

NwObj* NwShift::cloneObject(int mode) {
    return new NwShift(this, mode);
}

// The model

void NwShift::takeTable(Table*& slot, std::uint32_t bit, Table* (*create)(), void (*format)(Table&),
                        const Table* table) {
    // Without the own bit the slot is shared and must be replaced before it is written to, or the
    // new contents would reach the origin too. The new table starts empty when contents are passed
    // in, and as a copy of the shared one when table is null.
    if (!(flags_ & bit)) {
        Table* own = table || !slot ? create() : static_cast<Table*>(slot->clone(List::copyMode));
        if (slot)
            slot->releaseFrom(nullptr);
        slot = own;
        flags_ |= bit;
    }
    // The slot's own table is left alone, because deleteContents would empty the source before it
    // is copied. Filling the existing table in place lets derived calendars that hold it see the
    // new rows through the pointer they have.
    if (table && table != slot) {
        slot->deleteContents();
        slot->assignFrom(*table, true);
        format(*slot);
    }
}

ListVar* NwShift::tableVariable(Table& table, bool own) {
    // An own table is answered itself, so a script writes straight into it. A shared one is
    // answered as a copy that belongs to the variable, which keeps the origin's rows out of reach.
    if (own)
        return ListVar::constructForList(&table, false);
    auto* copy = static_cast<Table*>(table.clone(List::copyMode));
    // The interface permission (bits 4 and 5 of the format's flags) 2: the language only reads.
    ListFormat& format = *copy->format();
    // The mask clears bits 4 and 5 and then sets bit 5 alone, leaving the other bits as they were:
    // 0x9B becomes 0x8B and then 0xAB.
    format.setFlags(static_cast<std::uint8_t>((format.flags() & ~0x30) | 0x20));
    return ListVar::constructForList(copy, true);
}

// A table counts where its own bit is set, so a sum over an origin and its derived calendars does
// not count a shared table twice.
std::size_t NwShift::memUsage() const {
    std::size_t used = Node::memUsage() + resVec_.capacity() * sizeof(ObjLink*);
    for (const PassiveTimeSequence* sequence :
         {calendarWeek_.get(), weeklyShifts_.get(), weeklyPauses_.get(), currWeekShifts_.get(),
          currWeekPauses_.get()})
        if (sequence)
            used += sequence->memUsage();
    if (ownsPlan() && plan_)
        used += plan_->memUsage();
    if (ownsCalendar() && calendar_)
        used += calendar_->memUsage();
    return used;
}

// Stores the plan without checking it, restarting the run or handing it down. applyShiftPlan has
// to follow, as it does when a script assigns the member.
void NwShift::takeShiftPlan(const Table* table) {
    takeTable(plan_, ownPlanFlag, ShiftPlan::create, ShiftPlan::format, table);
}

void NwShift::takeCalendar(const Table* table) {
    takeTable(calendar_, ownCalendarFlag, AvailabilityCalendar::create,
              AvailabilityCalendar::format, table);
    AvailabilityCalendar::check(*calendar_);
    // The rows passed in the old calendar say nothing of the new one's.
    currCalRow_ = 1;
    // Nothing is restarted. The week being run keeps the sequence it was built with, and the new
    // table counts from the next week that buildCurrentWeek makes.
    handDown(false);
}

// Gives up an own table and returns to the origin's. This is the reverse of takeTable: the slot
// gains a holder on the origin's table and the own bit falls.
void NwShift::inheritTable(TableKind kind) {
    NwObj* from = origin();
    if (!from || !from->isKindOf(Class()))
        return;
    const bool plan = kind == TableKind::plan;
    const std::uint32_t bit = plan ? ownPlanFlag : ownCalendarFlag;
    auto& originCalendar = static_cast<NwShift&>(*from);
    Table*& slot = plan ? plan_ : calendar_;
    Table* theirs = plan ? originCalendar.plan_ : originCalendar.calendar_;
    // A table that is already shared, or an origin with nothing to share, leaves the slot
    // unchanged.
    if (!(flags_ & bit) || !theirs)
        return;
    slot->releaseFrom(nullptr);
    slot = theirs;
    slot->addHolder();
    flags_ &= ~bit;
    if (!plan)
        currCalRow_ = 1;
    handDown(true);
}

// Second half of a plan change. The check comes first because the restarted run builds its weeks
// from the plan, and this calendar restarts before those derived from it.
void NwShift::applyShiftPlan() {
    if (plan_)
        ShiftPlan::check(*plan_);
    restart();
    handDown(true);
}

// Goes down the tree of derived calendars and gives this one's tables to those without their own.
// A derived object of another class is passed over together with whatever derives from it. The
// calendar it is called on is not restarted here.
void NwShift::handDown(bool restartThem) {
    const auto share = [](Table*& slot, Table* mine) {
        // With the same pointer in place a further addHolder would count this slot twice, and the
        // table would outlive its last user.
        if (slot == mine || !mine)
            return;
        if (slot)
            slot->releaseFrom(nullptr);
        slot = mine;
        slot->addHolder();
    };
    for (std::int32_t i = 0; i < derivativeCount(); ++i) {
        NwObj* object = derivativeAt(i);
        if (!object->isKindOf(Class()))
            continue;
        auto& derived = static_cast<NwShift&>(*object);
        if (!derived.ownsPlan())
            share(derived.plan_, plan_);
        if (!derived.ownsCalendar()) {
            share(derived.calendar_, calendar_);
            // Set back even if the pointer was the same before, because takeTable may have
            // replaced the rows inside the shared table.
            derived.currCalRow_ = 1;
        }
        // A calendar with a plan of its own runs on as it was.
        if (restartThem && !derived.ownsPlan())
            derived.restart();
        // An own plan shields everything below it from the restart. If B derives from A and C from
        // B, and B has its own plan, a new plan in A restarts neither, but C still receives B's
        // tables.
        derived.handDown(restartThem && !derived.ownsPlan());
    }
}

// The clone is made before the old table is released, because copyMemberValuesFrom also passes in
// the very table that sits in the slot.
void NwShift::ownCopyOf(Table*& slot, std::uint32_t bit, const Table& table) {
    auto* copy = static_cast<Table*>(table.clone(List::copyMode));
    if (slot)
        slot->releaseFrom(nullptr);
    slot = copy;
    flags_ |= bit;
}

// Keeps the tables right when member values are copied between calendars. Copying from the source
// takes over its tables where this calendar inherits and the cells differ. In the other direction
// the chain of origins is climbed towards the source: if C derives from B and B from A, the source
// is A and B owns its plan, then C gets a copy of the plan it has been showing.
void NwShift::copyMemberValuesFrom(NwObj* source, MemberList& list, bool fromSource) {
    const bool hadPlan = ownsPlan();
    const std::uint32_t bits[] = {ownPlanFlag, ownCalendarFlag};
    Table** slots[] = {&plan_, &calendar_};
    if (fromSource) {
        if (source && source != this && source->isKindOf(Class())) {
            auto& other = static_cast<NwShift&>(*source);
            const Table* theirs[] = {other.plan_, other.calendar_};
            for (int i = 0; i < 2; ++i)
                if (!(flags_ & bits[i]) && theirs[i] && !sameTableCells(*slots[i], theirs[i]))
                    ownCopyOf(*slots[i], bits[i], *theirs[i]);
        }
    } else {
        // What a calendar between the origin and the source set stays what this one shows.
        for (NwObj* above = origin(); above && above != source; above = above->origin()) {
            if (!above->isKindOf(Class()))
                continue;
            const auto& on = static_cast<const NwShift&>(*above);
            for (int i = 0; i < 2; ++i)
                if (!(flags_ & bits[i]) && (on.flags_ & bits[i]) && *slots[i])
                    ownCopyOf(*slots[i], bits[i], **slots[i]);
        }
    }
    // The own plan bit can go from clear to set here but not back. Derived calendars restart when
    // that has happened; a copied calendar table is passed on without a restart.
    handDown(ownsPlan() != hadPlan);
    // The tables are taken above, and Active stays the calendar's own setting.
    list.removeById(members, NwShiftMember::rowActive);
    // The entries must be gone before the base class runs, since it works on the same list.
    list.removeById(members, NwShiftMember::rowShiftPlan);
    list.removeById(members, NwShiftMember::rowCalendar);
    Node::copyMemberValuesFrom(source, list, fromSource);
}

// The own bit is set apart from takeActive, which returns early on an unchanged value. Assigning
// the value already in force therefore still makes the setting the calendar's own.
void NwShift::setActive(bool on) {
    flags_ |= ownActiveFlag;
    takeActive(on);
}

// With own false the value counts as inherited: the cleared bit lets later changes of the origin
// come through takeActive again.
void NwShift::assignActive(bool on, bool own) {
    if (own) {
        setActive(on);
        return;
    }
    flags_ &= ~ownActiveFlag;
    takeActive(on);
}

bool NwShift::handleMenuCommand(std::int32_t command) {
    if (command == showObjectsCommand) {
        showControlledObjects();
        return true;
    }
    if (command != enableCommand && command != disableCommand)
        return Node::handleMenuCommand(command);
    setActive(command == enableCommand);
    return true;
}

// Goes from the last entry to the first, so the place of the first object is opened last. An
// object without a place is passed over, and one whose place is neither a Network nor an
// NwObjFolder is selected without a dialog.
void NwShift::showControlledObjects() {
    const std::vector<Node*> objects = controlledObjects();
    for (auto object = objects.rbegin(); object != objects.rend(); ++object) {
        NwObj* place = (*object)->getLocation();
        if (!place)
            continue;
        (*object)->setFlag(flagSelected, true);
        if (place->isKindOf(Network::Class()))
            static_cast<Network*>(place)->openDialog(true);
        else if (place->isKindOf(NwObjFolder::Class()))
            static_cast<NwObjFolder*>(place)->openDialog();
    }
}

void NwShift::takeActive(bool on) {
    if (isActive() == on)
        return;
    // The flag changes before the restart because simInit asks for it. When the calendar is
    // switched off, the restart ends the present states and schedules no start event.
    flags_ = on ? flags_ | activeFlag : flags_ & ~activeFlag;
    restart();
    // Derived calendars that inherit the setting follow.
    for (std::int32_t i = 0; i < derivativeCount(); ++i) {
        NwObj* derived = derivativeAt(i);
        if (derived->isKindOf(Class()) && !(static_cast<NwShift*>(derived)->flags_ & ownActiveFlag))
            static_cast<NwShift*>(derived)->takeActive(on);
    }
}

// The controlled objects

void NwShift::registerObject(Node& object) {
    // An object is entered once, but a second call still brings its state up to date below.
    const bool listed = std::any_of(resVec_.begin(), resVec_.end(), [&](const ObjLink* link) {
        return link->getOLObject() == &object;
    });
    if (!listed)
        resVec_.push_back(object.getObjLink());
    // Without a controller or during its reset phase the object is entered and told nothing.
    const EventCtl* controller = EventCtl::controllerOf(*this);
    if (!controller || controller->hasFlag(EventCtl::flagResetPhase))
        return;
    // A delay of -1 says that no next switch is known.
    const double shiftDelay =
        currWeekShifts_ ? delayTo(*controller, *currWeekShifts_, currShiftRow_) : -1;
    object.changeShiftState(unplannedTime, inUnplanned(), shiftDelay, true);
    const double pauseDelay =
        currWeekPauses_ ? delayTo(*controller, *currWeekPauses_, currPauseRow_) : shiftDelay;
    // Unplanned time hides a pause, as in onPauseSwitch, so the object hears of the pause state
    // only while work is planned.
    if (!inUnplanned())
        object.changeShiftState(pauseTime, inPause(), pauseDelay, true);
}

void NwShift::unregisterObject(const Node& object) {
    const auto last = std::find_if(resVec_.rbegin(), resVec_.rend(), [&](const ObjLink* link) {
        return link->getOLObject() == &object;
    });
    if (last == resVec_.rend())
        return;
    (*last)->forgetIt();
    // The base of a reverse iterator lies one element further on. With the match at index 1,
    // last.base() is index 2, and next(last).base() is index 1, the entry to erase.
    resVec_.erase(std::next(last).base());
}

std::string NwShift::setControlledObjects(const List& table) {
    // The whole table is resolved before anything changes, so a refused cell leaves the present
    // assignment as it was. An empty string means success.
    std::vector<NwObj*> found;
    TransientObject cell;
    for (std::int32_t row = 1; row <= table.lastUsedRow(); ++row) {
        table.getCell(1, row, cell);
        const PathVar* path = cell.getPathVar();
        // Cells with neither a path nor an object are passed over, so the table may have gaps.
        if (!path && cell.getKind() != TransientObject::kindObject)
            continue;
        // Paths are read from the calendar's place.
        NwObj* object = path ? path->resolveObject(this) : cell.getObjectIfObject();
        if (!object || !object->isKindOf(Node::Class()) || !ShiftControl::isControllable(*object)) {
            std::string text;
            cell.printOn(text);
            text.resize(std::min(text.size(), objectTextLimit));
            return ResMessage::loadUtf8With1(notControllableMessage,
                                             MsgArg::fromString(text.c_str()))
                .formatUtf8();
        }
        // A repeated object keeps its first place and is entered once.
        if (std::find(found.begin(), found.end(), object) == found.end())
            found.push_back(object);
    }
    const PathVar none{};
    // Objects missing from the new table get an empty path as their calendar. The loop runs over a
    // separate vector, so it stays valid if an assignment changes resVec_.
    for (Node* object : controlledObjects())
        if (std::find(found.begin(), found.end(), object) == found.end())
            ShiftControl::assign(*object, none);
    // The entries are rebuilt from nothing so that they follow the order of the table.
    // registerObject does not enter an object twice, should the assignment have entered it
    // already.
    for (ObjLink* link : resVec_)
        link->forgetIt();
    resVec_.clear();
    PathVar calendar;
    calendar.assignObject(this);
    for (NwObj* object : found) {
        ShiftControl::assign(*object, calendar);
        registerObject(static_cast<Node&>(*object));
    }
    return "";
}

bool NwShift::takeDrop(const std::vector<NwObj*>& dropped) {
    if (dropped.empty()) {
        UiApplication::beep(UiSound::error);
        return false;
    }
    PathVar calendar;
    calendar.assignObject(this);
    // The objects before the first that cannot be controlled stay assigned.
    for (NwObj* object : dropped) {
        // An NwArc that cannot be controlled is passed over silently, while another such object,
        // or null, ends the drop with the warning sound.
        if (object && ShiftControl::isControllable(*object)) {
            ShiftControl::assign(*object, calendar);
        } else if (!object || !object->isKindOf(NwArc::Class())) {
            UiApplication::beep(UiSound::warning);
            return false;
        }
    }
    UiApplication::beep();
    return true;
}

std::string NwShift::dropHint(const std::vector<NwObj*>& dragged) const {
    // Applies the rule of takeDrop without assigning anything: one unsuitable object gives no
    // hint, and neither do arcs alone.
    bool controllable = false;
    for (const NwObj* object : dragged) {
        if (object && ShiftControl::isControllable(*object))
            controllable = true;
        else if (!object || !object->isKindOf(NwArc::Class()))
            return {};
    }
    return controllable ? loadResourceStringUtf8(controlsDropHint) : std::string();
}

void NwShift::takeOldResources() {
    if (!oldResources_)
        return;
    PathVar calendar;
    calendar.assignObject(this);
    TransientObject cell;
    for (std::int32_t row = 1; row <= oldResources_->lastUsedRow(); ++row) {
        oldResources_->getCell(1, row, cell);
        const PathVar* path = cell.getPathVar();
        // Paths are resolved from the calendar's location here, whereas setControlledObjects
        // starts at the calendar itself. What cannot be found or controlled is dropped without an
        // error.
        NwObj* object = path ? path->resolveObject(getLocation()) : nullptr;
        if (!object || !object->isKindOf(Node::Class()) || !ShiftControl::isControllable(*object))
            continue;
        ShiftControl::assign(*object, calendar);
        registerObject(static_cast<Node&>(*object));
    }
    // With the slot null again, a later call returns at once and the destructor does not release
    // the table a second time.
    oldResources_->releaseFrom(nullptr);
    oldResources_ = nullptr;
}

// The caller owns the table. accessOwnMember passes it on to the variable that answers the member.
Table* NwShift::controlledObjectsTable() const {
    auto* table = new Table(nullptr, List::copyMode);
    table->setDimensions(1, -1);
    table->headColumn(1, ldtObject, objectsHeading);
    std::int32_t row = 0;
    TransientObject cell;
    for (Node* object : controlledObjects()) {
        cell.setObjectPath(object);
        table->setCell(1, ++row, cell, false);
    }
    return table;
}

// Returns a vector of its own, so a caller may change resVec_ while going through it. Entries
// without a node are left out here but stay in resVec_.
std::vector<Node*> NwShift::controlledObjects() const {
    std::vector<Node*> objects;
    for (const ObjLink* link : resVec_)
        if (Node* object = nodeOf(link))
            objects.push_back(object);
    return objects;
}

// Switches one of the two states for the calendar and tells the controlled objects. The calendar's
// flag, observers and control react to a real change, while the objects are told on every call, so
// a repeated state still brings them the new delay.
void NwShift::setState(Kind kind, bool on, double delay) {
    const Flag flag = kind == pauseTime ? pauseFlag : unplannedFlag;
    if (((flags_ & flag) != 0) != on) {
        flags_ = on ? flags_ | flag : flags_ & ~flag;
        changeOwnState(kind, on ? delay : -1);
    }
    // The workers the switch reaches take no job while it passes the other objects.
    if (on)
        forEachWorkerPool([&](NwWorkerPool& pool, const std::string& shift) {
            pool.withdrawWorkersOfShift(kind == pauseTime, shift);
        });
    setStateIcon(!on ? operationalIcon : kind == pauseTime ? pauseIcon : unplannedIcon);
    // An object may leave or come while it is told: the pass walks the entries by index.
    for (std::size_t i = 0; i < resVec_.size();) {
        Node* object = nodeOf(resVec_[i]);
        if (!object) {
            resVec_[i]->forgetIt();
            // The index stays put after an erase, because the next entry has moved up: with A, an
            // empty link and C, the link at index 1 goes and C is then read at index 1.
            resVec_.erase(resVec_.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        // A refusal is written to the console and the pass goes on. The calendar's own flag stays
        // as set, so one object does not hold up the others.
        if (!object->changeShiftState(kind, on, delay, false)) {
            const std::string calendar = getPath().value_or("");
            const std::string refusing = object->getPath().value_or("");
            consoleWriteLine(ResMessage::loadUtf8With2(refusedSwitchMessage,
                                                       MsgArg::fromString(calendar.c_str()),
                                                       MsgArg::fromString(refusing.c_str()))
                                 .formatUtf8(),
                             consoleMessage);
        }
        ++i;
    }
    // Called after the pass, so that the controls run when the objects have been told of the end
    // of the state.
    if (!on)
        callAvailableControls();
}

// The shift's name is looked up at the first pool and kept for the rest, so a calendar without
// pools is spared the search in the plan.
void NwShift::forEachWorkerPool(
    const std::function<void(NwWorkerPool&, const std::string&)>& visit) {
    std::string shift;
    bool named = false;
    // By index: a pool's workers may leave or come while it is told.
    for (std::size_t i = 0; i < resVec_.size(); ++i) {
        Node* object = nodeOf(resVec_[i]);
        if (!object || !object->isKindOf(NwWorkerPool::Class()))
            continue;
        if (!named) {
            shift = currentShift();
            named = true;
        }
        visit(static_cast<NwWorkerPool&>(*object), shift);
    }
}

void NwShift::callAvailableControls() {
    // The broker offers an exporter that is available again to its waiting requests itself;
    // the exporter's Available Control hears of it here.
    // By index, without a list of its own: a control may change the entries.
    for (std::size_t i = 0; i < resVec_.size(); ++i) {
        Node* object = nodeOf(resVec_[i]);
        if (!object || !object->isKindOf(NwExporter::Class()))
            continue;
        const ExpResource* exporter = static_cast<NwExporter*>(object)->exporter();
        if (exporter && exporter->isAvailableForMediation(false) && object->controls())
            object->controls()->callAvailableControl(object);
    }
}

// Without status icons the state shows in the lamps of the status stripe, which is repainted here
// while icon animation is on.
void NwShift::setStateIcon(int code) {
    if (showsStatusWithIcons())
        setIcon(code);
    else if (Palete::iconAnimation())
        invalidateStatusStripe();
}

void NwShift::drawStatusStripe(const DrawRecord& record, std::int32_t size, std::int32_t) {
    const std::optional<Rect> area = getIconRect(true);
    if (record.dc && area)
        drawStatusLamp(*record.dc, {area->left, area->top}, size);
}

void NwShift::drawStatusLamp(DeviceContext& dc, DeviceContext::Point corner,
                             std::int32_t size) const {
    if (size <= 0 || !(inUnplanned() || inPause()))
        return;
    // Light blue for unplanned time, blue for a pause, in the lamps' second place.
    constexpr DeviceContext::Color unplannedColour = 64 | (160 << 8) | (255 << 16);
    // The lowest byte is red and the third is blue, so 255 << 16 is pure blue.
    constexpr DeviceContext::Color pauseColour = 255 << 16;
    dc.setPen(DeviceContext::solid, 0, 0x000000);
    // Unplanned time wins when both flags are set, as happens when a shift ends during a pause.
    dc.setBrush(inUnplanned() ? unplannedColour : pauseColour);
    // The circle starts one lamp width to the right of the corner: at x = 10 with size 8 it spans
    // 18 to 26 and leaves the first place free.
    dc.ellipse(corner.x + size, corner.y, corner.x + 2 * size, corner.y + size);
}

// The flag must already have its new value, since observers and controls may ask for Pause or
// Unplanned from here. The end of a state arrives as a delay of -1, but so does a beginning whose
// end is not known.
void NwShift::changeOwnState(Kind kind, double delay) {
    const bool pause = kind == pauseTime;
    invalidateStatusStripe();
    notifyObservers((classNumber << 16) +
                    (pause ? NwShiftMember::rowPause : NwShiftMember::rowUnplanned));
    if (IntActList* list = controls()) {
        if (pause)
            list->callControl(this, delay);
        else
            list->callUnplannedControl(this, delay);
    }
}

// Ends a state for the calendar alone, without telling the controlled objects. resetState uses it
// when it must not tell them, and onPauseSwitch when a pause ends outside the shifts.
void NwShift::leaveOwnState(Kind kind) {
    flags_ &= ~(kind == pauseTime ? pauseFlag : unplannedFlag);
    changeOwnState(kind, -1);
}

std::string NwShift::currentShift() const {
    const EventCtl* controller = EventCtl::controllerOf(*this);
    if (!controller || !plan_)
        return "";
    // Once a switch has been handled, currShiftRow_ points at the next one, so the row before it
    // holds the state in force. If that is false there is no shift to name.
    if (currWeekShifts_ && currShiftRow_ >= 2 &&
        !rowValue(*currWeekShifts_, static_cast<std::int32_t>(currShiftRow_) - 1))
        return "";
    const double now = absoluteNow(*controller);
    const double monday = ShiftPlan::mondayOf(now);
    const double sinceMonday = now - monday;
    // The division cuts to whole days, counted from 0 for Monday. Wednesday 06:00 is 2.25 days
    // after Monday, giving weekday 2 and a quarter of a day as the time to look up.
    const int weekday = static_cast<int>(sinceMonday / ShiftPlan::day);
    return ShiftPlan::shiftNameAt(*plan_, weekday, sinceMonday - weekday * ShiftPlan::day);
}

// The run

double NwShift::absoluteNow(const EventCtl& controller) {
    // Adding the start date turns the run's time into a date that can be compared with plan,
    // calendar and mondayOf.
    return controller.startDate() + controller.absoluteTime();
}

// Row 0 stands for a time before the week's first switch, when the state is the opposite of what
// that switch brings. If the first row turns work on at Monday 06:00, Monday 05:00 counts as no
// work.
bool NwShift::stateOfRow(const TimeSequence& sequence, std::int32_t row) {
    return row > 0 ? rowValue(sequence, row) : !rowValue(sequence, 1);
}

double NwShift::delayTo(const EventCtl& controller, const TimeSequence& sequence,
                        std::uint32_t row) {
    const auto r = static_cast<std::int32_t>(row);
    if (r < 1 || r > sequence.rowCount())
        return -1;
    // Stored times count from the sequence's reference, so the sum is a date, and taking away the
    // present date leaves the delay. Fractions are cut: 3600.7 becomes 3600.
    return std::floor(sequence.storedTime(r) + sequence.reference() - absoluteNow(controller));
}

void NwShift::simReset(EventCtl& controller) {
    Node::simReset(controller);
    resetState(&controller);
}

void NwShift::destroyNow() {
    // Removing a single calendar first ends its states, so that its objects do not stay in a pause
    // or unplanned time. When the model as a whole is unloading this is left out.
    if (Palete::modelState() != Palete::modelUnloading)
        resetState(EventCtl::controllerOf(*this));
    Node::destroyNow();
}

void NwShift::simInit(EventCtl& controller) {
    Node::simInit(controller);
    if (!isActive())
        return;
    // The weeks are built in an event at the present time and not here. At the head of the list
    // and marked alwaysFirst, it sets the states before the other events of that time.
    auto* record = (new EventRecord)->init(controller.now(), startEventType, *this, this);
    record->alwaysFirst = true;
    controller.insertEventAtHead(record);
}

void NwShift::onEvent(EventRecord& record, EventCtl& controller) {
    // A damaged file may hold a pending switch without the week it belongs to: the calendar
    // then starts again from now.
    const bool shiftOrPause = record.type == shiftEventType || record.type == pauseEventType;
    if (shiftOrPause && !(record.type == shiftEventType ? currWeekShifts_ : currWeekPauses_)) {
        restart();
        return;
    }
    switch (record.type) {
    case startEventType:
        start(controller);
        break;
    case shiftEventType:
        onShiftSwitch(controller);
        break;
    case pauseEventType:
        onPauseSwitch(controller);
        break;
    default:
        Node::onEvent(record, controller);
    }
}

// Ends the present states and begins again from now. Before the controller is initialised the
// reset still takes place, but no start event is made.
void NwShift::restart() {
    EventCtl* controller = EventCtl::controllerOf(*this);
    if (!controller)
        return;
    resetState(controller);
    if (controller->isInitialized())
        simInit(*controller);
}

void NwShift::resetState(EventCtl* controller) {
    // Pending switches go first, since they would otherwise meet the weeks dropped below.
    if (controller)
        controller->cancelEventsFor(this);
    // During the reset phase, or without a controller, the calendar leaves its states alone and
    // the objects hear nothing from it.
    const bool telling = controller && !controller->hasFlag(EventCtl::flagResetPhase);
    for (const Kind kind : {pauseTime, unplannedTime}) {
        const Flag flag = kind == pauseTime ? pauseFlag : unplannedFlag;
        if (!(flags_ & flag))
            continue;
        if (telling)
            setState(kind, false, -1);
        else
            leaveOwnState(kind);
    }
    // Without weeks there is no switch to look up, so registerObject gives newcomers a delay of -1
    // until the run starts again.
    currWeekShifts_.reset();
    currWeekPauses_.reset();
    currShiftRow_ = 0;
    currPauseRow_ = 0;
    setStateIcon(waitingIcon);
}

// Lays a clone of the weekly pattern on the week that begins at weekStart and cuts it with the
// calendar. The pattern itself stays unchanged and serves for later weeks too. An empty calendar
// table leaves the week as the plan has it.
void NwShift::buildCurrentWeek(const PassiveTimeSequence& weekly,
                               std::unique_ptr<PassiveTimeSequence>& current, double weekStart) {
    current.reset(static_cast<PassiveTimeSequence*>(weekly.clone(List::copyMode)));
    current->setTimeLimit(ShiftPlan::week);
    current->setReferenceDate(weekStart);
    if (!calendar_ || calendar_->lastUsedRow() == 0)
        return;
    // currCalRow_ marks how far the calendar's rows have been passed, so weeks are built in
    // ascending order. Whoever goes back to an earlier week has to set it to 1 first.
    AvailabilityCalendar::buildWeek(*calendar_, *calendarWeek_, weekStart, currCalRow_);
    // Both are combined on the week's own times.
    current->setReferenceDate(0);
    calendarWeek_->setReferenceDate(0);
    calendarWeek_->setTimeLimit(ShiftPlan::week);
    // A time counts if the plan and the calendar both allow it: a shift from 06:00 to 14:00 and a
    // calendar window from 08:00 leave 08:00 to 14:00.
    current->combineWith(*calendarWeek_, TimeSequence::opAnd);
    // The dates are put back because delayTo adds the reference to a row's time and nextChange
    // compares the reference of calendarWeek_.
    current->setReferenceDate(weekStart);
    calendarWeek_->setReferenceDate(weekStart);
}

// A reference later than any real week marks calendarWeek_ as belonging to none. start calls this
// before the shifts and again before the pauses, since the search for a shift may have moved the
// week and the row ahead.
void NwShift::forgetCalendarWeek() {
    calendarWeek_->setReferenceDate(std::numeric_limits<double>::max());
    currCalRow_ = 1;
}

void NwShift::nextChange(const PassiveTimeSequence& weekly,
                         std::unique_ptr<PassiveTimeSequence>& current, std::uint32_t& row) {
    // Within the week the next row is the next switch. Row 0, the time before the first one, moves
    // to row 1 in the same way.
    if (static_cast<std::int32_t>(row) < current->rowCount()) {
        ++row;
        return;
    }
    // The state in which the old week ends is read before current is replaced. It is what a later
    // week has to differ from.
    const bool before = rowValue(*current, current->rowCount());
    double next = current->reference() + ShiftPlan::week;
    // Shifts and pauses share calendarWeek_ and currCalRow_, and the other of the two may already
    // be weeks ahead. The calendar's rows are then gone through from the first again.
    if (calendarWeek_->referenceDate() > next)
        currCalRow_ = 1;
    // Weeks without a switch that changes the state are passed over, and the weeks that the
    // calendar closes as a whole at once.
    for (int week = 0;; ++week) {
        buildCurrentWeek(weekly, current, next);
        next += ShiftPlan::week;
        // Past the limit a week is taken even if it changes nothing, but it must have a row,
        // because row is set to 1 below.
        if (current->rowCount() > 0 && (week >= weekLimit || changesState(*current, before)))
            break;
        next = afterClosure(next);
    }
    row = 1;
}

// A week can open with a row that repeats the state carried over, such as a shift running through
// Sunday midnight. It still counts if a later row differs.
bool NwShift::changesState(const TimeSequence& week, bool before) {
    for (std::int32_t row = 1; row <= week.rowCount(); ++row)
        if (rowValue(week, row) != before)
            return true;
    return false;
}

// Jumps over a closure that covers the whole week from weekStart. With one from Monday the 1st to
// Wednesday the 24th, the week of the 1st leads to Monday the 22nd, whose week is closed just in
// part and must be built. Without such a span weekStart comes back unchanged.
double NwShift::afterClosure(double weekStart) const {
    if (!calendar_)
        return weekStart;
    for (const AvailabilityCalendar::Span& span : AvailabilityCalendar::spans(*calendar_))
        if (span.windows.empty() && span.from <= weekStart &&
            span.to >= weekStart + ShiftPlan::week)
            return std::max(weekStart, ShiftPlan::mondayOf(span.to));
    return weekStart;
}

void NwShift::start(EventCtl& controller) {
    currWeekShifts_.reset();
    currWeekPauses_.reset();
    currShiftRow_ = 0;
    currPauseRow_ = 0;
    // Both patterns are made anew from the plan, so a plan changed since the last start takes
    // effect.
    weeklyShifts_ = newBooleanSequence();
    weeklyPauses_ = newBooleanSequence();
    if (plan_)
        ShiftPlan::buildWeek(*plan_, *weeklyShifts_, *weeklyPauses_);
    // With an empty plan no state is set and no event follows, so the calendar leaves its objects
    // working. A plan with rows but no shift gives unplanned time without a known end, hence the
    // delay of -1.
    if (weeklyShifts_->rowCount() == 0) {
        // A plan whose rows are all faulty, or check no day, never works.
        if (plan_ && plan_->lastUsedRow() > 0)
            setState(unplannedTime, true, -1);
        return;
    }
    const double now = absoluteNow(controller);
    const double monday = ShiftPlan::mondayOf(now);
    forgetCalendarWeek();
    // Begins with the week that holds the present time and moves on while the calendar leaves a
    // week without rows.
    for (double x = monday; !currWeekShifts_ || currWeekShifts_->rowCount() == 0;
         x += ShiftPlan::week)
        buildCurrentWeek(*weeklyShifts_, currWeekShifts_, x);
    currShiftRow_ = static_cast<std::uint32_t>(currWeekShifts_->findRow(now - monday));
    forEachWorkerPool([](NwWorkerPool& pool, const std::string& shift) {
        pool.pauseWorkersOfOtherShifts(shift);
    });
    // A start inside a shift is handled as if the shift had just begun: onShiftSwitch reads the
    // row, sets the planned state and schedules the next change.
    if (stateOfRow(*currWeekShifts_, static_cast<std::int32_t>(currShiftRow_))) {
        setState(pauseTime, false, -1);
        onShiftSwitch(controller);
    } else {
        // Rows that do not begin work are passed over, so the delay given to the objects leads to
        // the next start of work and not to a row repeating the closed state.
        do
            nextChange(*weeklyShifts_, currWeekShifts_, currShiftRow_);
        while (!rowValue(*currWeekShifts_, static_cast<std::int32_t>(currShiftRow_)));
        const double delay = delayTo(controller, *currWeekShifts_, currShiftRow_);
        setState(unplannedTime, true, delay);
        scheduleChange(controller, delay, true, shiftEventType);
    }
    // Without pauses in the plan no pause event is scheduled, and the shift events run alone.
    if (weeklyPauses_->rowCount() == 0)
        return;
    forgetCalendarWeek();
    for (double x = monday; !currWeekPauses_ || currWeekPauses_->rowCount() == 0;
         x += ShiftPlan::week)
        buildCurrentWeek(*weeklyPauses_, currWeekPauses_, x);
    currPauseRow_ = static_cast<std::uint32_t>(currWeekPauses_->findRow(now - monday));
    if (stateOfRow(*currWeekPauses_, static_cast<std::int32_t>(currPauseRow_))) {
        onPauseSwitch(controller);
        return;
    }
    // Outside a pause the objects need not be told anything yet; the beginning of the next pause
    // is just scheduled.
    do
        nextChange(*weeklyPauses_, currWeekPauses_, currPauseRow_);
    while (!rowValue(*currWeekPauses_, static_cast<std::int32_t>(currPauseRow_)));
    scheduleChange(controller, delayTo(controller, *currWeekPauses_, currPauseRow_), true,
                   pauseEventType);
}

void NwShift::onShiftSwitch(EventCtl& controller) {
    // The row is read before nextChange moves on, because that call may replace the whole week the
    // row belongs to.
    const bool inShift = stateOfRow(*currWeekShifts_, static_cast<std::int32_t>(currShiftRow_));
    nextChange(*weeklyShifts_, currWeekShifts_, currShiftRow_);
    const double delay = delayTo(controller, *currWeekShifts_, currShiftRow_);
    const bool next = rowValue(*currWeekShifts_, static_cast<std::int32_t>(currShiftRow_));
    // setState has to come before scheduleChange, which compares the next value with inUnplanned()
    // to place the event.
    setState(unplannedTime, !inShift, delay);
    scheduleChange(controller, delay, next, shiftEventType);
}

void NwShift::onPauseSwitch(EventCtl& controller) {
    // Pauses have their own week and row and so advance independently of the shifts. As there, the
    // present row is read before nextChange leaves it.
    const bool inPauseNow = stateOfRow(*currWeekPauses_, static_cast<std::int32_t>(currPauseRow_));
    nextChange(*weeklyPauses_, currWeekPauses_, currPauseRow_);
    const double delay = delayTo(controller, *currWeekPauses_, currPauseRow_);
    const bool next = rowValue(*currWeekPauses_, static_cast<std::int32_t>(currPauseRow_));
    // Pauses outside the shifts change nothing for the objects. A pause that ends with its shift
    // comes behind the shift's end and still ends for the calendar, which would otherwise stay
    // in it through the next shift.
    if (!inUnplanned())
        setState(pauseTime, inPauseNow, delay);
    else if (!inPauseNow && inPause())
        leaveOwnState(pauseTime);
    // Scheduled in unplanned time too. Without it the chain of pause events would break at the
    // first pause that falls outside the shifts.
    scheduleChange(controller, delay, next, pauseEventType);
}

// Every later switch is scheduled through here. In a shift inUnplanned() is false, so a next value
// of false ends the shift and goes to the head; a value of true would merely repeat the state and
// is queued like other events.
void NwShift::scheduleChange(EventCtl& controller, double delay, bool value, std::int32_t type) {
    // A switch that ends a pause or flips the unplanned state comes before the other events
    // of its time, so that the objects work in that time's events; a pause begins after them.
    const bool first = type == shiftEventType ? value == inUnplanned() : !value;
    // A negative delay becomes 0, so a switch that is already due takes place at the present time.
    auto* record = (new EventRecord)->init(std::max(delay, 0.0), type, *this, nullptr);
    if (!first) {
        controller.insertEvent(record);
        return;
    }
    // insertEvent is given the delay, while a record placed at the head carries the absolute time,
    // as in simInit: a delay of 600 at time 1000 gives 1600.
    record->time += controller.now();
    record->alwaysFirst = true;
    controller.insertEventAtHead(record);
}

// The model file

void NwShift::purgeControlledObjects() {
    // The link is given up inside the test, while the entry still holds it; afterwards the entry
    // is erased.
    std::erase_if(resVec_, [](ObjLink* link) {
        if (nodeOf(link))
            return false;
        link->forgetIt();
        return true;
    });
}

bool NwShift::writeTo(ObjFileWriter& writer) {
    writer.beginBlock("NwShift");
    if (!Node::writeTo(writer))
        return false;
    // An inherited setting is left out of the file, because reading the keyword sets ownActiveFlag
    // and would cut the calendar off from its origin.
    if (flags_ & ownActiveFlag) {
        writer.writeKeyword(shiftKeyNames[keyIsActive]);
        writer.writeBool(isActive());
    }
    writer.writeKeyword(shiftKeyNames[keyCurrShiftRow]);
    writer.writeSpacedInt(static_cast<int>(currShiftRow_));
    writer.writeKeyword(shiftKeyNames[keyCurrPauseRow]);
    writer.writeSpacedInt(static_cast<int>(currPauseRow_));
    writer.writeKeyword(shiftKeyNames[keyCurrCalRow]);
    writer.writeSpacedInt(currCalRow_);
    // Shared tables are not written. afterLoad takes them from the origin again.
    if (ownsPlan() && plan_)
        writeList(writer, keyShiftPeriods, *plan_);
    if (ownsCalendar() && calendar_)
        writeList(writer, keyAvailCalendar, *calendar_);
    writeList(writer, keyCalendarWeek, *calendarWeek_);
    writeList(writer, keyWeeklyShifts, *weeklyShifts_);
    writeList(writer, keyWeeklyPauses, *weeklyPauses_);
    if (currWeekShifts_)
        writeList(writer, keyCurrWeekShifts, *currWeekShifts_);
    if (currWeekPauses_)
        writeList(writer, keyCurrWeekPauses, *currWeekPauses_);
    for (const ShiftKey key : {keyInPause, keyInUnplanned}) {
        if (flags_ & (key == keyInPause ? pauseFlag : unplannedFlag)) {
            writer.writeKeyword(shiftKeyNames[key]);
            writer.writeBool(true);
        }
    }
    // Links without a node go before the count is written, so the count matches the numbers that
    // follow and nodeOf finds an object for every one.
    purgeControlledObjects();
    if (!resVec_.empty()) {
        writer.writeKeyword(shiftKeyNames[keyResVec]);
        writer.writeSpacedInt(static_cast<int>(resVec_.size()));
        // Entries A, B, C are written as C, B, A, and readOwnKeyword turns them round again, so
        // the order survives saving.
        for (auto link = resVec_.rbegin(); link != resVec_.rend(); ++link)
            writer.writeSpacedHex(static_cast<std::uint32_t>(writer.objectNumber(nodeOf(*link))));
    }
    writer.endBlock();
    return true;
}

int NwShift::readFrom(ObjFileReader& reader) {
    // Kept for afterLoad, which decides by the version what an older file needs.
    readVersion_ = reader.fileVersion();
    return BlockFrame::readBlock(
        *this, reader, [&](const char* keyword) { return readOwnKeyword(reader, keyword); });
}

bool NwShift::readOwnKeyword(ObjFileReader& reader, const char* keyword) {
    const ShiftKey key = shiftKeyOf(keyword);
    if (key == keyNone)
        return false;
    // Up to here the keyword is untouched, so false leaves it to be read elsewhere. From here on
    // it is taken, and the result is true even if its value was dropped.
    reader.consumeKeyword();
    switch (key) {
    case keyIsActive:
        flags_ = (reader.readBool() ? flags_ | activeFlag : flags_ & ~activeFlag) | ownActiveFlag;
        break;
    case keyCurrShiftRow:
        // The row is unsigned, so a negative number from the file is raised to 0; -1 would
        // otherwise become 4294967295.
        currShiftRow_ = static_cast<std::uint32_t>(std::max(reader.readInt(), 0));
        break;
    case keyCurrPauseRow:
        currPauseRow_ = static_cast<std::uint32_t>(std::max(reader.readInt(), 0));
        break;
    case keyCurrCalRow:
        currCalRow_ = std::max(reader.readInt(), 1);
        break;
    case keyShiftPeriods:
    case keyAvailCalendar:
        // A table in the file replaces the one in the slot and makes it the calendar's own. If the
        // block holds something else, slot and flag stay as they were.
        if (Table* table = readListOf<Table>(reader)) {
            Table*& slot = key == keyShiftPeriods ? plan_ : calendar_;
            if (slot)
                slot->releaseFrom(nullptr);
            slot = table;
            flags_ |= key == keyShiftPeriods ? ownPlanFlag : ownCalendarFlag;
        }
        break;
    case keyCalendarWeek:
    case keyWeeklyShifts:
    case keyWeeklyPauses:
    case keyCurrWeekShifts:
    case keyCurrWeekPauses:
        // A block of another class leaves the present sequence in place. The three sequences made
        // in the constructor thus stay set, which writeTo and start rely on.
        if (PassiveTimeSequence* sequence = readListOf<PassiveTimeSequence>(reader)) {
            std::unique_ptr<PassiveTimeSequence>& target = key == keyCalendarWeek   ? calendarWeek_
                                                           : key == keyWeeklyShifts ? weeklyShifts_
                                                           : key == keyWeeklyPauses ? weeklyPauses_
                                                           : key == keyCurrWeekShifts
                                                               ? currWeekShifts_
                                                               : currWeekPauses_;
            target.reset(sequence);
        }
        break;
    case keyInPause:
    case keyInUnplanned: {
        const Flag flag = key == keyInPause ? pauseFlag : unplannedFlag;
        // The flag is set without calling observers or controls, since a saved state is continued
        // and not entered anew.
        flags_ = reader.readBool() ? flags_ | flag : flags_ & ~flag;
        break;
    }
    case keyResVec: {
        // A damaged count sizes nothing: only the numbers the line holds are read. They were
        // written from the last to the first.
        readObjects_.clear();
        // The numbers wait in readObjects_ until relocate, as the objects they stand for may not
        // have been read yet.
        reader.readCounted([&] { readObjects_.push_back(reader.readHex()); });
        std::reverse(readObjects_.begin(), readObjects_.end());
        break;
    }
    case keyResources:
        // This keyword is read but not written. takeOldResources turns the table into assignments
        // after loading.
        if (Table* table = readListOf<Table>(reader)) {
            if (oldResources_)
                oldResources_->releaseFrom(nullptr);
            oldResources_ = table;
        }
        break;
    case keyNone:
        break;
    }
    return true;
}

void NwShift::relocate() {
    Node::relocate();
    for (const auto& sequence :
         {&weeklyShifts_, &weeklyPauses_, &calendarWeek_, &currWeekShifts_, &currWeekPauses_})
        if (*sequence)
            (*sequence)->relocate();
    // Shared tables are left to the calendar that owns them, so they are not relocated once more
    // for each user.
    if (ownsPlan() && plan_)
        plan_->relocate();
    if (ownsCalendar() && calendar_)
        calendar_->relocate();
    for (const std::uint32_t number : readObjects_) {
        // Turns a saved number into its object. A number that leads to no Node is reported on the
        // console and dropped, but 0 is dropped silently.
        Object* found = ObjFileReader::lookupSavedObject(static_cast<int>(number), true);
        if (found && found->isKindOf(Node::Class())) {
            auto& object = static_cast<Node&>(*found);
            if (std::none_of(resVec_.begin(), resVec_.end(),
                             [&](const ObjLink* link) { return link->getOLObject() == &object; }))
                resVec_.push_back(object.getObjLink());
        } else if (number != 0) {
            const std::string line =
                "Internal error: Could not find new pointer for " + std::to_string(number);
            consoleWriteLine(line.c_str(), consoleMessage);
        }
    }
    readObjects_.clear();
}

void NwShift::afterLoad(int phase) {
    Node::afterLoad(phase);
    for (const auto& sequence :
         {&weeklyShifts_, &weeklyPauses_, &calendarWeek_, &currWeekShifts_, &currWeekPauses_})
        if (*sequence)
            (*sequence)->afterLoad(phase);
    if (phase == 1)
        takeOldResources();
    if (phase != 0)
        return;
    // A calendar without tables of its own shares its origin's.
    NwObj* from = origin();
    auto* originCalendar = from && from->isKindOf(Class()) ? static_cast<NwShift*>(from) : nullptr;
    // A slot that is already filled stays as it is. If the origin has no table either, a new one
    // is made and counted as own, so both slots are set once phase 0 is over.
    const auto share = [&](Table*& slot, Table* theirs, std::uint32_t bit, Table* (*create)()) {
        if (slot)
            return;
        if (theirs) {
            slot = theirs;
            slot->addHolder();
        } else {
            slot = create();
            flags_ |= bit;
        }
    };
    share(plan_, originCalendar ? originCalendar->plan_ : nullptr, ownPlanFlag, ShiftPlan::create);
    share(calendar_, originCalendar ? originCalendar->calendar_ : nullptr, ownCalendarFlag,
          AvailabilityCalendar::create);
    if (readVersion_ == 0)
        return;
    // Older files kept Active without an own mark, and the calendar without its flags.
    if (!originCalendar || readVersion_ < ownActiveVersion)
        flags_ |= ownActiveFlag;
    // A shared table is not checked here; that falls to the calendar that owns it.
    if (ownsCalendar() && readVersion_ < checkedCalendarVersion)
        AvailabilityCalendar::check(*calendar_);
}

// Working time

void NwShift::schedule(MemberAccess& request) const {
    TransientObject& result = *request.result;
    const double start = request.arguments[0]->numericValue();
    const double amount = request.arguments[1]->numericValue();
    // No working time is reached from a date that is no day of the calendar.
    if (!ShiftPlan::isCalendarDate(start)) {
        result.setArgOutOfRangeError(1);
        return;
    }
    // Written so that NaN is refused too.
    if (!(amount > 0)) {
        result.setErrorId(notPositiveDurationMessage);
        return;
    }
    const char* direction = request.arguments[2]->getString();
    // Direction words are accepted in both languages without regard to case. A missing string
    // matches neither and so ends in the keyword error below.
    const auto named = [direction](const char* english, const char* german) {
        return direction && (compareNamesNoCase(direction, english) == 0 ||
                             compareNamesNoCase(direction, german) == 0);
    };
    const std::string name = getPath().value_or("");
    const bool forward = named("forward", "vorwärts");
    if (!forward && !named("backward", "rückwärts")) {
        // The 3 is the position of the direction among the arguments.
        result.setErrorIdArgs2(unknownKeywordMessage, MsgArg::fromString(name.c_str()),
                               MsgArg::fromInt(3));
        return;
    }
    // Counts from the two tables directly and not from the weeks of the run, so it also works for
    // an inactive calendar or one without a controller.
    const WorkingTime working(plan_, calendar_);
    const std::optional<double> reached =
        forward ? working.forward(start, amount) : working.backward(start, amount);
    if (!reached) {
        // No week holds working time: no duration is ever reached.
        result.setErrorIdArg(noWorkingTimeMessage, MsgArg::fromString(name.c_str()));
        return;
    }
    result.setDateTime(*reached);
}

void NwShift::workingDuration(MemberAccess& request) const {
    TransientObject& result = *request.result;
    double dates[2];
    for (std::int32_t i = 0; i < 2; ++i) {
        dates[i] = request.arguments[i]->numericValue();
        // Beyond the calendar's days, or no number at all, a date has no week to count in.
        if (!ShiftPlan::isCalendarDate(dates[i])) {
            // Argument positions in the message count from 1, hence i + 1.
            result.setArgOutOfRangeError(i + 1);
            return;
        }
    }
    result.setTime(WorkingTime(plan_, calendar_).duration(dates[0], dates[1]));
}

// Members

std::unique_ptr<MemberList> NwShift::memberTable() {
    // The own rows are joined to the list of the base class. The lookups below ask this table
    // first and turn to Node through the callback.
    return members.collectVisibleMembers(Node::memberTable());
}

int NwShift::memberKind(const ZYQ_TableStringEntry* name) {
    return members.memberKindOr(name, [&] { return Node::memberKind(name); });
}

std::int32_t NwShift::memberId(const ZYQ_TableStringEntry* name) {
    // The same class number goes into the ids that changeOwnState sends to observers, so both
    // sides speak of the same member.
    return members.memberIdOr(name, classNumber, [&] { return Node::memberId(name); });
}

bool NwShift::canAddUserAttribute(const ZYQ_TableStringEntry* name) {
    return members.allowsUserAttribute(name, [&] { return Node::canAddUserAttribute(name); });
}

bool NwShift::accessMember(MemberAccess& request) {
    return members.accessMember(
        request, [&](std::int32_t id) { return accessOwnMember(id, request); },
        [&] { return Node::accessMember(request); });
}

// True means that the member was dealt with, even if result then holds an error; false is left for
// an id without a case here.
bool NwShift::accessOwnMember(std::int32_t id, MemberAccess& request) {
    using namespace NwShiftMember;
    TransientObject& result = *request.result;
    const bool write = request.mode == MemberAccess::assignment;
    // A table is answered in a variable named after the calendar and the member as it was used.
    const auto named = [&](ListVar* variable) {
        const std::string name =
            std::string(getName()) + "." + (request.name ? request.name->getText() : "");
        variable->setText(name.c_str(), 0);
        return variable;
    };
    switch (id) {
    case rowActive:
        if (write) {
            // A value that is not boolean switches the calendar off. Even an unchanged value makes
            // the setting the calendar's own.
            setActive(request.assigned->getKind() == TransientObject::kindBoolean &&
                      request.assigned->getBoolean());
            return true;
        }
        result.setBoolean(isActive());
        // Ownership is 1 for a value set in this calendar and 0 for an inherited one, here and for
        // the two tables below.
        request.ownership = (flags_ & ownActiveFlag) ? 1 : 0;
        return true;
    case rowShiftPlan:
        if (write) {
            const Table* table = request.assigned->getTable();
            if (!table) {
                result.setErrorId(List2D::illegalWriteMessage);
                return true;
            }
            takeShiftPlan(table);
            applyShiftPlan();
            return true;
        }
        if (plan_) {
            // An own table is handed out itself and can be changed through the variable, so its
            // format is set again before it is answered.
            ShiftPlan::format(*plan_);
            result.setOwnedObject(TransientObject::kindListVar,
                                  named(tableVariable(*plan_, ownsPlan())), true);
        }
        request.ownership = ownsPlan() ? 1 : 0;
        return true;
    case rowCalendar:
        if (write) {
            const Table* table = request.assigned->getTable();
            if (!table)
                result.setErrorId(List2D::illegalWriteMessage);
            else
                takeCalendar(table);
            return true;
        }
        if (calendar_) {
            AvailabilityCalendar::format(*calendar_);
            result.setOwnedObject(TransientObject::kindListVar,
                                  named(tableVariable(*calendar_, ownsCalendar())), true);
        }
        request.ownership = ownsCalendar() ? 1 : 0;
        return true;
    case rowResources:
        if (!write) {
            // The table is made afresh for every read. Changing it does not alter the assignment;
            // a table has to be assigned to the member for that.
            result.setOwnedObject(TransientObject::kindListVar,
                                  named(ListVar::constructForList(controlledObjectsTable(), true)),
                                  true);
            return true;
        }
        if (const Table* table = request.assigned->getTable()) {
            if (const std::string error = setControlledObjects(*table); !error.empty())
                result.setError(notControllableMessage, error.c_str());
        } else {
            result.setErrorId(List2D::illegalWriteMessage);
        }
        return true;
    case rowCurrentShift:
        result.setString(currentShift().c_str());
        return true;
    case rowWorkingDuration:
        workingDuration(request);
        return true;
    case rowSchedule:
        schedule(request);
        return true;
    case rowPause:
        result.setBoolean(inPause());
        return true;
    case rowUnplanned:
        result.setBoolean(inUnplanned());
        return true;
    default:
        return false;
    }
}
