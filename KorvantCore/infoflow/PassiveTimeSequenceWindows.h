// The dialogs of plain time sequences as the kernel reaches them. The sequences' windows
// install them at the core's start-up; while none are installed (a batch host, a model test) a
// sequence opens in its table editor.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

class PassiveTimeSequence;

class KORVANT_CORE_API PassiveTimeSequenceWindows {
public:
    virtual ~PassiveTimeSequenceWindows();

    // Makes and fills the sequence's dialog, or brings the open one forward; false when it
    // cannot open.
    virtual bool openDialog(PassiveTimeSequence& sequence) = 0;
    // Destroys the sequence's dialog; nothing without one.
    virtual void closeDialog(const PassiveTimeSequence& sequence) = 0;

    // The installed windows, or null.
    static PassiveTimeSequenceWindows* installed();
    // The caller keeps the windows alive while they are installed; null removes them.
    static void install(PassiveTimeSequenceWindows* windows);
};
