// The multi-place station: places in a grid, 2 × 2 when fresh, each holding one unit (the stack
// height of a machine cannot change), processing its units side by side. Everything a user sets
// on it belongs to its grid carrier and the places.
#pragma once

#include "KorvantCore/blocks/FramedBlock.h"
#include "KorvantCore/objects/Node.h"
#include "KorvantCore/registry/ClassFactory.h"

class KORVANT_CORE_API Machine : public FramedBlock<Node> {
public:
    static XQHRuntimeClass myXQHRuntimeClass;
    static const XQHRuntimeClass* Class() { return &myXQHRuntimeClass; }
    static const ClassFactory::Registration factory;

    // With a template, a copy in the mode; without one, a fresh machine of 2 × 2 places (mode
    // 3: an empty shell for the reader).
    Machine(Machine* templateObject, int mode);

    const XQHRuntimeClass* getClass() const override;
    NwObj* cloneObject(int mode) override;
    // "Machine {", the node's keys, "}".
    bool writeTo(ObjFileWriter& writer) override;
    int readFrom(ObjFileReader& reader) override;

    bool usesExitStrategy() const override { return true; }
    bool offersEntranceControlBeforeActions() const override { return true; }
};
