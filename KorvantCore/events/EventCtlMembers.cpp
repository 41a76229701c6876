#include "KorvantCore/events/EventCtlMembers.h"

#include "KorvantCore/events/EventCtl.h"

#include "KorvantCore/registry/KeywordTable.h"
#include "KorvantCore/registry/MemberRows.h"
#include "KorvantCore/registry/MemberTable.h"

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

constinit MemberTable EventCtl::members("EventCtl", EventCtlMember::rows, controllerHiddenNames);

namespace EventCtlKeyword {
constinit const KeywordRow rows[] = {
    {date2, "date2"},
    {absTime, "absTime"},
    {end, "end"},
    {endProcessed, "endProcessed"},
    {startStat, "startStat"},
    {realtime, "realtime"},
    {realtimescale, "realtimescale"},
    {initialized, "initialized"},
    {simtime, "simtime"},
    {events, "events"},
    {recList, "recList"},
    {debugActive, "debugActive"},
    {traceActive, "traceActive"},
    {traceFile, "traceFile"},
    {skipAniStepMode, "skipAniStepMode"},
    {deleteMUsOnReset, "deleteMUsOnReset"},
    {expMan, "ExpMan"},
    {obsNo, "ObsNo"},
    {incObsNo, "IncObsNo"},
    {summaryReport, "SummaryReport"},
    {needsReset, "needsReset"},
    {startStatProcessed, "startStatProcessed"},
    {date, "date"},
    {graphStepMode, "graphStepMode"},
    {0, nullptr},
};
} // namespace EventCtlKeyword

constinit KeywordTable EventCtl::keywords("EventCtl", EventCtlKeyword::rows);
