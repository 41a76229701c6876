// Choosing the object that a path anchor looks at: pending until a left click on an object, a
// right click or Escape. The link reads null once the anchor is deleted.
#pragma once

#include "Korvant3D/model/GenObjLink.h"
#include "Korvant3D/scene/InteractionBase.h"

class GraphObject;

class KORVANT_3D_API InteractionViewDirection : public InteractionBase {
public:
    static XQHRuntimeClass myClass;

    explicit InteractionViewDirection(GraphObject* anchor);

    const XQHRuntimeClass* getMetaClass() const override { return &myClass; }
    GraphObject* anchor() const { return anchor_.object(); }

private:
    GenObjLink<GraphObject> anchor_;
};
