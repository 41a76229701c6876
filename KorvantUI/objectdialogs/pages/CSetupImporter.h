// The "Set-up" sub-page of a station's importer page: the processing page's controls for the
// importer of the set-up's services, its buttons sending the set-up's codes.
#pragma once

#include "KorvantUI/objectdialogs/pages/CImporter.h"

class KORVANT_UI_API CSetupImporter : public CImporter {
public:
    static constexpr int actionServices = 421;
    static constexpr int actionServicesInherit = 420;

    CSetupImporter();
};
