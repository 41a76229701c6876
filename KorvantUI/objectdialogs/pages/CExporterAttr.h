// The "Attributes" page of an exporter's dialog: the priority and capacity with which it offers
// its services, the table of those services with its inherit button, its broker and whether
// its services fail with it. The core fills and reads the fields and opens the table.
#pragma once

#include "KorvantUI/KorvantUIExport.h"
#include "KorvantUI/framework/CBasePropertyPage.h"
#include "KorvantUI/framework/CInheritButton.h"
#include "KorvantUI/framework/CheckChCtrl.h"
#include "KorvantUI/framework/EditChCtrl.h"

class QAbstractButton;

class KORVANT_UI_API CExporterAttr : public CBasePropertyPage {
public:
    static constexpr int templateId = 1268;
    static constexpr int priorityId = 1671;
    static constexpr int servicesId = 1678;
    static constexpr int servicesInheritId = 1679;
    static constexpr int capacityId = 3224;
    static constexpr int brokerId = 1673;
    static constexpr int failServicesId = 2275;
    static constexpr std::uint32_t failServicesText = 3493;
    static constexpr int actionServices = 425;
    static constexpr int actionServicesInherit = 420;

    CExporterAttr();
    std::optional<QColor> getTabColor() const override;
    QAbstractButton* servicesButton() const;

    EditChCtrl priority;
    CInheritButton servicesInherit;
    EditChCtrl capacity;
    EditChCtrl broker;
    CheckChCtrl failServices;

protected:
    bool OnInitDialog() override;
};
