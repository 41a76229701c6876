// The live view of a process-simulation coupling: alias, type and current value of each item,
// refreshed every 200 ms while its editor is open. It reads only the items' cached values, so
// it never waits for the block's mutex and never disturbs a value waiting to be written.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstdint>
#include <string>

class NwSimbrookInterface;
class SimbrookItemVisTable;
struct SimbrookItem;

class KORVANT_CORE_API SimbrookLiveView {
public:
    static constexpr int refreshMilliseconds = 200;

    // Made and filled on the first request, then opened read-only; the refresh starts.
    static SimbrookItemVisTable& showLiveView(NwSimbrookInterface& coupling);
    static SimbrookItemVisTable* liveViewOf(const NwSimbrookInterface& coupling);
    static void deleteLiveView(const NwSimbrookInterface& coupling);
    // Names, owner, the type choices and per item its alias and type name.
    static void fillLiveView(NwSimbrookInterface& coupling, SimbrookItemVisTable& view);
    // The refresh: nothing unless the view is shown in an editor.
    static void refreshLiveView(NwSimbrookInterface& coupling);
    // The values into column 3 where they differ from what it shows; whether any changed.
    static bool writeValues(const NwSimbrookInterface& coupling, SimbrookItemVisTable& view);
    // The cached value as the view shows it.
    static std::string valueText(const SimbrookItem& item);

    static void startRefresh(NwSimbrookInterface& coupling);
    static void stopRefresh(const NwSimbrookInterface& coupling);
    static bool refreshes(const NwSimbrookInterface& coupling);
};
