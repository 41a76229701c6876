// A 3D view that shows every station and notes each sensor mark it is asked for, as
// "create Line 1 lane 0 at 4.5" (a deletion without position).
#pragma once

#include "KorvantCore/api/Vantrix3dAPI.h"
#include "KorvantCore/objects/NwObj.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

class SensorMarks : public Vantrix3dAPI {
public:
    bool has3DObject(NwObj*) override { return true; }
    void createSensor(NwObj* object, std::int32_t id, int laneCode, double position,
                      bool) override {
        note("create", object, id, laneCode, position);
    }
    void moveSensor(NwObj* object, std::int32_t id, int laneCode, double position, bool) override {
        note("move", object, id, laneCode, position);
    }
    void deleteSensor(NwObj* object, std::int32_t id, int laneCode, bool) override {
        note("delete", object, id, laneCode, -1);
    }

    std::vector<std::string> marks;

private:
    void note(const char* what, NwObj* object, std::int32_t id, int laneCode, double position) {
        std::string mark = std::string(what) + " " + object->getName() + " " + std::to_string(id) +
                           " lane " + std::to_string(laneCode);
        if (position >= 0) {
            char text[32];
            std::snprintf(text, sizeof text, " at %g", position);
            mark += text;
        }
        marks.push_back(mark);
    }
};
