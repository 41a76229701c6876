// The probe of a command's state: an update handler that disables the command clears its
// enabled flag.
#pragma once

#include "KorvantUI/KorvantUIExport.h"

class KORVANT_UI_API CTestCmdUI {
public:
    explicit CTestCmdUI(int commandId) : commandId_(commandId) {}

    int commandId() const { return commandId_; }
    void Enable(bool enabled) {
        enabled_ = enabled;
        enableChanged_ = true;
    }
    bool enabled() const { return enabled_; }
    bool enableChanged() const { return enableChanged_; }

private:
    int commandId_;
    bool enabled_ = true;
    bool enableChanged_ = false;
};
