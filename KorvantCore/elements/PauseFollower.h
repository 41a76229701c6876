// What keeps a shift link's pause state at hand, as a station's word does: told whenever the
// link sets the state, by a change, a reset or a read, before the owner hears of the change.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

class KORVANT_CORE_API PauseFollower {
public:
    virtual void pauseStateSet() = 0;

protected:
    ~PauseFollower() = default;
};
