// The ids of the keys of saved failures, named once: FailureManager.cpp lists the rows by them,
// the failure list and its profiles read keys by them.
#pragma once

#include <cstdint>

namespace FailureKeyword {
// 1 to n in row order, which the table checks when the core starts.
enum Id : std::int32_t {
    failureActive = 1,
    failMode,
    failStart,
    failStop,
    failIV,
    failPeriod,
    lastFailDist,
    availabilityParamsActive,
    failEv,
    inFailure,
    failure,
    ptr,
    name,
    remPrTime,
    failDelay,
    workSum,
    rng,
    failures,
    repairBegun,
};
} // namespace FailureKeyword
