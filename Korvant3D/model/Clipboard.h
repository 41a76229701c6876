// The 3D side of the core's clipboard: an object outside the model's tree that holds the 3D
// objects of what was copied.
#pragma once

#include "Korvant3D/model/GraphObject.h"

class KORVANT_3D_API Clipboard : public GraphObject {
public:
    static XQHRuntimeClass myClass;
    static constexpr const char* clipboardName = "Clipboard";

    // Without parent and origin, bound (alone) to the core's clipboard when there is one.
    explicit Clipboard(NwObj* coreClipboard);
    // Deletes what the clipboard holds, the last object first.
    void clear();
    // Anywhere below a clipboard.
    static bool isInClipboard(const GraphObject* object);

    const XQHRuntimeClass* getMetaClass() const override { return &myClass; }
};
