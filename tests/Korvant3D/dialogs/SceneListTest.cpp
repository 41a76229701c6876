// The scene history of a 3D window: at most twenty scenes on either side, unchanged cameras not
// recorded twice, repeated scenes told apart by a number, stepping back and forward between the
// scenes shown, jumping through the menus, and scenes whose object is gone not returned to.
#include "Korvant3D/dialogs/SceneList.h"

#include "Korvant3D/model/Network3D.h"
#include "Korvant3D/model/RootObject.h"
#include "Korvant3D/model/SpecInterface.h"
#include "Korvant3D/scene/OptView.h"
#include "Korvant3D/scene/OptViewList.h"
#include "tests/support/RecordingFacade.h"

#include <QMenu>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Records and replays scenes of one view that shows either of two frames below a common root.
// Scenes left behind collect in back, and stepping or jumping moves them between back and forward
// while the view takes on their object and camera. The view is made current and registered before
// any test body runs, since most calls on the scene list are not told which view to use.
class SceneListTest : public testing::Test {
protected:
    void SetUp() override {
        facade.installInLibrary();
        root = RootObject::createRoot(false);
        hall = frameNamed("Hall");
        store = frameNamed("Store");
        view = std::make_unique<OptView>(0, hall);
        view->setCurrent(true);
        OptViewList::add(view.get());
    }
    // The list holds a plain pointer, so the view is removed from it before it is destroyed. The
    // root goes last because the view shows an object below it.
    void TearDown() override {
        OptViewList::remove(view.get());
        view.reset();
        delete currentRoot;
    }

    GraphObject* frameNamed(const char* name) {
        GraphObject* frame = Network3D::createNetworkObject(root, nullptr, 4);
        frame->setName(name);
        return frame;
    }
    // The camera stands at x looking at the object.
    void look(GraphObject* object, double x) { view->configureView({x, 0, 5}, {0, 0, 0}, object); }
    CameraData current() const {
        CameraData camera;
        view->makeCameraData(camera);
        return camera;
    }
    static std::vector<std::string> names(const SceneHistory& history) {
        std::vector<std::string> shown;
        for (const SceneEntry& entry : history.entries())
            shown.push_back(entry.name);
        return shown;
    }

    RecordingFacade facade;
    RootObject* root = nullptr;
    GraphObject* hall = nullptr;
    GraphObject* store = nullptr;
    std::unique_ptr<OptView> view;
    SceneList scenes;
};

TEST_F(SceneListTest, TwentyScenesAreKeptAndTheMenuOffersThemNewestFirst) {
    // Each visit has its own x, so none is skipped as unchanged. Of the 25 scenes the oldest five
    // drop out. The menu numbers run without gaps: 35257 + 19 = 35276 for the twentieth entry.
    for (int visit = 0; visit < 25; ++visit) {
        look(hall, visit);
        scenes.recordScene(hall);
    }
    ASSERT_EQ(scenes.back().count(), 20);
    EXPECT_EQ(scenes.back().newest().camera, current());
    QMenu* menu = scenes.getMenu(SceneList::previousCommand);
    ASSERT_EQ(menu->actions().size(), 20);
    EXPECT_EQ(menu->actions()[0]->data().toUInt(), 35257u);
    EXPECT_EQ(menu->actions()[19]->data().toUInt(), 35276u);
    EXPECT_TRUE(scenes.getMenu(SceneList::nextCommand)->actions().isEmpty());
}

TEST_F(SceneListTest, AnUnchangedCameraIsRecordedOnceAndRepeatedScenesAreNumbered) {
    scenes.recordScene(hall);
    scenes.recordScene(hall);
    ASSERT_EQ(scenes.back().count(), 1) << "View All twice without a move";
    // The move makes the camera differ, so a second scene is recorded. It has the same path as the
    // first, and the added number tells the two apart.
    look(hall, 3);
    scenes.recordScene(hall);
    const std::string path = hall->getPath();
    EXPECT_EQ(names(scenes.back()), (std::vector<std::string>{path + "(1)", path}));
}

TEST_F(SceneListTest, BackAndForwardReturnToTheScenesLeft) {
    look(hall, 1);
    const CameraData inHall = current();
    // Switching records the hall as it was left, with x at 1, which is what goBack must restore.
    scenes.switchScene(*view, store);
    EXPECT_EQ(view->object(), store);
    look(store, 2);
    const CameraData inStore = current();
    EXPECT_FALSE(scenes.goForward()) << "nothing later yet";
    ASSERT_TRUE(scenes.goBack());
    EXPECT_EQ(view->object(), hall);
    EXPECT_EQ(current(), inHall);
    EXPECT_TRUE(scenes.back().empty());
    ASSERT_EQ(scenes.forward().count(), 1);
    ASSERT_TRUE(scenes.goForward());
    EXPECT_EQ(view->object(), store);
    EXPECT_EQ(current(), inStore);
    scenes.recordScene(store);
    EXPECT_TRUE(scenes.forward().empty()) << "a new scene drops the later ones";
}

// The back side holds x = 0, 1, 2, 3 and the view stands at 10. Entry 0 is x = 3, so entry 2 is x
// = 1. The jump leaves x = 0 behind and passes 2, 3 and 10 forward.
TEST_F(SceneListTest, AJumpPassesTheNewerScenesToTheOtherSide) {
    for (int visit = 0; visit < 4; ++visit) {
        look(hall, visit);
        scenes.recordScene(hall);
    }
    look(hall, 10);
    const CameraData left = current();
    // Called for its effect: the menu fetched last decides which side the following jumpTo counts
    // in. Fetching the next menu below turns the same index 2 into a jump forward.
    scenes.getMenu(SceneList::previousCommand);
    EXPECT_FALSE(scenes.jumpTo(4)) << "beyond the menu";
    ASSERT_TRUE(scenes.jumpTo(2));
    EXPECT_EQ(view->eye().x, 1);
    EXPECT_EQ(scenes.back().count(), 1);
    ASSERT_EQ(scenes.forward().count(), 3);
    EXPECT_EQ(scenes.forward().entries()[2].camera, left);
    scenes.getMenu(SceneList::nextCommand);
    ASSERT_TRUE(scenes.jumpTo(2));
    EXPECT_EQ(current(), left);
    EXPECT_TRUE(scenes.forward().empty());
    EXPECT_EQ(scenes.back().count(), 4);
}

TEST_F(SceneListTest, AGoneSceneIsNotReturnedTo) {
    scenes.switchScene(*view, store);
    scenes.switchScene(*view, hall);
    // A scene names its object by the path from the root, not by a pointer, so it can outlive the
    // object and be found missing later.
    ASSERT_EQ(scenes.back().newest().camera.scenePath, store->getRelativePath(root));
    store->deleteObject();
    EXPECT_FALSE(scenes.goBack());
    // The refused step changes nothing: both scenes stay, and the older one of the hall is not
    // taken instead.
    EXPECT_EQ(scenes.back().count(), 2);
    EXPECT_TRUE(scenes.forward().empty());
}

} // namespace
