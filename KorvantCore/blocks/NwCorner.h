// The corner: a node drawn along a poly-curve whose one-place carrier holds a corner element,
// on which one unit at a time runs the entry part, is turned at the corner point and leaves
// along the exit part. Everything a user sets on it belongs to its carrier and element.
#pragma once

#include "KorvantCore/blocks/FramedBlock.h"
#include "KorvantCore/graphics/NwPolyNode.h"
#include "KorvantCore/registry/ClassFactory.h"

class KORVANT_CORE_API NwCorner : public FramedBlock<NwPolyNode> {
public:
    static XQHRuntimeClass myXQHRuntimeClass;
    static const XQHRuntimeClass* Class() { return &myXQHRuntimeClass; }
    static const ClassFactory::Registration factory;

    // With a template, a copy in the mode; without one, a fresh corner of capacity 1 (mode 3:
    // an empty shell for the reader).
    NwCorner(NwCorner* templateObject, int mode);

    const XQHRuntimeClass* getClass() const override;
    NwObj* cloneObject(int mode) override;
    // "NwCorner {", the curve's keys and the node's, "}".
    bool writeTo(ObjFileWriter& writer) override;
    int readFrom(ObjFileReader& reader) override;

    bool usesExitStrategy() const override { return true; }
};
