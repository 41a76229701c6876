// A transporter's side of its dialog: the dialog made for it, its pages filled from the
// transporter (-3) and applied back to it (-2) in the order the settings depend on one
// another. A refused value keeps the transporter's and is shown with the refusal's text.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <string>

class CVantrixDialog;
class NwObj;

class KORVANT_CORE_API VehicleDialog {
public:
    static constexpr int actionApply = -2;
    static constexpr int actionFill = -3;
    // The Load Bay page's buttons, and the closing of the loading-bay controls window.
    static constexpr int actionLoadBaySensors = 240;
    static constexpr int actionLoadBayControls = 244;
    static constexpr int actionLoadBayControlsOk = 245;
    static constexpr int actionLoadBayControlsCancel = 15;
    // The menu's "Show Route": the objects along the route are selected.
    static constexpr int actionShowRoute = 3414;

    static void onDialogEvent(NwObj& vehicle, int code, CVantrixDialog* dialog);
    // The text of a current speed: 0 below 1e-6, rounded to ten places below 1e-4, in the
    // speed unit in effect, at most 13 characters, "+∞" for an infinite one; then a blank
    // and the unit.
    static std::string currentSpeedText(double speed);

    // The transporters' dialogs from now on.
    static void install();
};
