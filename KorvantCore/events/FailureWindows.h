// The failure profiles' dialogs as the kernel reaches them. The windows install them at the
// core's start-up; while none are installed (a batch host, a model test) no profile has one.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstdint>

class FailureManager;

class KORVANT_CORE_API FailureWindows {
public:
    virtual ~FailureWindows();

    // The manager's profile at the index is gone and the later ones moved down by one.
    virtual void profileRemoved(FailureManager& failures, std::int32_t index) = 0;
    // The manager's profiles at the two indices changed places.
    virtual void profilesSwapped(FailureManager& failures, std::int32_t first,
                                 std::int32_t second) = 0;

    // The installed windows, or null.
    static FailureWindows* installed();
    // The caller keeps the windows alive while they are installed; null removes them.
    static void install(FailureWindows* windows);
};
