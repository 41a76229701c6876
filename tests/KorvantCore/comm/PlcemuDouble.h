// The state of the stand-in for the PLC emulator's run-time library that the coupling tests
// load: its instances with their tags, values and clocks, and what the coupling asked of it.
#pragma once

#include "KorvantCore/comm/PlcemuApi.h"
#include "KorvantCore/comm/PlcemuRuntime.h"
#include "platform/dynlib/DynamicLibrary.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

struct PlcemuDoubleState {
    struct Instance {
        std::int32_t id = 0;
        std::u16string name;
        std::int32_t state = 0;
        // Instances that never halt stay running after runToNextSyncPoint.
        bool neverHalts = false;
        std::vector<PlcemuTagInfo> tags;
        // By tag name.
        std::map<std::u16string, std::uint64_t> values;
        PlcemuSystemTime clock{2026, 3, 0, 14, 8, 0, 0, 0};
        // Milliseconds the clock moves at each synchronisation point.
        std::int64_t step = 100;
        bool synchronized = false;
        int writes = 0;
        bool tooManyTags = false;
    };

    std::vector<Instance> instances;
    int initializeResult = 0;
    int loads = 0;
    int shutdowns = 0;
    int liveInterfaces = 0;
    int remoteConnections = 0;
    int remoteCloses = 0;
    PlcemuLostCallback lost = nullptr;

    Instance& add(std::int32_t id, const std::u16string& name) {
        Instance& instance = instances.emplace_back();
        instance.id = id;
        instance.name = name;
        return instance;
    }
    // A tag of an area (1 to 3 by offset and bit, above by name).
    static PlcemuTagInfo tag(const std::u16string& name, std::int32_t area, std::uint8_t primitive,
                             std::uint32_t offset = 0, std::uint8_t bit = 0,
                             std::int32_t dataType = 0) {
        PlcemuTagInfo info{};
        std::copy_n(name.begin(), std::min<std::size_t>(name.size(), 299), info.name);
        info.area = area;
        info.primitiveType = primitive;
        info.offset = offset;
        info.bit = bit;
        info.dataType = dataType;
        return info;
    }
};

extern "C" {
using PlcemuDoubleStateEntry = PlcemuDoubleState* (*)();
}
inline constexpr const char* plcemuDoubleStateEntry = "PlcemuDouble_state";

// The stand-in's state, from the library beside the core library where the coupling loads it;
// null with the reason in `failure` when it is not there.
inline PlcemuDoubleState* plcemuDoubleState(std::string& failure) {
    const std::string path =
        (std::filesystem::path(PlcemuRuntime::coreFolder()) / PlcemuApi::libraryName).string();
    void* library = DynamicLibrary::open(path, failure);
    if (!library)
        return nullptr;
    auto entry = reinterpret_cast<PlcemuDoubleStateEntry>(
        DynamicLibrary::symbol(library, plcemuDoubleStateEntry));
    return entry ? entry() : nullptr;
}
