// The database interfaces' side of their dialog: the database, the user name, the password
// (masked, and enciphered again as it is taken back) and the choices written into the dialog
// (-3) and read back (-2); login (1) applies and connects, logout (2) disconnects; the ODBC
// object shows its data sources to choose from and its information tables (3 data types,
// 4 driver, 5 data source), which the Oracle objects hide with the table choices. A change of
// the connection's state shows at once in the status field and the fields it locks.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

class CVantrixDialog;
class NwObj;

class KORVANT_CORE_API DatabaseDialog {
public:
    static constexpr int actionApply = -2;
    static constexpr int actionFill = -3;
    static constexpr int actionLogin = 1;
    static constexpr int actionLogout = 2;
    static constexpr int actionDataTypes = 3;
    static constexpr int actionDriver = 4;
    static constexpr int actionDataSource = 5;

    // An action of the object's dialog; the dialog is null while none is open.
    static void onDialogEvent(NwObj& object, int code, CVantrixDialog* dialog);

    // The database interfaces' dialogs from now on.
    static void install();
};
