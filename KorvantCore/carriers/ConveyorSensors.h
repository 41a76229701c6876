// The sensors of a conveyor found by their id: the station's line, or on a two-lane track both
// lanes as one list, lane A first.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstdint>

class Sensor;
class TolvaneObject;

class KORVANT_CORE_API ConveyorSensors {
public:
    // The target is the station or its element; null when neither carries a sensor of the id.
    static Sensor* find(TolvaneObject* target, std::int32_t id);
};
