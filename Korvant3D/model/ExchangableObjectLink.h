// A link to a 3D object that the engine hands the core while the core edits the object (its
// segments table): it reads null once the object is deleted, so the core's later calls through
// it change nothing.
#pragma once

#include "Korvant3D/Korvant3DExport.h"
#include "Korvant3D/model/GenObjLink.h"

class GraphObject;

class KORVANT_3D_API ExchangableObjectLink {
public:
    explicit ExchangableObjectLink(GraphObject& object);

    GraphObject* object() const { return link_.object(); }

private:
    GenObjLink<GraphObject> link_;
};
