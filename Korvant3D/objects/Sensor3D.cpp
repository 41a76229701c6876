/*
 * Builds a sensor's picture from three primitives, a see-through beam and a housing at either end,
 * and places it on its owner. The create function sets the id and name, then builds the barrier in
 * local coordinates, with the beam along y, and last writes the point and rotation into the
 * attributes. A sensor being read starts bare and takes its id from the stream before the base
 * class reads the rest. Visibility is worked out on each call from the owner and the core, so
 * nothing about it is stored here.
 */
#include "Korvant3D/objects/Sensor3D.h"

#include "Korvant3D/model/Attribute_Coordinate.h"
#include "Korvant3D/model/Attribute_Rotation.h"
#include "Korvant3D/objects/ExtrusionObject.h"
#include "Korvant3D/scene/NodeMaterials.h"
#include "Korvant3D/scene/NodeTransforms.h"
#include "Korvant3D/scene/PrimitiveMeshes.h"
#include "Korvant3D/scene/VectorOperations.h"
#include "KorvantBase/MetaClassInitializer.h"
#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"
#include "platform/jt/JtString.h"

#include <numbers>
#include <string>
#include <string_view>

XQHRuntimeClass Sensor3D::myClass{&GraphObject::myClass, 0, 0, "Sensor", sizeof(Sensor3D)};

namespace {

// Defined after myClass because initialisers in one source file run in the order they are written.
const MetaClassInitializer sensorRecord(&Sensor3D::myClass);

constexpr std::string_view idKeyword = "SensorID";

constexpr double beamRadius = 0.01;
// The beam height below comes to 0.04 - 0.01 - (0.0125 - 0.01) = 0.0275. That is 0.0125 under the
// housing's full height, the same as half its width, so the beam keeps a 0.0025 margin in both
// directions.
constexpr DCoordinate3d housingSize{0.025, 0.005, 0.04};
// The beam runs between the housings, at the height of their upper part.
constexpr double beamHeight = housingSize.z - beamRadius - (housingSize.x * 0.5 - beamRadius);

// A toolkit shininess from 1 to 128 as the record's fraction.
constexpr double shininessFraction(double shininess) {
    // 1 gives 0 and 128 gives 1; the beam's 2 becomes 1/127, about 0.008.
    return (shininess - 1) / 127;
}

// Made once, on the first barrier built, and shared by every sensor.
JtMaterial& beamMaterial() {
    static const JtRef<JtMaterial> material = [] {
        NodeMaterialRecord record;
        record.diffuse = 0x000000;
        record.transparency = 0.75;
        record.ambient = 0x000000;
        record.specular = 0x000000;
        // The other three colours are black, so the beam's blue comes from the emissive part
        // alone.
        record.emissive = 0x0000FF;
        record.shininess = shininessFraction(2);
        return createJtMaterial(record);
    }();
    return *material;
}

JtMaterial& housingMaterial() {
    static const JtRef<JtMaterial> material = [] {
        NodeMaterialRecord record;
        record.diffuse = 0x606060;
        record.ambient = 0x202020;
        record.specular = 0x608080;
        record.emissive = 0x000000;
        record.shininess = shininessFraction(10);
        return createJtMaterial(record);
    }();
    return *material;
}

JtRef<JtNode> withMaterial(JtRef<JtNode> node, JtMaterial& material, const Matrix4d& placement) {
    setNodeTransform(*node, placement);
    node->appendAttribute(JtRef<JtMaterial>(&material));
    return node;
}

} // namespace

Sensor3D* Sensor3D::create(GraphObject& owner, std::int32_t number, int side, double beamStart,
                           double beamEnd, const DCoordinate3d& point, double turn, double tilt) {
    auto* sensor = GraphObject::create<Sensor3D>(&owner, nullptr, 0);
    // Number 5 on side 2 gives 5 * 4 + 2 = 22, which number() and side() split again. The name
    // carries only the number, so the barriers of both tracks can share one.
    sensor->id_ = makeId(number, side);
    sensor->setName((namePrefix + std::to_string(number)).c_str());
    sensor->buildBarrier(beamStart, beamEnd);
    sensor->setPlacement(point, turn, tilt);
    sensor->setFlag(notCopiedWithParent, true);
    return sensor;
}

Sensor3D* Sensor3D::createEmpty(GraphObject& owner) {
    auto* sensor = GraphObject::create<Sensor3D>(&owner, nullptr, 0);
    sensor->setFlag(notCopiedWithParent, true);
    return sensor;
}

void Sensor3D::buildBarrier(double beamStart, double beamEnd) {
    const double depth = housingSize.y;
    Matrix4d beamPlacement;
    rotateMatrix(beamPlacement, {-1, 0, 0}, std::numbers::pi / 2);
    // One housing depth in from the start, so the beam begins at the housing's inner face.
    appendTranslation(beamPlacement, {0, beamStart + depth, beamHeight});
    // The beam loses a housing depth at each end: from -0.5 to 0.5 it is 0.99 long and the
    // housings' centres lie at -0.4975 and 0.4975. The span must therefore be longer than 0.01.
    importGraphicNode(
        *withMaterial(createCylinderPrimitive(beamRadius, beamEnd - beamStart - 2 * depth),
                      beamMaterial(), beamPlacement),
        JtString());
    for (const double y : {beamStart + depth / 2, beamEnd - depth / 2})
        importGraphicNode(*withMaterial(createBoxPrimitive(housingSize), housingMaterial(),
                                        makeTranslation({0, y, 0})),
                          JtString());
}

void Sensor3D::setPlacement(const DCoordinate3d& point, double turn, double tilt) {
    Matrix4d turning;
    // The order matters: tilt comes first, about the untouched y axis, and the turn then swings
    // the tilted barrier about the vertical.
    rotateMatrix(turning, {0, -1, 0}, tilt);
    rotateMatrix(turning, {0, 0, -1}, turn);
    AxisRotation rotation;
    // Without an axis and angle from the matrix, the default rotation is stored instead of
    // half-filled values.
    if (!getMatrixAxisAngleOf(turning, rotation.axis, rotation.angle))
        rotation = AxisRotation{};
    if (auto* position = dynamic_cast<Attribute_Coordinate*>(attribute(positionAttribute)))
        position->set(point);
    if (auto* setting = dynamic_cast<Attribute_Rotation*>(attribute(rotationAttribute)))
        setting->set(rotation);
}

bool Sensor3D::isShown() const {
    NwObj* onLine = line();
    if (!onLine)
        return true;
    // Not null here, since line() finds a core object only through a parent.
    const GraphObject* owner = parent();
    // An owner that is not an extrusion has no such switch and counts as showing its sensors.
    const bool ownerShows = !owner->isKindOf(ExtrusionObject::myClass) ||
                            static_cast<const ExtrusionObject*>(owner)->showsSensors();
    return ownerShows && VantrixAPI::isSensorOnValidPosition(onLine, number());
}

void Sensor3D::writeToStream(ObjFileWriter& writer) const {
    writer.writeKeyword(idKeyword);
    writer.writeSpacedInt(id_);
    GraphObject::writeToStream(writer);
}

int Sensor3D::readFromStream(ObjFileReader& reader) {
    // A record without the keyword leaves the id as it was and goes straight to the base class.
    // The id has to come first, matching the order in writeToStream.
    if (std::string_view(reader.peekKeyword()) == idKeyword) {
        reader.consumeKeyword();
        id_ = reader.readInt();
    }
    return GraphObject::readFromStream(reader);
}
