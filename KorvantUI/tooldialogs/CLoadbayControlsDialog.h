// "Load Bay Controls": the controls of one transporter's loading bay on a "Controls" page, its
// rows those of the loading bay's type. The core fills and reads the page. OK and Cancel tell
// the core, which applies the page or forgets the window, and the dialog deletes itself.
#pragma once

#include "KorvantUI/KorvantUIExport.h"
#include "KorvantUI/framework/CObjectActionDialog.h"

class CControls;
class NwObj;

class KORVANT_UI_API CLoadbayControlsDialog : public CObjectActionDialog {
public:
    static constexpr int templateId = 1310;
    static constexpr int pageId = 1311;
    static constexpr int okId = 1;
    static constexpr int cancelId = 2;
    static constexpr int actionOk = 245;
    static constexpr int actionCancel = 15;
    // The loading-bay types whose rows the page shows.
    enum Kind { matrix, line, accumulatingLine };

    // Holds a link of its own to the object.
    CLoadbayControlsDialog(NwObj* object, int kind);

    int CreateDlg();
    int kind() const { return kind_; }
    // Null until the window is made.
    CControls* GetLoadbayControlsPage() const { return page_; }

protected:
    void OnInitDialog() override;

private:
    int kind_;
    CControls* page_ = nullptr;
};
