/*
 * Checks that the scene's node classes can be registered with the engine's type factory and taken
 * out again, and what state the factory gives a new node of each class. The factory is shared by
 * the whole program, so the fixtures clear it before a test, register afresh where the test needs
 * it and put back at the end what they found. A table of defaults drives one parameterised test
 * per node class, and further tests cover identifiers, base types and the fields the table has no
 * column for.
 */
#include "Korvant3D/scene/SceneNodeTypes.h"

#include "Korvant3D/scene/KvCaption.h"
#include "Korvant3D/scene/KvCaptionGroup.h"
#include "Korvant3D/scene/KvContent.h"
#include "Korvant3D/scene/KvModelContext.h"
#include "Korvant3D/scene/KvObject.h"
#include "Korvant3D/scene/KvSankeyFlows.h"
#include "Korvant3D/scene/KvState.h"
#include "Korvant3D/scene/KvStateGroup.h"
#include "Korvant3D/scene/NodeNames.h"
#include "platform/jt/JtFactory.h"

#include <gtest/gtest.h>

namespace {

// The types registered by the test itself; an engine started by an earlier test of the program
// keeps them registered, so they are taken away for the test and given back after it.
struct Unregistered : testing::Test {
    void SetUp() override {
        // One lookup answers for the whole set, since the types are registered and removed
        // together.
        engineHadThem_ = JtFactory::findType("KvGroup") != nullptr;
        if (engineHadThem_)
            unregisterSceneNodeTypes();
    }
    void TearDown() override {
        // Clears first in either case: the test may have registered the types, and registering
        // over them would be refused. There may also be nothing left to remove, after a test that
        // unregistered them itself.
        unregisterSceneNodeTypes();
        if (engineHadThem_)
            registerSceneNodeTypes();
    }

private:
    bool engineHadThem_ = false;
};

// Registers into a factory that the base fixture has just cleared. A type left over from before
// would make the registration return false and stop the test here.
struct Registered : Unregistered {
    void SetUp() override {
        Unregistered::SetUp();
        ASSERT_TRUE(registerSceneNodeTypes());
    }
};

TEST_F(Registered, StoredIdentifiersAreTheEnginesFixedOnes) {
    const JtType* kvGroup = JtFactory::findType("KvGroup");
    ASSERT_NE(kvGroup, nullptr);
    const std::array<std::uint8_t, 16> expected{0xA8, 0xD6, 0xD9, 0xED, 0x8E, 0xEA, 0x51, 0x46,
                                                0x8F, 0x4D, 0x8F, 0x85, 0x77, 0xE4, 0xAC, 0x5E};
    EXPECT_EQ(kvGroup->id().bytes, expected);
    EXPECT_EQ(kvGroup->base(), JtGroup::classType());
    EXPECT_EQ(JtFactory::findType(KvSankeyFlows::classTypeID())->base(),
              KvViewGraphic::classType());
    EXPECT_EQ(JtFactory::findType(KvModelContext::classTypeID())->base(),
              Jt::ModelContext::classType());
}

TEST_F(Registered, RegisteringTwiceIsRefusedAndLeavesTheFirst) {
    EXPECT_FALSE(registerSceneNodeTypes());
    // The refused call must leave the first entry in place, neither replaced nor removed.
    EXPECT_EQ(JtFactory::findType(KvObject::classTypeID()), KvObject::classType());
}

TEST_F(Unregistered, UnregisteringForgetsEveryType) {
    ASSERT_TRUE(registerSceneNodeTypes());
    unregisterSceneNodeTypes();
    for (const char* name : {"KvGroup", "KvObject", "KvCaptionGroup", "KvModelContext"})
        EXPECT_EQ(JtFactory::findType(name), nullptr) << name;
}

// What the factory makes while a stored scene is read: each class with its defaults.
struct FactoryCase {
    const char* name;
    bool pickable;
    bool selectable;
    int graphicFlags; // -1: no graphic group
    const char* nodeName;
    int children;
};

// Joins the registering fixture with a table row, so the types are cleared and registered anew for
// each row.
class FactoryDefaults : public Registered, public testing::WithParamInterface<FactoryCase> {};

TEST_P(FactoryDefaults, NodeHasTheDefaultsOfItsClass) {
    const FactoryCase& c = GetParam();
    const JtType* type = JtFactory::findType(c.name);
    ASSERT_NE(type, nullptr);
    JtRef<JtBase> made = JtFactory::create(type->id());
    ASSERT_TRUE(made);
    EXPECT_EQ(made->type(), type);
    // The cast below is unchecked, so the base class has to be asserted before it.
    ASSERT_TRUE(made->isA(KvGroup::classType()));
    auto& node = static_cast<KvGroup&>(*made);
    EXPECT_EQ(node.isPickable(), c.pickable);
    EXPECT_EQ(node.isSelectable(), c.selectable);
    // A row with -1 is not read as a KvGraphic, as the cast would be wrong for it. State and
    // caption groups do carry these flags and are checked here.
    if (c.graphicFlags >= 0) {
        EXPECT_EQ(static_cast<KvGraphic&>(node).graphicFlags(), c.graphicFlags);
    }
    EXPECT_EQ(getJtNodeName(node).toUtf8(), c.nodeName);
    EXPECT_EQ(node.numChildren(), c.children);
    EXPECT_EQ(node.getGraphObject(), nullptr);
    EXPECT_EQ(node.travMask(), JtNode::allViews);
}

// The last argument names each test after its class, so a failure shows the class and not a row
// number.
INSTANTIATE_TEST_SUITE_P(
    EveryNodeClass, FactoryDefaults,
    testing::Values(FactoryCase{"KvGroup", true, true, -1, "", 0},
                    FactoryCase{"KvObject", true, true, -1, "", 0},
                    FactoryCase{"KvGraphic", false, false, KvGraphic::visible, "default", 0},
                    FactoryCase{"KvState", true, false, -1, "", 0},
                    FactoryCase{"KvStateGroup", false, true, KvGraphic::visible, "", 0},
                    FactoryCase{"KvCaption", true, false, -1, "", 0},
                    FactoryCase{"KvCaptionGroup", false, true, KvGraphic::visible, "", 1},
                    FactoryCase{"KvContent", false, false, -1, "", 0},
                    FactoryCase{"KvViewGraphic", false, false, -1, "", 0},
                    FactoryCase{"KvSankeyFlows", false, false, -1, "", 0}),
    [](const testing::TestParamInfo<FactoryCase>& info) { return std::string(info.param.name); });

TEST_F(Registered, FactoryObjectNodeIsUnboundWithoutGeometry) {
    JtRef<JtBase> made = JtFactory::create(KvObject::classTypeID());
    auto& node = static_cast<KvObject&>(*made);
    EXPECT_TRUE(node.isUnbound());
    EXPECT_FALSE(node.graphicsLoaded());
    EXPECT_FALSE(node.hasGraphObjectLink());
    JtRef<JtBase> state = JtFactory::create(KvState::classTypeID());
    EXPECT_EQ(static_cast<KvState&>(*state).stateBit(), 0u);
    JtRef<JtBase> flows = JtFactory::create(KvSankeyFlows::classTypeID());
    EXPECT_EQ(static_cast<KvSankeyFlows&>(*flows).view(), nullptr);
    JtRef<JtBase> caption = JtFactory::create(KvCaptionGroup::classTypeID());
    // Nothing was appended here: the caption group comes with its caption already inside, which is
    // the one child counted in the table.
    EXPECT_EQ(static_cast<KvCaptionGroup&>(*caption).child(0)->type(), KvCaption::classType());
    JtRef<JtBase> context = JtFactory::create(KvModelContext::classTypeID());
    EXPECT_EQ(static_cast<KvModelContext&>(*context).numLogicalSceneGraphs(), 0);
}

// Needs no fixture, because the types are asked of the classes themselves and not looked up in the
// factory. A state group passes isA for KvGraphic, so code that wants plain graphic groups has to
// compare the type for equality.
TEST(SceneNodeTypes, AnyEngineNodeIsAKvGroupButAStateGroupIsNoPlainGraphic) {
    EXPECT_TRUE(KvStateGroup::classType()->isA(KvGroup::classType()));
    EXPECT_TRUE(KvStateGroup::classType()->isA(KvGraphic::classType()));
    EXPECT_NE(KvStateGroup::classType(), KvGraphic::classType());
    EXPECT_FALSE(KvModelContext::classType()->isA(KvGroup::classType()));
    EXPECT_FALSE(JtGroup::classType()->isA(KvGroup::classType()));
}

} // namespace
