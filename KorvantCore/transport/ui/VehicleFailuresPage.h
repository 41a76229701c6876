// A transporter's side of the "Failures" page of its dialog and of the header's "Failed": its
// own failure profiles, whether they are active, and the page's "New...", "Edit..." and
// "Delete".
#pragma once

class CFailuresList;
class CVehicleDialog;
class Vehicle;

class VehicleFailuresPage {
public:
    static void fill(Vehicle& vehicle, CVehicleDialog& dialog);
    static void apply(Vehicle& vehicle, CVehicleDialog& dialog);
    // The page's button of the action, when it is one; false for another action.
    static bool onAction(Vehicle& vehicle, int code, CVehicleDialog& dialog);
};
