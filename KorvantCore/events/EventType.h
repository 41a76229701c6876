// The type codes of events, shared by the whole core: the code tells the receiver what happened
// and decides what the record's parameter holds. Codes 0 to 60 exist; the named ones carry a
// localised name (English and German texts of the string tables) for the event debugger, the
// trace and breakpoints.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstdint>

enum EventType : std::int32_t {
    eventDeadLegacy = 0, // read from the old "timeIntervall" key; never scheduled
    eventUnitArrives = 2,
    eventLine = 3,
    eventUnit = 4,
    eventUnit2 = 5,
    eventTimeEnds = 6,
    eventFailureBegins = 7,
    eventFailureEnds = 8,
    eventDisplayRefresh = 9,
    eventGeneratorInterval = 10,
    eventGeneratorDuration = 11,
    eventMethodCall = 12,
    eventRecheck = 13,
    eventStartRun = 15,
    eventOperatingState = 16,
    eventFluid = 17,
    eventFluid2 = 18,
    eventPauseEnds = 19,
    eventTriggerFires = 20,
    eventStatisticsReset = 22,
    eventSetupEnds = 23,
    eventVehicle = 24,
    eventUnitAndFluid = 25,
    eventTank = 27,
    eventTank2 = 28,
    eventSourceCreates = 30,
    eventPauseBegins = 32, // a pause without a planned end
    eventTriggerStarts = 33,
    eventTimeSequence = 34,
    eventWakeUp = 45,
    eventAccumulation = 48,
    eventAccumulation2 = 49,
    eventShiftCalendar = 50,
    eventShiftCalendar2 = 51,
    eventTurningBegins = 52,
    eventTurningEnds = 53,
    eventTransferPoint = 54,
    eventCooperation = 55,
    eventWorker = 56,
    eventAccumulatingConveyor = 57,
    eventVehicleUnit = 58,
    eventVehicleUnit2 = 59,
    eventRetry = 60,
};

inline constexpr std::int32_t lastEventType = 60;

// The string-table number of a code's name, 0 for a code without a name.
KORVANT_CORE_API std::uint32_t eventTypeNameId(std::int32_t code);
// The name in the language of the core's texts; empty for codes without a name and outside
// 0 to 60.
KORVANT_CORE_API const char16_t* eventTypeName(std::int32_t code);
// The same in UTF-8.
KORVANT_CORE_API const char* eventTypeNameUtf8(std::int32_t code);
// The code whose English or German name equals the text, letter case aside, searched from 60
// down to 1 (a name that two codes share gives the higher code); 0 when none matches.
KORVANT_CORE_API std::int32_t eventTypeByName(const char* name);
