#include "Korvant3D/model/RepairObjectGraphics.h"

#include "Korvant3D/model/Attr.h"
#include "Korvant3D/model/GraphObject.h"
#include "Korvant3D/model/ModelStorage3D.h"
#include "Korvant3D/model/MovableObject.h"
#include "Korvant3D/model/RootObject.h"
#include "Korvant3D/model/SpecInterface.h"
#include "Korvant3D/model/StateSettings.h"
#include "Korvant3D/scene/GraphicGroups.h"
#include "Korvant3D/scene/KvCaption.h"
#include "Korvant3D/scene/KvContent.h"
#include "Korvant3D/scene/KvGraphic.h"
#include "Korvant3D/scene/KvObject.h"
#include "Korvant3D/scene/KvState.h"
#include "Korvant3D/scene/KvStateGroup.h"
#include "Korvant3D/scene/NodeTransforms.h"
#include "Korvant3D/scene/SceneNodeFunctions.h"
#include "Korvant3D/scene/StateDisplay.h"
#include "platform/jt/JtGroup.h"
#include "platform/jt/JtMaterial.h"
#include "tests/Korvant3D/model/DefaultGroupBox.h"
#include "tests/Korvant3D/model/TreeBuilders.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace TreeBuilders;

// The node's children by their types, each group's children in brackets; an object node
// below the top stands by its object's name.
std::string nodeShape(const JtNode& node, bool top = true) {
    std::string text = node.type()->name();
    if (!top && node.isA(KvObject::classType()))
        if (const GraphObject* object = static_cast<const KvObject&>(node).getGraphObject())
            text = object->getName();
    const int children = numChildrenOf(node);
    if (children == 0)
        return text;
    text += "[";
    for (int i = 0; i < children; ++i)
        text += (i ? " " : "") + nodeShape(*static_cast<const JtGroup&>(node).child(i), false);
    return text + "]";
}

// A cell with the table and the press; each shows a box, the press a state display with one
// indicator and the cell a caption.
class SceneRepair : public ::testing::Test {
protected:
    void SetUp() override {
        liveAtStart = GraphObject::liveObjectCount();
        root = RootObject::createRoot(true);
        cell = stationary3D(root, "Cell", nullptr);
        table = stationary3D(cell, "Table", nullptr);
        press = stationary3D(cell, "Press", nullptr);
        for (GraphObject* object : {cell, table, press})
            giveBox(object, {0, 0, 0}, {1, 1, 1});
        KvStateGroup* states = getOrCreateStateGroup(*press->sceneNode(), false);
        ASSERT_NE(states, nullptr);
        states->appendChild(JtRef<JtNode>(new KvState(1)));
        ASSERT_NE(getOrCreateCaptionGroup(*cell->sceneNode()), nullptr);
        clean = nodeShape(*cell->sceneNode());
    }
    void TearDown() override {
        delete currentRoot;
        currentRoot = nullptr;
        EXPECT_EQ(GraphObject::liveObjectCount(), liveAtStart);
    }

    static JtGroup& child(const KvObject& node, int index) {
        return *static_cast<JtGroup*>(node.child(index));
    }

    int liveAtStart = 0;
    RootObject* root = nullptr;
    GraphObject* cell = nullptr;
    GraphObject* table = nullptr;
    GraphObject* press = nullptr;
    std::string clean;
};

TEST_F(SceneRepair, ATreeStoredTodayIsLeftAsItIs) {
    ASSERT_NE(clean.find("KvStateGroup[KvState]"), std::string::npos) << clean;
    ASSERT_NE(clean.find("KvContent["), std::string::npos) << clean;
    RepairObjectGraphics(ModelStorage3D::dataVersion).run(root);
    EXPECT_EQ(nodeShape(*cell->sceneNode()), clean);
    RepairObjectGraphics(ModelStorage3D::dataVersion).run(root);
    EXPECT_EQ(nodeShape(*cell->sceneNode()), clean) << "and so is a repaired one";
}

// Before 1.4.0.3 the node of a child object could stand directly under its parent's node, and
// beside it geometry that belonged to no group.
TEST_F(SceneRepair, AnOlderTextsObjectNodeBesideTheGroupsGoesIntoTheContent) {
    KvObject& node = *cell->sceneNode();
    KvContent* content = getContent(node);
    ASSERT_NE(content, nullptr);
    JtRef<JtNode> tableNode(table->sceneNode());
    content->removeChild(tableNode.get());
    node.insertChild(1, tableNode);
    node.insertChild(2, JtRef<JtNode>(new JtGroup));
    ASSERT_NE(nodeShape(node), clean);

    RepairObjectGraphics({1, 4, 0, 2}).run(root);
    EXPECT_EQ(table->sceneNode()->numParents(), 1);
    EXPECT_EQ(table->sceneNode()->parent(0), getContent(node));
    // The loose geometry is gone: only the engine's groups stand under the node.
    for (int i = 0; i < node.numChildren(); ++i)
        EXPECT_TRUE(node.child(i)->isA(KvGroup::classType())) << nodeShape(node);
    EXPECT_EQ(node.child(node.numChildren() - 1), getContent(node));
}

TEST_F(SceneRepair, From1403OnAnObjectNodeBesideTheGroupsIsNotMovedIntoTheContent) {
    KvObject& node = *cell->sceneNode();
    JtRef<JtNode> tableNode(table->sceneNode());
    getContent(node)->removeChild(tableNode.get());
    node.insertChild(1, tableNode);
    RepairObjectGraphics(RepairObjectGraphics::firstContentOnlyVersion).run(root);
    EXPECT_NE(table->sceneNode()->numParents() == 1 ? table->sceneNode()->parent(0) : nullptr,
              getContent(node));
}

TEST_F(SceneRepair, StrayNodesLeaveTheGroupsTheyDoNotBelongIn) {
    KvObject& node = *press->sceneNode();
    KvGraphic* defaultGroup = getDefaultGraphicGroup(node);
    ASSERT_NE(defaultGroup, nullptr);
    const int geometry = defaultGroup->numChildren();
    // An object node in a graphic group, a group of the engine in the state group and an
    // object node in the content that belongs to no object below the cell.
    defaultGroup->appendChild(JtRef<JtNode>(new KvObject));
    getStateGroup(node)->appendChild(JtRef<JtNode>(new KvGraphic));
    getContent(*cell->sceneNode())->appendChild(JtRef<JtNode>(new KvObject));
    // The press's node held by the table's content too.
    getOrCreateContent(*table->sceneNode())->appendChild(JtRef<JtNode>(&node));
    ASSERT_EQ(node.numParents(), 2);

    RepairObjectGraphics(ModelStorage3D::dataVersion).run(root);
    EXPECT_EQ(defaultGroup->numChildren(), geometry);
    EXPECT_EQ(nodeShape(*cell->sceneNode()).find("KvStateGroup[KvState KvGraphic]"),
              std::string::npos);
    ASSERT_EQ(node.numParents(), 1);
    EXPECT_EQ(node.parent(0), getContent(*cell->sceneNode()));
    EXPECT_EQ(numChildrenOf(*getContent(*cell->sceneNode())), 2)
        << "the stray object node is gone, the press stands once: "
        << nodeShape(*cell->sceneNode());
    EXPECT_EQ(numChildrenOf(*getContent(*table->sceneNode())), 0);
}

TEST_F(SceneRepair, AStateGroupEmptiedOfStrayNodesGoes) {
    KvObject& node = *press->sceneNode();
    KvStateGroup* states = getStateGroup(node);
    states->removeAllChildren();
    states->appendChild(JtRef<JtNode>(new KvGraphic));
    RepairObjectGraphics(ModelStorage3D::dataVersion).run(root);
    EXPECT_EQ(getStateGroup(node), nullptr);
}

TEST_F(SceneRepair, LoadingRepairsThroughTheObjectTree) {
    KvObject& node = *press->sceneNode();
    getStateGroup(node)->appendChild(JtRef<JtNode>(new KvGraphic));
    cell->repairGraphicsTree();
    EXPECT_EQ(nodeShape(*cell->sceneNode()), clean);
}

DCoordinate3d translationOf(JtNode& node) {
    const Matrix4d matrix = getNodeTransform(node);
    return {matrix(3, 0), matrix(3, 1), matrix(3, 2)};
}

// Up to 1.6.5.1 a state group stood where its object stands, its indicators at the display's
// place; now the group stands at the last point of the display's positions.
class StatesPlacementRepair : public SceneRepair {
protected:
    void SetUp() override {
        SceneRepair::SetUp();
        auto& settings = *static_cast<Attr<StateSettings>*>(
            press->attribute(GraphObject::stateSettingsAttribute));
        StateSettings shown = settings.value();
        ASSERT_TRUE(shown.setType(1));
        settings.setQuietly(shown);
        last = shown.positions.back();
        states = getStateGroup(*press->sceneNode());
        ASSERT_NE(states, nullptr);
        ASSERT_TRUE(getNodeTransform(*states).isIdentity());
    }

    DCoordinate3d last;
    KvStateGroup* states = nullptr;
};

TEST_F(StatesPlacementRepair, TheGroupMovesAndItsIndicatorsKeepTheirPlace) {
    RepairObjectGraphics({1, 6, 5, 1}).run(root);
    EXPECT_EQ(translationOf(*states), last);
    EXPECT_EQ(translationOf(*states->child(0)), (DCoordinate3d{-last.x, -last.y, -last.z}));
}

TEST_F(StatesPlacementRepair, From1652OnTheGroupStaysWhereItIs) {
    RepairObjectGraphics(RepairObjectGraphics::firstPlacedStatesVersion).run(root);
    EXPECT_TRUE(getNodeTransform(*states).isIdentity());
    EXPECT_TRUE(getNodeTransform(*states->child(0)).isIdentity());
}

TEST_F(StatesPlacementRepair, AnHeirsIndicatorsStayAsTheyAre) {
    GraphObject* heir = stationary3D(root, "Copy", press);
    KvStateGroup* heirStates = getOrCreateStateGroup(*heir->sceneNode(), false);
    ASSERT_NE(heirStates, nullptr);
    if (heirStates->numChildren() == 0)
        heirStates->appendChild(JtRef<JtNode>(new KvState(1)));
    const Matrix4d indicator = getNodeTransform(*heirStates->child(0));
    RepairObjectGraphics({1, 6, 5, 1}).run(heir);
    EXPECT_EQ(translationOf(*heirStates), last);
    EXPECT_EQ(getNodeTransform(*heirStates->child(0)), indicator);
}

// A graphics exchange repairs the loaded object on its own and again with the whole model: the
// second pass over an older text's tree must find nothing more to do.
TEST_F(StatesPlacementRepair, ARepairedOlderTreeIsLeftAsItIsByASecondRepair) {
    for (const TextVersion version : {TextVersion{1, 4, 0, 2}, TextVersion{1, 6, 5, 1},
                                      RepairObjectGraphics::extraInheritedGroupsVersion}) {
        SCOPED_TRACE(versionTextOf(version));
        // Each version starts from the tree as the fixture makes it.
        ASSERT_NO_FATAL_FAILURE(TearDown());
        ASSERT_NO_FATAL_FAILURE(SetUp());
        KvObject& node = *cell->sceneNode();
        JtRef<JtNode> tableNode(table->sceneNode());
        getContent(node)->removeChild(tableNode.get());
        node.insertChild(1, tableNode);
        getStateGroup(*press->sceneNode())->appendChild(JtRef<JtNode>(new KvGraphic));
        // An heir showing its class's graphics.
        stationary3D(cell, "Copy", press);

        RepairObjectGraphics(version).run(root);
        const std::string once = nodeShape(node);
        const Matrix4d group = getNodeTransform(*states);
        const Matrix4d indicator = getNodeTransform(*states->child(0));
        RepairObjectGraphics(version).run(root);
        EXPECT_EQ(nodeShape(node), once);
        EXPECT_EQ(getNodeTransform(*states), group);
        EXPECT_EQ(getNodeTransform(*states->child(0)), indicator);
    }
}

TEST_F(SceneRepair, MaterialsThatSetNothingGoExceptFromMovingUnits) {
    KvObject& node = *press->sceneNode();
    node.appendAttribute(JtRef<JtAttribute>(new JtMaterial));
    JtRef<JtMaterial> red(new JtMaterial);
    ASSERT_TRUE(red->setDiffuseColor({1, 0, 0, 1}));
    node.appendAttribute(red);
    auto* unit = GraphObject::create<MovableObject>(cell, nullptr, 4);
    unit->sceneNode()->appendAttribute(JtRef<JtAttribute>(new JtMaterial));

    RepairObjectGraphics(ModelStorage3D::dataVersion).run(root);
    ASSERT_EQ(node.numAttributes(), 1);
    EXPECT_EQ(node.attribute(0), red.get());
    EXPECT_EQ(unit->sceneNode()->numAttributes(), 1);
}

// Texts of 1.7.1.6 gave an object showing its class's graphics groups of its own behind the
// class's; all of them go, the class's stay.
class InheritedGroupsRepair : public SceneRepair {
protected:
    void SetUp() override {
        SceneRepair::SetUp();
        heir = stationary3D(root, "Copy", press);
        ASSERT_FALSE(heir->hasOwnGraphics());
        classGroups = lastGraphicGroupIndex(*heir->sceneNode()) + 1;
        for (const char* name : {"Extra1", "Extra2", "Extra3"})
            ASSERT_NE(getOrCreateGraphicGroup(*heir->sceneNode(), JtString(name)), nullptr);
    }
    int groups() const { return lastGraphicGroupIndex(*heir->sceneNode()) + 1; }

    GraphObject* heir = nullptr;
    int classGroups = 0;
};

TEST_F(InheritedGroupsRepair, AllGroupsBeyondTheClassesGoInTextsOf1716) {
    RepairObjectGraphics(RepairObjectGraphics::extraInheritedGroupsVersion).run(root);
    EXPECT_EQ(groups(), classGroups);
    EXPECT_EQ(lastGraphicGroupIndex(*press->sceneNode()) + 1, classGroups);
}

TEST_F(InheritedGroupsRepair, OtherVersionsAndOwnGraphicsKeepThem) {
    RepairObjectGraphics(ModelStorage3D::dataVersion).run(root);
    EXPECT_EQ(groups(), classGroups + 3);
    heir->takeOwnGraphics();
    const int own = groups();
    RepairObjectGraphics(RepairObjectGraphics::extraInheritedGroupsVersion).run(root);
    EXPECT_EQ(groups(), own);
}

} // namespace
