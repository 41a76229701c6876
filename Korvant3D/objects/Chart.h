// The 3D object of the core's charts: while its graphic is generated it shows the chart's
// current picture on a panel of the chart's size. Made from scratch, its graphic is the
// user's. Stored under the class keyword "Chart".
#pragma once

#include "Korvant3D/model/DisplayObject.h"

class KORVANT_3D_API Chart : public DisplayObject {
public:
    static XQHRuntimeClass myClass;

    Chart(GraphObject* parent, GraphObject* origin, int mode);
    static Chart* createInstance(GraphObject* parent, GraphObject* origin, int mode) {
        return create<Chart>(parent, origin, mode);
    }

    const XQHRuntimeClass* getMetaClass() const override { return &myClass; }
    GraphObject* createCopy(int mode, GraphObject* parent, int) override {
        return createInstance(parent, this, mode);
    }
    // The picture the core draws, or a plain panel when it draws none; a graphic that is not
    // generated stays as it is.
    void createDefaultGraphic() override;
};
