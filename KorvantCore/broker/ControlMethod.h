// The method a control names, found from the frame of the object that holds the control, and the
// arguments the controls of brokers, exporters and sensors get.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

class MethodCore;
class NwObj;
class PathVar;
class ServiceRequestList;
class TransientObject;

class ControlMethod {
public:
    // "The % '%' specified in the object '%' does not exist."
    static constexpr std::uint32_t missingMessage = 8583;

    // Null when the control is unset or the model is taken down; also when its path names no
    // method, which is reported with the control's kind text, the path and the object.
    static MethodCore* resolve(const PathVar& control, std::uint32_t kindText, NwObj& object);
    // The arguments a control about a request gets: the importing station and the importer's
    // kind.
    static std::vector<TransientObject*> requestArguments(const ServiceRequestList& request);
    // The arguments a sensor's control gets: none for a method without parameters, the sensor's
    // id for one, the id and the flag for two or more.
    // Held in place: sensors fire at every pass, and the call copies them into its frame.
    struct SensorArguments {
        std::array<TransientObject*, 2> values{};
        std::size_t count = 0;
        std::span<TransientObject* const> view() const { return {values.data(), count}; }
    };
    static SensorArguments sensorArguments(const MethodCore& method, std::int32_t id, bool flag);
};
