// The sensors of a conveyor found by their id: the station's line, or on a two-lane track both
// lanes as one list, lane A first.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <array>
#include <cstdint>

class Sensor;
class SensorList;
class TolvaneObject;

class KORVANT_CORE_API ConveyorSensors {
public:
    // The sensor lists of the station or its element: the line's, or lane A's and then lane B's
    // on a two-lane track; none for a target that carries no sensors.
    static std::array<SensorList*, 2> listsOf(TolvaneObject* target);
    // Null when neither list holds a sensor of the id.
    static Sensor* find(TolvaneObject* target, std::int32_t id);
};
