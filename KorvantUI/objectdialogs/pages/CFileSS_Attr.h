// The "Attributes" page of a text-file interface's dialog: the inheritable file name with its
// browse button, the inheritable encoding, and the button that has the core delete the file.
#pragma once

#include "KorvantUI/framework/CBasePropertyPage.h"
#include "KorvantUI/framework/ComboChCtrl.h"
#include "KorvantUI/framework/EditChCtrl.h"

class KORVANT_UI_API CFileSS_Attr : public CBasePropertyPage {
public:
    static constexpr int templateId = 1331;
    static constexpr int fileNameId = 2182;
    static constexpr int encodingId = 1340;
    static constexpr int deleteFileId = 2180;
    // The action "Delete File" asks of the object.
    static constexpr int actionDeleteFile = 3;

    CFileSS_Attr();

    EditChCtrl fileName;
    ComboChCtrl encoding;

protected:
    bool OnInitDialog() override;
};
