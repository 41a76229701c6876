// Dragging the loose end of a new connector. The link reads null once the connector is deleted,
// which leaves the interaction doing nothing until its mode ends.
#pragma once

#include "Korvant3D/model/GenObjLink.h"
#include "Korvant3D/scene/InteractionBase.h"

class Connector3D;

class KORVANT_3D_API InteractionConnect : public InteractionBase {
public:
    static XQHRuntimeClass myClass;

    explicit InteractionConnect(Connector3D* connector);

    const XQHRuntimeClass* getMetaClass() const override { return &myClass; }
    Connector3D* connector() const { return connector_.object(); }

private:
    GenObjLink<Connector3D> connector_;
};
