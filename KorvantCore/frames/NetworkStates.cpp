// The frame's operating states: failed, paused, in unplanned time and stopped, as a station is,
// and the marks a model sets to show what the frame as a whole does. Each change tells the
// observers of its member and calls the frame's control for it; the icon shows the state.
#include "KorvantCore/displays/IconTable.h"
#include "KorvantCore/frames/Network.h"
#include "KorvantCore/frames/NetworkMembers.h"
#include "KorvantCore/infoflow/NwShift.h"
#include "KorvantCore/objects/IntActList.h"
#include "KorvantCore/objects/KeptInUse.h"

#include <utility>

namespace {

// The state icons by their code and the mark that shows each, in the order they win.
constexpr std::pair<int, std::uint8_t> markedStateIcons[] = {
    {-3, Network::pauseMark},     {-2, Network::failedMark},           {-4, Network::stoppedMark},
    {-9, Network::workingMark},   {-5, Network::blockedMark},          {-10, Network::setupMark},
    {-7, Network::entryShutMark}, {-11, Network::resourceMissingMark},
};
constexpr int operationalIcon = -1;

} // namespace

void Network::setMark(std::uint8_t mark, bool on) {
    nwStatus_ = on ? static_cast<std::uint8_t>(nwStatus_ | mark)
                   : static_cast<std::uint8_t>(nwStatus_ & ~mark);
}

bool Network::setFailed(bool failed) {
    if (inFailure_ == failed)
        return failed;
    // What the change tells zones, observers and controls may delete the frame.
    const KeptInUse kept(*this);
    inFailure_ = failed;
    setMark(failedMark, failed);
    updateStateIcon();
    notifyObservers((classNumber << 16) + NetworkMember::failed);
    // The zones hear of a failure that begins while the frame stands free; its end releases
    // what that failure caused, and only that: a zone counts its causes.
    if (failed && stopCount_ == 0) {
        failureInZones_ = true;
        lockoutZones_.notifyZones(*this, 1);
        lockoutZones_.notifyZones(*this, 2);
    } else if (!failed && failureInZones_) {
        failureInZones_ = false;
        lockoutZones_.applyToNode(*this);
    }
    IntActList* list = controls();
    return list && list->callFailureControl(this, failed, "");
}

bool Network::setPaused(bool paused, double duration) {
    if (inPause_ == paused)
        return paused;
    // What the change tells zones, observers and controls may delete the frame.
    const KeptInUse kept(*this);
    inPause_ = paused;
    setMark(pauseMark, paused);
    updateStateIcon();
    notifyObservers((classNumber << 16) + NetworkMember::pause);
    IntActList* list = controls();
    return list && list->callControl(this, paused ? duration : -1);
}

bool Network::setUnplanned(bool unplanned, double duration) {
    if (inUnplannedTime_ == unplanned)
        return unplanned;
    // What the change tells zones, observers and controls may delete the frame.
    const KeptInUse kept(*this);
    inUnplannedTime_ = unplanned;
    // Unplanned time always pauses the frame, and its end ends the pause.
    setPaused(unplanned, duration);
    updateStateIcon();
    notifyObservers((classNumber << 16) + NetworkMember::unplanned);
    IntActList* list = controls();
    return list && list->callUnplannedControl(this, unplanned ? duration : -1);
}

void Network::addStop() {
    if (stopCount_++ != 0)
        return;
    setMark(stoppedMark, true);
    updateStateIcon();
    notifyObservers((classNumber << 16) + NetworkMember::stopped);
}

void Network::releaseStop() {
    if (stopCount_ == 0 || --stopCount_ != 0)
        return;
    setMark(stoppedMark, false);
    updateStateIcon();
    notifyObservers((classNumber << 16) + NetworkMember::stopped);
}

void Network::setStoppedByUser(bool stopped) {
    if (stoppedByUser_ == stopped)
        return;
    stoppedByUser_ = stopped;
    if (stopped)
        addStop();
    else
        releaseStop();
}

void Network::clearOperatingStates() {
    // The zones start their run afresh themselves.
    failureInZones_ = false;
    setUnplanned(false, -1);
    setPaused(false, -1);
    setFailed(false);
    while (stopCount_ != 0)
        releaseStop();
    stoppedByUser_ = false;
    nwStatus_ = 0;
}

void Network::recountStopsAfterLoad() {
    const std::uint32_t byUser = stoppedByUser_ ? 1 : 0;
    if (stopCount_ == byUser)
        return;
    // The zones have read the stops they hold in the first phase.
    stopCount_ = byUser + lockoutZones_.stopsHeld(*this);
    setMark(stoppedMark, stopCount_ != 0);
    updateStateIcon();
}

bool Network::changeShiftState(int kind, bool on, double delay, bool) {
    if (kind == NwShift::pauseTime)
        setPaused(on, delay);
    else
        setUnplanned(on, delay);
    return true;
}

void Network::updateStateIcon() {
    if (!showsStatusWithIcons()) {
        // The state dots over the icon show the change.
        invalidateStatusStripe();
        return;
    }
    const IconTable& table = icons();
    for (const auto& [code, mark] : markedStateIcons)
        if ((nwStatus_ & mark) != 0 && table.indexOfStateIcon(code) >= 0) {
            setIcon(code);
            return;
        }
    // Without a picture for what the frame does the icon stays.
    if (table.indexOfStateIcon(operationalIcon) >= 0)
        setIcon(operationalIcon);
}

void Network::stopByZone() {
    addStop();
}

void Network::resumeByZone() {
    releaseStop();
}
