// A worker pool's side of its dialog: the pages filled from the pool (-3) and applied to it
// (-2), the table through which its creation table is edited while the dialog is open, and
// the tables of its working and its assigned workers.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstdint>

class CVantrixDialog;
class List;
class NwObj;
class NwWorkerPool;

class KORVANT_CORE_API WorkerPoolDialog {
public:
    static constexpr int actionApply = -2;
    static constexpr int actionFill = -3;
    static constexpr int actionClose = -4;
    static constexpr int actionCreationTable = 440;
    static constexpr int actionCreationTableInherit = 441;
    // The menu's "&Working Workers" and "&Assigned Workers": a table of them in a window.
    static constexpr int actionWorkingWorkers = 442;
    static constexpr int actionAssignedWorkers = 443;

    static void onDialogEvent(NwObj& pool, int code, CVantrixDialog* dialog);

    // The pool's creation table in a table of its own, opened in the table editor: read-only
    // while inherited. A second call opens the table made by the first.
    static void openCreationTableEditor(NwWorkerPool& pool, bool inherited);
    // The pool's editor table, or null.
    static List* editorTable(const NwWorkerPool& pool);
    // The column whose empty cell shows the empty service columns after the last one used: three
    // beyond it from column 7 on (at most 36), else column 10.
    static std::int32_t emptyServiceColumn(std::int32_t lastUsedColumn);

    // The worker pools' dialogs from now on.
    static void install();
};
