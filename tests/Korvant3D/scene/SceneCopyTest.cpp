/*
 * Builds small scene trees, copies them and compares copy with source node by node. Flat copies
 * duplicate engine groups and share other children by pointer, deep copies duplicate the whole
 * subtree, and plain copies keep a single node without its children or engine class. Selection
 * highlights are left out of copies, while textures and tagged materials are shared. The push
 * tests move a node's attributes to its children or parents, where placements are multiplied and
 * the node ends up bare if the push succeeds.
 */
#include "Korvant3D/scene/SceneCopy.h"

#include "Korvant3D/scene/KvGraphic.h"
#include "Korvant3D/scene/KvObject.h"
#include "Korvant3D/scene/KvState.h"
#include "Korvant3D/scene/NodeMaterials.h"
#include "Korvant3D/scene/NodeNames.h"
#include "Korvant3D/scene/NodePropertyKeys.h"
#include "Korvant3D/scene/NodeTransforms.h"
#include "platform/jt/JtGroup.h"
#include "platform/jt/JtInstance.h"
#include "platform/jt/JtShape.h"
#include "platform/jt/JtTexImage.h"
#include "platform/jt/JtXform.h"
#include "platform/jt/VisMetaDataNode.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

class SceneCopy : public testing::Test {
protected:
    // Tags are looked up by property key, so the keys are set up before each test builds its
    // nodes.
    void SetUp() override { initPropertyKeys(); }
};

// Both trees have the same shape, types, names and equal attributes of the same kinds, node for
// node; every attribute but textures and tagged materials is a different object. A copy that is
// not deep shares the children that are not engine groups.
void expectCopyOf(const JtNode& copy, const JtNode& source, bool deep) {
    // The traces nest with the recursion, so a failure reports the chain of node names down to the
    // node concerned.
    SCOPED_TRACE(getJtNodeNameUtf8(source));
    // A failed ASSERT returns from this call only: the rest of this subtree is skipped and the
    // caller goes on with the next sibling.
    ASSERT_NE(&copy, &source);
    EXPECT_EQ(copy.type(), source.type());
    EXPECT_EQ(getJtNodeName(copy), getJtNodeName(source));
    ASSERT_EQ(copy.numAttributes(), source.numAttributes());
    for (int i = 0; i < source.numAttributes(); ++i) {
        const JtAttribute* original = source.attribute(i);
        const JtAttribute* copied = copy.attribute(i);
        ASSERT_EQ(copied->type(), original->type());
        // Pictures and tagged materials must be the same object in both trees and other attributes
        // must not, so a missing copy and a needless one both fail.
        const bool shared = original->isA(JtTexImage::classType()) ||
                            (original->isA(JtMaterial::classType()) &&
                             isTaggedMaterial(static_cast<const JtMaterial&>(*original)));
        EXPECT_EQ(copied == original, shared) << "attribute " << i;
        if (original->isA(JtXform::classType())) {
            EXPECT_EQ(static_cast<const JtXform*>(copied)->matrix(),
                      static_cast<const JtXform*>(original)->matrix());
        }
        if (original->isA(JtMaterial::classType())) {
            EXPECT_TRUE(sameMaterial(static_cast<const JtMaterial*>(copied),
                                     static_cast<const JtMaterial*>(original)));
        }
    }
    const bool group = source.isA(JtGroup::classType());
    if (!group)
        return;
    const auto& from = static_cast<const JtGroup&>(source);
    const auto& to = static_cast<const JtGroup&>(copy);
    ASSERT_EQ(to.numChildren(), from.numChildren());
    for (int i = 0; i < from.numChildren(); ++i) {
        // In a flat copy a child that is an engine group is still copied and checked further down,
        // whereas another child must be the very same pointer and needs no descent.
        if (deep || from.child(i)->isA(KvGroup::classType()))
            expectCopyOf(*to.child(i), *from.child(i), deep);
        else
            EXPECT_EQ(to.child(i), from.child(i)) << "child " << i;
    }
}

JtRef<JtTexImage> onePixelTexture() {
    JtRef<JtTexImage> texture(new JtTexImage);
    texture->setSize(1, 1);
    return texture;
}

TEST_F(SceneCopy, AttributeCopiesDropHighlightsAndKeepStateOnStateNodesOnly) {
    JtRef<KvState> state(new KvState(4));
    JtRef<KvGraphic> graphic(new KvGraphic);
    const JtRef<JtTexImage> texture = onePixelTexture();
    for (JtNode* source :
         {static_cast<JtNode*>(state.get()), static_cast<JtNode*>(graphic.get())}) {
        // Each source gets five attributes: highlight, state material, user colour, texture and
        // placement.
        source->appendAttribute(
            JtRef<JtAttribute>(getSelectionMaterial(SelectionMaterialKind::WholeObject)));
        ASSERT_TRUE(setStateMaterial(*source, NodeMaterialRecord()));
        setNodeColor(*source, 0x00FF0000);
        source->appendAttribute(texture);
        ASSERT_TRUE(setNodeTransform(*source, makeTranslation({1, 2, 3})));
    }
    for (JtNode* source :
         {static_cast<JtNode*>(state.get()), static_cast<JtNode*>(graphic.get())}) {
        const bool isState = source == state.get();
        SCOPED_TRACE(isState ? "state node" : "graphic group");
        JtRef<JtGroup> target(new JtGroup);
        // The target starts with a transform of its own; the counts of 4 and 3 below show that it
        // does not survive beside the copied one.
        target->appendAttribute(JtRef<JtAttribute>(new JtXform));
        copyNodeAttributes(*source, *target);
        // The state node keeps state material, colour, texture and placement, which makes 4. The
        // graphic group loses the state material as well as the highlight, which makes 3.
        ASSERT_EQ(target->numAttributes(), isState ? 4 : 3);
        // The state material is the same object on both nodes, while the user material below must
        // be a new one.
        EXPECT_EQ(findStateMaterial(*target), isState ? findStateMaterial(*source) : nullptr);
        EXPECT_EQ(findTexImage(*target), texture.get());
        ASSERT_NE(findUserMaterial(*target), nullptr);
        EXPECT_NE(findUserMaterial(*target), findUserMaterial(*source));
        EXPECT_EQ(getNodeTransform(*target), makeTranslation({1, 2, 3}));
        EXPECT_NE(findTransformAttribute(*target, NodeKey::PermanentTransform),
                  findTransformAttribute(*source, NodeKey::PermanentTransform));
        for (int i = 0; i < target->numAttributes(); ++i)
            EXPECT_FALSE(hasTag(*target->attribute(i), NodeKey::SelectionMaterial));
        const int before = source->numAttributes();
        // Source and target are the same node here: clearing the target before reading the source
        // would lose all five attributes.
        copyNodeAttributes(*source, *source);
        EXPECT_EQ(source->numAttributes(), before) << "a node copied onto itself keeps all";
    }
}

TEST_F(SceneCopy, ACopyCopiesTheEngineGroupsAndSharesImportedGeometry) {
    JtRef<KvObject> object(new KvObject);
    JtRef<KvGraphic> graphic(new KvGraphic);
    JtRef<JtGroup> imported(new JtGroup);
    JtRef<JtTriStripSet> shape(new JtTriStripSet);
    object->appendChild(graphic);
    graphic->appendChild(imported);
    imported->appendChild(shape);
    setJtNodeName(*graphic, JtString("main"));
    ASSERT_TRUE(setNodeTransform(*graphic, makeTranslation({0, 0, 2})));
    setNodeColor(*imported, 0x000000FF);

    // The copy starts at the graphic, an engine group, and stops at imported, which then has two
    // parents. It is not hung under object, hence its parent count of 0.
    const JtRef<JtNode> copy = copySceneSubtree(*graphic);
    expectCopyOf(*copy, *graphic, false);
    ASSERT_EQ(static_cast<JtGroup&>(*copy).numChildren(), 1);
    EXPECT_EQ(static_cast<JtGroup&>(*copy).child(0), imported.get()) << "imported data shared";
    EXPECT_EQ(copy->numParents(), 0);

    expectCopyOf(*copySceneSubtree(*object), *object, false);
}

TEST_F(SceneCopy, ADeepCopyEqualsItsSourceAndSharesOnlyPicturesAndTags) {
    JtRef<KvGraphic> root(new KvGraphic);
    JtRef<JtGroup> part(new JtGroup);
    JtRef<KvObject> inner(new KvObject);
    JtRef<JtTriStripSet> shape(new JtTriStripSet);
    root->appendChild(part);
    root->appendChild(inner);
    part->appendChild(shape);
    setJtNodeName(*part, JtString("part"));
    setJtNodeName(*shape, JtString("shape"));
    const JtRef<JtTexImage> texture = onePixelTexture();
    ASSERT_TRUE(setNodeTransform(*part, makeTranslation({1, 0, 0})));
    part->appendAttribute(texture);
    setNodeColor(*shape, 0x0000FF00);
    // Unlike the graphic group in the attribute test, a shape is expected to keep its state
    // material: expectCopyOf requires equal attribute counts.
    ASSERT_TRUE(setStateMaterial(*shape, NodeMaterialRecord()));
    ASSERT_TRUE(setAnimationTransform(*inner, makeTranslation({0, 5, 0})));

    const JtRef<JtNode> copy = deepCopySceneSubtree(*root);
    expectCopyOf(*copy, *root, true);

    auto* partCopy = static_cast<JtGroup&>(*copy).child(0);
    // Moving the copied part proves that its transform is its own; a shared one would move the
    // source too.
    ASSERT_TRUE(setNodeTransform(*partCopy, makeTranslation({9, 9, 9})));
    EXPECT_EQ(getNodeTransform(*part), makeTranslation({1, 0, 0}))
        << "the source keeps its placement";
    EXPECT_EQ(findTexImage(*partCopy), texture.get());
}

bool highlighted(const JtNode& node) {
    for (int i = 0; i < node.numAttributes(); ++i)
        if (hasTag(*node.attribute(i), NodeKey::SelectionMaterial))
            return true;
    return false;
}

TEST_F(SceneCopy, CopiesOfAHighlightedNodeAreNotHighlighted) {
    const std::function<JtRef<JtNode>(const JtNode&)> copies[] = {copySceneSubtree,
                                                                  deepCopySceneSubtree};
    for (const auto& copyOf : copies) {
        JtRef<KvGraphic> graphic(new KvGraphic);
        JtRef<JtGroup> part(new JtGroup);
        graphic->appendChild(part);
        setNodeColor(*graphic, 0x0000FF00);
        for (JtNode* node : {static_cast<JtNode*>(graphic.get()), static_cast<JtNode*>(part.get())})
            node->appendAttribute(
                JtRef<JtAttribute>(getSelectionMaterial(SelectionMaterialKind::WholeObject)));
        const JtRef<JtNode> copy = copyOf(*graphic);
        EXPECT_FALSE(highlighted(*copy));
        EXPECT_NE(findUserMaterial(*copy), nullptr) << "only the highlight is left out";
        EXPECT_TRUE(highlighted(*graphic)) << "the source stays highlighted";
        const JtNode& partCopy = *static_cast<JtGroup&>(*copy).child(0);
        // The flat copy hands back part itself, so the pointers match and it is still highlighted.
        // The deep copy has another node there, and the expected value turns false.
        EXPECT_EQ(highlighted(partCopy), &partCopy == part.get())
            << "a shared child keeps its own, a copied one loses it";
    }
}

TEST_F(SceneCopy, PushingDownNeedsChildrenAndComposesTheirPlacements) {
    JtRef<JtGroup> leaf(new JtGroup);
    ASSERT_TRUE(setNodeTransform(*leaf, makeTranslation({1, 0, 0})));
    // With no child to receive it the push fails and the attribute stays; the node has no parent
    // either, so pushing up fails too.
    EXPECT_FALSE(pushAttributesToChildren(*leaf));
    EXPECT_EQ(leaf->numAttributes(), 1);
    EXPECT_FALSE(pushAttributesToParents(*leaf));

    JtRef<JtGroup> node(new JtGroup);
    JtRef<JtGroup> child(new JtGroup);
    JtRef<JtGroup> other(new JtGroup);
    node->appendChild(child);
    node->appendChild(other);
    // Rotations about z and x do not commute, so a product taken in the wrong order would miss the
    // expected matrix.
    Matrix4d n = makeTranslation({1, 2, 3});
    rotateMatrix(n, {0, 0, 1}, 0.5);
    Matrix4d c = makeTranslation({-4, 0, 0});
    rotateMatrix(c, {1, 0, 0}, 1.2);
    ASSERT_TRUE(setNodeTransform(*node, n));
    setNodeColor(*node, 0x000000FF);
    ASSERT_TRUE(setNodeTransform(*child, c));
    setNodeColor(*child, 0x0000FF00);

    ASSERT_TRUE(pushAttributesToChildren(*node));
    EXPECT_EQ(node->numAttributes(), 0);
    // Two placements become one and two materials become one, so the child ends with 2 attributes
    // instead of 4.
    ASSERT_EQ(child->numAttributes(), 2);
    // The child's matrix stands on the left, as its placement applies before the node's.
    const Matrix4d expected = c.mult(n);
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(getNodeTransform(*child)[i], expected[i], 1e-12) << i;
    EXPECT_EQ(findUserMaterial(*child)->diffuseColor(), (JtMaterial::Color{0, 1, 0, 1}))
        << "the later of two incomplete materials wins";
    // The other child had nothing to combine with and takes the node's placement unchanged.
    EXPECT_EQ(getNodeTransform(*other), n);
    EXPECT_NE(findUserMaterial(*other), nullptr);
}

TEST_F(SceneCopy, PushingUpComposesTheParentsPlacements) {
    JtRef<JtGroup> first(new JtGroup);
    JtRef<JtGroup> second(new JtGroup);
    JtRef<JtGroup> node(new JtGroup);
    first->appendChild(node);
    second->appendChild(node);
    const Matrix4d p = makeTranslation({0, 1, 0});
    ASSERT_TRUE(setNodeTransform(*first, p));
    const Matrix4d own = makeTranslation({2, 0, 0});
    ASSERT_TRUE(setNodeTransform(*node, own));
    ASSERT_TRUE(pushAttributesToParents(*node));
    EXPECT_EQ(node->numAttributes(), 0);
    // The translations add up to (2, 1, 0) for the first parent; the second had no placement and
    // takes (2, 0, 0) as it is. With both parents served, the node is drawn in the same places as
    // before.
    EXPECT_EQ(getNodeTransform(*first), own.mult(p));
    EXPECT_EQ(getNodeTransform(*second), own);
}

TEST_F(SceneCopy, APushThatAChildRefusesStopsAndTheNodeKeepsItsOwn) {
    JtRef<JtGroup> node(new JtGroup);
    JtRef<JtGroup> child(new JtGroup);
    node->appendChild(child);
    const JtRef<JtTexImage> texture = onePixelTexture();
    node->appendAttribute(texture);
    // A texture already on the child makes it refuse the pushed one, even though both are the same
    // object. The node must not lose an attribute that a child has not taken.
    child->appendAttribute(texture);
    EXPECT_FALSE(pushAttributesToChildren(*node));
    EXPECT_EQ(node->numAttributes(), 1);
}

TEST_F(SceneCopy, AnInstanceIsCopiedWithItsNameAttributesAndChild) {
    for (const bool deep : {false, true}) {
        SCOPED_TRACE(deep ? "deep" : "flat");
        JtRef<JtInstance> instance(new JtInstance);
        JtRef<KvGraphic> graphic(new KvGraphic);
        instance->appendChild(graphic);
        setJtNodeName(*instance, JtString("placed"));
        ASSERT_TRUE(setNodeTransform(*instance, makeTranslation({1, 1, 1})));
        instance->appendAttribute(
            JtRef<JtAttribute>(getSelectionMaterial(SelectionMaterialKind::Requested)));
        const JtRef<JtNode> copy =
            deep ? deepCopySceneSubtree(*instance) : copySceneSubtree(*instance);
        ASSERT_EQ(copy->type(), JtInstance::classType());
        EXPECT_EQ(getJtNodeNameUtf8(*copy), "placed");
        ASSERT_EQ(copy->numAttributes(), 1) << "the highlight stays behind";
        EXPECT_EQ(getNodeTransform(*copy), makeTranslation({1, 1, 1}));
        const auto& placed = static_cast<const JtInstance&>(*copy);
        ASSERT_EQ(placed.numChildren(), 1);
        // The graphic is an engine group, so even the flat copy gives the instance a new child of
        // the same type.
        EXPECT_NE(placed.child(0), graphic.get());
        EXPECT_EQ(placed.child(0)->type(), KvGraphic::classType());
    }
}

TEST_F(SceneCopy, APlainCopyHoldsNoEngineClassAndNoChildren) {
    JtRef<KvGraphic> graphic(new KvGraphic);
    graphic->appendChild(JtRef<JtNode>(new JtGroup));
    setJtNodeName(*graphic, JtString("main"));
    setNodeColor(*graphic, 0x00FF0000);
    graphic->appendAttribute(
        JtRef<JtAttribute>(getSelectionMaterial(SelectionMaterialKind::WholeObject)));
    JtRef<JtNode> copy = makePlainNodeCopy(*graphic);
    // The engine class is replaced by VisMetaDataNode, while the instance and the plain group
    // below keep their type.
    ASSERT_EQ(copy->type(), VisMetaDataNode::classType());
    EXPECT_EQ(static_cast<JtGroup&>(*copy).numChildren(), 0);
    EXPECT_EQ(getJtNodeNameUtf8(*copy), "main");
    ASSERT_EQ(copy->numAttributes(), 1);
    EXPECT_TRUE(sameMaterial(findUserMaterial(*copy), findUserMaterial(*graphic)));
    EXPECT_NE(findUserMaterial(*copy), findUserMaterial(*graphic));

    JtRef<JtInstance> instance(new JtInstance);
    instance->appendChild(JtRef<JtNode>(new JtGroup));
    copy = makePlainNodeCopy(*instance);
    EXPECT_EQ(copy->type(), JtInstance::classType());
    EXPECT_EQ(static_cast<JtGroup&>(*copy).numChildren(), 0);

    JtRef<JtGroup> imported(new JtGroup);
    imported->appendChild(JtRef<JtNode>(new JtGroup));
    copy = makePlainNodeCopy(*imported);
    EXPECT_EQ(copy->type(), JtGroup::classType());
    EXPECT_NE(copy.get(), imported.get());
    EXPECT_EQ(static_cast<JtGroup&>(*copy).numChildren(), 0);
    // The child is left out of the copy, not taken away from the source.
    EXPECT_EQ(imported->numChildren(), 1);
}

} // namespace
