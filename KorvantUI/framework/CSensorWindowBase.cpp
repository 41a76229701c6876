/*
 * Holds one link to the core's object for as long as the window serves it, and passes actions to
 * the core over it. setSensor takes and gives back that link, also for the destructor; closing_
 * keeps the closing from running twice.
 */
#include "KorvantUI/framework/CSensorWindowBase.h"

#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantUI/framework/DialogIF.h"
#include "KorvantUI/framework/EditPushChCtrl.h"

#include <utility>

CSensorWindowBase::CSensorWindowBase(OLObject* object) {
    setSensor(object);
}

CSensorWindowBase::~CSensorWindowBase() {
    setSensor(nullptr);
}

void CSensorWindowBase::setSensor(OLObject* object) {
    VantrixAPI* facade = DialogIF::facade();
    if (!facade)
        return;
    ObjLink* taken = object ? facade->GetObjLink(object) : nullptr;
    // The new link is taken before the old one is forgotten, so setting the same object again
    // never leaves it without a link.
    if (ObjLink* old = std::exchange(link_, taken))
        facade->ForgetObjLink(old);
}

void CSensorWindowBase::closeWithoutNotice() {
    // Set first, so that a later reject() returns at once and sends nothing.
    closing_ = true;
    CBaseDialog::reject();
    deleteLater();
}

void CSensorWindowBase::setPathContext(std::initializer_list<EditPushChCtrl*> fields) {
    VantrixAPI* facade = DialogIF::facade();
    ObjLink* owner = facade && link_ ? facade->GetNwObjLinkFromSensorObjLink(link_) : nullptr;
    if (!owner)
        return;
    // Each field holds a link of its own.
    for (EditPushChCtrl* field : fields)
        field->setObjLink(owner);
    facade->ForgetObjLink(owner);
}

bool CSensorWindowBase::OnApply() {
    if (!send(actionApply))
        return false;
    send(actionFill);
    return true;
}

bool CSensorWindowBase::send(int action) {
    VantrixAPI* facade = DialogIF::facade();
    return facade && link_ && facade->SensorAttribute(link_, action);
}

void CSensorWindowBase::reject() {
    // Also stops a second close that the core's answer to actionClose might bring about.
    if (std::exchange(closing_, true))
        return;
    CBaseDialog::reject();
    send(actionClose);
}
