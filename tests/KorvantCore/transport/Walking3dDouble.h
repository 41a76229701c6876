// A 3D engine that knows only walking geometry: the objects given a position have a 3D
// representation there, the frame given has one, and every level has the contours given.
#pragma once

#include "KorvantCore/api/Vantrix3dAPI.h"

#include <map>
#include <vector>

class Walking3dDouble : public Vantrix3dAPI {
public:
    void place(NwObj* object, float x, float y, std::int32_t level = 0) {
        positions[object] = {x, y, level};
    }
    // A barred rectangle, its corners counter-clockwise.
    void barRectangle(double left, double bottom, double right, double top) {
        contours.push_back(
            {{{left, bottom}, {right, bottom}, {right, top}, {left, top}}, {0, 0, 0, 0}});
    }

    bool has3DObject(NwObj* object) override {
        return object == frame || positions.count(object) > 0;
    }
    bool getWorldCoordinate(NwObj* object, FCoordinate3D& position) override {
        auto found = positions.find(object);
        if (found == positions.end())
            return false;
        position = found->second;
        return true;
    }
    void getStairsPaths(NwObj*, std::vector<FCoordinate3DPair>& out) override { out = stairs; }
    void computeBarredAreas(NwObj*, ContourVector& out, std::int32_t,
                            const std::vector<FCoordinate3D>&) override {
        out = contours;
    }

    NwObj* frame = nullptr;
    std::map<NwObj*, FCoordinate3D> positions;
    ContourVector contours;
    std::vector<FCoordinate3DPair> stairs;
};
