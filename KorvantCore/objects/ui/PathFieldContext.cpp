/*
 * Gives a path field the link of the network that holds the object, or a null link when the holder
 * is no network.
 */
#include "KorvantCore/objects/ui/PathFieldContext.h"

#include "KorvantBase/ObjLink.h"
#include "KorvantCore/frames/Network.h"
#include "KorvantCore/objects/NwObj.h"
#include "KorvantUI/framework/EditPushChCtrl.h"

namespace PathFieldContext {

void linkToFrame(NwObj& object, EditPushChCtrl& field) {
    NwObj* holder = object.getLocation();
    ObjLink* link = holder && holder->isKindOf(Network::Class()) ? holder->getObjLink() : nullptr;
    field.setObjLink(link);
    // The reference taken by getObjLink is given up after the field has received the link.
    if (link)
        link->forgetIt();
}

void unlink(EditPushChCtrl& field) {
    field.setObjLink(nullptr);
}

} // namespace PathFieldContext
