#include "Korvant3D/scene/NodeTransforms.h"

#include "Korvant3D/scene/KvGraphic.h"
#include "Korvant3D/scene/KvObject.h"
#include "platform/jt/JtFileReader.h"
#include "platform/jt/JtFileWriter.h"
#include "platform/jt/JtGroup.h"
#include "platform/jt/JtInstance.h"
#include "platform/jt/JtMaterial.h"
#include "platform/jt/JtShape.h"
#include "platform/jt/JtXform.h"
#include "platform/jt/VisMetaDataNode.h"
#include "tests/Korvant3D/scene/MatrixExpectations.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr double close = 1e-9;

Matrix4d moveBy(double x, double y, double z) {
    return makeTranslation({x, y, z});
}

Matrix4d turn(const DCoordinate3d& axis, double angle) {
    Matrix4d matrix;
    rotateMatrix(matrix, axis, angle);
    return matrix;
}

Matrix4d scaleBy(double x, double y, double z) {
    Matrix4d matrix;
    matrix[0] = x;
    matrix[5] = y;
    matrix[10] = z;
    return matrix;
}

// M_last × … × M_first: how the node's transforms act on its points.
Matrix4d ownTransform(const JtNode& node) {
    Matrix4d product;
    for (int i = node.numAttributes() - 1; i >= 0; --i) {
        if (node.attribute(i)->isA(JtXform::classType()))
            product = product.mult(static_cast<const JtXform*>(node.attribute(i))->matrix());
    }
    return product;
}

// Where a point of the leaf lands, through the leaf and each node up to the root.
DCoordinate3d world(const DCoordinate3d& point, const std::vector<const JtNode*>& leafToRoot) {
    Matrix4d product;
    for (const JtNode* node : leafToRoot)
        product = product.mult(ownTransform(*node));
    return transformed(product, point);
}

std::vector<NodeKey> layerOrder(const JtNode& node) {
    static const NodeKey keys[] = {NodeKey::TemporaryTransform, NodeKey::PathToolTransform,
                                   NodeKey::PermanentTransform, NodeKey::SelectionTransform,
                                   NodeKey::AnimationTransform};
    std::vector<NodeKey> order;
    for (int i = 0; i < node.numAttributes(); ++i) {
        for (NodeKey key : keys) {
            if (hasTag(*node.attribute(i), key))
                order.push_back(key);
        }
    }
    return order;
}

const DCoordinate3d probes[] = {{0, 0, 0}, {1, 2, 3}, {-4, 0.5, 7}};

class NodeTransforms : public testing::Test {
protected:
    void SetUp() override { initPropertyKeys(); }

    JtRef<JtGroup> node{new JtGroup};
};

TEST_F(NodeTransforms, TwoUntaggedTransformsReadAsTheLaterTimesTheEarlier) {
    const Matrix4d a = turn({0, 0, 1}, 0.5).mult(moveBy(1, 0, 0));
    const Matrix4d b = scaleBy(2, 1, 1).mult(moveBy(0, 3, 0));
    node->appendAttribute(JtRef<JtAttribute>(new JtXform(a)));
    node->appendAttribute(JtRef<JtAttribute>(new JtXform(b)));
    expectNear(getNodeTransform(*node), b.mult(a), close);
    ASSERT_EQ(node->numAttributes(), 1);
    EXPECT_EQ(layerOrder(*node), std::vector{NodeKey::PermanentTransform});
    EXPECT_FALSE(node->attribute(0)->option(JtAttribute::Option::Third));
}

TEST_F(NodeTransforms, AnIdentityPlacementLeavesNoTransform) {
    ASSERT_TRUE(setNodeTransform(*node, moveBy(1, 2, 3)));
    EXPECT_EQ(getNodeTransform(*node), moveBy(1, 2, 3));
    ASSERT_TRUE(setNodeTransform(*node, Matrix4d()));
    EXPECT_EQ(node->numAttributes(), 0);
    node->appendAttribute(JtRef<JtAttribute>(new JtXform(moveBy(1, 0, 0))));
    node->appendAttribute(JtRef<JtAttribute>(new JtXform(moveBy(-1, 0, 0))));
    EXPECT_EQ(getNodeTransform(*node), Matrix4d()) << "a product of identity is dropped";
    EXPECT_EQ(node->numAttributes(), 0);
}

TEST_F(NodeTransforms, LayersStandInTheirOrderBehindOtherAttributes) {
    const JtRef<JtAttribute> material(new JtMaterial);
    node->appendAttribute(material);
    ASSERT_TRUE(setAnimationTransform(*node, moveBy(0, 0, 1)));
    ASSERT_TRUE(setSelectionTransform(*node, moveBy(0, 1, 0)));
    ASSERT_TRUE(setPathToolTransform(*node, moveBy(1, 0, 0)));
    // The path tool leaves the animation layer where it is.
    EXPECT_EQ(layerOrder(*node),
              (std::vector{NodeKey::AnimationTransform, NodeKey::PathToolTransform,
                           NodeKey::SelectionTransform}));
    ASSERT_TRUE(setNodeTransform(*node, moveBy(5, 0, 0)));
    const std::vector expected{NodeKey::PathToolTransform, NodeKey::PermanentTransform,
                               NodeKey::SelectionTransform, NodeKey::AnimationTransform};
    EXPECT_EQ(layerOrder(*node), expected);
    EXPECT_EQ(node->attribute(0), material.get());
    for (int i = 1; i < node->numAttributes(); ++i) {
        EXPECT_EQ(node->attribute(i)->option(JtAttribute::Option::Third),
                  !hasTag(*node->attribute(i), NodeKey::PermanentTransform));
    }
    // A node that has its permanent layer keeps its order.
    ASSERT_TRUE(setNodeTransform(*node, moveBy(6, 0, 0)));
    EXPECT_EQ(layerOrder(*node), expected);
    EXPECT_EQ(getNodeTransform(*node), moveBy(6, 0, 0));
}

TEST_F(NodeTransforms, TheAnimationLayerIsSetReadAndRemoved) {
    ASSERT_TRUE(setNodeTransform(*node, moveBy(1, 0, 0)));
    EXPECT_FALSE(setAnimationTransform(*node, Matrix4d())) << "nothing to remove";
    const Matrix4d animated = turn({0, 1, 0}, 0.3).mult(moveBy(0, 2, 0));
    ASSERT_TRUE(setAnimationTransform(*node, animated));
    EXPECT_EQ(getAnimationTransform(*node), animated);
    EXPECT_EQ(getNodeTransform(*node), moveBy(1, 0, 0)) << "the placement stays apart";
    EXPECT_EQ(layerOrder(*node),
              (std::vector{NodeKey::PermanentTransform, NodeKey::AnimationTransform}));
    ASSERT_TRUE(setAnimationTransform(*node, moveBy(0, 0, 9)));
    EXPECT_EQ(node->numAttributes(), 2) << "one layer of each tag";
    EXPECT_TRUE(setAnimationTransform(*node, Matrix4d()));
    EXPECT_EQ(getAnimationTransform(*node), Matrix4d());
    EXPECT_EQ(layerOrder(*node), std::vector{NodeKey::PermanentTransform});
}

TEST_F(NodeTransforms, AnimationOnImportedTransformsKeepsThemAsPlacement) {
    const Matrix4d imported = moveBy(3, 0, 0).mult(turn({0, 0, 1}, 1));
    node->appendAttribute(JtRef<JtAttribute>(new JtXform(imported)));
    ASSERT_TRUE(setAnimationTransform(*node, moveBy(0, 1, 0)));
    EXPECT_EQ(getNodeTransform(*node), imported);
    EXPECT_EQ(layerOrder(*node),
              (std::vector{NodeKey::PermanentTransform, NodeKey::AnimationTransform}));
}

TEST_F(NodeTransforms, TheSelectionLayerHoldsTheMoveOnTopOfThePlacement) {
    const Matrix4d placement = turn({1, 0, 0}, 0.7).mult(moveBy(1, 2, 3));
    ASSERT_TRUE(setNodeTransform(*node, placement));
    const Matrix4d combined = turn({0, 0, 1}, 0.2).mult(moveBy(-4, 0, 1));
    ASSERT_TRUE(setSelectionTransform(*node, combined));
    Matrix4d inverse = placement;
    ASSERT_TRUE(inverse.invert());
    const JtXform* selection = findTransformAttribute(*node, NodeKey::SelectionTransform);
    ASSERT_NE(selection, nullptr);
    expectNear(selection->matrix(), combined.mult(inverse), close);
    expectNear(getPlacementWithSelection(*node), selection->matrix().mult(placement), close);
    // A move onto the placement itself is no selection move.
    ASSERT_TRUE(setNodeTransform(*node, moveBy(1, 2, 3)));
    ASSERT_TRUE(setSelectionTransform(*node, moveBy(1, 2, 3)));
    EXPECT_EQ(findTransformAttribute(*node, NodeKey::SelectionTransform), nullptr);

    ASSERT_TRUE(setNodeTransform(*node, scaleBy(0, 1, 1)));
    EXPECT_FALSE(setSelectionTransform(*node, combined)) << "a singular placement";
}

TEST_F(NodeTransforms, TemporaryLayersStandInFrontOfThePermanentOne) {
    ASSERT_TRUE(setNodeTransform(*node, moveBy(1, 0, 0)));
    ASSERT_TRUE(setAnimationTransform(*node, moveBy(0, 1, 0)));
    EXPECT_EQ(addTemporaryTransform(*node, Matrix4d()), nullptr);
    JtXform* first = addTemporaryTransform(*node, moveBy(0, 0, 1));
    JtXform* second = addTemporaryTransform(*node, moveBy(0, 0, 2));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_TRUE(first->option(JtAttribute::Option::Third));
    EXPECT_EQ(layerOrder(*node),
              (std::vector{NodeKey::TemporaryTransform, NodeKey::TemporaryTransform,
                           NodeKey::PermanentTransform, NodeKey::AnimationTransform}));
    setYAxisUpPreview(*node, false);
    ASSERT_EQ(findTransformAttribute(*node, NodeKey::TemporaryTransform), second)
        << "only the first one goes";
}

TEST_F(NodeTransforms, TheYUpPreviewTurnsYOntoZ) {
    setYAxisUpPreview(*node, true);
    const JtXform* preview = findTransformAttribute(*node, NodeKey::TemporaryTransform);
    ASSERT_NE(preview, nullptr);
    expectNear(transformed(preview->matrix(), {0, 1, 0}), {0, 0, 1}, close);
    expectNear(transformed(preview->matrix(), {0, 0, 1}), {1, 0, 0}, close);
    expectNear(transformed(preview->matrix(), {1, 0, 0}), {0, 1, 0}, close);
    setYAxisUpPreview(*node, false);
    EXPECT_EQ(node->numAttributes(), 0);
}

TEST_F(NodeTransforms, ALayerPushedIntoTheChildrenMovesNoPoint) {
    JtRef<JtGroup> child(new JtGroup);
    JtRef<JtGroup> sibling(new JtGroup);
    node->appendChild(child);
    node->appendChild(sibling);
    ASSERT_TRUE(setNodeTransform(*child, turn({0, 1, 0}, 0.4).mult(moveBy(2, 0, 0))));
    ASSERT_TRUE(setNodeTransform(*node, scaleBy(1, 2, 3).mult(turn({1, 1, 0}, 0.9))));
    ASSERT_TRUE(setAnimationTransform(*node, moveBy(0, 0, 4)));
    JtXform* layer = addTemporaryTransform(*node, turn({0, 0, 1}, 1.1).mult(moveBy(1, -1, 0)));
    ASSERT_NE(layer, nullptr);
    std::vector<DCoordinate3d> before;
    for (const DCoordinate3d& p : probes) {
        before.push_back(world(p, {child.get(), node.get()}));
        before.push_back(world(p, {sibling.get(), node.get()}));
    }
    ASSERT_TRUE(applyTransformToChildren(*node, layer));
    EXPECT_EQ(findTransformAttribute(*node, NodeKey::TemporaryTransform), nullptr);
    EXPECT_EQ(child->numAttributes(), 1);
    EXPECT_EQ(layerOrder(*sibling), std::vector{NodeKey::PermanentTransform});
    for (std::size_t i = 0; i < std::size(probes); ++i) {
        expectNear(world(probes[i], {child.get(), node.get()}), before[2 * i], close);
        expectNear(world(probes[i], {sibling.get(), node.get()}), before[2 * i + 1], close);
    }
}

TEST_F(NodeTransforms, PushingALayerNeedsTheLayerOnTheNode) {
    EXPECT_FALSE(applyTransformToChildren(*node, nullptr));
    node->appendChild(JtRef<JtNode>(new JtGroup));
    const JtRef<JtXform> stranger(new JtXform(moveBy(1, 0, 0)));
    EXPECT_FALSE(applyTransformToChildren(*node, stranger.get()));
    // A leaf only loses the layer.
    JtRef<JtGroup> leaf(new JtGroup);
    JtXform* layer = addTemporaryTransform(*leaf, moveBy(1, 0, 0));
    EXPECT_TRUE(applyTransformToChildren(*leaf, layer));
    EXPECT_EQ(leaf->numAttributes(), 0);
}

TEST_F(NodeTransforms, BakingHandsTranslationOrRotationToTheChildren) {
    for (const bool rotation : {false, true}) {
        SCOPED_TRACE(rotation ? "rotation" : "translation");
        JtRef<JtGroup> parent(new JtGroup);
        JtRef<JtGroup> child(new JtGroup);
        parent->appendChild(child);
        ASSERT_TRUE(setNodeTransform(*child, moveBy(0, 1, 0)));
        ASSERT_TRUE(setNodeTransform(
            *parent, scaleBy(2, 3, 4).mult(turn({0, 0, 1}, 0.6)).mult(moveBy(7, 8, 9))));
        std::vector<DCoordinate3d> before;
        for (const DCoordinate3d& p : probes)
            before.push_back(world(p, {child.get(), parent.get()}));
        if (rotation)
            bakeNodeRotation(*parent);
        else
            bakeNodeTranslation(*parent);
        const Matrix4d placement = getNodeTransform(*parent);
        if (rotation)
            expectNear(placement, scaleBy(2, 3, 4).mult(moveBy(7, 8, 9)), close);
        else
            expectNear(placement, scaleBy(2, 3, 4).mult(turn({0, 0, 1}, 0.6)), close);
        for (std::size_t i = 0; i < std::size(probes); ++i)
            expectNear(world(probes[i], {child.get(), parent.get()}), before[i], close);
    }
}

TEST_F(NodeTransforms, BakingAnObjectNodeMovesItsGraphicGroups) {
    JtRef<KvObject> object(new KvObject);
    JtRef<KvGraphic> graphic(new KvGraphic);
    JtRef<JtGroup> shape(new JtGroup);
    object->appendChild(graphic);
    graphic->appendChild(shape);
    ASSERT_TRUE(setNodeTransform(*object, moveBy(3, 4, 5)));
    bakeNodeTranslation(*object);
    EXPECT_EQ(getNodeTransform(*object), Matrix4d());
    EXPECT_EQ(graphic->numAttributes(), 0) << "the group hands the move on";
    EXPECT_EQ(getNodeTransform(*shape), moveBy(3, 4, 5));
}

TEST_F(NodeTransforms, MovingAndScalingThePlacement) {
    ASSERT_TRUE(setNodeTransform(*node, turn({0, 0, 1}, 0.5).mult(moveBy(1, 1, 1))));
    translateNode(*node, {1, 2, 3});
    const Matrix4d placement = getNodeTransform(*node);
    EXPECT_EQ((DCoordinate3d{placement[12], placement[13], placement[14]}),
              (DCoordinate3d{2, 3, 4}));
    setNodePosition(*node, {-1, 0, 5});
    expectNear(getNodeTransform(*node), turn({0, 0, 1}, 0.5).mult(moveBy(-1, 0, 5)), close);
    scaleNode(*node, {2, 1, 3});
    expectNear(getNodeTransform(*node),
               scaleBy(2, 1, 3).mult(turn({0, 0, 1}, 0.5)).mult(moveBy(-1, 0, 5)), close);
}

TEST_F(NodeTransforms, AChildIsFoundAtItsExactPosition) {
    JtRef<JtGroup> first(new JtGroup);
    JtRef<JtGroup> second(new JtGroup);
    node->appendChild(first);
    node->appendChild(second);
    second->appendAttribute(JtRef<JtAttribute>(new JtXform(moveBy(1, 2, 3))));
    EXPECT_TRUE(hasChildAtPosition(*node, {0, 0, 0}, 0)) << "the first child is always seen";
    EXPECT_FALSE(hasChildAtPosition(*node, {1, 2, 3}, 1));
    EXPECT_TRUE(hasChildAtPosition(*node, {1, 2, 3}, 2));
    EXPECT_EQ(layerOrder(*second), std::vector{NodeKey::PermanentTransform});
}

TEST_F(NodeTransforms, MoveToZeroCentresTheBoxOnTheOriginStandingOnIt) {
    JtRef<JtGroup> child(new JtGroup);
    JtRef<JtAggPrimSet> shape(new JtAggPrimSet);
    ASSERT_TRUE(shape->addBox({-1, -1, -1}, {1, 1, 1}, 0));
    node->appendChild(child);
    child->appendChild(shape);
    // The box stands from (2, 2, 1) to (4, 4, 3) in the node, which is turned and moved.
    ASSERT_TRUE(setNodeTransform(*child, moveBy(3, 3, 2)));
    const Matrix4d turned = turn({0, 0, 1}, pi / 2);
    ASSERT_TRUE(setNodeTransform(*node, turned.mult(moveBy(10, 0, 0))));
    moveNodeToZero(*node);
    // The turn stays, the move goes.
    expectNear(getNodeTransform(*node), turned, close);
    const JtBBox box = child->bBox();
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_NEAR(box.min[axis], axis == 2 ? 0 : -1, close) << axis;
        EXPECT_NEAR(box.max[axis], axis == 2 ? 2 : 1, close) << axis;
    }
}

TEST_F(NodeTransforms, MoveToZeroCentresAScaledNodesBox) {
    JtRef<JtGroup> child(new JtGroup);
    JtRef<JtAggPrimSet> shape(new JtAggPrimSet);
    ASSERT_TRUE(shape->addBox({2, 2, 1}, {4, 4, 3}, 0));
    node->appendChild(child);
    child->appendChild(shape);
    const Matrix4d scaled = scaleBy(2, 2, 2).mult(turn({0, 0, 1}, pi / 2));
    ASSERT_TRUE(setNodeTransform(*node, scaled.mult(moveBy(10, 0, 0))));
    moveNodeToZero(*node);
    expectNear(getNodeTransform(*node), scaled, close);
    const JtBBox inNode = child->bBox();
    const JtBBox outside = node->bBox();
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_NEAR(inNode.min[axis], axis == 2 ? 0 : -1, close) << axis;
        EXPECT_NEAR(inNode.max[axis], axis == 2 ? 2 : 1, close) << axis;
        EXPECT_NEAR(outside.min[axis], axis == 2 ? 0 : -2, close) << axis;
        EXPECT_NEAR(outside.max[axis], axis == 2 ? 4 : 2, close) << axis;
    }
}

TEST_F(NodeTransforms, MoveToZeroLeavesANodeWithoutGeometry) {
    const Matrix4d placement = scaleBy(2, 2, 2).mult(moveBy(1, 2, 3));
    ASSERT_TRUE(setNodeTransform(*node, placement));
    moveNodeToZero(*node);
    EXPECT_EQ(getNodeTransform(*node), placement);
}

TEST_F(NodeTransforms, SavedLayersAreReadBackApart) {
    const Matrix4d placement = turn({0, 1, 0}, 0.25).mult(moveBy(1, 2, 3));
    ASSERT_TRUE(setNodeTransform(*node, placement));
    ASSERT_TRUE(setAnimationTransform(*node, moveBy(0, 0, 7)));
    ASSERT_TRUE(setPathToolTransform(*node, moveBy(5, 0, 0)));
    std::string bytes, error;
    ASSERT_TRUE(JtFileWriter::writeBytes(*node, {}, bytes, error)) << error;
    JtFileContents read;
    ASSERT_TRUE(JtFileReader::readBytes(bytes, read, error)) << error;
    ASSERT_TRUE(read.root);
    EXPECT_EQ(layerOrder(*read.root), layerOrder(*node));
    EXPECT_EQ(getNodeTransform(*read.root), placement);
    EXPECT_EQ(getAnimationTransform(*read.root), moveBy(0, 0, 7));
    EXPECT_EQ(read.root->numAttributes(), 3);
}

TEST_F(NodeTransforms, APartsPlacementIsLiftedIntoAnInstance) {
    const Matrix4d placement = turn({0, 0, 1}, 0.3).mult(moveBy(1, 2, 0));
    JtRef<JtGroup> parent(new JtGroup);
    JtRef<VisMetaDataNode> part(new VisMetaDataNode);
    JtRef<JtGroup> plain(new JtGroup);
    parent->appendChild(plain);
    parent->appendChild(part);
    part->appendAttribute(JtRef<JtAttribute>(new JtXform(placement)));
    plain->appendAttribute(JtRef<JtAttribute>(new JtXform(placement)));
    liftPartTransform(parent, 0);
    EXPECT_EQ(parent->child(0), plain.get()) << "only metadata nodes are lifted";
    liftPartTransform(parent, 1);
    ASSERT_EQ(parent->child(1)->type(), JtInstance::classType());
    auto* instance = static_cast<JtInstance*>(parent->child(1));
    EXPECT_EQ(instance->child(0), part.get());
    EXPECT_EQ(getNodeTransform(*instance), placement);
    EXPECT_EQ(part->numAttributes(), 0);

    // Under an instance the placement joins the instance's own.
    const Matrix4d more = moveBy(0, 0, 5);
    ASSERT_TRUE(setNodeTransform(*part, more));
    liftPartTransform(JtRef<JtGroup>(instance), 0);
    EXPECT_EQ(instance->child(0), part.get());
    expectNear(getNodeTransform(*instance), more.mult(placement), close);
    EXPECT_EQ(part->numAttributes(), 0);
    liftPartTransform(nullptr, 0);
    liftPartTransform(parent, 7);
    EXPECT_EQ(parent->numChildren(), 2);
}

} // namespace
