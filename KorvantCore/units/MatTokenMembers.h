// The ids of the unit's members: fixed numbers that observers of a unit's member are keyed by
// (the class number of MatToken shifted by 16, plus the id).
#pragma once

#include <cstdint>

namespace MatTokenMember {
enum Id : std::int32_t {
    length = 1,
    bookPnt = 2,
    stopped = 3,
    xPos = 4,
    yPos = 5,
    zPos = 6,
    coordinate3D = 7,
    muLength = 8,
    muWidth = 9,
    bookPntL = 10,
    bookPntW = 11,
    muHeight = 12,
    bookPntH = 13,
    bookPntLRelative = 14,
    bookPntWRelative = 15,
    bookPntHRelative = 16,
    conveyingDirection = 17,
    destination = 18,
    previousLocation = 19,
    vectorgraphicsActive = 20,
    currentSpeed = 21,
    muHeightWithContent = 22,
    currentAcceleration = 23,
    setLength = 24,
    num = 25,
    getNo = 26,
    collided = 27,
    creationTime = 28,
    entryTime = 29,
    finishedTime = 30,
    productionTimePortion = 31,
    transportTimePortion = 32,
    storageTimePortion = 33,
    waitTimePortion = 34,
    workTimePortion = 35,
    failTimePortion = 36,
    pauseTimePortion = 37,
    setUpTimePortion = 38,
    blockTimeStat = 40,
    intTimeStat = 41,
    waitingState = 42,
    prodWaiting = 43,
    prodInProcess = 44,
    prodOnFailed = 45,
    prodOnPaused = 46,
    create = 47,
    deleteUnit = 48,
    finished = 49,
    move = 50,
    transfer = 51,
    insert = 52,
    outIn = 53,
    frontMU = 54,
    rearMU = 55,
    frontPos = 56,
    rearPos = 57,
    bookPos = 58,
    positionList = 59,
    frontLocation = 60,
    rearLocation = 61,
    timeToOutEvent = 62,
    movingSpeed = 63,
    movingAcceleration = 64,
    getStoragePlace = 65,
    locationInFrame = 66,
    statisticsOn = 67,
    prodStatOn = 68,
    initStat = 69,
    statisticsStartProd = 70,
    statCount = 71,
    statDeleted = 72,
    statAvgLifeSpan = 73,
    // Six state portions for each category, then six state times for each.
    firstStatePortion = 74,
    firstStateTime = 92,
    lastStateTime = 109,
    remainingProcTime = 110,
    blockingStarttime = 111,
};
} // namespace MatTokenMember

namespace MatTokenMessage {
inline constexpr std::uint32_t negativeValue = 8621;
inline constexpr std::uint32_t outOfRange = 8634;
inline constexpr std::uint32_t cannotChangeLength = 8685;
inline constexpr std::uint32_t cannotChangeWidth = 9463;
inline constexpr const char* cannotChangeBookingPoint = "Cannot change booking point.";
} // namespace MatTokenMessage
