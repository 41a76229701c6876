/*
 * Tests what nodes carry and pass on: masks, properties, attributes, bounding boxes and the model
 * context of their scene. Much of it concerns boxes, which are stored per node, placed by the
 * transforms on the way up and made again after a change below. A leaf that counts its own box
 * computations and a chain of groups around it make that storing visible. The remaining tests
 * cover transforms, value ranges of materials and the attributes of a context.
 */
#include "platform/jt/JtGroup.h"
#include "platform/jt/JtLightSet.h"
#include "platform/jt/JtMaterial.h"
#include "platform/jt/JtModelContext.h"
#include "platform/jt/JtShape.h"
#include "platform/jt/JtXform.h"
#include "tests/support/FailingAllocation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// Starts from the identity matrix and fills elements 12 to 14, which hold the translation because
// points are multiplied from the left as rows.
JtXform::Matrix translationBy(double x, double y, double z) {
    JtXform::Matrix m;
    m[12] = x;
    m[13] = y;
    m[14] = z;
    return m;
}

TEST(JtNode, TraversalMaskShowsEverywhereUntilSet) {
    JtRef<JtGroup> node(new JtGroup);
    EXPECT_EQ(node->travMask(), JtNode::allViews);
    // Clearing one bit of a mask with all 32 set leaves 0xFFFFFFFB.
    node->setTravMask(node->travMask() & ~4u);
    EXPECT_EQ(node->travMask(), 0xFFFFFFFBu);
    node->setTravMask(0);
    EXPECT_EQ(node->travMask(), 0u);
}

TEST(JtNode, PropertiesHoldOneValuePerKeyText) {
    JtRef<JtGroup> node(new JtGroup);
    JtRef<JtStringPropAtom> key(new JtStringPropAtom(JtString("WEIGHT")));
    // A different object with equal text. Keys are compared by their text, so the second add
    // replaces 3 with 7 instead of making a second property.
    JtRef<JtStringPropAtom> sameText(new JtStringPropAtom(JtString("WEIGHT")));
    ASSERT_TRUE(node->addProp(key, JtRef<JtPropAtom>(new JtInt32PropAtom(3))));
    ASSERT_TRUE(node->addProp(sameText, JtRef<JtPropAtom>(new JtInt32PropAtom(7))));
    EXPECT_EQ(node->numProps(), 1);
    auto* value = node->propValue(key.get());
    ASSERT_NE(value, nullptr);
    ASSERT_EQ(value->type(), JtInt32PropAtom::classType());
    EXPECT_EQ(static_cast<JtInt32PropAtom*>(value)->value(), 7);
    EXPECT_EQ(node->propValue(Jt::jtPropName().get()), nullptr);
    EXPECT_FALSE(node->addProp(key, nullptr));
    EXPECT_TRUE(node->removeProp(sameText.get()));
    EXPECT_FALSE(node->removeProp(key.get()));
}

TEST(JtNode, PropertiesKeepTheirOrderAndKeysAsSomeAreRemoved) {
    JtRef<JtGroup> node(new JtGroup);
    // Makes a new atom on each call, so no lookup below can succeed by address.
    auto key = [](int i) {
        return JtRef<JtStringPropAtom>(new JtStringPropAtom(JtString(std::to_string(i).c_str())));
    };
    for (int i = 0; i < 6; ++i)
        ASSERT_TRUE(node->addProp(key(i), JtRef<JtPropAtom>(new JtInt32PropAtom(i))));
    // The keys 0 to 5 become 0, 2, 3, 5 after both removals. Replacing 2 moves nothing, and adding
    // 1 again gives 0, 2, 3, 5, 1.
    EXPECT_TRUE(node->removeProp(key(1).get()));
    EXPECT_TRUE(node->removeProp(key(4).get()));
    // Replacing a value keeps its place; a key added again goes last.
    ASSERT_TRUE(node->addProp(key(2), JtRef<JtPropAtom>(new JtInt32PropAtom(20))));
    ASSERT_TRUE(node->addProp(key(1), JtRef<JtPropAtom>(new JtInt32PropAtom(10))));
    const int keys[] = {0, 2, 3, 5, 1};
    const int values[] = {0, 20, 3, 5, 10};
    ASSERT_EQ(node->numProps(), 5);
    for (int i = 0; i < 5; ++i) {
        // Position and lookup by key are checked separately, because a removal shifts the later
        // entries and both must still agree afterwards.
        EXPECT_EQ(node->prop(i).first->value(), key(keys[i])->value()) << i;
        auto* value = static_cast<JtInt32PropAtom*>(node->propValue(key(keys[i]).get()));
        ASSERT_NE(value, nullptr) << i;
        EXPECT_EQ(value->value(), values[i]) << i;
    }
    EXPECT_EQ(node->propValue(key(4).get()), nullptr);
}

TEST(JtNode, BoxOfAShapeSharedManyWaysDownIsFoundOnce) {
    // Each group holds the one below twice: 2^levels ways down to the shape.
    constexpr int levels = 60;
    JtRef<JtAggPrimSet> shape(new JtAggPrimSet);
    ASSERT_TRUE(shape->addBox({0, 0, 0}, {1, 2, 3}, 0));
    JtRef<JtNode> below = shape;
    for (int level = 0; level < levels; ++level) {
        JtRef<JtGroup> group(new JtGroup);
        // The same child may be held twice by one group.
        ASSERT_TRUE(group->appendChild(below));
        ASSERT_TRUE(group->appendChild(below));
        group->appendAttribute(JtRef<JtAttribute>(new JtXform(translationBy(1, 0, 0))));
        below = group;
    }
    // A walk along each way down would reach the shape 2^60 times and not finish, so the box of a
    // node has to be reused once it is known.
    const JtBBox box = below->bBox();
    // Each of the 60 groups moves by 1 in x, which takes 0 to 60 and 1 to 61.
    EXPECT_EQ(box.min, (JtBBox::Point{levels, 0, 0}));
    EXPECT_EQ(box.max, (JtBBox::Point{levels + 1, 2, 3}));
    // A later change below shows in the next box.
    ASSERT_TRUE(shape->addBox({-5, 0, 0}, {1, 2, 3}, 0));
    // The new corner at -5 lands on 55. The stored boxes of the groups above must not hide it.
    EXPECT_EQ(below->bBox().min, (JtBBox::Point{levels - 5, 0, 0}));
}

TEST(JtNode, AnyBoxOfTheNodesFrameGoesThroughItsTransformsInTurn) {
    JtRef<JtGroup> group(new JtGroup);
    JtXform::Matrix quarterTurn; // about z: x goes to y
    quarterTurn[0] = 0;
    quarterTurn[1] = 1;
    quarterTurn[4] = -1;
    quarterTurn[5] = 0;
    // The last transform on the node acts first: turned, then moved.
    group->appendAttribute(JtRef<JtAttribute>(new JtXform(translationBy(10, 0, 0))));
    group->appendAttribute(JtRef<JtAttribute>(new JtXform(quarterTurn)));
    JtBBox box;
    box.min = {1, 0, 0};
    box.max = {2, 1, 1};
    const JtBBox moved = group->throughTransforms(box);
    // The turn takes x to y and y to -x, so x from 1 to 2 and y from 0 to 1 become x from -1 to 0
    // and y from 1 to 2. Moving by 10 then gives x from 9 to 10.
    EXPECT_EQ(moved.min, (JtBBox::Point{9, 1, 0}));
    EXPECT_EQ(moved.max, (JtBBox::Point{10, 2, 1}));
    // An empty box has no corners to move and must stay empty.
    EXPECT_TRUE(group->throughTransforms(JtBBox()).isEmpty());
    // The product takes a point where the box's corners go: turned, then moved.
    const JtXform::Matrix::Row corner = group->transformsProduct().multVecLeft({1, 0, 0, 1});
    EXPECT_EQ(corner, (JtXform::Matrix::Row{10, 1, 0, 1}));
    JtRef<JtGroup> bare(new JtGroup);
    EXPECT_TRUE(bare->transformsProduct().isIdentity());
}

TEST(JtNode, BoxOfAGroupTakesEachChildThroughItsTransforms) {
    JtRef<JtAggPrimSet> shape(new JtAggPrimSet);
    ASSERT_TRUE(shape->addBox({0, 0, 0}, {1, 2, 3}, 0));
    shape->appendAttribute(JtRef<JtAttribute>(new JtXform(translationBy(10, 0, 0))));
    JtRef<JtGroup> group(new JtGroup);
    group->appendChild(shape);
    group->appendAttribute(JtRef<JtAttribute>(new JtXform(translationBy(0, 0, -1))));

    // The raw box leaves out the transforms of the node itself, so the shape's move by 10 does not
    // show here.
    EXPECT_EQ(shape->bBoxRaw().max, (JtBBox::Point{1, 2, 3}));
    // The raw box of the group does include the child's own move, but not the group's shift in z.
    // That one appears in bBox, where z from 0 to 3 becomes -1 to 2.
    const JtBBox raw = group->bBoxRaw();
    EXPECT_EQ(raw.min, (JtBBox::Point{10, 0, 0}));
    EXPECT_EQ(raw.max, (JtBBox::Point{11, 2, 3}));
    const JtBBox moved = group->bBox();
    EXPECT_EQ(moved.min, (JtBBox::Point{10, 0, -1}));
    EXPECT_EQ(moved.max, (JtBBox::Point{11, 2, 2}));
    EXPECT_TRUE(JtRef<JtGroup>(new JtGroup)->bBox().isEmpty());
}

// A leaf that counts how often its box is made.
class CountedLeaf : public JtNode {
public:
    // The box starts as a single point at the origin and not empty, so that transforms above the
    // leaf have something to move.
    CountedLeaf() { box_.min = box_.max = {0, 0, 0}; }
    JtRef<JtBase> _virtualClone() const override { return new CountedLeaf(*this); }
    JtBBox bBoxRaw() const override {
        // Counts real computations. A box answered from storage does not come through here.
        ++boxesMade;
        return box_;
    }
    // The flag tells the nodes above that their stored boxes are out of date. Without it they
    // would go on answering with the old size.
    void grow(double x) {
        box_.max[0] = x;
        setModifiedFlag(true);
    }
    // Mutable because the box is made in a const method.
    mutable int boxesMade = 0;

private:
    JtBBox box_;
};

// Keeps the leaf under its own type so that a test can grow it and read its counter after building
// the chain.
struct Chain {
    JtRef<CountedLeaf> leaf{new CountedLeaf};
    // From the root down to the leaf's group.
    std::vector<JtRef<JtGroup>> groups;
};

// Builds from the leaf upwards and puts each new group in front, which leaves the root first. Each
// group moves by 1 in x, so the leaf's point at 0 shows at x = depth in the box of the root.
Chain chainOf(int depth) {
    Chain chain;
    JtRef<JtNode> below = chain.leaf;
    for (int level = 0; level < depth; ++level) {
        JtRef<JtGroup> group(new JtGroup);
        group->appendChild(below);
        group->appendAttribute(JtRef<JtAttribute>(new JtXform(translationBy(1, 0, 0))));
        chain.groups.insert(chain.groups.begin(), group);
        below = group;
    }
    return chain;
}

// What a draw traversal asks: one raw and one placed box per node, root first.
void boxEachNode(const Chain& chain) {
    for (const JtRef<JtGroup>& group : chain.groups) {
        group->cachedBBoxRaw();
        group->bBox();
    }
    chain.leaf->cachedBBoxRaw();
}

TEST(JtNode, BoxesOfADeepSceneAreMadeOncePerChangeAndReadWithoutAllocating) {
    const Chain chain = chainOf(40);
    boxEachNode(chain);
    EXPECT_EQ(chain.leaf->boxesMade, 1);
    // Taken after the first pass, since filling the stored boxes may allocate. The three passes
    // that follow must only read them.
    const std::size_t before = FailingAllocation::allocationCount();
    for (int frame = 0; frame < 3; ++frame)
        boxEachNode(chain);
    EXPECT_EQ(FailingAllocation::allocationCount(), before);
    EXPECT_EQ(chain.leaf->boxesMade, 1);
    chain.leaf->grow(5);
    boxEachNode(chain);
    // One change costs one more computation, however many of the 40 groups ask for the box.
    EXPECT_EQ(chain.leaf->boxesMade, 2);
}

TEST(JtNode, AChangeBelowMovesTheBoxesOfEveryAncestor) {
    const Chain chain = chainOf(3);
    const JtRef<JtGroup>& root = chain.groups.front();
    EXPECT_EQ(root->bBox().max, (JtBBox::Point{3, 0, 0}));
    chain.leaf->grow(2);
    // The leaf now reaches 2, and three moves by 1 make 5. The middle group has two moves at or
    // below it and gives 4.
    EXPECT_EQ(root->bBox().max, (JtBBox::Point{5, 0, 0}));
    EXPECT_EQ(chain.groups[1]->bBox().max, (JtBBox::Point{4, 0, 0}));
    // A transform changed in the middle moves the boxes above it.
    static_cast<JtXform*>(chain.groups[1]->attribute(0))->setMatrix(translationBy(0, 7, 0));
    // From the leaf's 2, the lowest group gives x = 3, the middle one now adds 7 in y instead of 1
    // in x, and the root gives x = 4.
    EXPECT_EQ(root->bBox().max, (JtBBox::Point{4, 7, 0}));
    // The raw box stops before the group's own transform, so the 7 is missing.
    EXPECT_EQ(chain.groups[1]->cachedBBoxRaw().max, (JtBBox::Point{3, 0, 0}));
    // A strip added to a shared mesh grows the box of the shape drawing it.
    JtRef<JtTriStripSet> strips(new JtTriStripSet);
    chain.groups.back()->appendChild(strips);
    // A strip set without strips has an empty box and changes nothing.
    EXPECT_EQ(root->bBox().max, (JtBBox::Point{4, 7, 0}));
    {
        // The vertices and the strip are added under one write lock, which ends with this block,
        // before the box is read again.
        auto lock = strips->mesh().lockWrite();
        const std::int32_t a = strips->mesh().addVertex(lock, {{0, 0, 0}});
        const std::int32_t b = strips->mesh().addVertex(lock, {{10, 0, 0}});
        const std::int32_t c = strips->mesh().addVertex(lock, {{0, 0, 9}});
        const std::int32_t strip[] = {a, b, c};
        ASSERT_TRUE(strips->mesh().addPrimitive(lock, strip));
    }
    // The mesh reaches 10 in x, and the lowest group and the root add 1 each. The middle group
    // adds its 7 in y, and z stays at 9.
    EXPECT_EQ(root->bBox().max, (JtBBox::Point{12, 7, 9}));
}

TEST(JtXform, MixedAccumulationIsComposedWhenRead) {
    JtRef<JtXform> xform(new JtXform);
    // A quarter turn about z: x goes to y.
    xform->setMixed({2, 2, 2}, {0, 1, 0, -1, 0, 0, 0, 0, 1}, {5, 0, 0});
    // Setting the parts only stores them and marks the matrix as out of date.
    EXPECT_EQ(xform->flags(), JtXform::IS_MIXED_ACCUM | JtXform::MIXED_ACCUM_MODIFIED);
    // Reading the matrix composes it and clears the mark, so this call has to come before the
    // second look at the flags.
    const JtXform::Matrix& m = xform->matrix();
    EXPECT_EQ(xform->flags(), JtXform::IS_MIXED_ACCUM);
    // (1, 0, 0) scaled, turned and moved lands on (5, 2, 0).
    EXPECT_DOUBLE_EQ(m[0] + m[12], 5);
    EXPECT_DOUBLE_EQ(m[1] + m[13], 2);
    JtBBox box;
    box.extend({1, 0, 0});
    const JtBBox moved = xform->transformBox(box);
    EXPECT_DOUBLE_EQ(moved.min[0], 5);
    EXPECT_DOUBLE_EQ(moved.min[1], 2);
    // A matrix set directly replaces the separate parts, so both flags go.
    xform->setMatrix(translationBy(1, 1, 1));
    EXPECT_EQ(xform->flags(), 0u);
    EXPECT_EQ(xform->matrix(), translationBy(1, 1, 1));
    EXPECT_EQ(translationBy(1, 0, 0).mult(translationBy(0, 2, 0)), translationBy(1, 2, 0));
}

TEST(JtNode, AttributesAreClonedWithTheNode) {
    JtRef<JtGroup> node(new JtGroup);
    JtRef<JtMaterial> material(new JtMaterial);
    ASSERT_TRUE(material->setDiffuseColor({1, 0, 0, 1}));
    ASSERT_TRUE(node->appendAttribute(material));
    // One attribute object can be on a node once.
    EXPECT_FALSE(node->appendAttribute(material));
    JtRef<JtGroup> copy = jtClone(*node);
    ASSERT_EQ(copy->numAttributes(), 1);
    // The copy gets a material of its own with equal values, unlike the children of a group, which
    // a clone shares.
    EXPECT_NE(copy->attribute(0), material.get());
    EXPECT_EQ(static_cast<JtMaterial*>(copy->attribute(0))->diffuseColor(),
              (JtMaterial::Color{1, 0, 0, 1}));
    EXPECT_TRUE(node->removeAttribute(material.get()));
    EXPECT_EQ(node->numAttributes(), 0);
}

TEST(JtMaterial, RefusesValuesOutsideTheirRange) {
    JtRef<JtMaterial> material(new JtMaterial);
    EXPECT_FALSE(material->setAmbientColor({1.5f, 0, 0, 1}));
    // NaN compares false with any number, so a test for being too small or too large would let it
    // pass. It must be refused all the same.
    EXPECT_FALSE(material->setSpecularColor({NAN, 0, 0, 1}));
    EXPECT_FALSE(material->setShininess(0.5f));
    EXPECT_TRUE(material->setShininess(128));
    EXPECT_EQ(material->shininess(), 128);
    material->setOverrideVertexColors(true);
    EXPECT_TRUE(material->overrideVertexColors());
}

TEST(JtModelContext, NodesFindTheContextOfTheirScene) {
    JtRef<Jt::ModelContext> context(new Jt::ModelContext);
    JtRef<JtGroup> root(new JtGroup);
    JtRef<JtGroup> child(new JtGroup);
    root->appendChild(child);
    // A node has no context of its own to report. The child's answer comes from the root above it
    // and changes as the root is added and removed.
    EXPECT_EQ(child->modelContext(), nullptr);
    ASSERT_TRUE(context->addLogicalSceneGraph(root));
    // A root that already belongs to a context is refused by a second one, and the first keeps it.
    EXPECT_FALSE(JtRef<Jt::ModelContext>(new Jt::ModelContext)->addLogicalSceneGraph(root));
    EXPECT_EQ(child->modelContext(), context.get());
    EXPECT_TRUE(context->removeLogicalSceneGraph(root.get()));
    EXPECT_EQ(child->modelContext(), nullptr);
    EXPECT_FALSE(context->removeLogicalSceneGraph(root.get()));
}

TEST(JtModelContext, ReplaceAttributeKeepsOneOfEachType) {
    JtRef<Jt::ModelContext> context(new Jt::ModelContext);
    JtRef<JtLightSet> first(new JtLightSet);
    JtRef<JtLightSet> second(new JtLightSet);
    JtRef<JtInfiniteLight> light(new JtInfiniteLight);
    ASSERT_TRUE(light->setDirection({0, 3, 4}));
    // The direction is stored at unit length: (0, 3, 4) has length 5, so y becomes 0.6. A zero
    // vector cannot be scaled that way and is refused.
    EXPECT_FLOAT_EQ(light->direction()[1], 0.6f);
    EXPECT_FALSE(light->setDirection({0, 0, 0}));
    ASSERT_TRUE(second->addLight(light));
    EXPECT_FALSE(second->addLight(light));
    ASSERT_TRUE(context->replaceAttribute(first));
    // Both sets have the same type, so the second takes the place of the first and a lookup by
    // type finds it.
    ASSERT_TRUE(context->replaceAttribute(second));
    EXPECT_EQ(context->findAttribute(JtLightSet::classType()), second.get());
    EXPECT_EQ(static_cast<JtLightSet*>(context->findAttribute(JtLightSet::classType()))->light(0),
              light.get());
    EXPECT_EQ(context->findAttribute(JtMaterial::classType()), nullptr);
}

} // namespace
