// List data-type codes: one byte naming the type of a list, a column or a cell.
#pragma once

#include <cstdint>

enum ListDataType : std::uint8_t {
    ldtNone = 0,
    ldtBoolean = 1,
    ldtInteger = 2,
    ldtReal = 3,
    ldtString = 4,
    ldtObject = 5,
    ldtTable = 6,
    ldtList = 7,
    ldtStack = 8,
    ldtQueue = 9,
    ldtTime = 10,
    ldtDate = 11,
    ldtAttribute = 12,
    ldtMoney = 14,
    ldtLength = 15,
    ldtWeight = 16,
    ldtTrigger = 22,
    ldtDateTime = 23,
    ldtSpeed = 24,
    ldtSequence = 25,
    ldtPath = 26,
    ldtAcceleration = 27,
};

// Table, list, stack, queue and sequence: their cells hold list variables.
constexpr bool isListTyped(std::uint8_t dataType) {
    return (dataType >= ldtTable && dataType <= ldtQueue) || dataType == ldtSequence;
}
