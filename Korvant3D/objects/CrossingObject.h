// The 3D object of a crossing of tracks or conveyors and of a converter: a centre piece and up to
// four arms, each a short path. Path 0 runs along the centre piece; every further path is an arm
// from its outer end, where connectors attach, to its inner end on the centre piece. The arms
// are drawn with the shanks' elements, the centre piece with the plate's, and units cross on
// the MU paths generated from the arms. Stored under the class keyword "CrossingObject".
#pragma once

#include "Korvant3D/model/ExtrusionConfiguration.h"
#include "Korvant3D/model/StationaryObject.h"
#include "KorvantCore/graphics/DCoordinate3d.h"

#include <optional>
#include <string>
#include <vector>

class VisualCrossing;
struct NamedPointList;

class KORVANT_3D_API CrossingObject : public StationaryObject {
public:
    static XQHRuntimeClass myClass;
    static const std::int32_t classNumber;

    // A path is a list of points, each a list of reals beginning with x, y and z.
    using Path = std::vector<std::vector<double>>;
    using Paths = std::vector<Path>;

    enum CrossingAttributeIndex : int {
        extPathsAttribute = 22,
        extShanksConfigurationAttribute = 23,
        extPlateConfigurationAttribute = 24,
        aniGravityModeAttribute = 25,
        animationOffsetAttribute = 26,
    };
    static constexpr int lastAttributeIndex = animationOffsetAttribute;
    // Arms and the centre piece at most.
    static constexpr int maximumPathCount = 5;
    static constexpr const char* defaultPathName = "Default";
    static constexpr const char* crossPathName = "Cross";

    // Without origin: a centre piece of 1 m along x with an arm of 1.5 m at either end, both
    // configurations one element "ExtrusionGroup1", the graphic generated.
    CrossingObject(GraphObject* parent, GraphObject* origin, int mode);
    // The crossing-points editor leaves the registry with the object.
    ~CrossingObject() override;
    static CrossingObject* createCrossingObject(GraphObject* parent, GraphObject* origin,
                                                int mode) {
        return create<CrossingObject>(parent, origin, mode);
    }
    static CrossingObject* createCrossingClassFromScratch(GraphObject* parent) {
        return createCrossingObject(parent, nullptr, 4);
    }

    const XQHRuntimeClass* getMetaClass() const override { return &myClass; }
    GraphObject* createCopy(int mode, GraphObject* parent, int) override;
    int lookupAttributeIndex(const char* name) const override;
    void attributeChanged(Attribute* attribute, const void* source) override;
    // Older texts' crossing keywords become today's settings, announcing nothing.
    bool readLegacyAttribute(const Attribute& read, const char* keyword,
                             const std::array<int, 4>& commonVersion) override;

    const Paths& paths() const;
    const ExtrusionConfigurationList& shanksConfiguration() const;
    const ExtrusionConfigurationList& plateConfiguration() const;
    // Through the change protocol.
    void setPaths(const Paths& paths);
    // The lane name of a crossing's lane 0 to 19: "Crossing00" to "Crossing19".
    static std::string laneName(int lane);

    // The editor of the arms' outer ends, null while none is open.
    VisualCrossing* crossingPointsEditor() const { return crossingPointsEditor_; }
    void setCrossingPointsEditor(VisualCrossing* editor) { crossingPointsEditor_ = editor; }

    // The centre piece in the plate's elements and every arm in the shanks', each a group of
    // its own under the generated default group.
    void createDefaultGraphic() override;

    // Only for an object bound to a core object. A crossing of tracks with all four arms gets
    // its twenty lanes, five for each direction of travel (in on the arms 3, 4, 1 and 2): in on
    // the arm, the left turn, straight on, the right turn, and out on the arm straight ahead.
    // Any other object (a converter among them) gets its path "Default" across the centre, a
    // converter also its path "Cross" through the converting point.
    void generateAnimationPaths();
    // "Default", "Cross" for a converter and the lanes for a crossing of tracks: those the object
    // makes again whenever its shape changes.
    bool isGeneratedAnimationPathName(const char* name) const;

    // Entrance, exit, left and right are the outer ends of the arms 3, 1, 4 and 2, through the
    // object's world scale; the bounding box's points while the arm is missing.
    DCoordinate3d getReferencePoint(int type, bool flag,
                                    const DCoordinate3d* towards) const override;
    Extent getExtent(int type, bool flag) const override;
    // With two arms or more: the arms' outer ends and the points half a metre to either side,
    // at the lower and upper height of the object's box.
    void getBoundingBoxIn(const Matrix4& matrix, JtBBox& out) const override;

private:
    // The arm of a connection side's outer end; none while the crossing lacks that arm.
    std::optional<DCoordinate3d> armEnd(int type) const;
    // The lanes of a crossing of tracks, the pitch between a lane and its opposite one apart.
    void generateLanes(std::vector<NamedPointList>& animations, double pitch) const;
    void generateConverterPaths(std::vector<NamedPointList>& animations) const;
    // Eight reals a point, the animation offset added, oriented for the gravity mode.
    void setGeneratedPath(std::vector<NamedPointList>& animations, const char* name,
                          const std::vector<std::vector<double>>& points) const;
    // With automatic graphics the generated graphic is built again and the views redraw; the
    // MU paths follow in any case.
    void shapeChanged();

    VisualCrossing* crossingPointsEditor_ = nullptr;
};
