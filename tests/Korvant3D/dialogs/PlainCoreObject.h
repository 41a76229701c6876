// A model object of no particular kind behind a 3D object.
#pragma once

#include "KorvantCore/objects/NwObj.h"

class PlainCoreObject final : public NwObj {
public:
    PlainCoreObject() : NwObj(nullptr, modeDerive) {}
    NwObj* cloneObject(int) override { return nullptr; }
};
