// The display panel dialogs as the kernel reaches them: one modeless dialog per icon on a
// working table of the panel's elements. The windows' side installs them at the core's
// start-up; while none are installed (a batch host, a model test) no dialog opens.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

class DashboardDialogView;
class List;
class NwIcon;
class Table;

class KORVANT_CORE_API DashboardWindows {
public:
    virtual ~DashboardWindows();

    // The open dialog of the icon, or null.
    virtual DashboardDialogView* find(const NwIcon& icon) const = 0;
    // The open dialog whose working table the list is, or null.
    virtual DashboardDialogView* findForTable(const List& table) const = 0;
    // A new dialog on the icon and its working table, not yet shown; null when it could not
    // be made (the table stays the caller's then).
    virtual DashboardDialogView* create(NwIcon& icon, Table& table) = 0;

    // The installed windows, or null.
    static DashboardWindows* installed();
    // The caller keeps the windows alive while they are installed; null removes them.
    static void install(DashboardWindows* windows);
};
