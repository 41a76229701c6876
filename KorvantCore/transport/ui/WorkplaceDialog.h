// A workplace's side of its dialog: the pages filled from the workplace (-3) and applied to it
// (-2), and the table through which its supported services are edited while the dialog is open.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

class CVantrixDialog;
class List;
class NwObj;
class NwWorkplace;

class KORVANT_CORE_API WorkplaceDialog {
public:
    static constexpr int actionApply = -2;
    static constexpr int actionFill = -3;
    static constexpr int actionClose = -4;
    static constexpr int actionServices = 450;
    static constexpr int actionServicesInherit = 451;

    static void onDialogEvent(NwObj& workplace, int code, CVantrixDialog* dialog);

    // The workplace's services in a table of their own, named by its path and
    // ".supportedServices", opened in the table editor: read-only while inherited. A second call
    // opens the table made by the first.
    static void openServicesEditor(NwWorkplace& workplace, bool inherited);
    // The workplace's services table, or null.
    static List* servicesTable(const NwWorkplace& workplace);

    // The workplaces' dialogs from now on.
    static void install();
};
