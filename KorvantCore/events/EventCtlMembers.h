// The ids of EventCtl's members and reader keywords, each named once: EventCtlMembers.cpp lists
// the member rows and performs the members by them, EventCtlFile.cpp lists the keyword rows and
// reads keywords by them.
#pragma once

#include <cstdint>

namespace EventCtlMember {
enum Id : std::int32_t {
    end = 1,
    startStat = 2,
    date = 3,
    simTime = 4,
    breakpointsActive = 5,
    traceActive = 6,
    traceFile = 7,
    realtime = 8,
    realtimescale = 9,
    absTimeFormat = 10,
    deleteMUsOnReset = 11,
    resetCtrl = 12,
    startStopCtrl = 13,
    absSimTime = 14,
    stop = 15,
    start = 16,
    startWithoutAnimation = 17,
    reset = 18,
    init = 19,
    actReceiver = 20,
    step = 21,
    isRunning = 22,
    isInitialized = 23,
    isResetting = 24,
    eventlistVisible = 25,
    speed = 26,
    setBreakpointReceiver = 27,
    setBreakpointSender = 28,
    setBreakpointStartTime = 29,
    setBreakpointStopTime = 30,
    setBreakpointType = 31,
    setBreakpointCondition = 32,
    setBreakpointTraceFile = 33,
    getBreakpointReceiver = 34,
    getBreakpointSender = 35,
    getBreakpointStartTime = 36,
    getBreakpointStopTime = 37,
    getBreakpointType = 38,
    getBreakpointCondition = 39,
    getBreakpointTraceFile = 40,
    deleteBreakpoint = 41,
    getNextEventTime = 42,
    getEventList = 43,
    experimentManager = 44,
    randomNumbersVariant = 45,
    incrementRandomNumbersVariantOnReset = 46,
    summaryReport = 47,
    seedReset = 48,
};
} // namespace EventCtlMember

namespace EventCtlKeyword {
// 1 to n in row order, which the table checks when the core starts.
enum Id : std::int32_t {
    date2 = 1,
    absTime,
    end,
    endProcessed,
    startStat,
    realtime,
    realtimescale,
    initialized,
    simtime,
    events,
    recList,
    debugActive,
    traceActive,
    traceFile,
    skipAniStepMode,
    deleteMUsOnReset,
    expMan,
    obsNo,
    incObsNo,
    summaryReport,
    needsReset,
    startStatProcessed,
    date,
    graphStepMode,
};
} // namespace EventCtlKeyword
