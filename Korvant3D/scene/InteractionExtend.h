// Drawing a visual path point by point: the pointer object follows the mouse over the grid plane
// and each click appends a point. The link reads null once the pointer object is deleted, which
// leaves the interaction doing nothing until its mode ends.
#pragma once

#include "Korvant3D/model/GenObjLink.h"
#include "Korvant3D/scene/InteractionBase.h"

class GraphObject;

class KORVANT_3D_API InteractionExtend : public InteractionBase {
public:
    static XQHRuntimeClass myClass;

    // The mode is the caller's: what the path's drawing was started for.
    InteractionExtend(GraphObject* pointer, int mode);
    // The pointer object goes with the interaction.
    ~InteractionExtend() override;

    const XQHRuntimeClass* getMetaClass() const override { return &myClass; }
    GraphObject* pointer() const { return pointer_.object(); }
    int mode() const { return mode_; }

private:
    GenObjLink<GraphObject> pointer_;
    int mode_;
};
