// The two table layouts in which methods and the dialog read and write a pool's creation table:
// the current one (worker, amount, shift, speed, efficiency, services) and the older one without
// the shift column. A service stays in the column it was read from.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/transport/WorkerCreationDataEntry.h"

#include <cstdint>
#include <vector>

class List;
class NwObj;
class TransientObject;

class KORVANT_CORE_API WorkerCreationTable {
public:
    enum Layout : int { olderLayout = 0, currentLayout = 1, editorLayout = 2 };
    static constexpr std::uint32_t notATableMessage = 8754;

    // Whether the table's column types fit the layout.
    static bool fits(List& table, Layout layout);
    // The first column that does not fit sets its message on the result.
    static void reportMismatch(List& table, Layout layout, TransientObject& result);
    // Formats the table when it does not fit (after asking when it holds data), empties it and
    // writes one row per entry; `context` resolves the workers' paths.
    static void fill(List& table, const std::vector<WorkerCreationDataEntry>& entries,
                     Layout layout, NwObj* context);
    // One entry per filled row; paths resolve from `context`. In the editor layout, the first
    // worker that is no worker class is reported once and its entry is still made.
    static std::vector<WorkerCreationDataEntry> read(const List& table, Layout layout,
                                                     NwObj* context);
};
