// The "Import" page of a Dorhaven interface object's dialog: the application interface and the
// sync (chosen only through their browse buttons), the JT files, the directory, the style sheet
// and the table that receives the data, and the button that starts the import. Clicks become
// the core's actions.
#pragma once

#include "KorvantUI/framework/CBasePropertyPage.h"
#include "KorvantUI/framework/EditPushChCtrl.h"
#include "KorvantUI/objectdialogs/pages/CBrowseButton.h"

class KORVANT_UI_API CNwDorhavenImport : public CBasePropertyPage, public CBrowseButton::Receiver {
public:
    static constexpr int templateId = 2854;
    static constexpr int interfaceId = 2526;
    static constexpr int syncId = 2529;
    static constexpr int retrieveJtId = 2527;
    static constexpr int directoryId = 2525;
    static constexpr int styleSheetId = 2528;
    static constexpr int tableId = 2530;
    static constexpr int importId = 2521;
    // The actions of the page's buttons.
    enum Action : int {
        actionImport = 1,
        actionSelectInterface = 2,
        actionSelectSync = 3,
        actionBrowseDirectory = 4,
        actionBrowseStyleSheet = 5,
    };

    CNwDorhavenImport();

    bool OnCommand(int command) override;
    // The action of the field whose browse button was clicked; other ids are ignored. Always 1.
    long OnBrowseClicked(std::uintptr_t wParam, std::intptr_t lParam) override;
    // "Retrieve JT files"; null until the page is created.
    QAbstractButton* retrieveJt() const;

    CBrowseButton applicationInterface;
    CBrowseButton sync;
    CBrowseButton directory;
    CBrowseButton styleSheet;
    EditPushChCtrl table;

protected:
    bool OnInitDialog() override;
};
