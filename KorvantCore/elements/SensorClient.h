// What holds a sensor for itself (a robot that puts units down at the sensor): it hears of the
// sensor firing before the sensor's control runs.
#pragma once

#include <cstdint>

class MatToken;
class Node;

class SensorClient {
public:
    virtual void sensorTriggered(Node& station, std::int32_t sensorId, bool atFront,
                                 MatToken* unit) = 0;

protected:
    ~SensorClient() = default;
};
