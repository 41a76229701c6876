// The event controller's side of its dialog: opening it (with Shift held its event debugger
// instead), filling it and the actions of its buttons and of its event debugger, which go the
// way of the menus' and the ribbon's commands.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/events/EventCtlWindows.h"

class CVantrixDialog;
class EventCtl;
class NwObj;

class KORVANT_CORE_API EventCtlDialog final : public EventCtlWindows {
public:
    // Only refills the dialog, and only takes the pages' values over.
    static constexpr int dialogFill = -3;
    static constexpr int dialogApply = -2;

    bool openDialog(EventCtl& controller) override;
    bool openEventDebugger(EventCtl& controller) override;
    void closeEventDebugger(EventCtl& controller) override;
    bool hasEventDebugger(const EventCtl& controller) const override;
    // An action of the controller's dialog (CEventCtlDialog's codes), after which the dialog is
    // refilled; dialogFill only refills it, dialogApply only applies it, a summary report only
    // shows. The dialog is null while none is open.
    static void onDialogEvent(NwObj& controller, int code, CVantrixDialog* dialog);

    // The controller's windows from now on.
    static void install();
};
