// A socket's side of its dialog: On, the protocol, host, port, most sessions, callback method,
// server switch and the client's local address written with their own states (-3) and read back
// in that order (-2), inherited ones taken from the origin; the open sessions listed whenever
// they change. A port beyond 65535 is refused with its message and applies nothing.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstdint>

class CVantrixDialog;
class NwObj;

class KORVANT_CORE_API NwSocketDialog {
public:
    static constexpr int actionApply = -2;
    static constexpr int actionFill = -3;
    static constexpr std::uint32_t outOfRangeMessage = 8634;

    // An action of the socket's dialog; the dialog is null while none is open.
    static void onDialogEvent(NwObj& object, int code, CVantrixDialog* dialog);

    // The sockets' dialogs from now on.
    static void install();
};
