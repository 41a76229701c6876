// The buffer station: a one-place carrier holding a buffer element, through which units pass
// in its dwell time. Everything a user sets on it belongs to its carrier and element.
#pragma once

#include "KorvantCore/blocks/FramedBlock.h"
#include "KorvantCore/objects/Node.h"
#include "KorvantCore/registry/ClassFactory.h"

class KORVANT_CORE_API Buffer : public FramedBlock<Node> {
public:
    static XQHRuntimeClass myXQHRuntimeClass;
    static const XQHRuntimeClass* Class() { return &myXQHRuntimeClass; }
    static const ClassFactory::Registration factory;

    // With a template, a copy in the mode; without one, a fresh buffer of capacity 4 (mode 3:
    // an empty shell for the reader).
    Buffer(Buffer* templateObject, int mode);

    const XQHRuntimeClass* getClass() const override;
    NwObj* cloneObject(int mode) override;
    // "Buffer {", the node's keys, "}".
    bool writeTo(ObjFileWriter& writer) override;
    int readFrom(ObjFileReader& reader) override;

    bool usesExitStrategy() const override { return true; }
    bool offersEntranceControlBeforeActions() const override { return true; }
};
