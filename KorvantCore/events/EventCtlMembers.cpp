/*
 * Offers the event controller's attributes and methods to scripts under English, German and
 * outdated names. A table of rows turns a name into a member id; names that it does not settle go
 * on to the icon class. accessMember passes an id to accessControllerMember, which reads or
 * assigns controller state, queues commands or starts actions, and leaves the remaining ids to
 * accessBreakpoint. Answers and script errors travel back in the result of the request. The event
 * list is answered as a new table, built from the live events at the moment of the call.
 */
#include "KorvantCore/events/EventCtlMembers.h"

#include "KorvantBase/ObjLink.h"
#include "KorvantCore/events/EventCommandQueue.h"
#include "KorvantCore/events/EventCtl.h"
#include "KorvantCore/events/EventListCursor.h"
#include "KorvantCore/events/EventType.h"
#include "KorvantCore/events/FailureManager.h"
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/lists/ListFormat.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/methods/Formula.h"
#include "KorvantCore/objects/IntActList.h"
#include "KorvantCore/objects/NwObjMembers.h"
#include "KorvantCore/registry/MemberList.h"
#include "KorvantCore/registry/MemberRows.h"
#include "KorvantCore/registry/MemberTable.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/util/PathVar.h"
#include "KorvantCore/util/ResMessage.h"
#include "KorvantCore/util/TruncatedInteger.h"

#include <memory>
#include <optional>
#include <string>

namespace {

// Members of the icon object that a controller does not offer.
constinit const char* const controllerHiddenNames[] = {
    "CloseCtrl",        "SchliessenSt",     "AvailableCtrl", "VerfügbarSt",
    "NotAvailableCtrl", "NichtVerfügbarSt", "createAttr",    "erzeugeAttr",
    "deleteAttr",       "vernichteAttr",    "numAttr",       "anzahlAttr",
    "getAttrName",      "holeAttrName",     "getAttrType",   "holeAttrTyp",
    "setAttrType",      "setzeAttrTyp",     "getAttrValue",  "holeAttrWert",
    "setAttrValue",     "setzeAttrWert",    "getAttrNo",     "holeAttrNr",
    "setAniPoint",      "setzeAniPunkt",    "delAniPoint",   "löscheAniPunkt",
    "delAniPoints",     "löscheAniPunkte",  "linkAniPoint",  "verbindeAniPunkt",
    "unlinkAniPoint",   "löseAniPunkt",     "ConnectCtrl",   "VerbindenSt",
    "RenameCtrl",       "UmbenennenSt",     "RelabelCtrl",   "UmetikettierenSt",
    "FailCtrl",         "StörenSt",         "PauseCtrl",     "PausierenSt",
    "deleteMovables",   "vernichteBEs",     "initStat",      "statistics",
    "statistik",        "getHTMLCode",      "holeHTMLCode",  nullptr,
};

// The table of getEventList: its name, and per column the header, the data type and the width
// (0 leaves the default).
constexpr const char* eventListName = "Eventlist";
// The layout of one column. The type is set on the column before rows are filled, so that cells
// can be converted to it.
struct EventListColumn {
    const char* header;
    std::uint8_t type;
    std::int32_t width;
};
// The order counts: eventListTable numbers these entries from 1 as it goes, while appendEventRow
// uses the names of the enum below. "Receiver" is the third entry and receiverColumn is 3, so a
// new column has to be put at the same place in both.
constexpr EventListColumn eventListColumns[] = {
    {"Time", ldtTime, 15},     {"Type", ldtString, 15},        {"Receiver", ldtObject, 35},
    {"Sender", ldtObject, 35}, {"Insertion Time", ldtTime, 0}, {"Parameters", ldtString, 0},
};
// Columns count from 1, and row 0 of each holds its header.
enum EventListColumnNumber : std::int32_t {
    timeColumn = 1,
    typeColumn,
    receiverColumn,
    senderColumn,
    insertedColumn,
    parametersColumn,
};

// Fills one row. The single cell object serves as a carrier for each value in turn, so a value has
// to be stored in the table before the next one is set.
void appendEventRow(Table& table, std::int32_t row, const EventRecord& record, double timeBase,
                    const char* framePath, TransientObject& cell) {
    // Records hold their times relative to the controller's time base. With a base of 1000 and a
    // record time of 25 the table shows 1025; the insertion time below is shifted in the same way.
    cell.setNumber(TransientObject::kindTime, timeBase + record.time);
    table.setCellConverted(timeColumn, row, cell);
    cell.setString(record.typeName());
    table.setCellConverted(typeColumn, row, cell);
    cell.setObject(record.visibleReceiver());
    table.setCellConverted(receiverColumn, row, cell);
    cell.setObject(record.visibleSender());
    table.setCellConverted(senderColumn, row, cell);
    cell.setNumber(TransientObject::kindTime, timeBase + record.inserted);
    table.setCellConverted(insertedColumn, row, cell);
    // A fresh string for each row, so the parameters of one event cannot run into those of the
    // next.
    std::string parameters;
    record.parameterText(framePath, parameters);
    cell.setString(parameters.c_str());
    table.setCellConverted(parametersColumn, row, cell);
}

// The first live events of the controller's list in the order they will be handled, at most
// `maxRows`, as a new table.
Table* eventListTable(const EventCtl& controller, std::int32_t maxRows) {
    // The caller takes over this table; accessControllerMember hands it straight to the script
    // result.
    auto* table = new Table(nullptr, List::copyMode);
    table->setName(eventListName);
    // The flag is added to those already set, so the other format settings of a new table stay as
    // they are.
    table->format()->setFlags(table->format()->flags() | ListFormat::columnIndexFlag);
    TransientObject cell;
    std::int32_t column = 0;
    for (const EventListColumn& layout : eventListColumns) {
        // Counted up before its first use, since the columns start at 1.
        ++column;
        table->setColumnDataType(column, layout.type);
        if (layout.width > 0)
            table->setColumnWidth(column, layout.width);
        cell.setString(layout.header);
        // Row 0 is the header row, which is why the events below start at row 1.
        table->setCell(column, 0, cell, false);
    }
    // A controller that lies in no frame has no path to offer, and the parameter texts then get a
    // null prefix.
    const NwObj* frame = controller.location();
    // The prefix below points into this string, so the optional has to live until the last row is
    // filled.
    const std::optional<std::string> framePath = frame ? frame->getPath() : std::nullopt;
    const char* prefix = framePath ? framePath->c_str() : nullptr;
    EventListCursor cursor(controller.eventList());
    std::int32_t row = 0;
    // The limit counts rows, not records looked at. With maxRows 2 and a list of live, dead, live,
    // live, the first and third records are shown and the loop ends. A limit of 0 or less gives a
    // table with headers alone.
    while (row < maxRows) {
        const EventRecord* record = cursor.next();
        if (!record)
            break;
        // A dead record is passed over without using up a row number, so the rows have no gaps.
        if (record->isLive())
            appendEventRow(*table, ++row, *record, controller.timeBase(), prefix, cell);
    }
    return table;
}

// A refused condition text answers the compiler's message.
bool setCondition(BreakpointList::Entry& entry, const char* text, TransientObject& result) {
    std::string refusal;
    if (entry.acceptCondition(text, refusal))
        return true;
    // The error goes into the result here, so a caller that gets false must return without writing
    // another answer there.
    result.setError(Formula::syntaxErrorMessage, refusal.c_str());
    return false;
}

} // namespace

namespace EventCtlMember {
using namespace MemberRows;

// clang-format off
constinit const MemberRow rows[] = {
    member(date, "Date", english, dtDateTime).writable().expert().in(categorySimulation),
    member(date, "Datum", german, dtDateTime).writable().expert().in(categorySimulation),
    member(end, "End", english, dtTime).writable().in(categorySimulation),
    member(end, "Ende", german, dtTime).writable().in(categorySimulation),
    member(startStat, "StartStat", both, dtTime).writable().expert().in(categorySimulation),
    member(realtime, "Realtime", english, dtBoolean).writable().expert().in(categorySimulation),
    member(realtime, "Echtzeit", german, dtBoolean).writable().expert().in(categorySimulation),
    member(realtimescale, "Realtimescale", english, dtReal).writable().expert().in(categorySimulation),
    member(realtimescale, "Echtzeitfaktor", german, dtReal).writable().expert().in(categorySimulation),
    member(absTimeFormat, "AbsTimeFormat", english, dtBoolean).writable().expert().in(categorySimulation),
    member(absTimeFormat, "AbsZeitAusgabe", german, dtBoolean).writable().expert().in(categorySimulation),
    member(simTime, "SimTime", english, dtTime).observable().in(categorySimulation),
    member(simTime, "Zeit", german, dtTime).observable().in(categorySimulation),
    member(deleteMUsOnReset, "DeleteMUsOnReset", english, dtBoolean).writable().expert().in(categorySimulation),
    member(deleteMUsOnReset, "BEsBeimResetLöschen", german, dtBoolean).writable().expert().in(categorySimulation),
    member(breakpointsActive, "BreakpointsActive", english, dtBoolean).writable().expert().in(categorySimulation),
    member(breakpointsActive, "HaltepunkteAktiv", german, dtBoolean).writable().expert().in(categorySimulation),
    member(traceActive, "TraceActive", english, dtBoolean).writable().expert().in(categorySimulation),
    member(traceActive, "TraceAktiv", german, dtBoolean).writable().expert().in(categorySimulation),
    member(traceFile, "TraceFile", both, dtString).writable().expert().in(categorySimulation),
    member(resetCtrl, "ResetCtrl", english, dtMethod).writable().expert().in(categoryControls),
    member(resetCtrl, "ResetSt", german, dtMethod).writable().expert().in(categoryControls),
    member(startStopCtrl, "StartStopCtrl", english, dtMethod).writable().expert().in(categoryControls),
    member(startStopCtrl, "StartStopSt", german, dtMethod).writable().expert().in(categoryControls),
    member(absSimTime, "AbsSimTime", english, dtDateTime).expert().in(categorySimulation),
    member(absSimTime, "AbsZeit", german, dtDateTime).expert().in(categorySimulation),
    member(stop, "stop", both, dtVoid).method().in(categorySimulation).args({dtBoolean}, -1).help("[EndSim:boolean:=false]"),
    member(start, "start", both, dtVoid).method().in(categorySimulation),
    member(startWithoutAnimation, "startWithoutAnimation", english, dtVoid).method().in(categorySimulation),
    member(startWithoutAnimation, "startOhneAnimation", german, dtVoid).method().in(categorySimulation),
    member(reset, "reset", english, dtVoid).method().in(categorySimulation),
    member(reset, "rücksetzen", german, dtVoid).method().in(categorySimulation),
    member(init, "init", both, dtVoid).method().in(categorySimulation),
    member(step, "step", both, dtVoid).method().expert().in(categorySimulation),
    member(actReceiver, "ActReceiver", english, dtObject).expert().in(categorySimulation),
    member(actReceiver, "AktEmpfänger", german, dtObject).expert().in(categorySimulation),
    member(isRunning, "IsRunning", english, dtBoolean).observable().expert().in(categorySimulation),
    member(isRunning, "SimulationGestartet", german, dtBoolean).observable().expert().in(categorySimulation),
    member(isInitialized, "IsInitialized", english, dtBoolean).observable().expert().in(categorySimulation),
    member(isInitialized, "Initialisiert", german, dtBoolean).observable().expert().in(categorySimulation),
    member(isResetting, "IsResetting", english, dtBoolean).observable().expert().in(categorySimulation),
    member(isResetting, "InReset", german, dtBoolean).observable().expert().in(categorySimulation),
    member(speed, "Speed", english, dtInteger).writable().expert().in(categorySimulation),
    member(speed, "Geschwindigkeit", german, dtInteger).writable().expert().in(categorySimulation),
    member(setBreakpointReceiver, "setBreakpointReceiver", english, dtObject).expert().in(categoryUserInterface).args({dtInteger, dtObject}, 2).help("Line:integer, Receiver:object"),
    member(setBreakpointReceiver, "setzeHaltepunktEmpfänger", german, dtObject).expert().in(categoryUserInterface).args({dtInteger, dtObject}, 2).help("Line:integer, Receiver:object"),
    member(setBreakpointSender, "setBreakpointSender", english, dtObject).expert().in(categoryUserInterface).args({dtInteger, dtObject}, 2).help("Line:integer, Sender:object"),
    member(setBreakpointSender, "setzeHaltepunktSender", german, dtObject).expert().in(categoryUserInterface).args({dtInteger, dtObject}, 2).help("Line:integer, Sender:object"),
    member(setBreakpointStartTime, "setBreakpointStartTime", english, dtTime).expert().in(categoryUserInterface).args({dtInteger, dtTimeOrDateTime}, 2).help("Line:integer, StartTime:time/datetime"),
    member(setBreakpointStartTime, "setzeHaltepunktStartZeit", german, dtTime).expert().in(categoryUserInterface).args({dtInteger, dtTimeOrDateTime}, 2).help("Line:integer, StartTime:time/datetime"),
    member(setBreakpointStopTime, "setBreakpointStopTime", english, dtTime).expert().in(categoryUserInterface).args({dtInteger, dtTimeOrDateTime}, 2).help("Line:integer, StopTime:time/datetime"),
    member(setBreakpointStopTime, "setzeHaltepunktStopZeit", german, dtTime).expert().in(categoryUserInterface).args({dtInteger, dtTimeOrDateTime}, 2).help("Line:integer, StopTime:time/datetime"),
    member(setBreakpointType, "setBreakpointType", english, dtString).expert().in(categoryUserInterface).args({dtInteger, dtString}, 2).help("Line:integer, EventType:string"),
    member(setBreakpointType, "setzeHaltepunktTyp", german, dtString).expert().in(categoryUserInterface).args({dtInteger, dtString}, 2).help("Line:integer, EventType:string"),
    member(setBreakpointCondition, "setBreakpointCondition", english, dtString).expert().in(categoryUserInterface).args({dtInteger, dtString}, 2).help("Line:integer, Condition:string"),
    member(setBreakpointCondition, "setzeHaltepunktBedingung", german, dtString).expert().in(categoryUserInterface).args({dtInteger, dtString}, 2).help("Line:integer, Condition:string"),
    member(setBreakpointTraceFile, "setBreakpointTraceFile", english, dtString).expert().in(categoryUserInterface).args({dtInteger, dtString}, 2).help("Line:integer, Filename:string"),
    member(setBreakpointTraceFile, "setzeHaltepunktTraceFile", german, dtString).expert().in(categoryUserInterface).args({dtInteger, dtString}, 2).help("Line:integer, Filename:string"),
    member(getBreakpointReceiver, "getBreakpointReceiver", english, dtObject).expert().in(categoryUserInterface).args({dtInteger}, 1).help("Line:integer"),
    member(getBreakpointReceiver, "holeHaltepunktEmpfänger", german, dtObject).expert().in(categoryUserInterface).args({dtInteger}, 1).help("Line:integer"),
    member(getBreakpointSender, "getBreakpointSender", english, dtObject).expert().in(categoryUserInterface).args({dtInteger}, 1).help("Line:integer"),
    member(getBreakpointSender, "holeHaltepunktSender", german, dtObject).expert().in(categoryUserInterface).args({dtInteger}, 1).help("Line:integer"),
    member(getBreakpointStartTime, "getBreakpointStartTime", english, dtTime).expert().in(categoryUserInterface).args({dtInteger}, 1).help("Line:integer"),
    member(getBreakpointStartTime, "holeHaltepunktStartZeit", german, dtTime).expert().in(categoryUserInterface).args({dtInteger}, 1).help("Line:integer"),
    member(getBreakpointStopTime, "getBreakpointStopTime", english, dtTime).expert().in(categoryUserInterface).args({dtInteger}, 1).help("Line:integer"),
    member(getBreakpointStopTime, "holeHaltepunktStopZeit", german, dtTime).expert().in(categoryUserInterface).args({dtInteger}, 1).help("Line:integer"),
    member(getBreakpointType, "getBreakpointType", english, dtString).expert().in(categoryUserInterface).args({dtInteger}, 1).help("Line:integer"),
    member(getBreakpointType, "holeHaltepunktTyp", german, dtString).expert().in(categoryUserInterface).args({dtInteger}, 1).help("Line:integer"),
    member(getBreakpointCondition, "getBreakpointCondition", english, dtString).expert().in(categoryUserInterface).args({dtInteger}, 1).help("Line:integer"),
    member(getBreakpointCondition, "holeHaltepunktBedingung", german, dtString).expert().in(categoryUserInterface).args({dtInteger}, 1).help("Line:integer"),
    member(getBreakpointTraceFile, "getBreakpointTraceFile", english, dtString).expert().in(categoryUserInterface).args({dtInteger}, 1).help("Line:integer"),
    member(getBreakpointTraceFile, "holeHaltepunktTraceFile", german, dtString).expert().in(categoryUserInterface).args({dtInteger}, 1).help("Line:integer"),
    member(deleteBreakpoint, "deleteBreakpoint", english, dtBoolean).expert().in(categoryUserInterface).args({dtInteger}, 1).help("Line:integer"),
    member(deleteBreakpoint, "vernichteHaltepunkt", german, dtBoolean).expert().in(categoryUserInterface).args({dtInteger}, 1).help("Line:integer"),
    member(getNextEventTime, "getNextEventTime", english, dtTime).expert().in(categorySimulation),
    member(getNextEventTime, "holeNächsteEreignisZeit", german, dtTime).expert().in(categorySimulation),
    member(getEventList, "getEventList", english, dtTable).expert().in(categorySimulation).args({dtInteger}, 1).help("MaxNumberOfEvents:integer"),
    member(getEventList, "holeEreignisListe", german, dtTable).expert().in(categorySimulation).args({dtInteger}, 1).help("MaxNumberOfEvents:integer"),
    member(experimentManager, "ExperimentManager", english, dtPath).writable().expert().in(categorySimulation),
    member(experimentManager, "Experimentverwalter", german, dtPath).writable().expert().in(categorySimulation),
    member(randomNumbersVariant, "RandomNumbersVariant", english, dtInteger).writable().expert().in(categorySimulation),
    member(randomNumbersVariant, "ZufallszahlenVariante", german, dtInteger).writable().expert().in(categorySimulation),
    member(incrementRandomNumbersVariantOnReset, "IncrementRandomNumbersVariantOnReset", english, dtBoolean).writable().expert().in(categorySimulation),
    member(incrementRandomNumbersVariantOnReset, "InkrementiereZufallszahlenVarianteBeiReset", german, dtBoolean).writable().expert().in(categorySimulation),
    member(summaryReport, "SummaryReport", english, dtBoolean).writable().expert().in(categorySimulation),
    member(summaryReport, "ErgebnisBericht", german, dtBoolean).writable().expert().in(categorySimulation),
    member(eventlistVisible, "EventlistVisible", unlisted, dtBoolean).writable().expert().in(categoryUserInterface),
    member(eventlistVisible, "EreignislisteSichtbar", unlisted, dtBoolean).writable().expert().in(categoryUserInterface),
    member(seedReset, "SeedReset", outdated, dtBoolean).writable().expert().in(categorySimulation),
    member(reset, "ruecksetzen", outdated, dtVoid).method().in(categorySimulation).help("reset"),
    member(actReceiver, "AktEmpfaenger", outdated, dtObject).expert().in(categorySimulation).help("ActReceiver"),
    member(setBreakpointReceiver, "setzeHaltepunktEmpfaenger", outdated, dtObject).expert().in(categoryUserInterface).args({dtInteger, dtObject}, 2).help("setBreakpointReceiver"),
    member(getBreakpointReceiver, "holeHaltepunktEmpfaenger", outdated, dtObject).expert().in(categoryUserInterface).args({dtInteger}, 1).help("getBreakpointReceiver"),
    member(getNextEventTime, "holeNaechsteEreignisZeit", outdated, dtTime).expert().in(categorySimulation).help("getNextEventTime"),
    endOfRows(EventCtl::members),
};
// clang-format on
} // namespace EventCtlMember

// Several rows may share one id: "reset", "rücksetzen" and "ruecksetzen" all lead to the same case
// in accessControllerMember. A new member needs a row for each of its names and a case there. The
// hidden names concern members that come from the icon class, and they have to be listed in both
// languages.
constinit MemberTable EventCtl::members("EventCtl", EventCtlMember::rows, controllerHiddenNames);

// The inherited list is built first and handed over, so the result covers the icon's members as
// well as the controller's own.
std::unique_ptr<MemberList> EventCtl::memberTable() {
    return members.collectVisibleMembers(NwIcon::memberTable());
}

// The icon's answer is wrapped in a lambda, so it is worked out only if the table calls for it.
// memberId and canAddUserAttribute follow the same pattern; the lookups must agree on which class
// a name belongs to.
int EventCtl::memberKind(const ZYQ_TableStringEntry* name) {
    return members.memberKindOr(name, [&] { return NwIcon::memberKind(name); });
}

std::int32_t EventCtl::memberId(const ZYQ_TableStringEntry* name) {
    return members.memberIdOr(name, classNumber, [&] { return NwIcon::memberId(name); });
}

bool EventCtl::canAddUserAttribute(const ZYQ_TableStringEntry* name) {
    return members.allowsUserAttribute(name, [&] { return NwIcon::canAddUserAttribute(name); });
}

// The first callback serves ids of this table, the second sends the unchanged request to the icon
// class.
bool EventCtl::accessMember(MemberAccess& request) {
    return members.accessMember(
        request, [&](std::int32_t id) { return accessControllerMember(id, request); },
        [&] { return NwIcon::accessMember(request); });
}

// Carries out one access by id and answers true on every path, since even the default case is
// handled by accessBreakpoint. Failures show in the result, not in the return value.
bool EventCtl::accessControllerMember(std::int32_t id, MemberAccess& request) {
    const bool write = request.mode == MemberAccess::assignment;
    TransientObject& result = *request.result;
    // Used only on the branches where write is true; a read has no assigned value to look at.
    const TransientObject* value = request.assigned;
    // Reads or assigns a member that is one flag bit. With negated set, the script sees the
    // opposite of the bit: assigning true gives true != true, so the bit is cleared, and reading
    // the cleared bit gives false != true, so the script gets true back.
    auto flagMember = [&](Flag flag, bool negated) {
        if (write)
            setFlag(flag, (value->getInteger() != 0) != negated);
        else
            result.setBoolean(hasFlag(flag) != negated);
        return true;
    };
    switch (id) {
    case EventCtlMember::end:
        // An end that is not set reads as 0, so scripts do not see the internal noEnd value.
        if (write)
            setEnd(value->numericValue());
        else
            result.setNumber(TransientObject::kindTime, end_ == noEnd ? 0 : end_);
        return true;
    case EventCtlMember::startStat:
        if (write)
            setStartStat(value->numericValue());
        else
            result.setNumber(TransientObject::kindTime, startStat_);
        return true;
    case EventCtlMember::date:
        if (write)
            setStartDate(value->numericValue());
        else
            result.setNumber(TransientObject::kindDateTime, startDate_);
        return true;
    case EventCtlMember::simTime:
        // Time members without a write branch, such as this one, have no writable mark in their
        // rows either.
        result.setNumber(TransientObject::kindTime, absoluteTime());
        return true;
    case EventCtlMember::absSimTime:
        // The date and the simulation time share one unit, so they can simply be added: a start
        // date of 1000 and a time of 60 give 1060.
        result.setNumber(TransientObject::kindDateTime, startDate_ + absoluteTime());
        return true;
    case EventCtlMember::breakpointsActive:
        // This switch is set directly in the watch state, while the trace switch and the trace
        // file go through their setters.
        if (write)
            watch_.breakpointsActive = value->getInteger() != 0;
        else
            result.setBoolean(watch_.breakpointsActive);
        return true;
    case EventCtlMember::traceActive:
        if (write)
            setTraceActive(value->getInteger() != 0);
        else
            result.setBoolean(watch_.traceActive);
        return true;
    case EventCtlMember::traceFile:
        if (write)
            setTraceFile(value->getString());
        else
            result.setString(traceFile_.c_str());
        return true;
    case EventCtlMember::realtime:
        if (write)
            setRealtime(value->getInteger() != 0);
        else
            result.setBoolean(realtime_);
        return true;
    case EventCtlMember::realtimescale:
        if (write)
            setRealtimeScale(value->numericValue());
        else
            result.setNumber(TransientObject::kindReal, realtimeScale_);
        return true;
    case EventCtlMember::absTimeFormat:
        // The member asks for absolute times but the field stands for relative ones, so true is
        // stored as 0 and 0 reads as true.
        if (write)
            relativeTimeFormat_ = value->getInteger() != 0 ? 0 : 1;
        else
            result.setBoolean(relativeTimeFormat_ == 0);
        return true;
    case EventCtlMember::deleteMUsOnReset:
        return flagMember(flagDeleteUnitsOnReset, false);
    case EventCtlMember::incrementRandomNumbersVariantOnReset:
        return flagMember(flagIncrementVariant, false);
    case EventCtlMember::seedReset:
        // The outdated SeedReset is the same bit as IncrementRandomNumbersVariantOnReset seen the
        // other way round: setting one to true makes the other read false.
        return flagMember(flagIncrementVariant, true);
    case EventCtlMember::summaryReport:
        return flagMember(flagSummaryReport, false);
    case EventCtlMember::isRunning:
        // The class name in the call picks the version of EventCtl, even for an object of a
        // derived class that has its own.
        result.setBoolean(EventCtl::isRunning());
        return true;
    case EventCtlMember::isInitialized:
        result.setBoolean(EventCtl::isInitialized());
        return true;
    case EventCtlMember::isResetting:
        result.setBoolean(hasFlag(flagResetting));
        return true;
    case EventCtlMember::resetCtrl:
    case EventCtlMember::startStopCtrl:
        // The controller's two controls are reached by number through the shared control access:
        // the number of the first control plus the place of the reset or start/stop control in the
        // action list. The control access fills the result itself, for reads and assignments.
        accessControlMember(request,
                            static_cast<std::int32_t>(NwObjMember::firstControl) +
                                (id == EventCtlMember::resetCtrl
                                     ? static_cast<std::int32_t>(IntActList::resetControl)
                                     : static_cast<std::int32_t>(IntActList::startStopControl)));
        return true;
    case EventCtlMember::stop:
        // The argument is optional, so the count has to be tested before arguments[0] is touched.
        // A true argument calls endOfEvents at once; without it, or with false, a stop command is
        // queued.
        if (request.argumentCount > 0 && request.arguments[0]->getInteger() != 0)
            endOfEvents();
        else
            queueCommand(*this, commandStop);
        result.setVoid();
        return true;
    case EventCtlMember::start:
    case EventCtlMember::startWithoutAnimation:
        // Both start methods share this call and differ only in the argument, which is true for a
        // start without animation.
        requestStart(id == EventCtlMember::startWithoutAnimation);
        result.setVoid();
        return true;
    case EventCtlMember::reset:
        requestReset();
        result.setVoid();
        return true;
    case EventCtlMember::init:
        // A start event that still waits is cancelled before the init is queued, so that it does
        // not stay in the list beside it. The refresh is queued after the init because it should
        // show the state that the init leaves.
        if (EventRecord* first = pendingStartEvent())
            cancelEvent(first);
        queueCommand(*this, commandInit);
        queueCommand(*this, commandRefresh);
        result.setVoid();
        return true;
    case EventCtlMember::step:
        singleStep(false);
        result.setVoid();
        return true;
    case EventCtlMember::actReceiver: {
        // The receiver belongs to the first live event in the list. The answer is void both when
        // there is no live event and when that event has no receiver to show.
        EventRecord* first = firstLiveEvent();
        NwObj* receiver = first ? first->visibleReceiver() : nullptr;
        if (receiver)
            result.setObject(receiver);
        else
            result.setVoid();
        return true;
    }
    case EventCtlMember::speed:
        // The speed is kept as a delay that runs the other way: a speedDelay_ of 30 reads as a
        // speed of 70, and no delay reads as 100.
        if (write)
            setSpeed(saturatedInt32(value->numericValue()));
        else
            result.setInteger(100 - speedDelay_);
        return true;
    case EventCtlMember::randomNumbersVariant:
        if (write)
            randomVariant_ = truncatedInt32(value->numericValue());
        else
            result.setInteger(randomVariant_);
        return true;
    case EventCtlMember::getNextEventTime: {
        EventRecord* first = firstLiveEvent();
        // The time base is added, as in the event list: a base of 5000 and an event time of 12
        // give 5012. With no live event the answer is -1, which a script must check before it
        // calculates with the time.
        result.setNumber(TransientObject::kindTime, first ? timeBase_ + first->time : -1);
        return true;
    }
    case EventCtlMember::experimentManager:
        if (write) {
            const PathVar path = PathVar::fromValue(*value);
            // The path is resolved from the frame that holds the controller, or from the
            // controller itself if it has no location.
            setExperimentManager(path.resolveObject(location() ? location() : this));
        } else if (OLObject* manager = EventCtl::experimentManager();
                   manager && manager->getClass()->isKindOf_(NwObj::Class())) {
            // The cast is valid because the class was tested just above. A manager of another
            // kind, or none, is answered as void.
            result.setObject(static_cast<NwObj*>(manager));
        } else {
            result.setVoid();
        }
        return true;
    case EventCtlMember::deleteBreakpoint:
        // Without a breakpoint list the test stops at the pointer and answers false, so deleting
        // does not create a list.
        result.setBoolean(breakpoints_ && breakpoints_->remove(request.arguments[0]->getInteger()));
        return true;
    case EventCtlMember::eventlistVisible:
        // The read is tested first because there is no assigned value then; only after that may
        // the value decide between opening and closing.
        if (!write)
            result.setBoolean(hasEventDebugger());
        else if (value->getInteger() != 0)
            openEventDebugger();
        else
            closeEventDebugger();
        return true;
    case EventCtlMember::getEventList:
        // A new table is built for each call, and the result is given charge of it, so nothing
        // here keeps or frees it.
        result.setOwnedObject(TransientObject::kindList,
                              eventListTable(*this, request.arguments[0]->getInteger()), true);
        return true;
    default:
        // What is left are the getters and setters of breakpoints. A new member with a row but
        // without a case above would land here too, where it would be treated as a breakpoint
        // access with a line number as its first argument.
        accessBreakpoint(id, request);
        return true;
    }
}

// Serves the breakpoint getters and setters, whose first argument is the line of the breakpoint
// list. Getters look an entry up and answer void if it does not exist; setters ask the list for
// the line and answer an error if there is none. A setter that succeeds answers the value it has
// taken.
void EventCtl::accessBreakpoint(std::int32_t id, MemberAccess& request) {
    TransientObject& result = *request.result;
    const std::int32_t number = request.arguments[0]->getInteger();
    // Stored paths of receiver and sender are resolved from here, with the same fallback as for
    // the experiment manager.
    NwObj* context = location() ? location() : this;
    // The split relies on the order of the ids: each getter must be numbered at or above
    // getBreakpointReceiver and each setter below it. An id added on the wrong side would run
    // through the wrong half.
    if (id >= EventCtlMember::getBreakpointReceiver) {
        // The list pointer may be null while no breakpoint exists, and a missing list answers like
        // a missing entry.
        const BreakpointList::Entry* entry = breakpoints_ ? breakpoints_->find(number) : nullptr;
        if (!entry) {
            result.setVoid();
            return;
        }
        switch (id) {
        case EventCtlMember::getBreakpointReceiver:
        case EventCtlMember::getBreakpointSender:
            // Receiver and sender differ only in the stored path that is handed over; the object
            // is looked up at the time of the call.
            result.setObjectFromPath(id == EventCtlMember::getBreakpointReceiver ? &entry->receiver
                                                                                 : &entry->sender,
                                     context);
            return;
        case EventCtlMember::getBreakpointStartTime:
            result.setNumber(TransientObject::kindTime, entry->startTime);
            return;
        case EventCtlMember::getBreakpointStopTime:
            // An open stop time is shown as -1. A script cannot assign this -1 back, since the
            // setter below refuses negative times.
            result.setNumber(TransientObject::kindTime,
                             entry->stopTime == BreakpointList::noStopTime ? -1 : entry->stopTime);
            return;
        case EventCtlMember::getBreakpointType:
            result.setString(eventTypeNameUtf8(entry->type));
            return;
        case EventCtlMember::getBreakpointCondition:
            // An entry without a condition reads as an empty text, not as void.
            result.setString(entry->condition ? entry->condition->text() : "");
            return;
        // The trace file is the one getter left at this point; a further getter needs its own case
        // before it.
        default:
            result.setString(entry->traceFile.c_str());
            return;
        }
    }
    // Here a null entry means that the number is out of range, and the script gets an error
    // instead of the void that a getter gives.
    BreakpointList::Entry* entry = breakpointList().line(number);
    if (!entry) {
        result.setErrorId(FailureManager::indexOutOfRangeMessage);
        return;
    }
    // Setters have two arguments and getters just one, so this may be read only after the getters
    // have returned.
    const TransientObject& argument = *request.arguments[1];
    switch (id) {
    case EventCtlMember::setBreakpointReceiver:
    case EventCtlMember::setBreakpointSender: {
        // The conditional below yields the chosen path by reference, so one assignment serves both
        // setters.
        NwObj* object = argument.getObjectIfObject();
        (id == EventCtlMember::setBreakpointReceiver ? entry->receiver : entry->sender)
            .assignObject(object);
        result.setObject(object);
        return;
    }
    case EventCtlMember::setBreakpointStartTime:
    case EventCtlMember::setBreakpointStopTime: {
        // A date counts from the start date: both setters take it the same way.
        const bool isDate = argument.getKind() == TransientObject::kindDate ||
                            argument.getKind() == TransientObject::kindDateTime;
        // A date is turned into a time since the start date: with a start date of 86400, the date
        // 90000 becomes 3600. A plain time is taken as it is.
        const double time = argument.numericValue() - (isDate ? startDate_ : 0);
        // Written as a negation so that NaN is refused together with negative values, among them a
        // date before the start date. Zero is allowed. The entry keeps its old time when the value
        // is refused.
        if (!(time >= 0)) {
            result.setError(8635, ResMessage::loadUtf8With1(8635, MsgArg::fromInt(2)).formatUtf8());
            return;
        }
        (id == EventCtlMember::setBreakpointStartTime ? entry->startTime : entry->stopTime) = time;
        // The answer is the time that was stored, counted from the start date, even if the
        // argument was a date.
        result.setNumber(TransientObject::kindTime, time);
        return;
    }
    case EventCtlMember::setBreakpointType: {
        const char* name = argument.getString();
        const std::int32_t type = eventTypeByName(name ? name : "");
        // Type 0 means that the name is not known. The entry keeps its old type, and the empty
        // answer is the script's only sign of it.
        if (type == 0) {
            result.setString("");
            return;
        }
        entry->type = type;
        result.setString(name);
        return;
    }
    case EventCtlMember::setBreakpointCondition: {
        // A missing text is taken as an empty one, so the calls below do not get a null pointer.
        const char* text = argument.getString() ? argument.getString() : "";
        // On a refusal setCondition has already put the error into the result, so writing the text
        // there would cover it up.
        if (!setCondition(*entry, text, result))
            return;
        result.setString(text);
        return;
    }
    default:
        entry->setTraceFile(argument.getString() ? argument.getString() : "");
        // Reads the name back from the entry, so the script sees what setTraceFile has kept
        // instead of its own argument.
        result.setString(entry->traceFile.c_str());
        return;
    }
}
