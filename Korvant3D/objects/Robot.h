// The 3D object of the core's pick-and-place robot: a stationary object whose content is an
// articulated arm of nested arm parts that the motions turn as joints, with the arm's paths
// between stations as its own setting. Stored under the class keyword "Robot".
#pragma once

#include "Korvant3D/model/GenObjLink.h"
#include "Korvant3D/model/StationaryObject.h"

#include <array>
#include <memory>
#include <vector>

class AttrObjectNamePairIndexedAnimations;

class KORVANT_3D_API Robot : public StationaryObject {
public:
    static XQHRuntimeClass myClass;
    static const std::int32_t classNumber;

    enum RobotAttributeIndex : int { robotArmAnimationsAttribute = 22 };
    static constexpr int lastAttributeIndex = robotArmAnimationsAttribute;
    // Arms have at most this many levels of parts.
    static constexpr int maxArmLevels = 5;

    // What the arm turns: how many joints, and how many levels below the robot the first lies
    // (0: the robot turns as a whole). parts[k] is the arm part of level k + 1.
    struct ArmStructure {
        int jointCount = 0;
        int depth = 0;
        int partCount = 0;
        std::array<StationaryObject*, maxArmLevels> parts{};
    };

    Robot(GraphObject* parent, GraphObject* origin, int mode);
    ~Robot() override;
    static Robot* createRobot(GraphObject* parent, GraphObject* origin, int mode) {
        return create<Robot>(parent, origin, mode);
    }
    // A robot class of its own, without origin.
    static Robot* createRobotClass(GraphObject* root) { return createRobot(root, nullptr, 4); }

    const XQHRuntimeClass* getMetaClass() const override { return &myClass; }
    GraphObject* createCopy(int mode, GraphObject* parent, int) override {
        return createRobot(parent, this, mode);
    }
    int lookupAttributeIndex(const char* name) const override;
    // Texts older than 1.6.16.3 stored a rotation of the robot that is no longer used.
    bool readLegacyAttribute(const Attribute& read, const char* keyword,
                             const std::array<int, 4>& commonVersion) override;

    AttrObjectNamePairIndexedAnimations& armAnimations() const;

    // Geometry: the box of the visible, not internal graphic groups in the robot's frame (the
    // point at the origin when there is none); the entrance and exit sides are its vertical
    // edges at the low and high x.
    JtBBox getGraphicsBoundingBox() const;
    DCoordinate3d getReferencePoint(int type, bool flag,
                                    const DCoordinate3d* towards) const override;
    Extent getExtent(int type, bool flag) const override;
    void getBoundingBoxIn(const Matrix4& matrix, JtBBox& out) const override;
    // A held unit is turned onto the side MUSideToAttach names; the robot answers for itself.
    bool isBoundToCore(Matrix4& correction) const override;

    // The arm part below an object: its first child without core object that is exactly a
    // stationary object; null for none.
    static StationaryObject* armPartOf(const GraphObject& object);
    // The joints that turn the holding object (the robot's when null) to its targets.
    ArmStructure analyseArm(const GraphObject* holdingObject) const;

    // The objects the last motion drives; links of deleted objects read null.
    using JointLink = GenObjLink<StationaryObject>;
    std::vector<std::unique_ptr<JointLink>>& movingJoints() { return movingJoints_; }

private:
    std::vector<std::unique_ptr<JointLink>> movingJoints_;
};
