// A frame of the 3D object tree, the counterpart of a frame of the core's model: a stationary
// object that contains others, finds them by name (letter case aside) and keeps their names
// unique in itself and in every frame derived from it, and that carries what a 3D window
// showing it uses: its background colour, camera animation paths, point cloud and view options.
// Stored under the class keyword "Network".
#pragma once

#include "Korvant3D/model/Attribute_NetworkViewOptions.h"
#include "Korvant3D/model/ChildNameIndex.h"
#include "Korvant3D/model/StationaryObject.h"

class KORVANT_3D_API Network3D : public StationaryObject {
public:
    static XQHRuntimeClass myClass;
    static const std::int32_t classNumber;

    enum NetworkAttributeIndex : int {
        backgroundColorAttribute = 22,
        cameraAniPathsAttribute = 23,
        pointCloudConfigurationAttribute = 24,
        viewOptionsAttribute = 25,
    };
    static constexpr int lastAttributeIndex = viewOptionsAttribute;

    Network3D(GraphObject* parent, GraphObject* origin, int mode);
    // The frame leaves the point clouds.
    ~Network3D() override;
    static Network3D* createNetworkObject(GraphObject* parent, GraphObject* origin, int mode) {
        return create<Network3D>(parent, origin, mode);
    }

    const XQHRuntimeClass* getMetaClass() const override { return &myClass; }
    GraphObject* createCopy(int mode, GraphObject* parent, int) override {
        return createNetworkObject(parent, this, mode);
    }
    // A copy takes the frame's content along, also what stands for core objects unless
    // `skipCoreBound` is set: the core then makes and binds those itself.
    GraphObject* duplicate(GraphObject* parent, int mode, int skipCoreBound) override;
    int lookupAttributeIndex(const char* name) const override;
    // Older texts' camera path lists go into the camera paths, their "ShowConnections" into
    // the view options.
    bool readLegacyAttribute(const Attribute& read, const char* keyword,
                             const std::array<int, 4>& commonVersion) override;
    // New view options go to the views opened on the frame, and every view redraws.
    void attributeChanged(Attribute* attribute, const void* source) override;

    // Showing its content, the frame measures its visible graphic groups and then each child
    // that is neither internal nor movable by the child's own measure; else its own graphics.
    void getBoundingBoxIn(const Matrix4& matrix, JtBBox& out) const override;
    // The frame's own obstacles; with ObstacleForWorker 3 also those of each stationary object
    // in it that stands for a core object, placed in the frame.
    void addWorkerObstacleOutline(ObstacleMap& map, const Matrix4& world) override;

    // Movable objects are never filed by name. Flag 1 makes a name in use unique in the frame
    // and its heirs; without it such a child is refused.
    void addChild(GraphObject* child, int flag) override;
    void removeChild(GraphObject* child) override;
    bool filesChildByName(const GraphObject& child) const override;
    // False when the child is refused.
    bool addIndexedChild(GraphObject* child, bool makeUnique);
    // The child filed under the name; null when none.
    GraphObject* findChild(const char* name) const;
    int reindexChild(GraphObject* child, const char* oldName);
    // Also "A.B" through the child A.
    GraphObject* findByPath(const char* path) override;
    // Binds the frame and, with `recursive`, each child to the core child of its name: a child
    // of the wrong kind gives the name up; one without a core child stays as it is.
    void linkCoreObject(NwObj* coreFrame, bool recursive) override;

    // No child of the frame nor of any frame derived from it (recursively) carries the name.
    static bool isNameFreeInNetworkAndHeirs(const Network3D& network, const char* name);
    // The name (or "Object_" for an invalid one), followed by the first counter from 1 where it
    // is not free in the frame and its heirs. Valid until the next call.
    static const char* makeUniqueNameInNetwork(const Network3D& network, const char* name);
    // Moves the object into the frame. With a name, an object of the frame that carries it
    // gives it up for a unique one and the object takes it; without, the object takes its
    // origin's name again. Its movable children are numbered in their classes' tables; it
    // counts as made on its own.
    static void placeInNetwork(Network3D& network, GraphObject* object, const char* name);

    NetworkViewOptions viewOptions() const;
    // Through the change protocol; nothing when the options already are so.
    void setViewOptions(NetworkViewOptions options);
    void setViewOption(NetworkViewOptions::Bit bit, bool on);

private:
    // The views opened on the frame, and on the frames inheriting its options, show them: a
    // scene's record of a view its outside graphics, a view drawn in a window every option.
    void applyViewOptionsInViews();

    ChildNameIndex childIndex_;
};
