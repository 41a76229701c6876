// Counted link to an OLObject. A new link starts with two users: the object's share and the
// caller's. When the object dies the link stays valid for its other holders and reads empty.
// Released links are recycled through a pool; the field layout is shared with the core.
// A link may also lie in its object's own block, right behind the object, where an event that
// reads the object reads its link with it; the block then lives on, without its object, until
// the link's last holder lets go.
#pragma once

#include "KorvantBase/FastHeap.h"
#include "KorvantBase/KorvantBaseExport.h"

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <new>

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
    // Inline: every unit that goes drops its own link, which mostly only it holds and which
    // lies in its block, freed with it.
    void delObj() {
        if (next_) [[unlikely]]
            delObj2();
        if (--users_ != 0)
            object_ = nullptr;
        else if (home_ != Home::behindObject)
            deleteMe();
    }

    static constexpr std::size_t poolKeep = 200;

    // Gives back the block of an object that died while its link was held, once the link is
    // free: the block starts `objectSize` bytes before the link.
    using BlockRelease = void (*)(void* block, std::size_t objectSize);
    static void setBlockRelease(BlockRelease release) { blockRelease_ = release; }
    // An unused link at `storage`, which lies `objectSize` bytes after its block's start, right
    // behind the object the block is made for; that object takes it as its first link. Inline,
    // as the next one: a unit's block is made and given back at every part a source makes.
    static ObjLink* makeBehindObject(void* storage, std::size_t objectSize) {
        assert(objectSize <= UINT16_MAX);
        auto* link = ::new (storage) ObjLink(nullptr, 0);
        link->home_ = Home::behindObject;
        link->objectSize_ = static_cast<std::uint16_t>(objectSize);
        return link;
    }
    // The block holding this link behind its object is to go, the object being gone: true when
    // it may go now; false when the link is still held, and its last holder gives the block back.
    bool blockMayGo() {
        if (users_ == 0)
            return true;
        home_ = Home::behindDeadObject;
        return false;
    }

protected:
    void delObj2();
    void deleteMe();
    void redefineRefObj(OLObject* object) { object_ = object; }

private:
    friend class OLObject;
    enum class Home : std::uint8_t { heap, behindObject, behindDeadObject };

    constexpr ObjLink(OLObject* object, std::int32_t users) : object_(object), users_(users) {}
    static void* operator new(std::size_t size) { return BaseDLL::FastMallocFixed(size); }
    static void operator delete(void* block) { BaseDLL::FastFreeFixed(block); }

    // While the link lies in the pool, the object field chains the pool; under AddressSanitizer
    // a pooled link is poisoned whole, so a user count dropped once too often is reported.
    union {
        OLObject* object_;
        ObjLink* poolNext_;
    };
    std::int32_t users_;
    Home home_ = Home::heap;
    // Behind an object: the object's size, the distance back to the block's start.
    std::uint16_t objectSize_ = 0;
    ObjLink* next_ = nullptr;

    static inline BlockRelease blockRelease_ = nullptr;
};
