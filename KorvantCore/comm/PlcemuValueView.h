// The tables of current item values of the PLC emulator couplings ("Show Item Values"): one
// row per used group, whose nested table lists the group's aliases with their last exchanged
// values. A timer of the user-interface thread refreshes them every 250 ms while a table editor
// shows one of them.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <string>

class NwPlcemu;
class PlcemuItem;
class Table;

class KORVANT_CORE_API PlcemuValueView {
public:
    static constexpr int refreshMilliseconds = 250;

    // A new value table of the coupling's used groups, named "Items" and owned by it.
    static Table* create(NwPlcemu& coupling);
    // Writes the values that changed since the last refresh; true when a cell changed.
    static bool refresh(Table& table, const NwPlcemu& coupling);
    // The value as the table shows it; empty for the types it does not show.
    static std::string valueText(const PlcemuItem& item);
    // Keeps refreshing the value tables of the active couplings while editors show them.
    static void startRefreshing();
};
