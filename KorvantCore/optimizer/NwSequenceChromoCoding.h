// The frame object of a coding that optimises the order of a set.
#pragma once

#include "KorvantCore/optimizer/NwChromosomeCoding.h"
#include "KorvantCore/registry/ClassFactory.h"

// Adds to the base node only its own kind and class data: the constructor passes the static `kind`
// down, where it is kept by reference. cloneObject passes this object as the template, so the base
// constructor returns before it makes a new table.
class KORVANT_CORE_API NwSequenceChromoCoding : public NwChromosomeCoding {
public:
    static XQHRuntimeClass myXQHRuntimeClass;
    static const XQHRuntimeClass* Class() { return &myXQHRuntimeClass; }
    static const ClassFactory::Registration factory;
    static const Kind kind;

    NwSequenceChromoCoding(NwSequenceChromoCoding* templateObject, int mode)
        : NwChromosomeCoding(kind, templateObject, mode) {}

    const XQHRuntimeClass* getClass() const override { return &myXQHRuntimeClass; }
    NwObj* cloneObject(int mode) override { return new NwSequenceChromoCoding(this, mode); }
};
