// The core starts and closes a model's 3D side with the engine: the model is made in 3D and its
// event controllers animate there.
#include "Korvant3D/animation/AnimationContexts.h"
#include "Korvant3D/model/GraphObject.h"
#include "Korvant3D/model/MovableObject.h"
#include "Korvant3D/model/Network3D.h"
#include "Korvant3D/model/NwObjFolder3D.h"
#include "Korvant3D/model/StationaryObject.h"
#include "Korvant3D/objects/Connector3D.h"
#include "Korvant3D/shell/Engine3dFacade.h"
#include "KorvantCore/api/Vantrix3dAPI.h"
#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantCore/api/View3DBinding.h"
#include "KorvantCore/api/View3DStarter.h"
#include "KorvantCore/blocks/Drain.h"
#include "KorvantCore/blocks/NwSource.h"
#include "KorvantCore/blocks/Place.h"
#include "KorvantCore/events/EventCtl.h"
#include "KorvantCore/frames/Network.h"
#include "KorvantCore/frames/NwArc.h"
#include "KorvantCore/units/Piece.h"
#include "tests/KorvantCore/objects/ObjectModelFixture.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

// Each test gets an object model with the engine's facade installed as the 3D API, so that the
// core's Start3d and Close3d reach the engine. TearDown undoes SetUp and compares the number of
// live 3D objects with the start, so a test that leaves one behind fails there.
class View3DStarterEngineTest : public ObjectModelTest {
protected:
    void SetUp() override {
        ObjectModelTest::SetUp();
        facade->doDelayedInitialization();
        // Counted after the delayed initialization, so that whatever that step creates belongs to
        // the baseline and is not taken for a leftover.
        liveObjectsAtStart = GraphObject::liveObjectCount();
        installedAtStart = Vantrix3dAPI::installed();
        Vantrix3dAPI::install(facade);
    }
    void TearDown() override {
        // The order matters: the 3D side closes while the model still exists, then the engine
        // ends, then the model goes. The former API comes back only after that, so the model is
        // torn down with the facade still installed.
        VantrixAPI::Close3d(false);
        facade->terminate3D();
        ObjectModelTest::TearDown();
        Vantrix3dAPI::install(installedAtStart);
        EXPECT_EQ(GraphObject::liveObjectCount(), liveObjectsAtStart);
    }

    Vantrix3dAPI* facade = GetVantrix3dAPI();
    Vantrix3dAPI* installedAtStart = nullptr;
    int liveObjectsAtStart = 0;
};

// A controller class and two controllers of the model, one derived from the class: the two
// animate in 3D, the class does not.
TEST_F(View3DStarterEngineTest, TheModelsControllersAnimateIn3DButNotTheirClass) {
    auto* controllerClass = new EventCtl(0);
    controllerClass->setClass(true);
    ASSERT_TRUE(root->adopt(controllerClass, false));
    auto* derived = new EventCtl(controllerClass, NwObj::modeDerive);
    // This one lies in a folder and the next directly below the root, so the start has to find
    // controllers at both depths.
    ASSERT_TRUE(folder(root, "Models")->adopt(derived, false));
    auto* plain = new EventCtl(0);
    plain->setClass(false);
    ASSERT_TRUE(root->adopt(plain, false));
    ASSERT_FALSE(facade->isEventControllerRegistered(plain)) << "no 3D side runs yet";
    // The checks use differences because contexts may exist already: with 0 before, two
    // controllers that are no class give 2 after the start.
    const int contextsBefore = AnimationContexts::count();

    ASSERT_TRUE(VantrixAPI::Start3d(nullptr, false, true, false));
    EXPECT_NE(VantrixAPI::Vantrix()->inqGraphObject(root), nullptr);
    EXPECT_EQ(Vantrix3dAPI::startedForModel(), facade);
    EXPECT_TRUE(facade->isEventControllerRegistered(derived));
    EXPECT_TRUE(facade->isEventControllerRegistered(plain));
    EXPECT_FALSE(facade->isEventControllerRegistered(controllerClass));
    EXPECT_EQ(AnimationContexts::count(), contextsBefore + 2);

    // The model loses its 3D objects here, but the controllers keep their contexts. With 0 at the
    // beginning the count is 2 after the second start too, not 4.
    ASSERT_TRUE(VantrixAPI::Close3d(false));
    EXPECT_EQ(VantrixAPI::Vantrix()->inqGraphObject(root), nullptr);
    EXPECT_EQ(View3DBinding::bound(), nullptr);
    ASSERT_TRUE(VantrixAPI::Start3d(nullptr, false, true, false));
    EXPECT_EQ(AnimationContexts::count(), contextsBefore + 2)
        << "a controller still registered gets no second context";
}

// A model built without 3D, as the sample is: a unit class and a frame in a folder holding a
// source, a station and a drain joined by connectors. Started in 3D, each has its 3D object of
// its kind in its location's, at its coordinates, the connectors joining their ends.
TEST_F(View3DStarterEngineTest, AModelBuiltWithout3DIsMadeIn3DWhenItsSideStarts) {
    auto* part = new Piece(nullptr, NwObj::modeDerive);
    part->setName("Part", 4);
    ASSERT_TRUE(root->adopt(part, false));
    NwObjFolder* models = folder(root, "Models");
    auto* frame = new Network(nullptr, NwObj::modeDerive);
    frame->setName("Frame", 4);
    ASSERT_TRUE(models->adopt(frame, false));
    struct Block {
        BaseNode* node;
        DCoordinate3d place;
    };
    auto* source = new NwSource(nullptr, NwObj::modeDerive);
    auto* station = new Place(nullptr, NwObj::modeDerive);
    auto* drain = new Drain(nullptr, NwObj::modeDerive);
    // The filling loop and the checking loop both read this table. Only the station has a height,
    // 0.5, so a start that dropped z would show there.
    const Block blocks[] = {{source, {4, -5, 0}}, {station, {11, -5, 0.5}}, {drain, {18, -5, 0}}};
    const char* names[] = {"Source", "Station", "Drain"};
    for (std::size_t i = 0; i < std::size(blocks); ++i) {
        blocks[i].node->setName(names[i], 4);
        ASSERT_TRUE(frame->insertChild(blocks[i].node, false));
        blocks[i].node->setCoordinates(blocks[i].place.x, blocks[i].place.y, blocks[i].place.z);
    }
    NwArc* arcs[2] = {};
    // Two connectors for three blocks: 0 joins source and station, 1 joins station and drain, so i
    // + 1 stays inside the table.
    for (int i = 0; i < 2; ++i) {
        arcs[i] = new NwArc(nullptr, NwObj::modeDerive);
        arcs[i]->setEnds(blocks[i].node, blocks[i + 1].node);
        // This call takes no argument and works on the ends the connector already has, so setEnds
        // comes first.
        arcs[i]->attachToNodes();
        ASSERT_TRUE(frame->insertChild(arcs[i], false));
    }

    // The core model is complete before the first start, so the 3D objects checked below come from
    // the start and not from an insertion while 3D runs.
    ASSERT_TRUE(VantrixAPI::Start3d(nullptr, false, true, false));
    VantrixAPI* core = VantrixAPI::Vantrix();
    GraphObject* models3D = core->inqGraphObject(models);
    ASSERT_NE(models3D, nullptr);
    EXPECT_TRUE(models3D->isKindOf(NwObjFolder3D::myClass));
    EXPECT_EQ(models3D->parent(), core->inqGraphObject(root));
    GraphObject* frame3D = core->inqGraphObject(frame);
    ASSERT_NE(frame3D, nullptr);
    EXPECT_TRUE(frame3D->isKindOf(Network3D::myClass));
    EXPECT_EQ(frame3D->parent(), models3D);
    // The link is checked in both directions: inqGraphObject led from the core to the 3D object,
    // this leads back.
    EXPECT_EQ(frame3D->coreObject(), frame);
    for (const Block& block : blocks) {
        GraphObject* block3D = core->inqGraphObject(block.node);
        ASSERT_NE(block3D, nullptr) << block.node->getName();
        EXPECT_TRUE(block3D->isKindOf(StationaryObject::myClass));
        EXPECT_EQ(block3D->parent(), frame3D);
        EXPECT_STREQ(facade->getName(block3D), block.node->getName());
        DCoordinate3d placed;
        facade->getCoord(block3D, placed);
        // Compared without a tolerance, which works because 4, 11, 18, -5 and 0.5 are exact in
        // binary floating point.
        EXPECT_EQ(placed, block.place) << block.node->getName();
    }
    for (NwArc* arc : arcs) {
        GraphObject* arc3D = core->inqGraphObject(arc);
        ASSERT_NE(arc3D, nullptr);
        EXPECT_TRUE(arc3D->isKindOf(Connector3D::myClass));
        EXPECT_EQ(arc3D->parent(), frame3D);
    }
    GraphObject* part3D = core->inqGraphObject(part);
    ASSERT_NE(part3D, nullptr);
    // The unit class becomes a movable object, whereas the blocks above became stationary ones.
    EXPECT_TRUE(part3D->isKindOf(MovableObject::myClass));
}

} // namespace
