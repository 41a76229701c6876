/*
 * Checks what happens when picked scene nodes are dropped into another view. A path that ends at
 * an object's own node drops a copy of that object as a child of the view's object, while a path
 * that goes on to a node in a graphic group drops a copy of the graphics into a group of the
 * target. An object parked in the clipboard beforehand shows whether a drop leaves the clipboard
 * as it found it. At the end the views are closed first, then the engine's state goes with the
 * model, and only then are the live objects counted.
 */
#include "Korvant3D/model/ObjectDrop.h"

#include "Korvant3D/model/Attribute.h"
#include "Korvant3D/model/Attribute_Coordinate.h"
#include "Korvant3D/model/Clipboard.h"
#include "Korvant3D/model/Network3D.h"
#include "Korvant3D/model/RootObject.h"
#include "Korvant3D/model/SpecInterface.h"
#include "Korvant3D/model/StationaryObject.h"
#include "Korvant3D/scene/GraphicGroups.h"
#include "Korvant3D/scene/KvGraphic.h"
#include "Korvant3D/scene/KvObject.h"
#include "Korvant3D/scene/NodeTransforms.h"
#include "Korvant3D/scene/OptViewList.h"
#include "Korvant3D/scene/PrimitiveMeshes.h"
#include "Korvant3D/scene/SceneNodeFunctions.h"
#include "KorvantCore/objects/NwObjFolder.h"
#include "platform/jt/JtShape.h"
#include "tests/Korvant3D/model/OwnEngineState.h"
#include "tests/KorvantCore/util/BoxesOff.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Two frames, each shown in a view: the source holds a 3D-only object and a station with a
// box in its own group "Parts"; the target holds a station with a group "Parts" of its own and
// one that inherits its graphics from a class. Message boxes are off: questions answer no.
class DroppingObjects : public BoxesOff {
protected:
    void SetUp() override {
        BoxesOff::SetUp();
        liveAtStart = GraphObject::liveObjectCount();
        engineState = std::make_unique<OwnEngineState>();
        root = RootObject::createRoot(false);
        source = frame("Source");
        target = frame("Target");
        lamp = station(source, "Lamp", nullptr);
        shelf = station(source, "Shelf", nullptr);
        // The fixture keeps its own reference beside that of the group, so a test can compare
        // addresses with the box after the drop.
        shelfBox = createBoxPrimitive({1, 1, 1});
        parts(shelf)->appendChild(shelfBox);
        bench = station(target, "Bench", nullptr);
        parts(bench);
        // The desk needs no field: it is there to give its graphics to the station derived from
        // it, which gets no group of its own here.
        GraphObject* desk = station(root, "Desk", nullptr);
        parts(desk);
        derived = station(target, "Copy", desk);
        sourceView = OptViewList::createView(nullptr, source);
        benchView = OptViewList::createView(nullptr, bench);
        derivedView = OptViewList::createView(nullptr, derived);
        // The tests compare the clipboard's children with this very pointer, so a copy left
        // behind, or the parked object replaced by an equal one, would both be noticed.
        parked = GraphObject::create<StationaryObject>(root->clipboard(), nullptr, 4);
    }
    void TearDown() override {
        // The loop ends because closing a view takes it off the list. The views show objects of
        // the model, so they go before it.
        while (!OptViewList::views().empty())
            OptViewList::closeView(OptViewList::views().back());
        engineState.reset(); // the engine's state takes the model with it
        EXPECT_EQ(GraphObject::liveObjectCount(), liveAtStart);
        BoxesOff::TearDown();
    }
    GraphObject* frame(const char* name) {
        GraphObject* made = Network3D::createNetworkObject(root, nullptr, 4);
        made->setName(name);
        return made;
    }
    GraphObject* station(GraphObject* parent, const char* name, GraphObject* origin) {
        GraphObject* made = GraphObject::create<StationaryObject>(parent, origin, origin ? 1 : 4);
        made->setName(name);
        return made;
    }
    // Creates the group on the first call and finds the same one later, so tests also use it to
    // read what a group holds. Each call makes the group visible again.
    static KvGraphic* parts(GraphObject* object) {
        KvGraphic* group = getOrCreateGraphicGroup(*object->sceneNode(), JtString("Parts"));
        group->setGraphicFlag(KvGraphic::visible, true);
        return group;
    }
    // The path starts at the object's node and goes down through the given nodes, outermost first.
    // Without further nodes it stands for the object itself.
    static KvPath pathTo(GraphObject* object, std::initializer_list<JtNode*> below = {}) {
        KvPath path;
        path.append(JtRef<JtNode>(object->sceneNode()));
        for (JtNode* node : below)
            path.append(JtRef<JtNode>(node));
        return path;
    }
    // Leads through the shelf's node and its "Parts" group to the box, so a drop sees graphics and
    // not the shelf.
    KvPath boxPath() const { return pathTo(shelf, {parts(shelf), shelfBox.get()}); }
    static std::vector<GraphObject*> childrenOf(const GraphObject* parent) {
        std::vector<GraphObject*> children;
        for (GraphObject* child = parent->firstChild(); child; child = child->nextSibling())
            children.push_back(child);
        return children;
    }
    // With message boxes off, a question leaves its text in the captured console output, where it
    // is counted. Stepping one character on after a match keeps the search from finding the same
    // one forever.
    int questionsAsked() const {
        int count = 0;
        for (std::size_t at = 0;
             (at = console.output.find("cut inheritance", at)) != std::string::npos; ++at)
            ++count;
        return count;
    }

    int liveAtStart = 0;
    std::unique_ptr<OwnEngineState> engineState;
    RootObject* root = nullptr;
    GraphObject* source = nullptr;
    GraphObject* target = nullptr;
    GraphObject* lamp = nullptr;
    GraphObject* shelf = nullptr;
    JtRef<JtAggPrimSet> shelfBox;
    GraphObject* bench = nullptr;
    GraphObject* derived = nullptr;
    GraphObject* parked = nullptr;
    OptView* sourceView = nullptr;
    OptView* benchView = nullptr;
    OptView* derivedView = nullptr;
};

TEST_F(DroppingObjects, AnObjectIsCopiedToTheDropPositionAndTheClipboardKeepsItsContent) {
    // The lamp was never given a position, so the expected value is the drop position alone.
    ObjectDrop::dropOnto({pathTo(lamp)}, sourceView, *benchView, {3, 4, 0});
    const std::vector<GraphObject*> dropped = childrenOf(bench);
    ASSERT_EQ(dropped.size(), 1u);
    EXPECT_STREQ(dropped[0]->getName(), "Lamp");
    EXPECT_EQ(
        static_cast<Attribute_Coordinate*>(dropped[0]->attribute(GraphObject::positionAttribute))
            ->value(),
        (DCoordinate3d{3, 4, 0}));
    EXPECT_EQ(childrenOf(source).size(), 2u) << "the dropped object stays where it was";
    EXPECT_EQ(childrenOf(root->clipboard()), std::vector<GraphObject*>{parked});
}

TEST_F(DroppingObjects, GraphicsGoIntoTheGroupForNewGraphicsAtTheDropPosition) {
    ObjectDrop::dropOnto({boxPath()}, sourceView, *benchView, {0, 0, 5});
    // From another view the graphics go into the group a choice would preselect.
    KvGraphic* group = ObjectDrop::groupForNewGraphics(*bench);
    ASSERT_NE(group, nullptr);
    EXPECT_FALSE(group->hasGraphicFlag(KvGraphic::generated));
    // An ASSERT, as the checks below take the first child of the group.
    ASSERT_EQ(group->numChildren(), 1);
    EXPECT_NE(group->child(0), shelfBox.get()) << "a copy";
    // The fixture gives the box no transform, so the copy carries nothing but the shift to the
    // drop position.
    EXPECT_EQ(getNodeTransform(*group->child(0)), makeTranslation({0, 0, 5}));
    // The box is copied, not moved: its own group still holds it.
    EXPECT_EQ(parts(shelf)->numChildren(), 1);
    EXPECT_TRUE(benchView->showsExternalGraphics());
    EXPECT_EQ(questionsAsked(), 0) << "the bench has graphics of its own";
}

TEST_F(DroppingObjects, AnObjectThatInheritsItsGraphicsIsAskedOnceAndANoDropsTheObjectsAlone) {
    // The box comes twice with the lamp in between. Both graphics need the inheritance cut, but
    // the answer to the first question holds for the rest of the drop, so one question is counted
    // instead of two, and the lamp is still copied after the no.
    ObjectDrop::dropOnto({boxPath(), pathTo(lamp), boxPath()}, sourceView, *derivedView, {0, 0, 0});
    EXPECT_EQ(questionsAsked(), 1);
    // Without the owned flag the station goes on inheriting its graphic settings: the no must not
    // have cut anything.
    EXPECT_FALSE(
        derived->attribute(GraphObject::graphicSettingsAttribute)->hasFlag(Attribute::owned));
    // The last index is included. Looking through the groups one by one shows that the graphics
    // did not end up in some other group either.
    for (int i = 0; i <= lastGraphicGroupIndex(*derived->sceneNode()); ++i)
        EXPECT_EQ(numChildrenOf(*derived->sceneNode()->child(i)), 0) << "group " << i;
    ASSERT_EQ(childrenOf(derived).size(), 1u);
    EXPECT_STREQ(childrenOf(derived)[0]->getName(), "Lamp");
}

TEST_F(DroppingObjects, AnObjectNotCopiedWithItsParentIsNotDropped) {
    // The flag blocks the drop even though the lamp is picked by itself and not along with its
    // parent.
    lamp->setFlag(GraphObject::notCopiedWithParent, true);
    ObjectDrop::dropOnto({pathTo(lamp)}, sourceView, *benchView, {0, 0, 0});
    EXPECT_TRUE(childrenOf(bench).empty());
    EXPECT_EQ(childrenOf(root->clipboard()), std::vector<GraphObject*>{parked});
}

TEST_F(DroppingObjects, AnObjectBoundToACoreObjectIsNeverPutIntoTheClipboard) {
    auto* core = new NwObjFolder("Lamp", true);
    lamp->linkCoreObject(core, false);
    ObjectDrop::dropOnto({pathTo(lamp)}, sourceView, *benchView, {0, 0, 0});
    EXPECT_TRUE(childrenOf(bench).empty());
    EXPECT_EQ(childrenOf(root->clipboard()), std::vector<GraphObject*>{parked});
    // The lamp lets go of the core object before that is destroyed, as the model lives on until
    // TearDown.
    lamp->unbindCoreObject();
    core->destroyNow();
}

} // namespace
