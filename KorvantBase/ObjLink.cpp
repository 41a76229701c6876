/*
 * Makes, recycles and empties the links between objects and their holders. A link whose count
 * reaches zero goes to the pool, or gives back the block it shares with a dead object. The pool is
 * a plain chain without a lock.
 */
#include "KorvantBase/ObjLink.h"

#include "KorvantBase/OLObject.h"
#include "KorvantBase/PoolPoisoning.h"
#include "KorvantBase/PooledLink.h"

#include <cstdint>
#include <new>

ObjLink* ObjLink::memPool = nullptr;
ObjLink ObjLink::theEmptyObjLink(nullptr, 1);

ObjLink* ObjLink::newObjLink(OLObject* object) {
    ObjLink* link = memPool;
    if (link) {
        BaseDLL::unpoisonPooled(link, sizeof(ObjLink));
        // poolNext_ shares its storage with object_, so it must be read before the object is
        // written.
        memPool = link->poolNext_;
        link->object_ = object;
        link->users_ = 2;
        link->next_ = nullptr;
        return link;
    }
    return new ObjLink(object, 2);
}

ObjLink* ObjLink::getTheEmptyObjLink() {
    theEmptyObjLink.newReference();
    return &theEmptyObjLink;
}

void ObjLink::collectGarbage() {
    // Starting with the first link as number 1, the loop ends on the 200th: of 250 pooled links 50
    // are freed.
    ObjLink* last = memPool;
    for (std::size_t kept = 1; last && kept < poolKeep; ++kept)
        last = BaseDLL::readPooledLink(last->poolNext_);
    if (!last)
        return;
    ObjLink* surplus = BaseDLL::readPooledLink(last->poolNext_);
    BaseDLL::writePooledLink(last->poolNext_, static_cast<ObjLink*>(nullptr));
    while (surplus) {
        BaseDLL::unpoisonPooled(surplus, sizeof(ObjLink));
        ObjLink* following = surplus->poolNext_;
        delete surplus;
        surplus = following;
    }
}

void ObjLink::mergeLists(OLObject* keeper, OLObject* other) {
    keeper->stealObjLinksFrom(other);
}

void ObjLink::delObj2() {
    // The chain of an object's links can be long; walk it rather than recurse.
    ObjLink* link = next_;
    next_ = nullptr;
    while (link) {
        // Read first, since deleteMe may pool the link or release its block.
        ObjLink* following = link->next_;
        link->next_ = nullptr;
        if (--link->users_ == 0)
            link->deleteMe();
        else
            link->object_ = nullptr;
        link = following;
    }
}

void ObjLink::deleteMe() {
    if (home_ != Home::heap) {
        // The block of a living object frees the link with the object.
        if (home_ == Home::behindDeadObject)
            blockRelease_(reinterpret_cast<char*>(this) - objectSize_, objectSize_);
        return;
    }
    poolNext_ = memPool;
    memPool = this;
    // Poisoned last, after the chain field is written.
    BaseDLL::poisonPooled(this, sizeof(ObjLink));
}
