// Raises the engine's load depth for its lifetime: while it is above 0, children join and leave
// their parents without their scene nodes moving. Never lowers it below 0.
#pragma once

#include "Korvant3D/model/SpecInterface.h"

class LoadDepthStep {
public:
    LoadDepthStep() { ++loadDepth; }
    LoadDepthStep(const LoadDepthStep&) = delete;
    LoadDepthStep& operator=(const LoadDepthStep&) = delete;
    ~LoadDepthStep() {
        if (loadDepth > 0)
            --loadDepth;
    }
};
