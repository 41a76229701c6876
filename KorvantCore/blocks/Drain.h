// The drain: a one-place carrier whose place books and deletes every unit that arrives. It is the
// end of the flow: it needs a predecessor only, and its carrier offers no exit lock.
#pragma once

#include "KorvantCore/blocks/FramedBlock.h"
#include "KorvantCore/objects/Node.h"
#include "KorvantCore/registry/ClassFactory.h"

class KORVANT_CORE_API Drain : public FramedBlock<Node> {
public:
    static XQHRuntimeClass myXQHRuntimeClass;
    static const XQHRuntimeClass* Class() { return &myXQHRuntimeClass; }
    static const ClassFactory::Registration factory;

    // With a template, a copy in the mode; without one, a fresh place of capacity 1 (mode 3:
    // an empty shell for the reader).
    Drain(Drain* templateObject, int mode);

    const XQHRuntimeClass* getClass() const override;
    NwObj* cloneObject(int mode) override;
    // "Drain {", the node's keys, "}".
    bool writeTo(ObjFileWriter& writer) override;
    int readFrom(ObjFileReader& reader) override;

    // Unconnected only without a predecessor.
    bool isUnconnected() const override { return predecessors().empty(); }
    bool offersExitLock() const override { return false; }
    bool offersEnergy() const override { return false; }
    bool offersEntranceControlBeforeActions() const override { return true; }
};
