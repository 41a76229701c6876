#include "Korvant3D/scene/KvTinyGraphicsSimplifier.h"

#include "Korvant3D/scene/NodeTransforms.h"
#include "Korvant3D/scene/SceneCopy.h"
#include "Korvant3D/scene/VectorOperations.h"
#include "platform/jt/JtGroup.h"

#include <cmath>

namespace {

// The magnitudes of the placement's scale.
DCoordinate3d placementScale(JtNode& node) {
    DCoordinate3d translation;
    DCoordinate3d scale{1, 1, 1};
    Matrix4d rotation;
    decomposeMatrix(getNodeTransform(node), translation, rotation, scale);
    return {std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)};
}

// Removes the node's children that are tiny at the scale the node's ancestors and the node
// give them, each after its own tiny children went; `parentScale` is what the ancestors give.
void prune(JtNode& node, const DCoordinate3d& parentScale, double sideLength) {
    if (!node.isA(JtGroup::classType()))
        return;
    const DCoordinate3d own = placementScale(node);
    const DCoordinate3d scale{parentScale.x * own.x, parentScale.y * own.y, parentScale.z * own.z};
    auto& group = static_cast<JtGroup&>(node);
    for (int i = 0; i < group.numChildren();) {
        JtNode& child = *group.child(i);
        prune(child, scale, sideLength);
        // A node left without geometry goes as well.
        const JtBBox box = child.bBox();
        const bool tiny = (box.max[0] - box.min[0]) * scale.x <= sideLength &&
                          (box.max[1] - box.min[1]) * scale.y <= sideLength &&
                          (box.max[2] - box.min[2]) * scale.z <= sideLength;
        if (tiny)
            group.removeChild(i);
        else
            ++i;
    }
}

} // namespace

const JtType* KvTinyGraphicsSimplifier::classType() {
    static const JtType type(JtTypeId::fromGuid(0x2E91B4D7, 0x0C5F, 0x4A83,
                                                {0x86, 0x1D, 0xF4, 0x3B, 0x72, 0xA9, 0x5E, 0x0C}),
                             "KvTinyGraphicsSimplifier", JtSimplifier::classType(),
                             sizeof(KvTinyGraphicsSimplifier),
                             Jt::createDefault<KvTinyGraphicsSimplifier>);
    return &type;
}

JtRef<JtBase> KvTinyGraphicsSimplifier::_virtualClone() const {
    return new KvTinyGraphicsSimplifier(*this);
}

bool KvTinyGraphicsSimplifier::_apply(const JtNode& root, JtRef<JtNode>& result) {
    result = deepCopySceneSubtree(root);
    prune(*result, {1, 1, 1}, sideLength_);
    return true;
}
