// A broker's dialog: its two request controls, each set here or followed from the broker its
// node derives from, a control method named given the parameters its control passes; the
// statistics switch with the counts of the requests and capacities; and the tables of its
// importers, exporters, services and service statistics.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

class CVantrixDialog;
class NwObj;

class KORVANT_CORE_API BrokerDialog {
public:
    static void onDialogEvent(NwObj& node, int code, CVantrixDialog* dialog);

    // The brokers' dialogs from now on.
    static void install();
};
