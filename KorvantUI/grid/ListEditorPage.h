// A page that shows a list of the dialog's object on its sheet. It holds one user of the
// list's link; the table it shows arrives with the table editor's page.
#pragma once

#include "KorvantUI/KorvantUIExport.h"
#include "KorvantUI/framework/CBasePropertyPage.h"

class ObjLink;

class KORVANT_UI_API ListEditorPage : public CBasePropertyPage {
public:
    // Adds a user of the link.
    explicit ListEditorPage(ObjLink* listLink);
    ~ListEditorPage() override;

    ObjLink* getListObjLink() const { return listLink_; }

private:
    ObjLink* listLink_;
};
