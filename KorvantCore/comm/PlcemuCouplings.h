// The PLC emulator couplings that are active in the process: at most 16, with their common
// exchange interval, and the remote runtime managers they share. The event controller's
// synchronisation step exchanges their groups. User-interface thread only.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/comm/NwPlcemu.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class PlcemuRemoteManager;

class KORVANT_CORE_API PlcemuCouplings {
public:
    static constexpr std::size_t maxCouplings = 16;
    static constexpr std::size_t maxRemotes = 16;
    static constexpr const char* mixedModeText =
        "All Plcemu Advanced data exchange intervals must be zero, or all of them must be "
        "non-zero. A mixed mode is not allowed.";

    static const std::vector<NwPlcemu*>& active();
    static bool isActive(const NwPlcemu& coupling);
    // The interval rule for a coupling about to connect: 0, the code −33, or 1 with the
    // mixed-mode text in `failure`. Sets the common interval.
    static std::int32_t admitInterval(std::uint32_t interval, std::string& failure);
    static std::uint32_t commonInterval();
    static double commonSeconds();
    static bool lockStep() { return commonInterval() == 0; }
    static void enter(NwPlcemu& coupling);
    // Leaves the table; the last one to leave frees the library.
    static void leave(NwPlcemu& coupling);

    // A remote manager for the address, connected and entered in the remote table; null
    // with the code.
    static PlcemuRemoteManager* connectRemote(NwPlcemu::Remote remote, std::int32_t& code);
    static PlcemuRemoteManager* remoteManager(NwPlcemu::Remote remote);
    // The last entry of the address loses one use; at none the manager is closed.
    static void releaseRemote(NwPlcemu::Remote remote);
    static std::size_t remoteCount();

    // One synchronisation point at the controller's clock (seconds relative to its time base)
    // after the stop time (absolute); the next stop time (absolute), none without couplings.
    static std::optional<double> synchronize(double now, double timeBase, double previousStop,
                                             bool controllerActive);
    // How often the lock-step wait polls an instance that stays running before it gives up.
    static constexpr int maxRunningPolls = 1000;
};
