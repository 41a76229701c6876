/*
 * Gives the robot class its one attribute of its own, its geometry and the analysis of its arm.
 * Constants set up while the program loads register the class and the attribute's name; the
 * constructor then declares the attribute for each object. Sides and boxes are mostly taken from
 * the visible graphics, with the base class's box used where the whole object counts. The arm is
 * found anew on each call by walking down the object tree, so nothing about its levels is stored
 * here.
 */
#include "Korvant3D/objects/Robot.h"

#include "Korvant3D/model/AttrObjectNamePairIndexedAnimations.h"
#include "Korvant3D/model/AttributeFactory.h"
#include "Korvant3D/model/AttributeKeywordIndex.h"
#include "Korvant3D/model/AttributeNames.h"
#include "Korvant3D/model/Attribute_Int.h"
#include "Korvant3D/scene/GraphicCreationParameters.h"
#include "Korvant3D/scene/KvGraphic.h"
#include "Korvant3D/scene/KvObject.h"
#include "Korvant3D/scene/NodePropertyKeys.h"
#include "Korvant3D/scene/VectorOperations.h"
#include "KorvantBase/MetaClassInitializer.h"
#include "KorvantBase/Object.h"

#include <cstring>
#include <numbers>

XQHRuntimeClass Robot::myClass{&StationaryObject::myClass, 0, 0, "Robot", sizeof(Robot)};
const std::int32_t Robot::classNumber = ++uniqueClassIdCounter;

namespace {

const MetaClassInitializer robotRecord(&Robot::myClass);

// Kinds and names run in parallel: entry i of both belongs to attribute
// robotArmAnimationsAttribute + i, and the count is taken from the kinds.
constexpr int robotAttributeKinds[] = {kindObjectNamePairIndexedAnimations};
constexpr const char* robotAttributeNames[] = {"RobotArmAnimations"};
constexpr int robotAttributeCount = static_cast<int>(std::size(robotAttributeKinds));

// Has to stay below the definition of classNumber: constants of one source file are initialised in
// order, and the number would still be 0 if this ran first.
const bool robotAttributeNamesRegistered =
    (AttributeNames::registerNames(Robot::classNumber, robotAttributeNames,
                                   Robot::robotArmAnimationsAttribute, robotAttributeCount),
     true);

// The last version whose texts stored the robot's own rotation.
constexpr std::array<int, 4> firstVersionWithoutRobotRotation{1, 6, 16, 3};
// Graphics made from creation parameters of this kind are left out of the robot's box.
constexpr char16_t kindOutsideRobotBox = u'E';

// Walks up from the object, which itself counts as inside the part. The walk ends before the
// robot, so the robot as object gives false for every part.
bool liesInsidePart(const GraphObject* object, const GraphObject* part, const GraphObject* robot) {
    for (const GraphObject* o = object; o && o != robot; o = o->parent())
        if (o == part)
            return true;
    return false;
}

// Turns on the left of the matrix, in the order listed, for each MUSideToAttach value.
struct MUSideTurn {
    DCoordinate3d axis;
    double degrees;
};
struct MUSideTurns {
    int side;
    std::array<MUSideTurn, 2> turns;
    int count;
};
constexpr MUSideTurns muSideTurns[] = {
    {2, {{{{0, 1, 0}, 90}, {{0, 0, 1}, 180}}}, 2},
    {3, {{{{-1, 0, 0}, 90}, {}}}, 1},
    {4, {{{{1, 0, 0}, 90}, {}}}, 1},
    {5, {{{{0, 1, 0}, 90}, {}}}, 1},
};

} // namespace

Robot::Robot(GraphObject* parent, GraphObject* origin, int mode)
    : StationaryObject(parent, origin, mode) {
    declareAttributes(classNumber, robotArmAnimationsAttribute, robotAttributeKinds,
                      robotAttributeCount, origin, mode);
}

Robot::~Robot() = default;

int Robot::lookupAttributeIndex(const char* name) const {
    // Built on the first call and shared by all robots after that. The robot's own names are
    // looked up before those of the base class.
    static const AttributeKeywordIndex index = [] {
        AttributeKeywordIndex built;
        built.add(robotAttributeNames, robotArmAnimationsAttribute, robotAttributeCount);
        return built;
    }();
    const int own = index.find(name);
    return own >= 0 ? own : StationaryObject::lookupAttributeIndex(name);
}

bool Robot::readLegacyAttribute(const Attribute& read, const char* keyword,
                                const std::array<int, 4>& commonVersion) {
    if (keyword && std::strcmp(keyword, "Rotation") == 0 &&
        commonVersion < firstVersionWithoutRobotRotation)
        return true;
    return StationaryObject::readLegacyAttribute(read, keyword, commonVersion);
}

// The cast relies on the constructor having declared this index with
// kindObjectNamePairIndexedAnimations; another kind there would make it undefined.
AttrObjectNamePairIndexedAnimations& Robot::armAnimations() const {
    return *static_cast<AttrObjectNamePairIndexedAnimations*>(
        attribute(robotArmAnimationsAttribute));
}

JtBBox Robot::getGraphicsBoundingBox() const {
    JtBBox result;
    if (KvObject* node = sceneNode())
        for (int i = 0; i < node->numChildren(); ++i) {
            JtNode* child = node->child(i);
            if (!child || !child->isA(KvGraphic::classType()))
                continue;
            const auto& group = static_cast<const KvGraphic&>(*child);
            if (!group.hasGraphicFlag(KvGraphic::visible) ||
                group.hasGraphicFlag(KvGraphic::internal))
                continue;
            // The parts are gathered in the group's own frame first, and the group's transforms
            // are then applied once to the whole box.
            JtBBox groupBox;
            for (int k = 0; k < group.numChildren(); ++k) {
                const JtNode* part = group.child(k);
                if (!part)
                    continue;
                const JtRef<GraphicCreationParameters> made = getGraphicCreationParameters(*part);
                if (made && made->kind() == kindOutsideRobotBox)
                    continue;
                groupBox.extendBy(part->bBox());
            }
            // A visible group without any counted part still adds its own origin, so the robot's
            // box reaches to where the group stands.
            if (groupBox.isEmpty())
                groupBox.extend({0, 0, 0});
            result.extendBy(group.throughTransforms(groupBox));
        }
    if (result.isEmpty())
        result.extend({0, 0, 0});
    return result;
}

DCoordinate3d Robot::getReferencePoint(int type, bool, const DCoordinate3d* towards) const {
    if (type == sideNone)
        return {};
    // Only the top is taken from the full bounding box; the other sides lie on the box of the
    // visible graphics, as in getExtent for low and high x.
    return referencePointOfBox(type == sideTop ? getBoundingBox(false) : getGraphicsBoundingBox(),
                               type, towards);
}

GraphObject::Extent Robot::getExtent(int type, bool flag) const {
    if (type == sideLowX || type == sideHighX)
        return extentOfBox(getGraphicsBoundingBox(), type);
    return StationaryObject::getExtent(type, flag);
}

void Robot::getBoundingBoxIn(const Matrix4& matrix, JtBBox& out) const {
    transformBox(matrix, out, getBoundingBox(false));
    transformBox(matrix, out, getGraphicsBoundingBox());
}

// The result is false in every case; what matters to the caller is the changed correction. A
// missing attribute reads as 0, which has no row in the table, so the correction stays as it was.
bool Robot::isBoundToCore(Matrix4& correction) const {
    const auto* side = dynamic_cast<const Attribute_Int*>(attribute(muSideToAttachAttribute));
    const int value = side ? side->value() : 0;
    for (const MUSideTurns& row : muSideTurns) {
        if (row.side != value)
            continue;
        for (int i = 0; i < row.count; ++i) {
            Matrix4 turn;
            rotateMatrix(turn, row.turns[std::size_t(i)].axis,
                         row.turns[std::size_t(i)].degrees * std::numbers::pi / 180);
            // Each turn goes to the left of what is there, so the order in the table counts: for
            // side 2 the 90 degrees about y are applied to the correction first, then the 180
            // degrees about z.
            correction = turn.mult(correction);
        }
    }
    return false;
}

// Takes the first child that fits and ignores later ones, so an arm has one part per level. The
// exact class test is also what makes the cast valid.
StationaryObject* Robot::armPartOf(const GraphObject& object) {
    for (GraphObject* child = object.firstChild(); child; child = child->nextSibling())
        if (!child->coreObject() && child->isMemberOf(StationaryObject::myClass))
            return static_cast<StationaryObject*>(child);
    return nullptr;
}

Robot::ArmStructure Robot::analyseArm(const GraphObject* holdingObject) const {
    ArmStructure arm;
    // Each part found becomes the parent searched next. The walk ends at the first level without a
    // part, or at maxArmLevels, which keeps the index within the array.
    for (const GraphObject* above = this; arm.partCount < maxArmLevels; ++arm.partCount) {
        StationaryObject* part = armPartOf(*above);
        if (!part)
            break;
        arm.parts[std::size_t(arm.partCount)] = part;
        above = part;
    }
    const GraphObject* holder = holdingObject ? holdingObject : this;
    // The levels whose parts hold the unit, in the order they are tried; level 1 also serves a
    // unit held by level 2, there being no two-joint arm.
    for (const int level : {5, 4, 3, 1}) {
        if (level > arm.partCount ||
            !liesInsidePart(holder, arm.parts[std::size_t(level - 1)], this))
            continue;
        arm.jointCount = level;
        arm.depth = 1;
        return arm;
    }
    // Reached when no tried part holds the object, as with a null holdingObject: zero joints and
    // depth 0, with the parts found still filled in.
    return arm;
}
