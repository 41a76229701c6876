// A frame's entrance or exit: inside a frame it stands for the connectors that reach the frame's
// icon from outside, so that walks along connectors find the real node behind it.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/objects/Node.h"

class KORVANT_CORE_API Interface : public Node {
public:
    static XQHRuntimeClass myXQHRuntimeClass;
    static const XQHRuntimeClass* Class() { return &myXQHRuntimeClass; }

    Interface(Interface* templateObject, int mode);

    const XQHRuntimeClass* getClass() const override;
    NwObj* cloneObject(int mode) override;
};
