// What the importer sub-pages of a station's dialog share: whether the importer is active, the
// "Services" button with its inherit button, the priority, the release switches, the broker
// and the request, receive and release controls. Each page lays its controls out under its
// own identifiers and sends its own codes for the two buttons; the core fills and reads the
// rest.
#pragma once

#include "KorvantUI/KorvantUIExport.h"
#include "KorvantUI/framework/CBasePropertyPage.h"
#include "KorvantUI/framework/CInheritButton.h"
#include "KorvantUI/framework/CheckChCtrl.h"
#include "KorvantUI/framework/EditChCtrl.h"

#include <string_view>

class QAbstractButton;
struct DialogTemplate;

struct ImporterPageLayout {
    std::string_view pageClass;
    const DialogTemplate& dialogTemplate;
    int commonResourcesId; // 0: the page has none
    int activeId;
    int servicesId;
    int servicesInheritId;
    int interruptibleId;
    int priorityId;
    int releaseAllId;
    int brokerId;
    int requestControlId;
    int receiveControlId;
    int releaseControlId;
    int actionServices;
    int actionServicesInherit;
};

class KORVANT_UI_API ImporterPage : public CBasePropertyPage {
public:
    const ImporterPageLayout& layout() const { return layout_; }
    bool hasCommonResources() const { return layout_.commonResourcesId != 0; }
    QAbstractButton* servicesButton() const;
    // The active switch, the release switches, the priority, the broker and the controls; the
    // page of an importer that another page edits shows them only.
    void enableSettings(bool enabled);

    CheckChCtrl commonResources;
    CheckChCtrl active;
    CInheritButton servicesInherit;
    CheckChCtrl interruptible;
    EditChCtrl priority;
    CheckChCtrl releaseAll;
    EditChCtrl broker;
    EditChCtrl requestControl;
    EditChCtrl receiveControl;
    EditChCtrl releaseControl;

protected:
    explicit ImporterPage(const ImporterPageLayout& layout);
    bool OnInitDialog() override;

private:
    // A button's code goes to the core only while the page's dialog edits an object.
    void send(int action);

    const ImporterPageLayout& layout_;
};
