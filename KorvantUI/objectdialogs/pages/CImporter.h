// The "Processing" sub-page of a station's importer page: the settings of the importer that
// asks for the services the station's processing needs, and whether set-up and processing
// share them.
#pragma once

#include "KorvantUI/objectdialogs/pages/ImporterPage.h"

class KORVANT_UI_API CImporter : public ImporterPage {
public:
    static constexpr int templateId = 1228;
    static constexpr int commonResourcesId = 1602;
    static constexpr int activeId = 3214;
    static constexpr int servicesId = 1582;
    static constexpr int servicesInheritId = 1583;
    static constexpr int interruptibleId = 3119;
    static constexpr int priorityId = 1623;
    static constexpr int releaseAllId = 2615;
    static constexpr int brokerId = 1616;
    static constexpr int requestControlId = 1618;
    static constexpr int receiveControlId = 1620;
    static constexpr int releaseControlId = 1622;
    static constexpr int actionServices = 422;
    static constexpr int actionServicesInherit = 424;

    CImporter();

protected:
    explicit CImporter(const ImporterPageLayout& layout);
};
