// What a sensor's dialog shows and the user edits in it: the position of each lane, where it
// fires, the light-barrier mode, the activation with its destination and the control, each
// with its own-or-inherited state. The sensor's editor fills the fields and reads them back.
#pragma once

#include <cstdint>
#include <string>

struct SensorDialogLane {
    // The number in the unit of the label: a share ("[0..1]") or a length ("[m]", "[km]" …).
    std::string position;
    std::string unitLabel;
    bool positionOwn = true;
    // Beyond the line's end: the field is marked.
    bool invalid = false;
    bool front = false;
    bool frontOwn = true;
    bool rear = false;
    bool rearOwn = true;
};

struct SensorDialogFields {
    std::int32_t id = 0;
    // 1 a length, 2 a share of the line's length.
    std::int32_t positionType = 1;
    // 1 lane A (or a single line), 2 lane B, 3 both lanes; not to be changed when inherited.
    std::int32_t lanes = 1;
    bool lanesEnabled = true;
    // Lane B's controls are shown on a two-lane track only, the destination on tracks only.
    bool laneBShown = false;
    bool destinationShown = false;
    SensorDialogLane laneA;
    SensorDialogLane laneB;
    bool lightBarrier = false;
    bool lightBarrierOwn = true;
    // 1 always, 2 only for units bound for the destination.
    std::int32_t activate = 1;
    bool activateOwn = true;
    std::string destination;
    bool destinationOwn = true;
    std::string control;
    bool controlOwn = true;
};
