// A queue: entries pushed at the end, popped from the front, placed in a frame as an object of its
// own.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/infoflow/ListNode.h"
#include "KorvantCore/registry/ClassFactory.h"

class KORVANT_CORE_API NwQueue : public ListNode {
public:
    static XQHRuntimeClass myXQHRuntimeClass;
    static const XQHRuntimeClass* Class() { return &myXQHRuntimeClass; }
    static const ClassFactory::Registration factory;
    static const Kind kind;

    NwQueue(NwQueue* templateObject, int mode) : ListNode(kind, templateObject, mode) {}

    const XQHRuntimeClass* getClass() const override { return &myXQHRuntimeClass; }
    NwObj* cloneObject(int mode) override { return new NwQueue(this, mode); }
};
