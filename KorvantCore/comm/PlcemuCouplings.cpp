/*
 * Keeps the active couplings and the remote connections in file-level lists and exchanges their
 * data with the emulator whenever synchronize is called. Depending on lockStep(), that call either
 * lets the instances run to their next sync point and waits for them, or counts the groups down by
 * the common interval; both ways return the time of the next stop. An interval has to be admitted
 * before its coupling enters, because the check looks at the couplings already listed. The lists
 * have no lock, so callers must not use them from several threads at once.
 */
#include "KorvantCore/comm/PlcemuCouplings.h"

#include "KorvantCore/comm/PlcemuClock.h"
#include "KorvantCore/comm/PlcemuRuntime.h"
#include "KorvantCore/events/EventCtl.h"
#include "KorvantCore/util/MessageBox.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

namespace {

struct RemoteEntry {
    NwPlcemu::Remote remote;
    std::uint8_t users;
    PlcemuRemoteManager* manager;
};

std::vector<NwPlcemu*> couplings;
std::uint32_t common = 0;
std::vector<RemoteEntry> remotes;

// A group is exchanged once its countdown falls below 1: from 100, passes of 40 leave 60, 20 and
// -20, so the third one exchanges. Without an instance the countdowns stand still.
void exchangeDue(NwPlcemu& coupling, std::int64_t elapsed) {
    PlcemuInstance* instance = coupling.instance();
    for (std::size_t g = 0; g < coupling.usedGroupCount() && instance; ++g) {
        PlcemuGroup& group = *coupling.groups()[g];
        group.countdown = static_cast<std::int32_t>(group.countdown - elapsed);
        if (group.countdown < 1)
            group.exchange(*instance);
    }
}

// Without an active controller the failure stays silent, and no message box holds up the caller.
void reportError(std::int32_t code, bool controllerActive) {
    if (!controllerActive)
        return;
    const std::string text = "‘Plcemu Advanced’ error: " + PlcemuRuntime::errorText(code);
    showMessageUtf8(text.c_str(), buttonsOk, iconError);
}

// Works in two phases: first every coupling that is due is started, then all started ones are
// polled together, so the instances run side by side. The result is the earliest emulator time
// reached, as the next stop.
std::optional<double> synchronizeLockStep(double now, double timeBase, double previousStop,
                                          bool controllerActive) {
    std::vector<NwPlcemu*> running;
    for (NwPlcemu* coupling : couplings) {
        // An instance already ahead of the current time, or referred to a later time base, sits
        // this round out.
        if (coupling->emulatorTime > now || coupling->referenceBase > timeBase)
            continue;
        if (const std::int32_t code = coupling->instance()->runToNextSyncPoint(); code < 0) {
            reportError(code, controllerActive);
            continue;
        }
        running.push_back(coupling);
    }
    // Nothing was started, so the next attempt comes 10 ms later: a previous stop of 2.50 gives
    // 2.51.
    if (running.empty())
        return previousStop + 0.01;
    // Stays at this value when no instance delivers a clock, which the check after the loop relies
    // on.
    double earliest = HUGE_VAL;
    // An instance that never halts must not hold the thread for ever: after the bound it is
    // handled as one that left the synchronous operation.
    for (int poll = 0; !running.empty(); ++poll) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        for (auto at = running.begin(); at != running.end();) {
            NwPlcemu& coupling = **at;
            const std::int32_t state = coupling.instance()->operatingState();
            // Once the bound is reached no entry is kept any more, so that pass empties the list
            // and ends the loop.
            if (state == PlcemuApi::stateRunning && poll < PlcemuCouplings::maxRunningPolls) {
                ++at;
                continue;
            }
            // The reference to the coupling stays valid, as the list holds just pointers; erase
            // returns the next entry, so the loop must not advance as well.
            at = running.erase(at);
            if (state != PlcemuApi::stateHalted && !coupling.askStoppedWorking())
                continue;
            // Asked again before the instance is used, since the coupling may have lost its
            // connection by now.
            if (!coupling.isConnected())
                continue;
            PlcemuSystemTime clock{};
            coupling.instance()->systemTime(&clock);
            // Base and reference clock move by the same span, which leaves the elapsed time below
            // unchanged.
            if (coupling.referenceBase != timeBase) {
                coupling.referenceBase += EventCtl::timeBaseUnit;
                coupling.reference = PlcemuClock::moved(
                    coupling.reference, static_cast<std::int64_t>(EventCtl::timeBaseUnit) * 1000);
            }
            // Milliseconds since the time base: a clock 11500 ms past the reference, with the time
            // base 10 s after referenceBase, gives 1500 and an emulatorTime of 1.5 s.
            auto elapsed = static_cast<std::int32_t>(
                PlcemuClock::difference(clock, coupling.reference) -
                static_cast<std::int64_t>((timeBase - coupling.referenceBase) * 1000));
            coupling.emulatorTime = elapsed / 1000.0;
            earliest = std::min(earliest, coupling.emulatorTime);
            exchangeDue(coupling, elapsed);
        }
    }
    if (earliest == HUGE_VAL)
        return previousStop + 0.01;
    // The emulator times count from the time base, so it is added to get back to the caller's
    // scale.
    return earliest + timeBase;
}

} // namespace

const std::vector<NwPlcemu*>& PlcemuCouplings::active() {
    return couplings;
}

bool PlcemuCouplings::isActive(const NwPlcemu& coupling) {
    return std::find(couplings.begin(), couplings.end(), &coupling) != couplings.end();
}

// Returns 0 when admitted, a negative library code at the limit, or 1 with the text in failure.
// Interval 0 cannot be mixed with others; otherwise the smallest wins, so 100 joined by 50 gives
// 50. The value does not rise again until the list has been empty.
std::int32_t PlcemuCouplings::admitInterval(std::uint32_t interval, std::string& failure) {
    if (couplings.empty()) {
        common = interval;
        return 0;
    }
    if (couplings.size() >= maxCouplings)
        return PlcemuApi::codeLimitReached;
    if (interval != common && (interval == 0 || common == 0)) {
        failure = mixedModeText;
        return 1;
    }
    common = std::min(common, interval);
    return 0;
}

std::uint32_t PlcemuCouplings::commonInterval() {
    return common;
}

double PlcemuCouplings::commonSeconds() {
    return common * 0.001;
}

// Stores the bare pointer without owning it, so a coupling must leave before it is destroyed.
// Entering twice has no effect.
void PlcemuCouplings::enter(NwPlcemu& coupling) {
    if (!isActive(coupling))
        couplings.push_back(&coupling);
}

// The last coupling to leave unloads the runtime library. Otherwise the final entry fills the gap,
// so the order of the list is not kept.
void PlcemuCouplings::leave(NwPlcemu& coupling) {
    const auto found = std::find(couplings.begin(), couplings.end(), &coupling);
    if (found == couplings.end())
        return;
    if (couplings.size() == 1) {
        couplings.clear();
        PlcemuRuntime::unload();
        return;
    }
    *found = couplings.back();
    couplings.pop_back();
}

// Needs the runtime's root to be loaded. On failure it returns null with a negative code and adds
// no entry.
PlcemuRemoteManager* PlcemuCouplings::connectRemote(NwPlcemu::Remote remote, std::int32_t& code) {
    if (remotes.size() >= maxRemotes) {
        code = PlcemuApi::codeLimitReached;
        return nullptr;
    }
    PlcemuRemoteManager* manager = nullptr;
    code = PlcemuRuntime::root()->connectRemote(remote.address, remote.port, &manager);
    if (code < 0 || !manager) {
        code = code < 0 ? code : PlcemuApi::codeLoadingFailed;
        return nullptr;
    }
    manager->registerLostCallback(&PlcemuRuntime::connectionLost);
    remotes.push_back({remote, 1, manager});
    return manager;
}

// Searches from the back, as releaseRemote does, so both settle on the same entry if a remote is
// listed twice.
PlcemuRemoteManager* PlcemuCouplings::remoteManager(NwPlcemu::Remote remote) {
    for (auto at = remotes.rbegin(); at != remotes.rend(); ++at)
        if (at->remote == remote)
            return at->manager;
    return nullptr;
}

void PlcemuCouplings::releaseRemote(NwPlcemu::Remote remote) {
    for (auto at = remotes.rbegin(); at != remotes.rend(); ++at) {
        if (!(at->remote == remote))
            continue;
        if (--at->users > 0)
            return;
        at->manager->close();
        at->manager->release();
        PlcemuRuntime::destroy(at->manager);
        *at = remotes.back();
        // Removing the entry invalidates the iterator, so the function has to return here.
        remotes.pop_back();
        return;
    }
}

std::size_t PlcemuCouplings::remoteCount() {
    return remotes.size();
}

std::optional<double> PlcemuCouplings::synchronize(double now, double timeBase, double previousStop,
                                                   bool controllerActive) {
    if (couplings.empty())
        return std::nullopt;
    if (lockStep())
        return synchronizeLockStep(now, timeBase, previousStop, controllerActive);
    // Every coupling counts down by the shared interval, not its own: at 200 ms a previous stop of
    // 3.0 leads to 3.2.
    for (NwPlcemu* coupling : couplings)
        exchangeDue(*coupling, common);
    return previousStop + commonSeconds();
}
