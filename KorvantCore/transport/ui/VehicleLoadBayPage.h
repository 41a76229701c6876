// A transporter's side of the "Load Bay" page of its dialog: the loading bay's type and, for a
// line as loading bay, its length, capacity and accumulation, and an accumulating line's motion,
// each with its inherit state and refusal; and the line's sensors in their window.
#pragma once

class CVehicleLoadbay;
class Vehicle;

class VehicleLoadBayPage {
public:
    static void fill(Vehicle& vehicle, CVehicleLoadbay& page);
    // A new type first: an open controls window closes unapplied and the line's rows follow
    // the new loading bay.
    static void apply(Vehicle& vehicle, CVehicleLoadbay& page);
    static void showSensors(Vehicle& vehicle);
};
