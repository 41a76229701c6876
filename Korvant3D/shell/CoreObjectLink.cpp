/*
 * Takes the core's link of an object's core object when it is made and lets it go when it ends, so
 * a link taken is forgotten once.
 */
#include "Korvant3D/shell/CoreObjectLink.h"

#include "Korvant3D/model/GraphObject.h"
#include "Korvant3D/shell/CSrcView.h"
#include "KorvantBase/ObjLink.h"
#include "KorvantCore/api/VantrixAPI.h"

CoreObjectLink::CoreObjectLink(const CSrcView& window) : CoreObjectLink(window.shownObject()) {}

CoreObjectLink::CoreObjectLink(const GraphObject* object) {
    VantrixAPI* core = VantrixAPI::Vantrix();
    if (core && object && object->coreObject())
        link_ = core->GetObjLink(object->coreObject());
}

CoreObjectLink::~CoreObjectLink() {
    if (link_)
        link_->forgetIt();
}
