// The "Controls" page of a broker's dialog: the methods that take over the mediation of each
// request an importer makes and of each exporter that comes free. The core fills and reads
// the fields.
#pragma once

#include "KorvantUI/KorvantUIExport.h"
#include "KorvantUI/framework/CBasePropertyPage.h"
#include "KorvantUI/framework/EditPushChCtrl.h"

class KORVANT_UI_API CBrokerControls : public CBasePropertyPage {
public:
    static constexpr int templateId = 1271;
    static constexpr int importRequestId = 1694;
    static constexpr int exportRequestId = 1695;
    // The kinds whose names a new control method gets: "OnImportRequest", "OnExportRequest".
    static constexpr int importRequestMethodType = 35;
    static constexpr int exportRequestMethodType = 36;

    CBrokerControls();
    std::optional<QColor> getTabColor() const override;

    EditPushChCtrl importRequest;
    EditPushChCtrl exportRequest;

protected:
    bool OnInitDialog() override;
};
