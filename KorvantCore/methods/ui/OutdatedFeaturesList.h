// The outdated features a search found, listed by name in their window (one at a time), and the
// observers of outdated names in theirs.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

class KORVANT_CORE_API OutdatedFeaturesList {
public:
    // Searches the model anew, then shows the lists, refilled when they are open.
    static void searchAndShow();
};
