// A link to a model object that a window holds through the facade while it lives: taken when the
// window is made, given back when it goes, so the object may be deleted meanwhile without the
// window pointing at freed memory.
#pragma once

#include "KorvantUI/KorvantUIExport.h"

class NwObj;
class ObjLink;
class OLObject;

class KORVANT_UI_API HeldObjLink {
public:
    // No link without a facade.
    explicit HeldObjLink(NwObj* object);
    // An object that is no model object, such as a working table.
    explicit HeldObjLink(OLObject* object);
    ~HeldObjLink();
    HeldObjLink(const HeldObjLink&) = delete;
    HeldObjLink& operator=(const HeldObjLink&) = delete;

    ObjLink* get() const { return link_; }
    // The link is given back at once.
    void reset();
    explicit operator bool() const { return link_ != nullptr; }

private:
    ObjLink* link_;
};
