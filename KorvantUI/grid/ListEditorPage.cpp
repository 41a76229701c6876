#include "KorvantUI/grid/ListEditorPage.h"

#include "KorvantBase/ObjLink.h"

ListEditorPage::ListEditorPage(ObjLink* listLink) : CBasePropertyPage(0), listLink_(listLink) {
    if (listLink_)
        listLink_->newReference();
}

ListEditorPage::~ListEditorPage() {
    if (listLink_)
        listLink_->forgetIt();
}
