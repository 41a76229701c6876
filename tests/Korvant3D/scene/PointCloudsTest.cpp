// The point clouds of frames through the library double, loaded as the library is: the binding
// that needs the library and every entry point, the start-up calls, paths resolved against the
// model's folder, the entries that follow a frame's path and the views that show it, the clouds
// opened, shared, drawn and removed, and the drawing the library fails.
#include "Korvant3D/scene/PointClouds.h"

#include "Korvant3D/model/Attr.h"
#include "Korvant3D/model/Network3D.h"
#include "Korvant3D/model/RootObject.h"
#include "Korvant3D/model/SpecInterface.h"
#include "Korvant3D/pages/CPropPagePointCloud.h"
#include "Korvant3D/scene/OptView.h"
#include "Korvant3D/scene/OptViewList.h"
#include "Korvant3D/shell/Engine3dFacade.h"
#include "KorvantCore/startup/CommandLineOptions.h"
#include "KorvantCore/startup/ModelState.h"
#include "tests/Korvant3D/scene/PointCloudSdkDouble.h"
#include "tests/KorvantCore/util/ConsoleRecorder.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

class PointCloudsTest : public ::testing::Test {
protected:
    void SetUp() override {
        CommandLineOptions::setNoMessageBox(true);
        PointCloudSdk::setLibraryPath(POINT_CLOUD_SDK_DOUBLE);
        PointCloudDouble_Reset();
        root = RootObject::createRoot(false);
        hall = Network3D::createNetworkObject(root, nullptr, 4);
        for (const char* name : {"a.pod", "b.pod"})
            std::ofstream(folder / name) << "points";
    }
    void TearDown() override {
        while (!OptViewList::views().empty())
            OptViewList::closeView(OptViewList::views().back());
        delete currentRoot;
        currentRoot = nullptr;
        ModelState::clearPath();
        CommandLineOptions::setNoMessageBox(false);
    }
    static void setPath(GraphObject& frame, const fs::path& path) {
        PointCloudConfigurationData cloud;
        cloud.path = path.u16string();
        static_cast<Attr<PointCloudConfigurationData>*>(
            frame.attribute(Network3D::pointCloudConfigurationAttribute))
            ->set(cloud);
    }
    static std::string log() { return PointCloudDouble_Log(); }
    static bool holds(const PointClouds::Entry* entry, const OptView* view) {
        return entry &&
               std::find(entry->views.begin(), entry->views.end(), view) != entry->views.end();
    }

    ConsoleRecorder console;
    TempFolder folder;
    GraphObject* root = nullptr;
    GraphObject* hall = nullptr;
};

// First: the binding, once made, stays for the process.
TEST_F(PointCloudsTest, TheLibraryIsStartedOnlyWithEveryEntryPoint) {
    PointCloudSdk::setLibraryPath((folder / "absent.so").string());
    EXPECT_FALSE(PointClouds::ensurePointCloudLibrary());
    EXPECT_EQ(console.output.find("Failed to find function"), std::string::npos)
        << "an absent library is no message";

    PointCloudSdk::setLibraryPath(POINT_CLOUD_SDK_DOUBLE_WITHOUT_DRAWING);
    EXPECT_FALSE(PointClouds::ensurePointCloudLibrary());
    EXPECT_NE(console.output.find("Failed to find function ptDrawSceneGL"), std::string::npos)
        << console.output;
    EXPECT_FALSE(PointCloudSdk::bound());
    EXPECT_EQ(PointClouds::openFrameCloud(static_cast<Network3D&>(*hall)), 0);

    PointCloudSdk::setLibraryPath(POINT_CLOUD_SDK_DOUBLE);
    PointCloudDouble_SetInitializeAnswer(0);
    EXPECT_FALSE(PointClouds::ensurePointCloudLibrary()) << "the library refused to start";
    EXPECT_TRUE(PointCloudSdk::bound());
    PointCloudDouble_SetInitializeAnswer(7);
    PointCloudDouble_ClearLog();
    EXPECT_TRUE(PointClouds::ensurePointCloudLibrary());
    EXPECT_EQ(log(), "ptInitialize\nptSetHostUnits 256\nptEnable 2\nptShaderOptioni 35 2\n");
    PointCloudDouble_ClearLog();
    EXPECT_TRUE(PointClouds::ensurePointCloudLibrary());
    EXPECT_EQ(log(), "") << "started once";
}

TEST_F(PointCloudsTest, ARelativePathIsResolvedAgainstTheModelsFolder) {
    const fs::path current = fs::current_path();
    struct Case {
        const char* model;
        std::u16string configured;
        fs::path resolved;
    };
    const Case cases[] = {
        {"/models/plant.kvm", u"/scans/hall.pod", "/scans/hall.pod"},
        {"/models/plant.kvm", u"scans/hall.pod", "/models/scans/hall.pod"},
        {"/models/plant.kvm", u"../scans/./hall.pod", "/scans/hall.pod"},
        {"plant.kvm", u"hall.pod", current / "hall.pod"},
        {nullptr, u"hall.pod", current / "hall.pod"},
        {"/models/plant.kvm", u"", ""},
        {"/models/plant.kvm", std::u16string(260, u'x'), ""},
    };
    for (const Case& c : cases) {
        if (c.model)
            ModelState::setPath(c.model, true);
        else
            ModelState::clearPath();
        EXPECT_EQ(PointClouds::resolvePointCloudPath(c.configured), c.resolved)
            << (c.model ? c.model : "no model") << " "
            << fs::path(c.configured).string().substr(0, 40);
    }
}

TEST_F(PointCloudsTest, TheViewsOfAFrameShareItsCloudAndFollowItsNewPath) {
    setPath(*hall, folder / "a.pod");
    OptView* first = OptViewList::createView(nullptr, hall);
    OptView* second = OptViewList::createView(nullptr, hall);
    first->showPointCloud(true);
    second->showPointCloud(true);
    ASSERT_EQ(PointClouds::entries().size(), 1u);
    const PointClouds::Entry& entry = PointClouds::entries().front();
    EXPECT_EQ(entry.path, folder / "a.pod");
    EXPECT_EQ(entry.frames, std::vector<const Network3D*>{static_cast<Network3D*>(hall)});
    EXPECT_EQ(entry.views.size(), 2u);
    ASSERT_NE(first->pointCloud(), 0);
    EXPECT_EQ(second->pointCloud(), first->pointCloud()) << "one open scene";
    EXPECT_EQ(PointCloudDouble_OpenScenes(), 1);
    EXPECT_NE(log().find("ptShowScene 1 hidden"), std::string::npos) << "opened hidden";

    // The same path in other letters is the same cloud.
    setPath(*hall, folder / "A.POD");
    PointCloudDouble_ClearLog();
    EXPECT_EQ(PointClouds::updateFrameCloud(static_cast<Network3D&>(*hall)),
              &PointClouds::entries().front());

    setPath(*hall, folder / "b.pod");
    const PointClouds::Entry* moved = PointClouds::updateFrameCloud(static_cast<Network3D&>(*hall));
    ASSERT_EQ(PointClouds::entries().size(), 1u) << "the old entry went with its only frame";
    ASSERT_EQ(moved, &PointClouds::entries().front());
    EXPECT_EQ(moved->path, folder / "b.pod");
    EXPECT_TRUE(holds(moved, first) && holds(moved, second)) << "both views refreshed";
    EXPECT_NE(first->pointCloud(), 0);
    EXPECT_NE(first->pointCloud(), 1) << "the new file's scene";
    EXPECT_EQ(second->pointCloud(), first->pointCloud());

    // A view that closes leaves the entry.
    OptViewList::closeView(second);
    EXPECT_EQ(PointClouds::entries().front().views, std::vector<OptView*>{first});
    // A view shown another object leaves it too.
    first->showObject(root);
    EXPECT_TRUE(PointClouds::entries().front().views.empty());
    EXPECT_EQ(first->pointCloud(), 0);
}

TEST_F(PointCloudsTest, APathSetThroughTheFacadeReachesTheFramesViews) {
    setPath(*hall, folder / "a.pod");
    OptView* view = OptViewList::createView(nullptr, hall);
    view->showPointCloud(true);
    const PointClouds::Scene first = view->pointCloud();
    ASSERT_NE(first, 0);
    GetVantrix3dAPI()->setPointCloudPath(hall, (folder / "b.pod").string().c_str());
    ASSERT_EQ(PointClouds::entries().size(), 1u);
    EXPECT_EQ(PointClouds::entries().front().path, folder / "b.pod");
    EXPECT_NE(view->pointCloud(), 0);
    EXPECT_NE(view->pointCloud(), first);
}

TEST_F(PointCloudsTest, AClearedPathKeepsTheSceneAndADestroyedFrameRemovesIt) {
    setPath(*hall, folder / "a.pod");
    OptView* view = OptViewList::createView(nullptr, hall);
    view->showPointCloud(true);
    ASSERT_NE(view->pointCloud(), 0);
    setPath(*hall, u"");
    EXPECT_EQ(PointClouds::updateFrameCloud(static_cast<Network3D&>(*hall)), nullptr);
    EXPECT_TRUE(PointClouds::entries().empty());
    EXPECT_EQ(view->pointCloud(), 0) << "refreshed";
    EXPECT_EQ(PointCloudDouble_OpenScenes(), 1) << "still loaded";

    GraphObject* other = Network3D::createNetworkObject(root, nullptr, 4);
    setPath(*other, folder / "b.pod");
    ASSERT_NE(PointClouds::updateFrameCloud(static_cast<Network3D&>(*other)), nullptr);
    ASSERT_NE(PointClouds::openFrameCloud(static_cast<Network3D&>(*other)), 0);
    EXPECT_EQ(PointCloudDouble_OpenScenes(), 2);
    other->deleteObject();
    EXPECT_TRUE(PointClouds::entries().empty());
    EXPECT_EQ(PointCloudDouble_OpenScenes(), 1) << "the destroyed frame's scene removed";
    EXPECT_NE(log().find("ptRemoveScene"), std::string::npos);
}

TEST_F(PointCloudsTest, AnUnreadableFileOpensNoCloud) {
    setPath(*hall, folder / "missing.pod");
    OptView* view = OptViewList::createView(nullptr, hall);
    view->showPointCloud(true);
    EXPECT_TRUE(view->showsPointClouds());
    EXPECT_EQ(view->pointCloud(), 0);
    EXPECT_EQ(PointCloudDouble_OpenScenes(), 0);
    EXPECT_EQ(PointClouds::entries().size(), 1u) << "the entry stays";
}

TEST_F(PointCloudsTest, ThePageOpensACloudTheLibraryReads) {
    ModelState::setPath(folder / "plant.kvm", true);
    PointCloudConfigurationData cloud;
    cloud.path = u"a.pod";
    EXPECT_TRUE(CPropPagePointCloud::openPointCloud(cloud)) << "from the model's folder";
    EXPECT_EQ(PointCloudDouble_OpenScenes(), 1);
    EXPECT_EQ(console.output.find("no point-cloud library"), std::string::npos) << console.output;
    cloud.path = u"missing.pod";
    EXPECT_FALSE(CPropPagePointCloud::openPointCloud(cloud));
    EXPECT_NE(console.output.find("could not be found"), std::string::npos) << console.output;
}

// Last: a library that failed to draw is not asked again.
TEST_F(PointCloudsTest, ACloudIsDrawnShownAndHiddenAgainUntilTheLibraryFails) {
    EXPECT_FALSE(PointClouds::drawPointCloud(0));
    setPath(*hall, folder / "a.pod");
    ASSERT_NE(PointClouds::updateFrameCloud(static_cast<Network3D&>(*hall)), nullptr);
    const PointClouds::Scene scene = PointClouds::openFrameCloud(static_cast<Network3D&>(*hall));
    ASSERT_NE(scene, 0);
    const float lower[] = {-1.5f, 2, 0};
    const float upper[] = {4, 5.25f, 6};
    PointCloudDouble_SetBounds(lower, upper);
    EXPECT_EQ(PointClouds::getSceneBounds(scene), (std::array<double, 6>{-1.5, 2, 0, 4, 5.25, 6}));

    PointCloudDouble_ClearLog();
    EXPECT_TRUE(PointClouds::drawPointCloud(scene));
    const std::string shown = "ptShowScene " + std::to_string(scene);
    EXPECT_EQ(log(), "ptSetViewport 0\nptReadViewFromGL\n" + shown + " shown\nptDrawSceneGL " +
                         std::to_string(scene) + " static\n" + shown + " hidden\n");

    PointCloudDouble_ClearLog();
    PointClouds::overrideDrawMode(true);
    PointClouds::overrideDrawMode(false);
    EXPECT_EQ(log(), "ptOverrideDrawMode 1\nptOverrideDrawMode 0\n");

    PointCloudDouble_ThrowOnDraw(true);
    EXPECT_FALSE(PointClouds::drawPointCloud(scene));
    EXPECT_NE(console.output.find("PointCloud library: Open GL version not supported."),
              std::string::npos)
        << console.output;
    PointCloudDouble_ThrowOnDraw(false);
    console.output.clear();
    PointCloudDouble_ClearLog();
    EXPECT_FALSE(PointClouds::drawPointCloud(scene));
    EXPECT_EQ(log(), "") << "not asked again";
    EXPECT_TRUE(console.output.empty());
}

} // namespace
