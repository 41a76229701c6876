#include "KorvantCore/elements/ShiftManager.h"

#include "KorvantCore/objects/NwObj.h"
#include "KorvantCore/util/PathVar.h"

ShiftManager::ShiftManager(const ShiftManager* templateLink, int mode) {
    if (!templateLink || !templateLink->calendar_)
        return;
    const bool derived = mode == NwObj::modeDerive || mode == NwObj::modeDeriveClass;
    if (derived || !templateLink->ownCalendar_) {
        calendar_ = templateLink->calendar_;
        return;
    }
    calendar_ = PathVar::createCopy(*templateLink->calendar_);
    ownCalendar_ = true;
}

ShiftManager::~ShiftManager() {
    if (ownCalendar_)
        PathVar::destroy(calendar_);
}

void ShiftManager::setPause(bool on) {
    inPause_ = on;
    if (!on)
        inUnplanned_ = false;
}

void ShiftManager::setUnplanned(bool on) {
    inUnplanned_ = on && inPause_;
}
