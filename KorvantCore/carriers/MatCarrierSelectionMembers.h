// The ids of the exit-strategy members, each named once: MatCarrierSelectionMembers.cpp lists the
// rows by them, and the member list of a strategy leaves out the rows its kind does not use.
#pragma once

#include <cstdint>

namespace ExitStrategyMember {
enum Id : std::int32_t {
    exitStrategy = 1,
    blocking = 2,
    percentageList = 3,
    percentageValues = 4,
    sequenceList = 5,
    sequence = 6,
    randomPercentageList = 7,
    muTarget = 8,
    maxDwellTime = 9,
    attributeList = 10,
    attributeType = 11,
    defaultSuccessor = 12,
};
} // namespace ExitStrategyMember
