// The dialog of a portioner: its Attributes page and the station's Times, Failures, Controls,
// Exit, Statistics, Importer and User-defined pages in rows of tabs, with both locks. Of the
// times the set-up and recovery time apply, and it pulls no units.
#pragma once

#include "KorvantUI/objectdialogs/BlockDialog.h"

class CNwPortionerAttr;

class KORVANT_UI_API CNwPortionerDialog : public BlockDialog {
public:
    static constexpr int templateId = 3824;

    // Takes over one user of the link.
    explicit CNwPortionerDialog(ObjLink* link);
    CNwPortionerAttr* GetPortionerAttrPage() const;

protected:
    void OnInitDialog() override;
};
