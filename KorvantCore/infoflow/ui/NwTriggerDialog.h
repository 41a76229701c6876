// A trigger object's side of its dialog: the settings written into the four pages (-3), read
// back and applied in the order the trigger takes them (-2), the leftovers of editing tidied
// when it closes, the buttons that open its tables (401 to 406), the time unit picked (407)
// and the triggered objects' button following the sources that come and go.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

class CVantrixDialog;
class NwObj;

class KORVANT_CORE_API NwTriggerDialog {
public:
    static constexpr int actionApply = -2;
    static constexpr int actionFill = -3;
    enum Action : int {
        openValueTable = 401,
        openCombinationTable = 402,
        openTriggeredAttributes = 403,
        openTriggeredMethods = 405,
        openTriggeredObjects = 406,
        timeUnitPicked = 407,
    };

    // An action of the trigger's dialog; the dialog is null while none is open.
    static void onDialogEvent(NwObj& object, int code, CVantrixDialog* dialog);

    // The triggers' dialogs from now on.
    static void install();
};
