/*
 * Checks the toolkit's runtime types and the factory that finds types and makes objects from them.
 * A type is a static JtType holding an identifier, a name, a base and a maker function, and a
 * class hands it out through classType(). Two classes declared here, TestLeafGroup derived from
 * TestGroup, are unknown to the factory until one test adds them. That test takes them out again
 * in reverse order, so the registry, which the tests of the process share, is left as it was
 * found.
 */
#include "platform/jt/JtFactory.h"

#include "platform/jt/JtAsyncView.h"
#include "platform/jt/JtBasicView.h"
#include "platform/jt/JtBasicViewConfigurator.h"
#include "platform/jt/JtCullAgent.h"
#include "platform/jt/JtDrawStyle.h"
#include "platform/jt/JtFog.h"
#include "platform/jt/JtGroup.h"
#include "platform/jt/JtLineStripTopoMesh.h"
#include "platform/jt/JtOrthographicPinholeCamera.h"
#include "platform/jt/JtPerspectivePinholeCamera.h"
#include "platform/jt/JtRangeLOD.h"
#include "platform/jt/JtRangeLODAgent.h"
#include "platform/jt/JtRenderList.h"
#include "platform/jt/JtRenderListAgent.h"
#include "platform/jt/JtShaderEffects.h"
#include "platform/jt/JtShape.h"
#include "platform/jt/JtStrategy.h"
#include "platform/jt/JtTriStripTopoMesh.h"
#include "platform/jt/JtViewFrustumCullAgent.h"
#include "platform/jt/JtViewpoint.h"

#include <gtest/gtest.h>

namespace {

// The clone goes through the copy constructor and so has the class named here. An heir that did
// not override _virtualClone would clone into a plain TestGroup, which is why TestLeafGroup has
// its own.
class TestGroup : public JtGroup {
    JT_DECLARE_TYPE
public:
    JtRef<JtBase> _virtualClone() const override { return new TestGroup(*this); }
};

class TestLeafGroup : public TestGroup {
    JT_DECLARE_TYPE
public:
    JtRef<JtBase> _virtualClone() const override { return new TestLeafGroup(*this); }
};

// The type is a local static, built on the first call, and its address serves as the type's
// identity: the tests compare these pointers. Calling JtGroup::classType() among the arguments has
// the base's type built before this one.
const JtType* TestGroup::classType() {
    static const JtType type(
        JtTypeId::fromGuid(0x01020304, 0x0506, 0x0708, {9, 10, 11, 12, 13, 14, 15, 16}),
        "TestGroup", JtGroup::classType(), sizeof(TestGroup), Jt::createDefault<TestGroup>);
    return &type;
}

const JtType* TestLeafGroup::classType() {
    static const JtType type(
        JtTypeId::fromGuid(0x11223344, 0x5566, 0x7788, {1, 2, 3, 4, 5, 6, 7, 8}), "TestLeafGroup",
        TestGroup::classType(), sizeof(TestLeafGroup), Jt::createDefault<TestLeafGroup>);
    return &type;
}

TEST(JtType, IdentifierIsHeldInTheGuidLayout) {
    const JtTypeId id =
        JtTypeId::fromGuid(0x01020304, 0x0506, 0x0708, {9, 10, 11, 12, 13, 14, 15, 16});
    // The first three fields are held lowest byte first, the last eight bytes in the order given:
    // 0x01020304 becomes 4, 3, 2, 1 and 0x0506 becomes 6, 5.
    const std::array<std::uint8_t, 16> expected{4, 3,  2,  1,  6,  5,  8,  7,
                                                9, 10, 11, 12, 13, 14, 15, 16};
    EXPECT_EQ(id.bytes, expected);
}

TEST(JtType, IsAFollowsTheBaseChain) {
    struct Case {
        const JtType* type;
        const JtType* other;
        bool expected;
    };
    // A type counts as its own kind, and the relation runs upwards alone: TestLeafGroup is a
    // TestGroup but not the reverse. Classes on separate branches, such as a strip set and a
    // group, are not each other's kind.
    const Case cases[] = {
        {JtTriStripSet::classType(), JtTriStripSet::classType(), true},
        {JtTriStripSet::classType(), JtVertexShape::classType(), true},
        {JtTriStripSet::classType(), JtNode::classType(), true},
        {JtTriStripSet::classType(), JtBase::classType(), true},
        {JtTriStripSet::classType(), JtGroup::classType(), false},
        {JtTriStripSet::classType(), JtAggPrimSet::classType(), false},
        {JtNode::classType(), JtGroup::classType(), false},
        {TestLeafGroup::classType(), TestGroup::classType(), true},
        {TestLeafGroup::classType(), JtGroup::classType(), true},
        {TestGroup::classType(), TestLeafGroup::classType(), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.type->isA(c.other), c.expected) << c.type->name() << " " << c.other->name();
    // Held through a JtNode reference, the object still reports the class it was made with.
    JtRef<JtNode> node(new TestLeafGroup);
    EXPECT_EQ(node->type(), TestLeafGroup::classType());
    EXPECT_TRUE(node->isA(JtGroup::classType()));
}

TEST(JtFactory, ToolkitTypesAreKnownFromTheStart) {
    EXPECT_EQ(JtFactory::findType(JtGroup::classTypeID()), JtGroup::classType());
    EXPECT_EQ(JtFactory::findType("JtTriStripSet"), JtTriStripSet::classType());
    JtRef<JtBase> made = JtFactory::create(JtGroup::classTypeID());
    ASSERT_TRUE(made);
    EXPECT_EQ(made->type(), JtGroup::classType());
    // For the base class JtNode the factory gives back an empty reference instead of an object.
    EXPECT_FALSE(JtFactory::create(JtNode::classTypeID()));
}

TEST(JtFactory, KnowsEveryClassOfTheToolkitWithItsBases) {
    // Classes beyond the scene file's: meshes, drawing attributes, levels of detail, cameras,
    // views and their traversals, which applications derive from and name.
    const JtType* const types[] = {
        JtTopoMesh::classType(),
        JtTriStripTopoMesh::classType(),
        JtLineStripTopoMesh::classType(),
        JtDrawStyle::classType(),
        JtFog::classType(),
        JtShaderEffects::classType(),
        JtRangeLOD::classType(),
        JtViewpoint::classType(),
        JtPerspectivePinholeCamera::classType(),
        JtOrthographicPinholeCamera::classType(),
        JtRenderList::classType(),
        JtViewFrustumCullAgent::classType(),
        JtCullAgent::classType(),
        JtRangeLODAgent::classType(),
        JtRenderListAgent::classType(),
        JtStrategy::classType(),
        Jt::BasicView::classType(),
        JtAsyncView::classType(),
        Jt::BasicViewConfigurator::classType(),
    };
    // Identifier and name must lead to the very same type object, and so must the identifiers of
    // its bases, followed up to the type that has none.
    for (const JtType* type : types) {
        EXPECT_EQ(JtFactory::findType(type->id()), type) << type->name();
        EXPECT_EQ(JtFactory::findType(type->name()), type) << type->name();
        for (const JtType* base = type->base(); base; base = base->base())
            EXPECT_EQ(JtFactory::findType(base->id()), base) << type->name() << " " << base->name();
        // What the factory makes from the identifier is of the class itself.
        JtRef<JtBase> made = JtFactory::create(type->id());
        ASSERT_TRUE(made) << type->name();
        EXPECT_EQ(made->type(), type);
    }
}

TEST(JtFactory, AddsAndRemovesTypesInBaseOrder) {
    // A base must be registered before its heirs and outlive them.
    EXPECT_FALSE(JtFactory::addType(TestLeafGroup::classType()));
    ASSERT_TRUE(JtFactory::addType(TestGroup::classType()));
    EXPECT_FALSE(JtFactory::addType(TestGroup::classType()));
    ASSERT_TRUE(JtFactory::addType(TestLeafGroup::classType()));
    // TestLeafGroup is still registered on top of it, so the base has to stay. Below, the heir
    // goes first and the same call then succeeds.
    EXPECT_FALSE(JtFactory::removeType(TestGroup::classType()));

    JtRef<JtBase> made = JtFactory::create(TestLeafGroup::classTypeID());
    ASSERT_TRUE(made);
    EXPECT_EQ(made->type(), TestLeafGroup::classType());

    EXPECT_TRUE(JtFactory::removeType(TestLeafGroup::classType()));
    EXPECT_TRUE(JtFactory::removeType(TestGroup::classType()));
    // With the type gone a second removal reports false, a lookup gives null and creation gives an
    // empty reference.
    EXPECT_FALSE(JtFactory::removeType(TestGroup::classType()));
    EXPECT_EQ(JtFactory::findType(TestGroup::classTypeID()), nullptr);
    EXPECT_FALSE(JtFactory::create(TestGroup::classTypeID()));
}

TEST(JtFactory, RefusesATypeWhoseNameIsTaken) {
    // The identifier is new and the name alone clashes. Static storage would keep the type alive
    // past this test if the factory did take its address.
    static const JtType impostor(JtTypeId::fromGuid(0xCAFE0001, 1, 1, {1, 1, 1, 1, 1, 1, 1, 1}),
                                 "JtGroup", JtNode::classType(), sizeof(JtGroup), nullptr);
    EXPECT_FALSE(JtFactory::addType(&impostor));
    EXPECT_FALSE(JtFactory::addType(nullptr));
}

} // namespace
