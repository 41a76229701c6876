#include "KorvantUI/framework/HeldObjLink.h"

#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantUI/framework/DialogIF.h"

HeldObjLink::HeldObjLink(NwObj* object) {
    VantrixAPI* facade = DialogIF::facade();
    link_ = facade ? facade->GetObjLink(object) : nullptr;
}

HeldObjLink::~HeldObjLink() {
    if (VantrixAPI* facade = DialogIF::facade(); facade && link_)
        facade->ForgetObjLink(link_);
}
