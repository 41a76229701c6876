// An Object that others hold only through counted links (ObjLink); every model object is one.
// Its links outlive it and then read empty.
#pragma once

#include "KorvantBase/KorvantBaseExport.h"
#include "KorvantBase/MetaClassInitializer.h"
#include "KorvantBase/ObjLink.h"
#include "KorvantBase/Object.h"

class KORVANT_BASE_API OLObject : public Object {
public:
    static XQHRuntimeClass myXQHRuntimeClass;
    static const XQHRuntimeClass* Class() { return &myXQHRuntimeClass; }

    OLObject() = default;
    OLObject(const OLObject& other) = default;
    OLObject& operator=(const OLObject& other) = default;
    // Its links read empty from now on. In line: every object that goes passes here, and the
    // call into this library would cost more than the test.
    ~OLObject() override {
        if (firstLink_)
            firstLink_->delObj();
    }

    const XQHRuntimeClass* getClass() const override;
    // Everyone who referred to the other object now refers to this one.
    virtual void stealObjLinksFrom(OLObject* other);

    // The object's first link with one more user; created on first request. Inline: every
    // event links its receiver and its sender.
    ObjLink* getObjLink() {
        if (!firstLink_)
            return createFirstLink();
        firstLink_->newReference();
        return firstLink_;
    }
    ObjLink* getAlreadyCreatedObjLink() const { return firstLink_; }
    bool isMyFirstLink(const ObjLink* link) const { return link == firstLink_; }
    // Somebody besides the object itself refers to it.
    bool hasObjLinks() const;

protected:
    // After the object was moved in memory.
    void reinitializeObjLink();
    // The unused link behind the object in its block (ObjLink::makeBehindObject) becomes its
    // first link, held by the object alone; an object that has a first link keeps it. Inline:
    // every unit made takes one.
    void takeLinkBehind(ObjLink& link) {
        if (firstLink_)
            return;
        link.object_ = this;
        link.users_ = 1;
        firstLink_ = &link;
    }

    static constexpr std::int32_t uniqueClassId = 2;
    static std::int64_t LocalTokenMapping(std::int64_t token) {
        return (token >> 16) == uniqueClassId ? (token & 0xFFFF) : 0;
    }

private:
    friend class ObjLink;
    ObjLink* createFirstLink();

    ObjLink* firstLink_ = nullptr;
    static MetaClassInitializer MCI_dummy;
};
