/*
 * Passes a member access on one place on to the element itself, with the place's index set as a
 * hint around the call. The element is taken from the base class's target again at each access.
 */
#include "KorvantCore/elements/VirtualProdElement.h"

#include "KorvantCore/elements/ProdElement.h"

XQHRuntimeClass VirtualProdElement::myXQHRuntimeClass = {&TolvaneObjectAccess::myXQHRuntimeClass, 0,
                                                         0, "VirtualProdElement",
                                                         sizeof(VirtualProdElement)};

VirtualProdElement::VirtualProdElement(ProdElement& target, int placeIndex)
    : TolvaneObjectAccess(&target), placeIndex_(placeIndex) {}

const XQHRuntimeClass* VirtualProdElement::getClass() const {
    return &myXQHRuntimeClass;
}

ProdElement* VirtualProdElement::element() const {
    return static_cast<ProdElement*>(target());
}

bool VirtualProdElement::accessMember(MemberAccess& request) {
    ProdElement* place = element();
    // With the element gone the base class answers, and no hint is set.
    if (!place)
        return TolvaneObjectAccess::accessMember(request);
    place->setPlaceHint(placeIndex_);
    const bool handled = place->accessMember(request);
    place->clearPlaceHint();
    return handled;
}
