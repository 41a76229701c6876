// The station's state pictures: the node's icon shows the state the station is in when the icon
// has a picture named for it.
#include "KorvantCore/carriers/MatCarrier.h"
#include "KorvantCore/displays/IconTable.h"
#include "KorvantCore/objects/Node.h"

#include <utility>

void MatCarrier::showStateIcon() {
    const IconTable& icons = node_->icons();
    // The first state that applies and has its picture; a state without one gives way. Each
    // state is asked only when its picture exists and no earlier state took the icon, since
    // some questions walk every place of a station.
    using Applies = bool (*)(MatCarrier&);
    static constexpr std::pair<int, Applies> states[] = {
        {pausedIcon, [](MatCarrier& c) { return c.shiftLink_.inPause(); }},
        {failedIcon, [](MatCarrier& c) { return c.hasFlag(anyFailed); }},
        {stoppedIcon, [](MatCarrier& c) { return c.stopCount_ > 0; }},
        {workingIcon, [](MatCarrier& c) { return c.isWorkingOnUnits(); }},
        {settingUpIcon,
         [](MatCarrier& c) { return c.nextPrepEndEv_ && !c.hasFlag(rememberedPrepEnd); }},
        {noEntryIcon, [](MatCarrier& c) { return !c.entranceOpenNow(); }},
        {resourcesMissingIcon,
         [](MatCarrier& c) { return c.unitCount_ > 0 && !c.isBlockedByUnits(); }},
        {poweringIcon, [](MatCarrier& c) { return c.energyOn() && c.isPoweringUpDown(); }},
    };
    for (auto [code, applies] : states) {
        if (icons.indexOfStateIcon(code) >= 0 && applies(*this)) {
            setIcon(code);
            return;
        }
    }
    setIcon(operationalIcon);
}

bool MatCarrier::entranceOpenNow() {
    return !hasFlag(entranceLocked) && timeUntilEntranceOpen(eventController()) <= 0;
}
