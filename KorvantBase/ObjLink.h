// Counted link to an OLObject. A new link starts with two users: the object's share and the
// caller's. When the object dies the link stays valid for its other holders and reads empty.
// Released links are recycled through a pool; the field layout is shared with the core.
#pragma once

#include "KorvantBase/FastHeap.h"
#include "KorvantBase/KorvantBaseExport.h"

#include <cstddef>
#include <cstdint>

class OLObject;

class KORVANT_BASE_API ObjLink {
public:
    static ObjLink* memPool;
    static ObjLink theEmptyObjLink;

    static ObjLink* newObjLink(OLObject* object);
    static ObjLink* getTheEmptyObjLink();
    // Keeps the first 200 pooled links and frees the rest.
    static void collectGarbage();
    static void mergeLists(OLObject* keeper, OLObject* other);

    void newReference() { ++users_; }
    // Inline: every event releases its receiver's and its sender's link.
    void forgetIt() {
        if (--users_ == 0)
            deleteMe();
    }
    OLObject* getOLObject() const { return object_; }
    std::int32_t getNumUsers() const { return users_; }
    ObjLink* getNextLink() const { return next_; }
    bool isTheEmptyObjLink() const { return this == &theEmptyObjLink; }
    // The object dies: its links lose the object's share and read empty for the others.
    void delObj();

    static constexpr std::size_t poolKeep = 200;

protected:
    void delObj2();
    void deleteMe();
    void redefineRefObj(OLObject* object) { object_ = object; }

private:
    friend class OLObject;
    constexpr ObjLink(OLObject* object, std::int32_t users) : object_(object), users_(users) {}
    static void* operator new(std::size_t size) { return BaseDLL::FastMallocFixed(size); }
    static void operator delete(void* block) { BaseDLL::FastFreeFixed(block); }

    // While the link lies in the pool, the object field chains the pool; under AddressSanitizer
    // the rest of a pooled link is poisoned, so a user count dropped once too often is reported.
    union {
        OLObject* object_;
        ObjLink* poolNext_;
    };
    std::int32_t users_;
    ObjLink* next_ = nullptr;
};
