#include "Korvant3D/animation/PathTool.h"
#include "Korvant3D/model/Network3D.h"
#include "Korvant3D/model/StationaryObject.h"
#include "Korvant3D/scene/KvObject.h"
#include "Korvant3D/scene/NodeMaterials.h"
#include "Korvant3D/scene/OptViewList.h"
#include "KorvantCore/api/ModelSettings3D.h"
#include "KorvantCore/api/VantrixAPI3D.h"
#include "platform/ui/UiApplication.h"
#include "tests/Korvant3D/shell/EngineModelFixture.h"

#include <QWidget>

#include <gtest/gtest.h>

namespace {

// A model with a frame and a machine in it, seen in views that draw nothing.
class ViewsOfTheFacade : public EngineModelTest {
protected:
    void SetUp() override {
        EngineModelTest::SetUp();
        hall = object(root, "Hall");
        press = object(root, "Press");
        ASSERT_TRUE(startEngine());
        hall3D = made(Network3D::createNetworkObject(nullptr, nullptr, 4), "Hall", hall);
        press3D = made(GraphObject::create<StationaryObject>(nullptr, nullptr, 4), "Press", press);
        settingsAtStart = VantrixAPI3D::getModelSettings3D();
    }
    void TearDown() override {
        while (!OptViewList::views().empty())
            OptViewList::closeView(OptViewList::views().back());
        VantrixAPI3D::getModelSettings3D() = settingsAtStart;
        EngineModelTest::TearDown();
    }
    OptView* viewOf(GraphObject* shown, int width, int height) {
        OptView* view = OptViewList::createView(nullptr, shown);
        view->resize(width, height);
        view->clearRedrawRequests();
        return view;
    }

    TestObject* hall = nullptr;
    TestObject* press = nullptr;
    GraphObject* hall3D = nullptr;
    GraphObject* press3D = nullptr;
    ModelSettings3D settingsAtStart;
};

TEST_F(ViewsOfTheFacade, NewSettingsGiveEachViewItsCoverageShareAndAFullRedraw) {
    OptView* wide = viewOf(hall3D, 100, 50);
    OptView* minimised = viewOf(hall3D, 0, 50);
    OptView* small = viewOf(press3D, 10, 10);
    VantrixAPI3D::getModelSettings3D().screenCoverageThreshold = 500;
    facade->notifyModelSettingsChanged();
    EXPECT_FLOAT_EQ(wide->screenCoverageThreshold(), 0.1f);
    // Without area, and where the threshold exceeds the view, everything small is left out.
    EXPECT_FLOAT_EQ(minimised->screenCoverageThreshold(), 1.0f);
    EXPECT_FLOAT_EQ(small->screenCoverageThreshold(), 1.0f);
    for (OptView* view : {wide, minimised, small})
        EXPECT_TRUE(view->fullRedrawRequested());
}

TEST_F(ViewsOfTheFacade, NewSettingsDropTheStateColoursButAPathToolsOwn) {
    PathTool* tool = PathTool::createPathTool(hall3D, nullptr, "Anchor");
    for (GraphObject* object : {hall3D, press3D, static_cast<GraphObject*>(tool)})
        ASSERT_TRUE(setStateMaterial(*object->sceneNode(), NodeMaterialRecord()));
    facade->notifyModelSettingsChanged();
    EXPECT_EQ(findStateMaterial(*hall3D->sceneNode()), nullptr);
    EXPECT_EQ(findStateMaterial(*press3D->sceneNode()), nullptr);
    EXPECT_NE(findStateMaterial(*tool->sceneNode()), nullptr);
}

TEST_F(ViewsOfTheFacade, UpdatingMarksEveryViewForRedraw) {
    OptView* first = viewOf(hall3D, 100, 50);
    OptView* second = viewOf(press3D, 100, 50);
    facade->updateViews();
    for (OptView* view : {first, second}) {
        EXPECT_TRUE(view->redrawRequested());
        EXPECT_FALSE(view->fullRedrawRequested());
    }
}

TEST_F(ViewsOfTheFacade, ARefreshCaptionsTheFrameOncePerShownObject) {
    ASSERT_TRUE(UiApplication::ensure());
    QWidget frame;
    QWidget otherFrame;
    OptView* inFrame = viewOf(hall3D, 100, 50);
    inFrame->setFrameWindow(&frame);
    OptView* alone = viewOf(press3D, 100, 50);
    OptView* inOtherFrame = viewOf(press3D, 100, 50);
    inOtherFrame->setFrameWindow(&otherFrame);

    facade->refreshViews();
    EXPECT_EQ(frame.windowTitle(), QString::fromUtf8(hall3D->getPath()));
    EXPECT_EQ(otherFrame.windowTitle(), QString::fromUtf8(press3D->getPath()));
    EXPECT_TRUE(inFrame->captionSet());
    // A view without frame window has nothing to caption.
    EXPECT_FALSE(alone->captionSet());

    // Captioned once: a title given meanwhile stays.
    frame.setWindowTitle(QStringLiteral("renamed"));
    facade->refreshViews();
    EXPECT_EQ(frame.windowTitle(), QStringLiteral("renamed"));
    // Another shown object is captioned anew.
    inFrame->showObject(press3D);
    EXPECT_FALSE(inFrame->captionSet());
    facade->refreshViews();
    EXPECT_EQ(frame.windowTitle(), QString::fromUtf8(press3D->getPath()));
}

TEST_F(ViewsOfTheFacade, AFinishedObjectLoadCaptionsTheFramesAnew) {
    ASSERT_TRUE(UiApplication::ensure());
    QWidget frame;
    OptView* view = viewOf(hall3D, 100, 50);
    view->setFrameWindow(&frame);
    facade->refreshViews();
    ASSERT_TRUE(view->captionSet());
    frame.setWindowTitle(QStringLiteral("renamed"));
    facade->loadObjectFinished(true);
    EXPECT_FALSE(view->captionSet());
    facade->refreshViews();
    EXPECT_EQ(frame.windowTitle(), QString::fromUtf8(hall3D->getPath()));
}

} // namespace
