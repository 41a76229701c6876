// A worker's side of its dialog: the pages filled from the worker and its exporter (-3) and
// applied to them (-2), each value own or inherited from the worker class, and the table
// through which its services are edited while the dialog is open.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

class CVantrixDialog;
class List;
class NwObj;
class NwWorker;

class KORVANT_CORE_API WorkerDialog {
public:
    static constexpr int actionApply = -2;
    static constexpr int actionFill = -3;
    static constexpr int actionClose = -4;
    static constexpr int actionServicesInherit = 420;
    static constexpr int actionServices = 425;
    // A zero or negative efficiency typed into the dialog.
    static constexpr unsigned efficiencyNotPositiveMessage = 8631;
    // What such an efficiency, and a speed below it, become.
    static constexpr double leastValue = 1e-14;

    static void onDialogEvent(NwObj& worker, int code, CVantrixDialog* dialog);

    // The worker's services in a table of their own, titled by its path and ".exp.services"
    // (".Exp.Dienste" in a German model), opened in the table editor: read-only while
    // inherited. A second call opens the table made by the first.
    static void openServicesEditor(NwWorker& worker, bool inherited);
    // The worker's services table, or null.
    static List* servicesTable(const NwWorker& worker);

    // The workers' dialogs from now on.
    static void install();
};
