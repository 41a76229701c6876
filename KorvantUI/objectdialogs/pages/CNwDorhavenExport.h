// The "Export" page of a Dorhaven interface object's dialog: the report to export, the target
// folder as a text or as chosen in the system (the core shows one of the two), and the button
// that starts the export. Clicks become the core's actions.
#pragma once

#include "KorvantUI/framework/CBaseEdit.h"
#include "KorvantUI/framework/CBasePropertyPage.h"
#include "KorvantUI/framework/EditPushChCtrl.h"
#include "KorvantUI/objectdialogs/pages/CBrowseButton.h"

class KORVANT_UI_API CNwDorhavenExport : public CBasePropertyPage, public CBrowseButton::Receiver {
public:
    static constexpr int templateId = 2855;
    static constexpr int reportId = 3534;
    static constexpr int targetFolderId = 3535;
    static constexpr int targetFolderChoiceId = 2663;
    static constexpr int exportId = 3536;
    enum Action : int {
        actionExport = 6,
        actionSelectTargetFolder = 7,
    };

    CNwDorhavenExport();

    bool OnCommand(int command) override;
    // The action of the target folder's browse button; other ids are ignored. Always 1.
    long OnBrowseClicked(std::uintptr_t wParam, std::intptr_t lParam) override;

    EditPushChCtrl report;
    CBaseEdit targetFolder;
    CBrowseButton targetFolderChoice;

protected:
    bool OnInitDialog() override;
};
