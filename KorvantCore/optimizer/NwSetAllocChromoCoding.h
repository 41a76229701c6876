// The frame object of a coding that optimises sets of values.
#pragma once

#include "KorvantCore/optimizer/NwChromosomeCoding.h"
#include "KorvantCore/registry/ClassFactory.h"

// Carries a set allocation table through the shared node code of its base, which takes keyword,
// icon and table maker from the static `kind`. A clone is built with this object as the template,
// in the caller's mode and with the same `kind`.
class KORVANT_CORE_API NwSetAllocChromoCoding : public NwChromosomeCoding {
public:
    static XQHRuntimeClass myXQHRuntimeClass;
    static const XQHRuntimeClass* Class() { return &myXQHRuntimeClass; }
    static const ClassFactory::Registration factory;
    static const Kind kind;

    NwSetAllocChromoCoding(NwSetAllocChromoCoding* templateObject, int mode)
        : NwChromosomeCoding(kind, templateObject, mode) {}

    const XQHRuntimeClass* getClass() const override { return &myXQHRuntimeClass; }
    NwObj* cloneObject(int mode) override { return new NwSetAllocChromoCoding(this, mode); }
};
