// The "Controls" page of an exporter's dialog: the methods run when an order comes and when a
// service is released, and the shift calendar the exporter follows. The core fills and reads
// the fields.
#pragma once

#include "KorvantUI/KorvantUIExport.h"
#include "KorvantUI/framework/CBasePropertyPage.h"
#include "KorvantUI/framework/EditChCtrl.h"

class KORVANT_UI_API CExporterControls : public CBasePropertyPage {
public:
    static constexpr int templateId = 1264;
    static constexpr int orderId = 1696;
    static constexpr int releaseId = 1697;
    static constexpr int shiftCalendarId = 2859;

    CExporterControls();
    std::optional<QColor> getTabColor() const override;

    EditChCtrl order;
    EditChCtrl release;
    EditChCtrl shiftCalendar;

protected:
    bool OnInitDialog() override;
};
