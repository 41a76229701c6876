// The conveyor line: a node drawn along a poly-curve whose one-place carrier holds an
// accumulating-conveyor element, on which units travel along the line's length at its belt's
// speed. Everything a user sets on it belongs to its carrier and element.
#pragma once

#include "KorvantCore/blocks/FramedBlock.h"
#include "KorvantCore/graphics/NwPolyNode.h"
#include "KorvantCore/registry/ClassFactory.h"

class KORVANT_CORE_API Line : public FramedBlock<NwPolyNode> {
public:
    static XQHRuntimeClass myXQHRuntimeClass;
    static const XQHRuntimeClass* Class() { return &myXQHRuntimeClass; }
    static const ClassFactory::Registration factory;

    // With a template, a copy in the mode; without one, a fresh accumulating line of unlimited
    // capacity (mode 3: an empty shell for the reader).
    Line(Line* templateObject, int mode);

    const XQHRuntimeClass* getClass() const override;
    NwObj* cloneObject(int mode) override;
    // "Line {", the curve's keys and the node's, "}".
    bool writeTo(ObjFileWriter& writer) override;
    int readFrom(ObjFileReader& reader) override;

    bool usesExitStrategy() const override { return true; }
};
