/*
 * Checks how the structure tree sorts objects into categories and which image index it gives to
 * scene nodes. Both are driven by tables whose rows hold a factory and the expected result, and a
 * single test for each table runs the factory and asks StructureTree. Objects are made inside an
 * OwnEngineState, which takes the model with it when it goes, so the category tests can compare
 * the live object count before and after. Two single tests cover what depends on more than the
 * kind: a bound core object, and a state node without the engine's state.
 */
#include "Korvant3D/model/StructureTree.h"

#include "Korvant3D/model/DisplayObject.h"
#include "Korvant3D/model/MovableObject.h"
#include "Korvant3D/model/Network3D.h"
#include "Korvant3D/model/NwObjFolder3D.h"
#include "Korvant3D/model/RootObject.h"
#include "Korvant3D/model/SpecInterface.h"
#include "Korvant3D/model/StationaryObject.h"
#include "Korvant3D/objects/Connector3D.h"
#include "Korvant3D/objects/ExtrusionObject.h"
#include "Korvant3D/objects/Interface3D.h"
#include "Korvant3D/scene/KvCaptionGroup.h"
#include "Korvant3D/scene/KvGraphic.h"
#include "Korvant3D/scene/KvState.h"
#include "Korvant3D/scene/KvStateGroup.h"
#include "KorvantCore/objects/NwObjFolder.h"
#include "platform/jt/JtShape.h"
#include "tests/Korvant3D/model/OwnEngineState.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// One row of the category table. The kind also becomes the test's name, so it must be unique in
// the table and made of letters, digits or underscores.
struct ObjectCategory {
    const char* kind;
    // A factory and not an object, because the table is built before a test has set up its engine
    // state and root. It may return the root itself, as the first row does.
    std::function<GraphObject*(GraphObject* root)> make;
    StructureTree::Category category;
};

class CategoryOfAnObject : public ::testing::TestWithParam<ObjectCategory> {};

TEST_P(CategoryOfAnObject, ListsTheObjectUnderItsKind) {
    // Counted before the inner block and compared after it, when the engine state has been
    // destroyed. An object left over from the factory or from the query would show as a
    // difference.
    const int liveAtStart = GraphObject::liveObjectCount();
    {
        OwnEngineState engine; // takes the model with it
        RootObject* root = RootObject::createRoot(true);
        EXPECT_EQ(StructureTree::treeCategory(*GetParam().make(root)), GetParam().category);
    }
    EXPECT_EQ(GraphObject::liveObjectCount(), liveAtStart);
}

// Each row checks an object without a core object. The station is the fallback case: a
// StationaryObject has no category of its own and lands in otherCategory.
INSTANTIATE_TEST_SUITE_P(
    Kinds, CategoryOfAnObject,
    ::testing::Values(
        ObjectCategory{"root", [](GraphObject* root) { return root; }, StructureTree::rootCategory},
        ObjectCategory{
            "folder",
            [](GraphObject* root) { return NwObjFolder3D::createFolderObject(root, nullptr, 4); },
            StructureTree::folderCategory},
        ObjectCategory{
            "interface",
            [](GraphObject* root) { return Interface3D::createInstance(root, nullptr, 4); },
            StructureTree::interfaceCategory},
        ObjectCategory{
            "connector",
            [](GraphObject* root) { return Connector3D::createConnector(root, nullptr, 4); },
            StructureTree::connectorCategory},
        ObjectCategory{
            "unit",
            [](GraphObject* root) { return GraphObject::create<MovableObject>(root, nullptr, 4); },
            StructureTree::movableCategory},
        ObjectCategory{"extrusion",
                       [](GraphObject* root) {
                           return ExtrusionObject::createExtrusionObject(root, nullptr, 4);
                       },
                       StructureTree::extrusionCategory},
        ObjectCategory{
            "display",
            [](GraphObject* root) { return GraphObject::create<DisplayObject>(root, nullptr, 4); },
            StructureTree::displayCategory},
        ObjectCategory{
            "frame",
            [](GraphObject* root) { return Network3D::createNetworkObject(root, nullptr, 4); },
            StructureTree::networkCategory},
        ObjectCategory{"station",
                       [](GraphObject* root) {
                           return GraphObject::create<StationaryObject>(root, nullptr, 4);
                       },
                       StructureTree::otherCategory}),
    [](const ::testing::TestParamInfo<ObjectCategory>& info) { return info.param.kind; });

// One core object is linked to both, so only the kind of the 3D object can make the difference:
// the station moves from otherCategory to boundCategory, while the frame stays under
// networkCategory.
TEST(CategoryOfABoundObject, IsTheBoundOnesUnlessItsKindHasACategory) {
    const int liveAtStart = GraphObject::liveObjectCount();
    {
        OwnEngineState engine;
        RootObject* root = RootObject::createRoot(true);
        auto* core = new NwObjFolder("Station", true);
        GraphObject* station = GraphObject::create<StationaryObject>(root, nullptr, 4);
        GraphObject* frame = Network3D::createNetworkObject(root, nullptr, 4);
        station->linkCoreObject(core, false);
        frame->linkCoreObject(core, false);
        EXPECT_EQ(StructureTree::treeCategory(*station), StructureTree::boundCategory);
        EXPECT_EQ(StructureTree::treeCategory(*frame), StructureTree::networkCategory);
        // Both links are released before the core object is destroyed, so neither 3D object still
        // refers to it when the engine state takes the model down.
        station->unbindCoreObject();
        frame->unbindCoreObject();
        core->destroyNow();
    }
    EXPECT_EQ(GraphObject::liveObjectCount(), liveAtStart);
}

// One row of the image table: primary is the index expected when treeImageIndex is called with
// true, secondary the one for false.
struct NodeImage {
    const char* kind;
    std::function<JtRef<JtNode>()> make;
    int primary;
    int secondary;
};

class ImageOfANode : public ::testing::TestWithParam<NodeImage> {};

TEST_P(ImageOfANode, ShowsTheNodesKind) {
    // Needed for the state row, whose image comes from the engine's state. Declared before the
    // node, it also outlives it, as locals are destroyed in reverse order.
    OwnEngineState engine;
    const JtRef<JtNode> node = GetParam().make();
    EXPECT_EQ(StructureTree::treeImageIndex(*node, true), GetParam().primary);
    EXPECT_EQ(StructureTree::treeImageIndex(*node, false), GetParam().secondary);
}

// Makes the two graphic rows differ in nothing but the internal flag, so the step from 13 and 14
// to 17 and 18 can come only from it.
JtRef<JtNode> graphic(bool internal) {
    JtRef<KvGraphic> group(new KvGraphic(JtString("Frame")));
    group->setGraphicFlag(KvGraphic::internal, internal);
    return group;
}

// Several kinds share a base or an image, so the rows also guard the order of the type checks: a
// caption group shows the pair of an ordinary graphic, 13 and 14, and not the 3 and 15 of a plain
// JtGroup.
INSTANTIATE_TEST_SUITE_P(
    Kinds, ImageOfANode,
    ::testing::Values(
        NodeImage{"stateGroup", [] { return JtRef<JtNode>(new KvStateGroup); }, 9, 19},
        // The state of mask bit 3 has style 4.
        NodeImage{"state", [] { return JtRef<JtNode>(new KvState(1u << 3)); }, 26, 27},
        NodeImage{"internalGraphic", [] { return graphic(true); }, 17, 18},
        NodeImage{"graphic", [] { return graphic(false); }, 13, 14},
        NodeImage{"captionGroup", [] { return JtRef<JtNode>(new KvCaptionGroup); }, 13, 14},
        NodeImage{"group", [] { return JtRef<JtNode>(new JtGroup); }, 3, 15},
        NodeImage{"shape", [] { return JtRef<JtNode>(new JtTriStripSet); }, 7, 16}),
    [](const ::testing::TestParamInfo<NodeImage>& info) { return info.param.kind; });

// The same node as in the table's state row, but with no OwnEngineState around it. Instead of 26
// it gets 3, the primary index of a plain group, so the lookup has to cope with a missing engine
// state.
TEST(ImageOfAState, IsAGroupsWithoutTheEnginesState) {
    const JtRef<JtNode> state(new KvState(1u << 3));
    EXPECT_EQ(StructureTree::treeImageIndex(*state, true), 3);
}

} // namespace
