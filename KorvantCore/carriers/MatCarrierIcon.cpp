// The station's state pictures: the node's icon shows the state the station is in when the icon
// has a picture named for it.
#include "KorvantCore/carriers/MatCarrier.h"
#include "KorvantCore/displays/IconTable.h"
#include "KorvantCore/objects/Node.h"

void MatCarrier::updateIcon() {
    if (!node_->showsStatusWithIcons())
        return;
    const IconTable& icons = node_->icons();
    // The first state that applies and has its picture; a state without one gives way.
    const struct {
        bool applies;
        int code;
    } states[] = {
        {shiftLink_.inPause(), pausedIcon},
        {hasFlag(anyFailed), failedIcon},
        {stopCount_ > 0, stoppedIcon},
        {isWorkingOnUnits(), workingIcon},
        {nextPrepEndEv_ && !hasFlag(rememberedPrepEnd), settingUpIcon},
        {!entranceOpenNow(), noEntryIcon},
        {unitCount_ > 0 && !isBlockedByUnits(), resourcesMissingIcon},
        {energyOn_ && isPoweringUpDown(), poweringIcon},
    };
    for (const auto& state : states) {
        if (state.applies && icons.indexOfStateIcon(state.code) >= 0) {
            setIcon(state.code);
            return;
        }
    }
    setIcon(operationalIcon);
}

void MatCarrier::updateIconForExit() {
    if (node_->showsStatusWithIcons() && !hasFlag(beingDestroyed))
        setIcon(isWorkingOnUnits() ? workingIcon : operationalIcon);
}

void MatCarrier::setIcon(int code) {
    if (!node_->showsStatusWithIcons())
        return;
    const IconTable& icons = node_->icons();
    if (icons.indexOfStateIcon(code) < 0)
        code = operationalIcon;
    node_->setIcon(code);
}

bool MatCarrier::entranceOpenNow() {
    return !hasFlag(entranceLocked) && timeUntilEntranceOpen(eventController()) <= 0;
}
