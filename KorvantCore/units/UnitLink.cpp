/*
 * Reaches a unit through its ObjLink, checking the class on each read; relinking and destruction
 * both release through set.
 */
#include "KorvantCore/units/UnitLink.h"

#include "KorvantBase/ObjLink.h"
#include "KorvantCore/units/MatToken.h"

UnitLink::~UnitLink() {
    set(nullptr);
}

MatToken* UnitLink::unit() const {
    OLObject* object = link_ ? link_->getOLObject() : nullptr;
    // An object of another class also reads as null, though isSet stays true.
    return object && object->getClass()->isKindOf_(MatToken::Class())
               ? static_cast<MatToken*>(object)
               : nullptr;
}

void UnitLink::set(MatToken* unit) {
    if (link_)
        link_->forgetIt();
    link_ = unit ? unit->getObjLink() : nullptr;
}
