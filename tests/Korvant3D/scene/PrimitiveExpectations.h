// What tests read off the parts of a generated primitive: transforms, obstacle classes, sizes.
#pragma once

#include "Korvant3D/scene/MaterialParameters.h"
#include "Korvant3D/scene/NodeMaterials.h"
#include "Korvant3D/scene/NodePropertyKeys.h"
#include "Korvant3D/scene/VectorOperations.h"
#include "platform/jt/JtGroup.h"
#include "platform/jt/JtShape.h"
#include "platform/jt/JtXform.h"

#include <cmath>

inline Matrix4d partTransform(const JtNode& node) {
    for (int i = 0; i < node.numAttributes(); ++i)
        if (node.attribute(i)->isA(JtXform::classType()))
            return static_cast<const JtXform*>(node.attribute(i))->matrix();
    return {};
}

inline DCoordinate3d partTranslation(const JtNode& node) {
    const Matrix4d matrix = partTransform(node);
    return {matrix[12], matrix[13], matrix[14]};
}

inline int partObstacleClass(const JtNode& node) {
    const auto* value = static_cast<const JtInt32PropAtom*>(
        node.propValue(nodePropertyKey(NodeKey::ObstacleForWorker).get()));
    return value ? value->value() : 0;
}

inline const JtGroup& childGroup(const JtGroup& group, int index) {
    return static_cast<const JtGroup&>(*group.child(index));
}

inline const JtTopoMesh& shapeMesh(const JtNode& node) {
    return static_cast<const JtTriStripSet&>(node).mesh();
}

// The size of the first box of an aggregate set.
inline DCoordinate3d primitiveBoxSize(const JtNode& node) {
    const JtAggPrimSet::Primitive& box = static_cast<const JtAggPrimSet&>(node).primitive(0);
    return {box.second[0] - box.first[0], box.second[1] - box.first[1],
            box.second[2] - box.first[2]};
}

// A material of that diffuse colour; the others set so that they show.
inline MaterialParameters diffuseMaterial(std::uint32_t diffuse) {
    MaterialParameters material;
    material.diffuse = diffuse;
    material.ambient = 0x101010;
    material.shininess = 0.5;
    material.overrideVertexColors = true;
    return material;
}

// The diffuse colour of the material the node wears, unset when it wears none.
inline std::uint32_t wornDiffuse(const JtNode& node) {
    const JtMaterial* material = findUserMaterial(node);
    if (!material)
        return MaterialParameters::unset;
    NodeMaterialRecord record;
    readJtMaterial(material, record);
    return record.diffuse;
}

inline double vectorLength(const DCoordinate3d& v) {
    return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
}
