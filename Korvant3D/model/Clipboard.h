// The 3D side of the core's clipboard: an object outside the model's tree that holds the 3D
// objects of what was copied. A clipboard object of its own carries a graphic just created in a
// 3D view until the user places it into the graphic group it is meant for.
#pragma once

#include "Korvant3D/model/GraphObject.h"
#include "Korvant3D/scene/KvGraphic.h"
#include "platform/jt/JtNode.h"

class KORVANT_3D_API Clipboard : public GraphObject {
public:
    static XQHRuntimeClass myClass;
    static constexpr const char* clipboardName = "Clipboard";

    // Without parent and origin, bound (alone) to the core's clipboard when there is one.
    explicit Clipboard(NwObj* coreClipboard);
    // Holds the graphic alone in its group, named by the name (else "Clipboard"), for the
    // group it is to be placed into.
    static Clipboard* holdingGraphic(const JtRef<JtNode>& graphic, const char* name,
                                     KvGraphic& target);
    // Deletes what the clipboard holds, the last object first.
    void clear();
    // Anywhere below a clipboard.
    static bool isInClipboard(const GraphObject* object);

    const XQHRuntimeClass* getMetaClass() const override { return &myClass; }
    // The group a held graphic goes into; null for the core's clipboard.
    KvGraphic* targetGroup() const { return targetGroup_.get(); }

private:
    JtRef<KvGraphic> targetGroup_;
};
