// The "Failure" sub-page of a station's importer page: the settings of the importer that asks
// for the services that repair the station's failures.
#pragma once

#include "KorvantUI/objectdialogs/pages/ImporterPage.h"

class KORVANT_UI_API CFailImp : public ImporterPage {
public:
    static constexpr int templateId = 1229;
    static constexpr int activeId = 3215;
    static constexpr int servicesId = 3216;
    static constexpr int servicesInheritId = 3217;
    static constexpr int interruptibleId = 3121;
    static constexpr int priorityId = 3218;
    static constexpr int releaseAllId = 2616;
    static constexpr int brokerId = 3219;
    static constexpr int requestControlId = 3220;
    static constexpr int receiveControlId = 3221;
    static constexpr int releaseControlId = 3222;
    static constexpr int actionServices = 433;
    static constexpr int actionServicesInherit = 434;

    CFailImp();
};
