// The simulation pump: one thread runs both the user interface and the simulation, so the main
// program's event loop calls ExecuteSimulation whenever no message waits, and again while it
// answers true. Each call is a pass: units of work (method calls, the hand-over of values an
// OPC UA server changed, controller commands, event steps) for a slice of milliseconds read off
// the base library's tick source, then the status display every third pass. A pass that finds
// nothing to do runs the housekeeping: the autosave copy when it is due and the deferred end of a
// close.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstdint>
#include <filesystem>

class KORVANT_CORE_API SimulationPump {
public:
    // Milliseconds of a pass while nothing is animated.
    static constexpr std::uint32_t fastSlice = 30;
    // Milliseconds between the passes that keep a run going while a modal loop owns the
    // thread, at first twice the default refresh interval of the animation.
    static constexpr std::uint32_t defaultPaceInterval = 40;

    // The interpreter's share: whether methods are executing, whether a stop was requested
    // for them, and running the pending method calls.
    struct MethodCalls {
        bool (*executing)() = nullptr;
        bool (*stopRequested)() = nullptr;
        void (*run)() = nullptr;
    };

    // One pass; true when the caller should call again without waiting for a message.
    static bool pass();
    // The number of passes so far.
    static std::uint32_t passCount();
    // Calls without a run operation put the interpreter's back.
    static void setMethodCalls(const MethodCalls& calls);
    static bool methodsExecuting();
    // The pace timer's interval; 0: no pace timer. The main program's loop follows a change
    // from its next tick on.
    static std::uint32_t paceInterval();
    static void setPaceInterval(std::uint32_t milliseconds);
    // The autosave copy beside the model: its name without extension + "-AutoSave.tolv".
    static std::filesystem::path autosavePath(const std::filesystem::path& model);
};

// One pass of the pump (SimulationPump::pass), under the name the main program calls.
KORVANT_CORE_API bool ExecuteSimulation();
