// The "Attributes" page of a workplace's dialog: the station it serves, the button that opens
// the services it supports with the list's inherit button, and whether a worker stays there
// after its job, each with its inherit state. The core fills and reads the fields.
#pragma once

#include "KorvantUI/KorvantUIExport.h"
#include "KorvantUI/framework/CBasePropertyPage.h"
#include "KorvantUI/framework/CInheritButton.h"
#include "KorvantUI/framework/CheckChCtrl.h"
#include "KorvantUI/framework/EditPushChCtrl.h"

class QAbstractButton;

class KORVANT_UI_API CNwWorkplaceAttr : public CBasePropertyPage {
public:
    static constexpr int templateId = 1385;
    static constexpr int stationId = 3085;
    static constexpr int servicesId = 3082;
    static constexpr int servicesInheritId = 3083;
    static constexpr int workerStaysId = 3117;
    // Only stations with importers take workplaces.
    static constexpr const char* stationClasses = ":Importer";
    // The services open in the table editor; their inherit button toggled.
    static constexpr int actionServices = 450;
    static constexpr int actionServicesInherit = 451;

    CNwWorkplaceAttr();
    std::optional<QColor> getTabColor() const override;
    QAbstractButton* servicesButton() const;

    EditPushChCtrl station;
    CInheritButton servicesInherit;
    CheckChCtrl workerStays;

protected:
    bool OnInitDialog() override;
};
