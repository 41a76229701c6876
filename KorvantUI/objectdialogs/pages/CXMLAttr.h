// The "Attributes" page of an XML interface's dialog: the inheritable file name, context and
// import method, and the command that deletes the file.
#pragma once

#include "KorvantUI/framework/CBasePropertyPage.h"
#include "KorvantUI/framework/EditChCtrl.h"

class KORVANT_UI_API CXMLAttr : public CBasePropertyPage {
public:
    static constexpr int templateId = 6901;
    static constexpr int fileNameId = 6902;
    static constexpr int contextId = 6903;
    static constexpr int importMethodId = 6904;
    static constexpr int deleteFileId = 6905;
    // The action of "Delete File".
    static constexpr int deleteFile = 3;

    CXMLAttr();

    bool OnCommand(int command) override;

    EditChCtrl fileName;
    EditChCtrl context;
    EditChCtrl importMethod;

protected:
    bool OnInitDialog() override;
};
