// A 3D object that stays where it is placed: stations, frames, folders and the displays. Only
// stationary objects are found by path.
#pragma once

#include "Korvant3D/model/GraphObject.h"

#include <cstdint>

class KORVANT_3D_API StationaryObject : public GraphObject {
public:
    static XQHRuntimeClass myClass;

    StationaryObject(GraphObject* parent, GraphObject* origin, int mode);

    const XQHRuntimeClass* getMetaClass() const override { return &myClass; }

    // Copies of 3D objects.
    GraphObject* createCopy(int mode, GraphObject* parent, int) override {
        return create<StationaryObject>(parent, this, mode);
    }

    // The object's own motion: its named paths, and the axis and the point on it (metres) it
    // turns about. Settings for workers and captions: how the object stands in workers' way (an
    // ObstacleSetting) and where its captions stand.
    static const std::int32_t classNumber;
    enum StationaryAttributeIndex : int {
        selfAniPathsAttribute = 17,
        aniRotationAxisAttribute = 18,
        aniRotationCenterAttribute = 19,
        obstacleForWorkerAttribute = 20,
        captionSettingsAttribute = 21,
    };
    int lookupAttributeIndex(const char* name) const override;
    void attributeChanged(Attribute* attribute, const void* source) override;
};
