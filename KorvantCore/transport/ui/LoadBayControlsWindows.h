// The transporters' open loading-bay controls windows, at most one per transporter: opened from
// the Load Bay page, filled from the loading bay's carrier and, for a line as loading bay, from
// the line; applied on OK, forgotten on Cancel, and closed unapplied when the loading bay's type
// changes.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

class CLoadbayControlsDialog;
class Vehicle;

class KORVANT_CORE_API LoadBayControlsWindows {
public:
    // The transporter's window comes to the front, or a new one is made, filled and shown.
    static void open(Vehicle& vehicle);
    // OK: the page goes to the loading bay, and the window out of the list.
    static void apply(Vehicle& vehicle);
    // Cancel: the window leaves the list.
    static void forget(const Vehicle& vehicle);
    // The window closes without applying.
    static void close(const Vehicle& vehicle);
    // The transporter's open window, or null.
    static CLoadbayControlsDialog* windowOf(const Vehicle& vehicle);
    // The kernel closes the window when it rebuilds the loading bay.
    static void install();
};
