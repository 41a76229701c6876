// What the coupling needs of the PLC emulator's run-time library: its file name, its two entry
// points, the three interfaces with their operations in interface order, and the packed records
// exchanged with it. The library is outside the system; results are signed codes, negative on
// failure.
#pragma once

#include <cstdint>

#pragma pack(push, 1)

// The emulator's virtual clock and the clock references kept from it.
struct PlcemuSystemTime {
    // The eight two-byte fields stand in the order of the Windows SYSTEMTIME structure.
    std::uint16_t year;
    std::uint16_t month;
    // PlcemuClock writes 0 for Sunday up to 6 for Saturday and ignores the field when it computes
    // milliseconds, so a wrong weekday does not shift a clock.
    std::uint16_t dayOfWeek;
    std::uint16_t day;
    std::uint16_t hour;
    std::uint16_t minute;
    std::uint16_t second;
    std::uint16_t millisecond;
};
// The record crosses the library boundary as raw memory. Pinning its size makes a changed field
// stop the build instead of shifting what the two sides read and write.
static_assert(sizeof(PlcemuSystemTime) == 16);

struct PlcemuTagInfo {
    // char16_t takes two bytes on the usual platforms, where wchar_t takes four on Linux; the name
    // therefore fills 600 bytes.
    char16_t name[300];
    std::int32_t area;
    std::int32_t dataType;
    std::uint8_t primitiveType;
    std::uint8_t unused1[5];
    std::uint32_t offset;
    std::uint8_t bit;
    // Not 0: the entry is not offered for import.
    std::uint8_t hidden;
    std::uint8_t unused2[56];
};
// 600 for the name, 4 + 4 for area and data type, 1 + 5 + 4 up to the offset, then 1 + 1 + 56 give
// 676.
static_assert(sizeof(PlcemuTagInfo) == 676);

struct PlcemuAreaValue {
    std::uint32_t offset;
    std::uint8_t bit;
    // Packing puts this field at byte 5, so it is unaligned: copy the value instead of passing its
    // address on as a plain 64-bit pointer.
    std::uint64_t value;
    std::int32_t primitiveType;
};
// 4 + 1 + 8 + 4 = 17. Natural alignment would move value to byte 8 and make the record 24 bytes,
// which would misplace the later entries of an array.
static_assert(sizeof(PlcemuAreaValue) == 17);

struct PlcemuNamedValue {
    char16_t name[300];
    std::uint64_t value;
    std::int32_t primitiveType;
};
// 600 + 8 + 4 = 612, no multiple of 8: in an array, the second entry's value starts at byte 1212
// and is unaligned.
static_assert(sizeof(PlcemuNamedValue) == 612);

struct PlcemuInstanceInfo {
    std::int32_t id;
    char16_t name[128];
};

#pragma pack(pop)

// Every interface the library hands out; the library's destroy entry releases it.
class PlcemuInterface {
public:
    virtual ~PlcemuInterface() = default;
};

// The order of declaration is part of the binary interface, because a virtual call goes by
// position in the table. Inserting, removing or moving an operation makes later calls reach the
// wrong one.
class PlcemuInstance : public PlcemuInterface {
public:
    virtual std::int32_t operatingState() = 0;
    // The clock goes into the caller's record; the lock step reads it there and ignores the
    // returned pointer.
    virtual PlcemuSystemTime* systemTime(PlcemuSystemTime* time) = 0;
    virtual std::uint32_t tagCount() = 0;
    virtual std::int32_t tagInfos(std::uint32_t count, PlcemuTagInfo* infos,
                                  std::uint32_t* filled) = 0;
    virtual std::int32_t powerOn(std::int32_t mode) = 0;
    virtual std::int32_t readBit(std::int32_t area, std::uint32_t offset, std::uint8_t bit,
                                 std::uint64_t* value) = 0;
    virtual std::int32_t readBytes(std::int32_t area, std::uint32_t offset, std::uint32_t size,
                                   std::uint8_t* buffer, std::uint64_t* value) = 0;
    virtual std::int32_t readByName(PlcemuNamedValue* values, std::uint32_t count) = 0;
    virtual std::int32_t readArea(std::int32_t area, PlcemuAreaValue* values,
                                  std::uint32_t count) = 0;
    virtual std::int32_t run() = 0;
    // The lock step does not take the return as the end of the run: it polls operatingState until
    // that is no longer stateRunning.
    virtual std::int32_t runToNextSyncPoint() = 0;
    virtual void setSynchronized(bool on) = 0;
    virtual std::int32_t updateTagList(std::uint32_t areas, bool restricted) = 0;
    virtual std::int32_t writeByName(const PlcemuNamedValue* values, std::uint32_t count) = 0;
    virtual std::int32_t writeArea(std::int32_t area, const PlcemuAreaValue* values,
                                   std::uint32_t count) = 0;
};

using PlcemuLostCallback = void (*)();

// Not interchangeable with PlcemuRuntimeManager in spite of the like-named operations:
// instanceInfo is the third operation here and the second there.
class PlcemuRemoteManager : public PlcemuInterface {
public:
    virtual std::int32_t createInstance(std::int32_t id, PlcemuInstance** instance) = 0;
    virtual void release() = 0;
    virtual std::int32_t instanceInfo(std::uint32_t index, PlcemuInstanceInfo* info) = 0;
    virtual std::uint32_t instanceCount() = 0;
    virtual void registerLostCallback(PlcemuLostCallback callback) = 0;
    // PlcemuCouplings::releaseRemote calls close first, then release, and then has the interface
    // destroyed.
    virtual void close() = 0;
};

class PlcemuRuntimeManager : public PlcemuInterface {
public:
    virtual std::int32_t createInstance(std::int32_t id, PlcemuInstance** instance) = 0;
    virtual std::int32_t instanceInfo(std::uint32_t index, PlcemuInstanceInfo* info) = 0;
    virtual std::uint32_t instanceCount() = 0;
    virtual void registerLostCallback(PlcemuLostCallback callback) = 0;
    // The manager comes back through the last parameter; PlcemuCouplings::connectRemote takes a
    // null one as a failure even when the code is not negative.
    virtual std::int32_t connectRemote(std::uint32_t address, std::uint16_t port,
                                       PlcemuRemoteManager** manager) = 0;
    virtual void shutdown() = 0;
};

namespace PlcemuApi {

inline constexpr const char* libraryName = "Velmora.Ferrolux.Simulation.Runtime.Api.x64.dll";
inline constexpr const char* initializeEntry = "RuntimeApiEntry_Initialize";
inline constexpr const char* destroyEntry = "RuntimeApiEntry_DestroyInterface";

using Initialize = std::int32_t (*)(PlcemuRuntimeManager** root, std::uint32_t version);
using Destroy = void (*)(PlcemuInterface* anInterface);

// Operating states the coupling relies on.
inline constexpr std::int32_t stateStarting = 2;
inline constexpr std::int32_t stateStopped = 3;
inline constexpr std::int32_t stateRunning = 5;
// The state the lock step expects at a sync point; after any other one it calls askStoppedWorking
// before reading the clock.
inline constexpr std::int32_t stateHalted = 6;

inline constexpr std::int32_t codeIndexOutOfRange = -3;
inline constexpr std::int32_t codeTimeout = -11;
inline constexpr std::int32_t codeLoadingFailed = -21;
// Also set by the core itself when the coupling or remote limit is reached.
inline constexpr std::int32_t codeLimitReached = -33;
inline constexpr std::int32_t codeNotEnoughMemory = -43;
inline constexpr std::int32_t codeTagListEmpty = -100;
inline constexpr std::int32_t codeUnexpectedType = -101;

} // namespace PlcemuApi
