// The windows that WinState lists for their objects: the event controllers' dialogs, found by
// their objects' links, and their event debuggers.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/startup/WinStateWindows.h"

class KORVANT_CORE_API WinStateDialogs final : public WinStateWindows {
public:
    std::optional<Placement> placement(const NwObj& object) override;
    void move(const NwObj& object, std::int32_t left, std::int32_t top) override;
    void close(NwObj& object) override;
    std::vector<std::pair<NwObj*, Placement>> eventDebuggers() override;
    bool openEventDebugger(NwObj& controller, const Placement& place) override;

    // The windows WinState reaches from now on.
    static void install();
};
