/*
 * Exercises the functions that query and rearrange the nodes around an object node: finding the
 * owner, making groups and contents, moving, detaching and comparing. Each test links a small
 * graph by hand, with no model object behind it, and holds its own nodes through JtRef so that
 * they outlive removal from a parent. Results are checked by pointer and child index, because one
 * node may hang under several parents, or several times under the same one.
 */
#include "Korvant3D/scene/SceneNodeFunctions.h"

#include "Korvant3D/scene/GraphicGroups.h"
#include "Korvant3D/scene/KvContent.h"
#include "Korvant3D/scene/KvObject.h"
#include "Korvant3D/scene/KvState.h"
#include "Korvant3D/scene/KvStateGroup.h"
#include "platform/jt/JtShape.h"

#include <gtest/gtest.h>

namespace {

TEST(SceneNodeFunctions, OwningObjectIsTheLastParentThatIsAnObjectNode) {
    JtRef<KvObject> first(new KvObject);
    JtRef<KvObject> second(new KvObject);
    JtRef<KvGroup> plain(new KvGroup);
    JtRef<KvGraphic> group(new KvGraphic);
    EXPECT_EQ(findOwningKvObject(*group), nullptr);
    first->appendChild(group);
    second->appendChild(group);
    plain->appendChild(group);
    // The parents were linked in the order first, second, plain. The last is a plain group and is
    // passed over, so the search ends at second.
    EXPECT_EQ(findOwningKvObject(*group), second.get());
    EXPECT_EQ(group->getGraphObject(), nullptr);
}

TEST(SceneNodeFunctions, ContentIsAppendedLastAndFoundThere) {
    JtRef<KvObject> node(new KvObject);
    getOrCreateGraphicGroup(*node, JtString());
    EXPECT_EQ(getContent(*node), nullptr);
    KvContent* content = getOrCreateContent(*node);
    ASSERT_NE(content, nullptr);
    // The graphic group is child 0, so the content becomes child 1; asking again must find it and
    // not add a third child.
    EXPECT_EQ(node->child(node->numChildren() - 1), content);
    EXPECT_EQ(getOrCreateContent(*node), content);
    EXPECT_EQ(node->numChildren(), 2);
}

TEST(SceneNodeFunctions, MovingANodeToAContentTakesItFromAllParents) {
    JtRef<KvObject> parent(new KvObject);
    JtRef<KvObject> child(new KvObject);
    JtRef<KvGroup> elsewhere(new KvGroup);
    parent->appendChild(child);
    elsewhere->appendChild(child);
    // Linked twice on purpose: the move has to clear each occurrence, or one child would remain
    // here.
    elsewhere->appendChild(child);
    KvContent* content = getOrCreateContent(*parent);
    ASSERT_TRUE(moveNodeToContent(*child, *content));
    EXPECT_EQ(child->numParents(), 1);
    EXPECT_EQ(child->parent(0), content);
    EXPECT_EQ(parent->findChild(child.get()), -1);
    EXPECT_EQ(elsewhere->numChildren(), 0);

    // A content inside the node cannot take it: nothing moves.
    KvContent* inner = getOrCreateContent(*child);
    // inner hangs below child, child below content and content below parent, so this move would
    // close a loop in the graph.
    EXPECT_FALSE(moveNodeToContent(*parent, *inner));
    EXPECT_EQ(content->child(0), child.get());
}

TEST(SceneNodeFunctions, DuplicatesAfterTheFirstPlaceAreDropped) {
    JtRef<KvGroup> group(new KvGroup);
    JtRef<JtNode> twice(new JtAggPrimSet);
    JtRef<JtNode> other(new JtAggPrimSet);
    group->appendChild(other);
    group->appendChild(twice);
    group->appendChild(other);
    group->appendChild(twice);
    group->appendChild(twice);
    // The order is other, twice, other, twice, twice. Index 1 stays, 3 and 4 go, and the repeated
    // other is kept because the call names a different node.
    removeDuplicateChildren(*group, twice.get());
    ASSERT_EQ(group->numChildren(), 3);
    EXPECT_EQ(group->child(1), twice.get());
    EXPECT_EQ(group->child(2), other.get());
    EXPECT_EQ(twice->numParents(), 1);
}

TEST(SceneNodeFunctions, DetachingAnUnlinkedObjectNodeLeavesItInPlace) {
    JtRef<KvContent> content(new KvContent);
    JtRef<KvObject> node(new KvObject);
    content->appendChild(node);
    detachKvObject(*node);
    EXPECT_EQ(node->numParents(), 1);
    EXPECT_FALSE(node->hasGraphObjectLink());
}

TEST(SceneNodeFunctions, SameGeometryMeansTheSameSharedNodeAtTheBottom) {
    JtRef<JtNode> mesh(new JtTriStripSet);
    auto objectWith = [](const JtRef<JtNode>& leaf) {
        JtRef<KvObject> node(new KvObject);
        getOrCreateGraphicGroup(*node, JtString())->appendChild(leaf);
        return node;
    };
    JtRef<KvObject> a = objectWith(mesh);
    JtRef<KvObject> b = objectWith(mesh);
    JtRef<KvObject> copied = objectWith(jtClone(*mesh));
    EXPECT_TRUE(isSameGeometry(*a, *b));
    EXPECT_FALSE(isSameGeometry(*a, *copied));

    JtRef<KvObject> withStates = objectWith(mesh);
    // Takes out the graphic group from objectWith, so that both objects have one child and the
    // comparison turns on that child's type.
    withStates->removeAllChildren();
    JtRef<KvStateGroup> states(new KvStateGroup);
    states->appendChild(mesh);
    withStates->appendChild(states);
    EXPECT_FALSE(isSameGeometry(*a, *withStates)); // the engine nodes differ in type

    getOrCreateContent(*b);
    EXPECT_FALSE(isSameGeometry(*a, *b)); // different counts of children
    EXPECT_TRUE(isSameGeometry(*JtRef<KvObject>(new KvObject), *JtRef<KvObject>(new KvObject)));
}

TEST(SceneNodeFunctions, StateNodeKeepsItsBitThroughACopy) {
    JtRef<KvState> state(new KvState(0x40));
    JtRef<KvState> copy = jtClone(*state);
    EXPECT_EQ(copy->stateBit(), 0x40u);
    EXPECT_TRUE(copy->isPickable());
    EXPECT_FALSE(copy->isSelectable());
}

} // namespace
