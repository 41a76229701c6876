#include "Korvant3D/animation/AnimationContexts.h"
#include "Korvant3D/model/MovableObject.h"
#include "Korvant3D/model/Network3D.h"
#include "Korvant3D/model/NwObjFolder3D.h"
#include "Korvant3D/model/RootObject.h"
#include "Korvant3D/model/SpecInterface.h"
#include "Korvant3D/scene/OptViewList.h"
#include "Korvant3D/shell/Engine3dFacade.h"
#include "KorvantCore/api/Vantrix3dAPI.h"
#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantCore/frames/Network.h"
#include "KorvantCore/objects/ClassReplacement.h"
#include "KorvantCore/objects/NwObjFolder.h"
#include "KorvantCore/objects/Palete.h"
#include "KorvantCore/units/Piece.h"
#include "tests/KorvantCore/objects/NwObjRequest.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A model with a class library and two frames, shown in 3D, the engine installed as the core
// finds it: what the core does to its objects, the 3D tree follows.
class ObjectTreeOfAModel : public ::testing::Test {
protected:
    void SetUp() override {
        facade->doDelayedInitialization();
        liveAtStart = GraphObject::liveObjectCount();
        rootBefore = NwObjFolder::rootFolder();
        model = new NwObjFolder("Models", true);
        NwObjFolder::setRootFolder(model);
        library = folder("Lib");
        otherLibrary = folder("Lib2");
        stationClass = frame("Station", library);
        first = frame("First", model);
        second = frame("Second", model);
        ASSERT_TRUE(facade->initializeModel(model, layoutFlag));
        Vantrix3dAPI::install(facade);
        library3D = folder3D(library);
        folder3D(otherLibrary);
        stationClass3D = frame3D(stationClass, library3D);
        frame3D(first, currentRoot);
        frame3D(second, currentRoot);
    }
    void TearDown() override {
        Vantrix3dAPI::install(nullptr);
        facade->close3D();
        NwObjFolder::setRootFolder(rootBefore);
        model->destroyNow();
        EXPECT_EQ(GraphObject::liveObjectCount(), liveAtStart);
        // The next test finds the engine as the program loaded it.
        facade->terminate3D();
    }

    NwObjFolder* folder(const char* name) {
        auto* made = new NwObjFolder(name, true);
        model->adopt(made, false);
        return made;
    }
    Network* frame(const char* name, NwObj* location) {
        auto* made = new Network(nullptr, NwObj::modeDerive);
        made->setName(name, 4);
        location->adopt(made, false);
        return made;
    }
    GraphObject* folder3D(NwObjFolder* core) {
        auto* made = NwObjFolder3D::createFolderObject(nullptr, nullptr, 4);
        made->setName(core->getName());
        static_cast<NwObjFolder3D*>(currentRoot)->addIndexedChild(made, true);
        made->linkCoreObject(core, false);
        return made;
    }
    GraphObject* frame3D(Network* core, GraphObject* parent) {
        GraphObject* made = Network3D::createNetworkObject(parent, nullptr, 4);
        made->setName(core->getName());
        made->linkCoreObject(core, false);
        return made;
    }
    static GraphObject* of(const NwObj* core) {
        return VantrixAPI::Vantrix()->inqGraphObject(core);
    }

    // As the method language derives the class into the frame.
    NwObj* deriveInto(NwObj& objectClass, Network& target, const char* name) {
        NwObjRequest derive("derive");
        derive.object(&target);
        if (name)
            derive.text(name);
        EXPECT_TRUE(derive.call(objectClass));
        return derive.result().getObjectIfObject();
    }

    Vantrix3dAPI* facade = GetVantrix3dAPI();
    int liveAtStart = 0;
    bool layoutFlag = true;
    NwObjFolder* rootBefore = nullptr;
    NwObjFolder* model = nullptr;
    NwObjFolder* library = nullptr;
    NwObjFolder* otherLibrary = nullptr;
    Network* stationClass = nullptr;
    Network* first = nullptr;
    Network* second = nullptr;
    GraphObject* library3D = nullptr;
    GraphObject* stationClass3D = nullptr;
};

TEST_F(ObjectTreeOfAModel, AnObjectMadeInAFrameGetsItsBoundObjectDerivedFromItsClass) {
    const int liveBefore = GraphObject::liveObjectCount();
    NwObj* press = deriveInto(*stationClass, *first, "Press");
    ASSERT_NE(press, nullptr);
    GraphObject* press3D = of(press);
    ASSERT_NE(press3D, nullptr);
    EXPECT_EQ(GraphObject::liveObjectCount(), liveBefore + 1);
    EXPECT_EQ(press3D->parent(), of(first));
    EXPECT_EQ(press3D->originLink(), stationClass3D);
    EXPECT_EQ(press3D->coreObject(), press);
    EXPECT_STREQ(facade->getName(press3D), "Press");
    EXPECT_STREQ(facade->getOriginPath(press3D), ".Lib.Station");
    EXPECT_EQ(library3D->lastChild(), stationClass3D); // the copy left the class's folder
}

TEST_F(ObjectTreeOfAModel, RenamesOfTheCoreReachTheObjectAndTheHeirsFollowTheirClass) {
    NwObj* press = deriveInto(*stationClass, *first, "Press");
    NwObj* plain = deriveInto(*stationClass, *second, nullptr);
    ASSERT_TRUE(press && plain);
    GraphObject* plain3D = of(plain);
    ASSERT_NE(plain3D, nullptr);
    EXPECT_FALSE(facade->isNameOwned(plain3D));

    ASSERT_TRUE(NwObjRequest("Name").text("Drill").assign(*press));
    EXPECT_STREQ(facade->getName(of(press)), "Drill");
    EXPECT_TRUE(facade->isNameOwned(of(press)));
    EXPECT_EQ(static_cast<Network3D*>(of(first))->findChild("Drill"), of(press));

    ASSERT_TRUE(NwObjRequest("Name").text("Lathe").assign(*stationClass));
    EXPECT_STREQ(facade->getName(stationClass3D), "Lathe");
    EXPECT_STREQ(facade->getName(plain3D), "Lathe"); // still inherited
    EXPECT_FALSE(facade->isNameOwned(plain3D));
    EXPECT_STREQ(facade->getName(of(press)), "Drill");
}

TEST_F(ObjectTreeOfAModel, AClassMovedToAnotherFolderTakesItsObjectAlong) {
    ASSERT_TRUE(NwObjRequest("moveToFolder").object(otherLibrary).call(*stationClass));
    EXPECT_EQ(stationClass3D->parent(), of(otherLibrary));
    EXPECT_STREQ(stationClass3D->getPath(), ".Lib2.Station");
}

TEST_F(ObjectTreeOfAModel, ObjectsDerivedFromAReplacedClassDeriveFromTheReplacementIn3D) {
    NwObj* press = deriveInto(*stationClass, *first, "Press");
    ASSERT_NE(press, nullptr);
    Network* replacement = frame("Station", otherLibrary);
    GraphObject* replacement3D = frame3D(replacement, of(otherLibrary));
    ClassReplacement::takeOver(*replacement, *stationClass);
    EXPECT_EQ(press->origin(), replacement);
    EXPECT_EQ(of(press)->originLink(), replacement3D);
    EXPECT_EQ(stationClass3D->heirCount(), 0);
}

TEST_F(ObjectTreeOfAModel, AnObjectDeletedByTheCoreTakesItsObjectAlong) {
    const int liveBefore = GraphObject::liveObjectCount();
    NwObj* press = deriveInto(*stationClass, *first, "Press");
    ASSERT_NE(press, nullptr);
    press->deleteObject();
    EXPECT_EQ(GraphObject::liveObjectCount(), liveBefore);
    EXPECT_EQ(of(first)->firstChild(), nullptr);

    // A frame goes with the objects inside.
    deriveInto(*stationClass, *second, "Mill");
    second->deleteObject();
    EXPECT_EQ(GraphObject::liveObjectCount(), liveBefore - 1);
    EXPECT_EQ(static_cast<NwObjFolder3D*>(currentRoot)->findChild("Second"), nullptr);
}

TEST_F(ObjectTreeOfAModel, AFolderCopiedByTheCoreGetsACopyOfIts3DFolder) {
    NwObjRequest copy("duplicate");
    ASSERT_TRUE(copy.object(model).text("Lib3").call(*library));
    NwObj* made = copy.result().getObjectIfObject();
    ASSERT_NE(made, nullptr);
    GraphObject* made3D = of(made);
    ASSERT_NE(made3D, nullptr);
    EXPECT_TRUE(made3D->isKindOf(NwObjFolder3D::myClass));
    EXPECT_EQ(made3D->parent(), currentRoot);
    EXPECT_STREQ(facade->getName(made3D), "Lib3");
    EXPECT_EQ(made3D->coreObject(), made);
}

TEST_F(ObjectTreeOfAModel, AFolderCopiedFromOneWithout3DGetsANewFolder) {
    NwObjFolder* plain = folder("Plain");
    NwObjRequest copy("duplicate");
    ASSERT_TRUE(copy.object(library).text("Plain2").call(*plain));
    NwObj* made = copy.result().getObjectIfObject();
    ASSERT_NE(made, nullptr);
    GraphObject* made3D = of(made);
    ASSERT_NE(made3D, nullptr);
    EXPECT_TRUE(made3D->isMemberOf(NwObjFolder3D::myClass));
    EXPECT_EQ(made3D->parent(), library3D);
    EXPECT_STREQ(facade->getName(made3D), "Plain2");
    EXPECT_EQ(made3D->coreObject(), made);
    EXPECT_EQ(of(plain), nullptr);
}

TEST_F(ObjectTreeOfAModel, MovesGoNeitherIntoTheObjectNorBelowIt) {
    NwObj* press = deriveInto(*stationClass, *first, "Press");
    GraphObject* first3D = of(first);
    GraphObject* press3D = of(press);
    facade->moveObject(first3D, ".First.Press"); // below itself
    facade->moveObject(first3D, ".First");       // itself
    facade->moveObject(first3D, nullptr);
    facade->moveObject(first3D, ".Nowhere");
    EXPECT_EQ(first3D->parent(), currentRoot);
    facade->moveObject(press3D, ".Second");
    EXPECT_EQ(press3D->parent(), of(second));
    EXPECT_EQ(static_cast<Network3D*>(of(second))->findChild("Press"), press3D);
}

TEST_F(ObjectTreeOfAModel, RenamingFollowsTheOwnAndInheritedNameRules) {
    NwObj* plain = deriveInto(*stationClass, *first, nullptr);
    NwObj* press = deriveInto(*stationClass, *first, "Press");
    GraphObject* plain3D = of(plain);
    GraphObject* press3D = of(press);
    ASSERT_TRUE(plain3D && press3D);

    facade->rename(plain3D, "Station"); // its present, inherited name
    EXPECT_TRUE(facade->isNameOwned(plain3D));
    stationClass3D->setName("Lathe");
    EXPECT_STREQ(facade->getName(plain3D), "Station");

    facade->rename(press3D, "Station"); // taken in the frame
    EXPECT_STREQ(facade->getName(press3D), "Press");
    EXPECT_FALSE(facade->isNameUniqueIn3D(first, "Station"));
    EXPECT_TRUE(facade->isNameUniqueIn3D(first, "Lathe"));
    EXPECT_FALSE(facade->isNameUniqueIn3D(library, "lathe"));

    facade->rename(press3D, nullptr);
    EXPECT_STREQ(facade->getName(press3D), "Lathe");
    EXPECT_FALSE(facade->isNameOwned(press3D));
    facade->rename(stationClass3D, nullptr); // no origin: nothing
    EXPECT_STREQ(facade->getName(stationClass3D), "Lathe");
}

TEST_F(ObjectTreeOfAModel, AnObjectAloneGoesItsCoreObjectStaying) {
    NwObj* press = deriveInto(*stationClass, *first, "Press");
    const int liveBefore = GraphObject::liveObjectCount();
    facade->deleteOnly3DObject(of(press));
    EXPECT_EQ(GraphObject::liveObjectCount(), liveBefore - 1);
    EXPECT_EQ(of(press), nullptr);
    EXPECT_EQ(first->findChild("Press"), press);
}

} // namespace

namespace {

TEST_F(ObjectTreeOfAModel, ADeletionAsksTheViewsToRedrawOnlyWhenTheCoreWantsIt) {
    OptView view(1, currentRoot);
    OptViewList::add(&view);
    NwObj* press = deriveInto(*stationClass, *first, "Press");
    NwObj* mill = deriveInto(*stationClass, *first, "Mill");
    view.clearRedrawRequests();
    facade->deleteObject(of(press), false);
    EXPECT_FALSE(view.redrawRequested());
    view.requestRedraw();
    facade->deleteObject(of(mill), false);
    EXPECT_TRUE(view.redrawRequested()); // as it was
    EXPECT_FALSE(view.fullRedrawRequested());
    facade->deleteObject(of(first), true);
    EXPECT_TRUE(view.fullRedrawRequested());
    OptViewList::remove(&view);
}

TEST_F(ObjectTreeOfAModel, AnAnimatableObjectCountsAmongTheUnboundStationaryChildren) {
    GraphObject* first3D = of(first);
    deriveInto(*stationClass, *first, "Press"); // bound: not counted
    EXPECT_EQ(facade->createAnimatableObject("Arm", first3D), 0);
    EXPECT_EQ(facade->createAnimatableObject("Hand", first3D), 1);
    GraphObject* hand = static_cast<Network3D*>(first3D)->findChild("Hand");
    ASSERT_NE(hand, nullptr);
    EXPECT_EQ(hand->coreObject(), nullptr);
    EXPECT_EQ(facade->createAnimatableObject("Arm", nullptr), -1);
    const int liveBefore = GraphObject::liveObjectCount();
    facade->deleteAnimatableObject(hand);
    EXPECT_EQ(GraphObject::liveObjectCount(), liveBefore - 1);
}

} // namespace

namespace {

TEST_F(ObjectTreeOfAModel, AUnitMadeInAFrameIsShownWhereUnitsAreShown) {
    const bool unitAnimationAtStart = Palete::unitAnimation();
    const bool iconAnimationAtStart = Palete::iconAnimation();
    auto* entity = new Piece(nullptr, NwObj::modeDerive);
    entity->setName("Entity", 4);
    library->adopt(entity, false);
    GraphObject* entity3D = GraphObject::create<MovableObject>(library3D, nullptr, 4);
    entity3D->setName("Entity");
    entity3D->linkCoreObject(entity, false);
    for (const bool animated : {true, false}) {
        SCOPED_TRACE(animated);
        Palete::setAnimationSwitches(animated, false);
        NwObj* unit = deriveInto(*entity, *first, nullptr);
        ASSERT_NE(unit, nullptr);
        GraphObject* unit3D = of(unit);
        ASSERT_NE(unit3D, nullptr);
        EXPECT_TRUE(unit3D->isKindOf(MovableObject::myClass));
        EXPECT_EQ(unit3D->originLink(), entity3D);
        EXPECT_EQ(unit3D->parent(), animated ? of(first) : AnimationContexts::findHeapObject());
        unit->deleteObject();
        EXPECT_EQ(entity3D->heirCount(), 0);
    }
    Palete::setAnimationSwitches(unitAnimationAtStart, iconAnimationAtStart);
}

} // namespace
