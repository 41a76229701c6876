// Collects the transporters selected in a frame: those standing on the frame's tracks whose
// selection flag is set, each once, in the order of the frame's objects and, on a track, from
// its exit end to its entrance end.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <vector>

class Network;
class Vehicle;

class KORVANT_CORE_API SelectedVehiclesVisitor {
public:
    void visit(const Network& frame);
    const std::vector<Vehicle*>& vehicles() const { return vehicles_; }

private:
    std::vector<Vehicle*> vehicles_;
};
