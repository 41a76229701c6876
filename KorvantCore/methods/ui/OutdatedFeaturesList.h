// The outdated features a search found, listed by name in their window (one at a time).
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

class KORVANT_CORE_API OutdatedFeaturesList {
public:
    // Searches the model's methods anew, then shows the list, refilled when it is open.
    static void searchAndShow();
};
