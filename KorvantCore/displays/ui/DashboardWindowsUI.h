// The display panel dialogs the main program shows: one modeless dialog per icon, centred over
// the main window.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/displays/DashboardWindows.h"

class KORVANT_CORE_API DashboardWindowsUI : public DashboardWindows {
public:
    DashboardDialogView* find(const NwIcon& icon) const override;
    DashboardDialogView* findForTable(const List& table) const override;
    DashboardDialogView* create(NwIcon& icon, Table& table) override;

    // The panel dialogs from now on.
    static void install();
};
