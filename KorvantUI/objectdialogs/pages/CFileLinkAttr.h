// The "Attributes" page of a file link's dialog: the inheritable name of the linked file, with a
// button that browses for any file, and whether the model file carries the file's bytes.
#pragma once

#include "KorvantUI/framework/CBasePropertyPage.h"
#include "KorvantUI/framework/EditChCtrl.h"

class QAbstractButton;

class KORVANT_UI_API CFileLinkAttr : public CBasePropertyPage {
public:
    static constexpr int templateId = 1616;
    static constexpr int fileNameId = 3101;
    static constexpr int embedId = 3102;

    CFileLinkAttr();

    EditChCtrl fileName;
    // "Embed file"; null until the page is created.
    QAbstractButton* embed() const;

protected:
    bool OnInitDialog() override;
};
