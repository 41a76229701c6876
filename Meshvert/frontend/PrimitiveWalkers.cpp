/*
 * Walks a scene group in order and adds a part to the assembly for each primitive of one requested
 * kind. State and transform nodes met on the way change a state passed by value, and each matching
 * shape is built with that state as it stands then. The counter is shared by reference through the
 * recursion, so numbering runs on across nested groups.
 */
#include "Meshvert/frontend/PrimitiveWalkers.h"

#include "Meshvert/frontend/PrimitiveBreps.h"
#include "Meshvert/frontend/Vrml1Geometry.h"
#include "Meshvert/parsers/vrml1/QvCone.h"
#include "Meshvert/parsers/vrml1/QvCube.h"
#include "Meshvert/parsers/vrml1/QvCylinder.h"
#include "Meshvert/parsers/vrml1/QvGroup.h"
#include "Meshvert/parsers/vrml1/QvSceneQueries.h"
#include "Meshvert/parsers/vrml1/QvSphere.h"
#include "platform/mshk/MshkHierarchy.h"

#include <string>

namespace meshvert {

namespace {

const char* wordOf(QvNodeType kind) {
    switch (kind) {
    case QvNodeType::Cone:
        return "cone";
    case QvNodeType::Cube:
        return "cube";
    case QvNodeType::Cylinder:
        return "cylinder";
    // Also taken by any other kind, as in buildPart, where the node is then cast to QvSphere:
    // callers must pass one of the four kinds.
    default:
        return "sphere";
    }
}

MshkPart* buildPart(const QvNode& node, const std::string& name, const QvBuildContext& state,
                    const TranslatorIdentity& identity) {
    PrimitiveBreps breps(state, identity);
    switch (node.type()) {
    case QvNodeType::Cone: {
        const auto& cone = static_cast<const QvCone&>(node);
        return breps.buildConeBrep(name, cone.bottomRadius.value(), cone.height.value());
    }
    case QvNodeType::Cube: {
        const auto& cube = static_cast<const QvCube&>(node);
        return breps.buildBoxBrep(name, cube.width.value(), cube.height.value(),
                                  cube.depth.value());
    }
    case QvNodeType::Cylinder: {
        const auto& cylinder = static_cast<const QvCylinder&>(node);
        return breps.buildCylinderBrep(name, cylinder.radius.value(), cylinder.height.value());
    }
    default:
        return breps.buildSphereBrep(name, static_cast<const QvSphere&>(node).radius.value());
    }
}

} // namespace

void translatePrimitives(const QvGroup* group, QvNodeType kind, MshkAssembly& assembly,
                         QvBuildContext state, int& counter, const TranslatorIdentity& identity) {
    if (!group)
        return;
    for (int i = 0; i < group->getNumChildren(); ++i) {
        const QvNode* child = group->getChild(i);
        // Such a node is used up here: it affects the siblings after it, never those before.
        if (takeStateNode(*child, state) ||
            multiplyNodeMatrix(*child, state.transform, TransformNodes::WithTransform))
            continue;
        if (child->type() == kind) {
            // The number is used up even if no part results; the third cone is "cone3".
            std::string name = wordOf(kind) + std::to_string(++counter);
            if (name.size() > maxToolkitNameLength)
                name.resize(maxToolkitNameLength);
            if (MshkPart* part = buildPart(*child, name, state, identity)) {
                assembly.addChild(part);
                part->unref();
            }
        } else if (isQvGroupNode(child) && containsKind(static_cast<const QvGroup*>(child), kind)) {
            // The nested group starts from a copy, so transforms inside it do not carry over to
            // the siblings that follow.
            translatePrimitives(static_cast<const QvGroup*>(child), kind, assembly,
                                state.childCopy(), counter, identity);
        }
    }
}

} // namespace meshvert
