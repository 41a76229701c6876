// The core starts and closes a model's 3D side with the engine: the model is made in 3D and its
// event controllers animate there.
#include "Korvant3D/animation/AnimationContexts.h"
#include "Korvant3D/model/GraphObject.h"
#include "Korvant3D/shell/Engine3dFacade.h"
#include "KorvantCore/api/Vantrix3dAPI.h"
#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantCore/api/View3DBinding.h"
#include "KorvantCore/api/View3DStarter.h"
#include "KorvantCore/events/EventCtl.h"
#include "tests/KorvantCore/objects/ObjectModelFixture.h"

#include <gtest/gtest.h>

namespace {

class View3DStarterEngineTest : public ObjectModelTest {
protected:
    void SetUp() override {
        ObjectModelTest::SetUp();
        facade->doDelayedInitialization();
        liveObjectsAtStart = GraphObject::liveObjectCount();
        installedAtStart = Vantrix3dAPI::installed();
        Vantrix3dAPI::install(facade);
    }
    void TearDown() override {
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
    ASSERT_TRUE(folder(root, "Models")->adopt(derived, false));
    auto* plain = new EventCtl(0);
    plain->setClass(false);
    ASSERT_TRUE(root->adopt(plain, false));
    ASSERT_FALSE(facade->isEventControllerRegistered(plain)) << "no 3D side runs yet";
    const int contextsBefore = AnimationContexts::count();

    ASSERT_TRUE(VantrixAPI::Start3d(nullptr, false, true, false));
    EXPECT_NE(VantrixAPI::Vantrix()->inqGraphObject(root), nullptr);
    EXPECT_EQ(Vantrix3dAPI::startedForModel(), facade);
    EXPECT_TRUE(facade->isEventControllerRegistered(derived));
    EXPECT_TRUE(facade->isEventControllerRegistered(plain));
    EXPECT_FALSE(facade->isEventControllerRegistered(controllerClass));
    EXPECT_EQ(AnimationContexts::count(), contextsBefore + 2);

    ASSERT_TRUE(VantrixAPI::Close3d(false));
    EXPECT_EQ(VantrixAPI::Vantrix()->inqGraphObject(root), nullptr);
    EXPECT_EQ(View3DBinding::bound(), nullptr);
    ASSERT_TRUE(VantrixAPI::Start3d(nullptr, false, true, false));
    EXPECT_EQ(AnimationContexts::count(), contextsBefore + 2)
        << "a controller still registered gets no second context";
}

} // namespace
