// A 3D object that stays where it is placed: stations, frames, folders and the displays. Only
// stationary objects are found by path.
#pragma once

#include "Korvant3D/model/GraphObject.h"

#include <cstdint>

class ObstacleMap;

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
    // Settings are read without announcement: the captions follow those read.
    int readFromStream(ObjFileReader& reader) override;

    // Captions: the name and the label of the bound core object, made again lazily before the
    // views draw. An invalidated caption also marks the objects above it, up to the first folder,
    // as having one to make below them.
    void invalidateNameCaption();
    void invalidateLabelCaption();
    // The caption group follows the caption settings; shown captions are made again, hidden ones
    // need no work.
    void refreshCaptionState();
    // The captions below the object first, then its own. An object that is unbound or whose core
    // object shows no captions gets no texts.
    void updateCaptions();
    bool captionsShown() const;

    // What the object adds to the worker obstacle map, placed by the matrix, as its
    // ObstacleForWorker says: 1 its whole node, 3 each graphic group, other values nothing.
    virtual void addWorkerObstacleOutline(ObstacleMap& map, const Matrix4& world);
    int obstacleForWorker() const;

private:
    void invalidateCaptionsUp();
    void updateNameCaption();
    void updateLabelCaption();
    // The origin whose captions an inheriting object shares; none for a class of its own.
    StationaryObject* captionOrigin() const;
    // The core object, when captions of its class are shown in 3D.
    NwObj* captionedCoreObject() const;

    bool nameCaptionValid_ = true;
    bool labelCaptionValid_ = true;
    bool captionsBelowValid_ = false;
};
