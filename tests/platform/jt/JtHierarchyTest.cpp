/*
 * Covers the rules for assemblies, parts and instances, the creation of nodes by type identifier,
 * and how many normals a primitive must bring under each binding. Refused calls return false, and
 * several checks confirm that the earlier state survives them. The last test joins assemblies and
 * instances to show that a group cannot end up below itself, whether an instance is appended or
 * one already in place is pointed elsewhere.
 */
#include "platform/jt/JtHierarchy.h"

#include "platform/jt/JtFactory.h"
#include "platform/jt/JtPrimitiveSet.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(JtHierarchy, UnitsAreOneOfTheTwelveCodes) {
    JtRef<JtAssemblyNode> assembly(new JtAssemblyNode);
    EXPECT_EQ(assembly->units(), 0);
    // The codes run from 0 to 11, so 12 and -1 are refused and leave 11 in place.
    EXPECT_TRUE(assembly->setUnits(11));
    EXPECT_FALSE(assembly->setUnits(12));
    EXPECT_FALSE(assembly->setUnits(-1));
    EXPECT_EQ(assembly->units(), 11);
}

TEST(JtHierarchy, APartHoldsEachShapeOnceALevel) {
    JtRef<JtPartNode> part(new JtPartNode);
    JtRef<JtPolygonSet> set(new JtPolygonSet);
    EXPECT_TRUE(part->addShape(set, 0));
    // A shape and its level together make an entry. The same shape is refused at level 0 a second
    // time but accepted at level 3.
    EXPECT_FALSE(part->addShape(set, 0));
    EXPECT_TRUE(part->addShape(set, 3));
    EXPECT_FALSE(part->addShape(set, 256));
    EXPECT_FALSE(part->addShape(nullptr, 0));
    ASSERT_EQ(part->numShapes(), 2);
    EXPECT_EQ(part->shape(1).level, 3);
    // The two entries are 0 and 1. Asking past them gives an entry with a null shape.
    EXPECT_EQ(part->shape(2).shape, nullptr);
}

TEST(JtHierarchy, AnInstanceOfAnInstancePlacesTheOriginal) {
    JtRef<JtPartNode> part(new JtPartNode);
    JtRef<JtInstanceNode> first(new JtInstanceNode);
    JtRef<JtInstanceNode> second(new JtInstanceNode);
    ASSERT_TRUE(first->setOriginal(part));
    ASSERT_TRUE(second->setOriginal(first));
    // Setting an instance as the original stores what that instance places, so second refers to
    // the part directly and not to first.
    EXPECT_EQ(second->original(), part.get());
    EXPECT_FALSE(second->setOriginal(JtRef<JtNode>(new JtPolygonSet)));
    EXPECT_FALSE(second->setOriginal(nullptr));
    EXPECT_EQ(second->original(), part.get());
}

TEST(JtHierarchy, TheFactoryMakesTheNewKindsByTheirIdentifiers) {
    for (const JtType* type :
         {JtAssemblyNode::classType(), JtPartNode::classType(), JtInstanceNode::classType(),
          JtPolygonSet::classType(), JtLineStripSet::classType(), JtPointSet::classType()}) {
        EXPECT_EQ(JtFactory::findType(type->id()), type) << type->name();
        JtRef<JtBase> made = JtFactory::create(type->id());
        ASSERT_TRUE(made) << type->name();
        EXPECT_EQ(made->type(), type);
    }
    // The general primitive set has an identifier too, but the factory makes no object for it.
    EXPECT_FALSE(JtFactory::create(JtPrimitiveSet::classTypeID()));
}

TEST(JtPrimitiveSet, CountsFollowTheBindings) {
    using Triple = JtPrimitiveList::Triple;
    const Triple points[4] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
    const Triple normals[4] = {{0, 0, 1}, {0, 0, 1}, {0, 0, 1}, {0, 0, 1}};
    JtRef<JtLineStripSet> lines(new JtLineStripSet);
    lines->setBindings({JtVertexShape::Binding::PerFacet, JtVertexShape::Binding::None,
                        JtVertexShape::Binding::None});
    // Four points, three segments: a normal each.
    EXPECT_TRUE(lines->addPrimitive({points, std::span<const Triple>(normals, 3), {}, {}}));
    // Four normals are one too many for three segments, as the count has to match exactly.
    EXPECT_FALSE(lines->addPrimitive({points, normals, {}, {}}));
    // A single point has no segment but still counts as one facet: four normals are refused and
    // one is accepted.
    EXPECT_FALSE(lines->addPrimitive({std::span<const Triple>(points, 1), normals, {}, {}}));
    EXPECT_TRUE(
        lines->addPrimitive({std::span<const Triple>(points, 1), std::span(normals, 1), {}, {}}));
    EXPECT_FALSE(lines->addPrimitive({}));
    EXPECT_EQ(lines->primitives().size(), 2);
    EXPECT_EQ(lines->bBoxRaw().max, (JtBBox::Point{1, 1, 0}));

    JtRef<JtPolygonSet> polygons(new JtPolygonSet);
    polygons->setBindings({JtVertexShape::Binding::PerPrimitive, JtVertexShape::Binding::None,
                           JtVertexShape::Binding::None});
    // Two points are fewer than a polygon needs, and this binding asks for one normal, not four.
    EXPECT_FALSE(polygons->addPrimitive({std::span<const Triple>(points, 2), normals, {}, {}}));
    EXPECT_TRUE(polygons->addPrimitive({points, std::span(normals, 1), normals, {}}));
    // The colours had no binding: they are not kept.
    EXPECT_EQ(polygons->primitives().counts(0), (JtPrimitiveList::Counts{4, 1, 0, 0}));
}

TEST(JtInstanceNode, NeverPlacesWhatHoldsIt) {
    JtRef<JtAssemblyNode> root(new JtAssemblyNode);
    JtRef<JtAssemblyNode> middle(new JtAssemblyNode);
    ASSERT_TRUE(root->appendChild(middle));
    // An instance of the group itself, of an ancestor, or of an instance of an ancestor.
    for (const JtRef<JtNode>& original :
         std::vector<JtRef<JtNode>>{middle, root, [&] {
                                        // The original resolves to root itself, so this case must
                                        // be caught just like a direct instance of root.
                                        JtRef<JtInstanceNode> ofRoot(new JtInstanceNode);
                                        ofRoot->setOriginal(root);
                                        return JtRef<JtNode>(ofRoot);
                                    }()}) {
        JtRef<JtInstanceNode> instance(new JtInstanceNode);
        // Nothing holds the instance yet, so pointing it at these groups closes no loop. The
        // refusal has to come when middle is asked to take it in.
        ASSERT_TRUE(instance->setOriginal(original));
        EXPECT_FALSE(middle->appendChild(instance));
        EXPECT_EQ(middle->numChildren(), 0);
    }
    // An instance already held may not be turned to what holds it.
    JtRef<JtPartNode> part(new JtPartNode);
    JtRef<JtInstanceNode> held(new JtInstanceNode);
    ASSERT_TRUE(held->setOriginal(part));
    ASSERT_TRUE(middle->appendChild(held));
    // The instance sits below middle, which sits below root. The check made on appending is long
    // past, so changing the original needs a check of its own.
    EXPECT_FALSE(held->setOriginal(root));
    EXPECT_EQ(held->original(), part.get());
    EXPECT_TRUE(root->bBox().isEmpty()); // and its box ends
}

} // namespace
