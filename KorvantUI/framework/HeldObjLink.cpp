/*
 * Takes a link from the facade on construction and gives it back once: reset clears link_, so a
 * later reset or the destructor finds nothing to return.
 */
#include "KorvantUI/framework/HeldObjLink.h"

#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantUI/framework/DialogIF.h"

HeldObjLink::HeldObjLink(NwObj* object) {
    VantrixAPI* facade = DialogIF::facade();
    link_ = facade ? facade->GetObjLink(object) : nullptr;
}

HeldObjLink::HeldObjLink(OLObject* object) {
    VantrixAPI* facade = DialogIF::facade();
    link_ = facade ? facade->GetObjLink(object) : nullptr;
}

HeldObjLink::~HeldObjLink() {
    reset();
}

void HeldObjLink::reset() {
    if (VantrixAPI* facade = DialogIF::facade(); facade && link_)
        facade->ForgetObjLink(link_);
    link_ = nullptr;
}
