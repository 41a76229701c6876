/*
 * Keeps an object's chain of links pointing at it. The first link is made on request, and further
 * ones join when another object's chain is taken over.
 */
#include "KorvantBase/OLObject.h"

#include "KorvantBase/ObjLink.h"

XQHRuntimeClass OLObject::myXQHRuntimeClass = {&Object::myXQHRuntimeClass, 0, 0, "OLObject",
                                               sizeof(OLObject)};
MetaClassInitializer OLObject::MCI_dummy(&OLObject::myXQHRuntimeClass);

const XQHRuntimeClass* OLObject::getClass() const {
    return &myXQHRuntimeClass;
}

ObjLink* OLObject::createFirstLink() {
    firstLink_ = ObjLink::newObjLink(this);
    return firstLink_;
}

// A single user is the object's own share.
bool OLObject::hasObjLinks() const {
    return firstLink_ && (firstLink_->users_ > 1 || firstLink_->next_);
}

void OLObject::reinitializeObjLink() {
    if (firstLink_)
        firstLink_->object_ = this;
}

void OLObject::stealObjLinksFrom(OLObject* other) {
    ObjLink* moved = other->firstLink_;
    if (!moved)
        return;
    // Cleared so that the other object's destructor cannot empty the links moved.
    other->firstLink_ = nullptr;
    for (ObjLink* link = moved; link; link = link->next_)
        link->object_ = this;
    if (!firstLink_) {
        firstLink_ = moved;
        return;
    }
    // Appending keeps this object's own first link first.
    ObjLink* last = firstLink_;
    while (last->next_)
        last = last->next_;
    last->next_ = moved;
}
