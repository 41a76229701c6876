/*
 * Checks what a view draws or measures besides the objects themselves: scene box and extents,
 * grid, axes, obstacles, captions, outside graphics and point clouds. The fixture builds a small
 * model with two frames and one station, and each test opens views on it through OptViewList and
 * switches their options. The numbers build on each other: the graphics give the scene box, the
 * box and the grid give the extents, and the extents give the grid lines and the length of the
 * axes. Views must be closed before the model is deleted, and the count of live objects then has
 * to be back where it started.
 */
#include "Korvant3D/model/Attr.h"
#include "Korvant3D/model/Network3D.h"
#include "Korvant3D/model/RootObject.h"
#include "Korvant3D/model/SpecInterface.h"
#include "Korvant3D/model/StationaryObject.h"
#include "Korvant3D/scene/CaptionDisplay.h"
#include "Korvant3D/scene/GraphicGroups.h"
#include "Korvant3D/scene/KvCaption.h"
#include "Korvant3D/scene/KvCaptionGroup.h"
#include "Korvant3D/scene/KvGraphic.h"
#include "Korvant3D/scene/KvObject.h"
#include "Korvant3D/scene/NodeNames.h"
#include "Korvant3D/scene/OptView.h"
#include "Korvant3D/scene/OptViewList.h"
#include "Korvant3D/scene/SceneNodeFunctions.h"
#include "KorvantCore/api/Vantrix3dAPI.h"
#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantCore/frames/Network.h"
#include "KorvantCore/transport/WalkGeometry.h"
#include "platform/jt/JtPrimitiveSet.h"
#include "platform/jt/VisMetaDataNode.h"
#include "tests/Korvant3D/scene/StatedCoreObject.h"
#include "tests/platform/jt/BoxShape.h"
#include "tests/support/RecordedSounds.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using Line = GridConfigurationData::GridLine;

// The engine's barred areas: one square of 2 m round the origin on every level asked for, and
// one stair run.
class SquareBarredAreas : public Vantrix3dAPI {
public:
    // Remembers the installed engine before taking its place, so that the destructor can put it
    // back. In these tests the object is local to the test body, so the former engine is back
    // before TearDown closes the views.
    SquareBarredAreas() : before_(Vantrix3dAPI::installed()) { Vantrix3dAPI::install(this); }
    ~SquareBarredAreas() override { Vantrix3dAPI::install(before_); }
    // A copy would put the former engine back on its own destruction, while this one is still in
    // use.
    SquareBarredAreas(const SquareBarredAreas&) = delete;
    SquareBarredAreas& operator=(const SquareBarredAreas&) = delete;

    // Adds to the contours and leaves those already there, as a caller may gather several levels
    // in one list.
    void computeBarredAreas(NwObj*, ContourVector& contours, std::int32_t level,
                            const std::vector<FCoordinate3D>&) override {
        levelsAsked.push_back(level);
        Contour square;
        square.vertices = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
        square.flags.assign(4, 0);
        contours.push_back(square);
    }
    // Replaces the list, unlike computeBarredAreas, which appends.
    void getStairsPaths(NwObj*, std::vector<FCoordinate3DPair>& stairs) override {
        stairs = {{{2, 0, 0}, {4, 0, 300}}};
    }

    // Kept in the order of the calls, so a test sees both which levels were asked for and how
    // often.
    std::vector<std::int32_t> levelsAsked;

private:
    Vantrix3dAPI* before_;
};

// A model of one frame with a station whose box spans 50 m in x, and an empty frame, under a
// grid of lines every 1 m and 5 m (a hidden one every 0.25 m).
class ViewAuxiliaries : public ::testing::Test {
protected:
    void SetUp() override {
        // Must be counted before the root exists, or TearDown would compare against a number that
        // includes the model.
        liveAtStart = GraphObject::liveObjectCount();
        root = RootObject::createRoot(false);
        GridConfigurationData grid;
        grid.axesColor = 0x0000F0;
        grid.basePlateColor = 0xC0C0C0;
        // The position in this list is the level number used by the tests: 0 is the 1 m grid, 1
        // the hidden one and 2 the 5 m grid.
        grid.lines = {Line{true, 0x919191, 1.0}, Line{false, 0xD2D2D2, 0.25}, Line{true, 0, 5.0}};
        static_cast<Attr<GridConfigurationData>*>(
            root->attribute(RootObject::gridConfigurationAttribute))
            ->setQuietly(grid);
        hall = Network3D::createNetworkObject(root, nullptr, 4);
        hall->setName("Hall");
        empty = Network3D::createNetworkObject(root, nullptr, 4);
        empty->setName("Empty");
        press = GraphObject::create<StationaryObject>(nullptr, nullptr, 4);
        press->setName("Press");
        hall->addIndexedChild(press, true);
        KvGraphic* group = getDefaultGraphicGroup(*press->sceneNode());
        group->setGraphicFlag(KvGraphic::visible, true);
        // This box is the only geometry in the model, and the expected scene boxes below follow
        // from its 50 by 4 by 3 size.
        group->appendChild(boxShape({0, 0, 0}, {50, 4, 3}));
    }
    void TearDown() override {
        // The loop ends only because closeView takes the view out of the list. Views go first,
        // while the objects they show still exist.
        while (!OptViewList::views().empty())
            OptViewList::closeView(OptViewList::views().back());
        delete currentRoot;
        currentRoot = nullptr;
        // The test deletes only the root, so the count also shows that both frames and the station
        // went with it.
        EXPECT_EQ(GraphObject::liveObjectCount(), liveAtStart);
    }

    // Gives -1 for a node that holds no lines, which can't be mistaken for a count, not even for
    // an empty set.
    static int lineCount(const JtNode& node) {
        return node.isA(JtLineStripSet::classType())
                   ? static_cast<const JtLineStripSet&>(node).primitives().size()
                   : -1;
    }

    int liveAtStart = 0;
    RootObject* root = nullptr;
    Network3D* hall = nullptr;
    Network3D* empty = nullptr;
    GraphObject* press = nullptr;
};

TEST_F(ViewAuxiliaries, AFramesSceneBoxIsAtLeastTenWideAndEveryBoxReachesOneBeyondTheOrigin) {
    OptView* onEmpty = OptViewList::createView(nullptr, empty);
    EXPECT_EQ(onEmpty->getSceneBox(), (JtBBox{{-5, -5, -1}, {5, 5, 1}}));
    OptView* onHall = OptViewList::createView(nullptr, hall);
    // The width in y grows from 4 to 10 round its centre 2, giving -3 to 7, and only then is the
    // box stretched to -1 in x and z. The other order would widen -1 to 4 round 1.5 and give -3.5
    // to 6.5.
    EXPECT_EQ(onHall->getSceneBox(), (JtBBox{{-1, -3, -1}, {50, 7, 3}}));
    // A station is no frame: its box keeps its size.
    OptView* onPress = OptViewList::createView(nullptr, press);
    EXPECT_EQ(onPress->getSceneBox(), (JtBBox{{-1, -1, -1}, {50, 4, 3}}));
}

TEST_F(ViewAuxiliaries, ASmallSceneAndTheGridStayWithinTheFramesTwoDimensionalNetwork) {
    // The network reaches from x = -5 to the right and from y = 2 down.
    Network* network = new Network(nullptr, NwObj::modeDerive);
    network->setScaleFactor(0.05);
    // The network's edges follow from origin and scale: -100 * 0.05 = -5 on the left and 40 * 0.05
    // = 2 at the top.
    network->setAxesOrigin({100, 40});
    hall->linkCoreObject(network, false);
    double minX = 0;
    double maxY = 0;
    VantrixAPI::Vantrix()->GetNetworkMinXMaxY(network, minX, maxY);
    EXPECT_EQ(minX, -5);
    EXPECT_EQ(maxY, 2);
    OptView* view = OptViewList::createView(nullptr, hall);
    // Widened to 10 in y, then moved down by 5 to end at the network's top.
    EXPECT_EQ(view->getSceneBox(), (JtBBox{{-1, -8, -1}, {50, 2, 3}}));
    view->updateSceneExtents();
    // The network cuts the extents off at x = -5 and y = 2. The other sides keep what grid and
    // scene ask for, such as 50 + 1 = 51 on the right.
    EXPECT_EQ(view->sceneExtents(), (JtBBox{{-5, -21, -11}, {51, 2, 11}}));
    // The network was created here and is deleted here, so the frame has to let go of it first.
    hall->unlinkCoreObject();
    delete network;

    // Anything else than a frame lies nowhere in particular.
    StatedCoreObject other(0);
    VantrixAPI::Vantrix()->GetNetworkMinXMaxY(&other, minX, maxY);
    EXPECT_EQ(minX, std::numeric_limits<double>::min());
    EXPECT_EQ(maxY, std::numeric_limits<double>::max());
}

TEST_F(ViewAuxiliaries, TheExtentsReachTheGridsLeastSizeInWholeStepsAndGiveTheGridItsLines) {
    OptView* view = OptViewList::createView(nullptr, hall);
    // A new view measures its scene before it takes the frame's content; the next draw with
    // the grid shown measures again.
    EXPECT_EQ(view->sceneExtents(), (JtBBox{{-36, -21, -11}, {36, 21, 11}}));
    view->updateSceneExtents();
    // Only the right side changes: the scene ends at 50, and one step of 1 m beyond it is 51. The
    // other sides already reach the grid's least size.
    EXPECT_EQ(view->sceneExtents(), (JtBBox{{-36, -21, -11}, {51, 21, 11}}));
    EXPECT_EQ(view->grid().index(0, 0, false), -36);
    EXPECT_EQ(view->grid().index(0, 0, true), 51);
    // Indices count steps of their own level: 21 m holds four whole steps of 5 m.
    EXPECT_EQ(view->grid().index(2, 1, true), 4);
    // Along x at every y from -21 to 21 but 0 and the 5 m lines, along y at every x from -36
    // to 51 but 0 and the 5 m lines.
    EXPECT_EQ(lineCount(*view->makeGridLines(0)), (42 - 8) + (87 - 17));
    EXPECT_EQ(lineCount(*view->makeGridAxes()), 2);
}

TEST_F(ViewAuxiliaries, WithShadowsTheGridShowsOnlyItsGroundPlane) {
    OptView* view = OptViewList::createView(nullptr, hall);
    view->applyDisplayOptions(NetworkViewOptions::gridVisible);
    ASSERT_TRUE(view->gridVisible());
    // The plane, the axes and the two visible levels.
    ASSERT_EQ(view->gridGroup()->numChildren(), 4);
    EXPECT_TRUE(view->gridGroup()->child(0)->isA(JtTriStripSet::classType()));
    EXPECT_EQ(lineCount(*view->gridGroup()->child(1)), 2);
    // The hidden level leaves no empty node behind, so the last child is level 2 and not level 1.
    EXPECT_EQ(lineCount(*view->gridGroup()->child(3)), lineCount(*view->makeGridLines(2)));

    view->applyDisplayOptions(NetworkViewOptions::gridVisible | NetworkViewOptions::shadowsVisible);
    ASSERT_EQ(view->gridGroup()->numChildren(), 1);
    EXPECT_TRUE(view->gridGroup()->child(0)->isA(JtTriStripSet::classType()));

    // The options are handed over as a full set: leaving out the shadow flag switches shadows off
    // and brings the lines back.
    view->applyDisplayOptions(NetworkViewOptions::gridVisible);
    EXPECT_EQ(view->gridGroup()->numChildren(), 4);
}

TEST_F(ViewAuxiliaries, TheCoordinateAxesReachAsFarAsTheWidestExtent) {
    OptView* view = OptViewList::createView(nullptr, hall);
    view->updateSceneExtents();
    EXPECT_EQ(view->axesGroup()->numChildren(), 0);
    view->setCoordinateAxesShown(true);
    ASSERT_EQ(view->axesGroup()->numChildren(), 1);
    const auto& axes = static_cast<const JtLineStripSet&>(*view->axesGroup()->child(0));
    ASSERT_EQ(axes.primitives().size(), 3);
    // The z axis is the third line. It reaches 87 both ways because the widest extent is x, from
    // -36 to 51, even though the scene itself is only a few metres high.
    const JtPrimitiveList::Data z = axes.primitives().data(2);
    ASSERT_EQ(z.vertices.size(), 2u);
    EXPECT_EQ(z.vertices[0], (JtPrimitiveList::Triple{0, 0, -87}));
    EXPECT_EQ(z.vertices[1], (JtPrimitiveList::Triple{0, 0, 87}));
    view->setCoordinateAxesShown(false);
    EXPECT_EQ(view->axesGroup()->numChildren(), 0);
}

TEST_F(ViewAuxiliaries, ObstaclesShowOnlyForAFrameElseTheErrorSoundPlays) {
    // The recorder has to stand before the call that makes the sound.
    RecordedSounds sounds;
    OptView* onPress = OptViewList::createView(nullptr, press);
    onPress->setObstaclesShown(true);
    EXPECT_FALSE(onPress->obstaclesShown());
    EXPECT_EQ(onPress->obstacleGroup()->numChildren(), 0);
    EXPECT_EQ(sounds.sounds, std::vector<UiSound>{UiSound::error});
}

TEST_F(ViewAuxiliaries, AFrameWithoutWorkplacesShowsTheBarredAreasOfLevelZeroAndItsStairs) {
    SquareBarredAreas engine;
    OptView* view = OptViewList::createView(nullptr, hall);
    view->setObstaclesShown(true);
    ASSERT_TRUE(view->obstaclesShown());
    // Without workplaces level 0 is the only one asked for, and just once.
    EXPECT_EQ(engine.levelsAsked, std::vector<std::int32_t>{0});
    EXPECT_EQ(view->obstacleHeights(), std::vector<float>{0.0f});
    ASSERT_EQ(view->obstacleGroup()->numChildren(), 2);
    const auto& walls = static_cast<const JtGroup&>(*view->obstacleGroup()->child(0));
    ASSERT_EQ(walls.numChildren(), 4);
    // Upright walls 2 m high round the square.
    EXPECT_EQ(walls.child(0)->bBox(), (JtBBox{{-1, 1, 0}, {1, 1, 2}}));
    const auto& stairs = static_cast<const JtGroup&>(*view->obstacleGroup()->child(1));
    ASSERT_EQ(stairs.numChildren(), 1);
    EXPECT_TRUE(stairs.child(0)->isA(JtTriStripSet::classType()));

    // In the planning view the walls lie flat 2 cm above the level and the stairs are lines.
    view->applyDisplayOptions(NetworkViewOptions::planningView);
    ASSERT_EQ(view->obstacleGroup()->numChildren(), 2);
    const JtBBox flat =
        static_cast<const JtGroup&>(*view->obstacleGroup()->child(0)).child(0)->bBox();
    EXPECT_NEAR(flat.min[2], 0.02, 1e-6);
    EXPECT_NEAR(flat.max[2], 0.02, 1e-6);
    EXPECT_NEAR(flat.max[1] - flat.min[1], 0.1, 1e-6);
    EXPECT_EQ(lineCount(*static_cast<const JtGroup&>(*view->obstacleGroup()->child(1)).child(0)),
              1);

    view->setObstaclesShown(false);
    EXPECT_EQ(view->obstacleGroup()->numChildren(), 0);
}

TEST_F(ViewAuxiliaries, ShowingAnotherObjectThanAFrameSwitchesTheObstaclesOff) {
    SquareBarredAreas engine;
    OptView* view = OptViewList::createView(nullptr, hall);
    view->setObstaclesShown(true);
    // Moving the view to a station clears the switch, the drawn nodes and the list of heights
    // together, so none of them speaks for the former frame.
    view->showObject(press);
    EXPECT_FALSE(view->obstaclesShown());
    EXPECT_EQ(view->obstacleGroup()->numChildren(), 0);
    EXPECT_TRUE(view->obstacleHeights().empty());
}

TEST_F(ViewAuxiliaries, ThePresentationBoxIsTheBoxOfTheMarkerAmongTheViewsGraphics) {
    OptView* view = OptViewList::createView(nullptr, press);
    EXPECT_FALSE(view->getPresentationBox().has_value());
    KvGraphic* group = getDefaultGraphicGroup(*press->sceneNode());
    // The marker is added after the view was opened and after a first call found none, so the
    // lookup has to search the present graphics. Its box comes back alone, not joined with the 50
    // m box beside it.
    JtRef<JtTriStripSet> marker = boxShape({1, 2, 3}, {4, 5, 6});
    setJtNodeName(*marker, u"EDDDISONboundingBOX");
    group->appendChild(marker);
    const std::optional<JtBBox> box = view->getPresentationBox();
    ASSERT_TRUE(box.has_value());
    EXPECT_EQ(*box, (JtBBox{{1, 2, 3}, {4, 5, 6}}));
}

TEST_F(ViewAuxiliaries, TwoViewsOnOneFrameShowTheirOwnCaptions) {
    StatedCoreObject core(0);
    // The core object lives on this test's stack and is not handed over, so it has to be unlinked
    // before the body ends; TearDown deletes the station only after that.
    press->linkCoreObject(&core, false);
    KvCaptionGroup* captions = getOrCreateCaptionGroup(*press->sceneNode());
    ASSERT_NE(captions, nullptr);
    addLabelCaptions(*captions);
    OptView* names = OptViewList::createView(nullptr, hall);
    OptView* labels = OptViewList::createView(nullptr, hall);
    names->applyCaptionOptions(hall, true, false);
    labels->applyCaptionOptions(hall, false, true);
    // Both views share the same caption nodes. Each has its own bit in a caption's traversal mask,
    // so one caption can show in one view and stay hidden in the other.
    const auto shownIn = [&](const OptView* view, int position) {
        return (captionAt(*captions, position)->travMask() & view->maskBit()) != 0;
    };
    EXPECT_TRUE(shownIn(names, nameCaptionPosition));
    EXPECT_FALSE(shownIn(names, labelInNamePlacePosition));
    EXPECT_FALSE(shownIn(labels, nameCaptionPosition));
    EXPECT_TRUE(shownIn(labels, labelInNamePlacePosition));
    // Only a frame or a folder hands its options to its objects.
    labels->applyCaptionOptions(press, true, true);
    EXPECT_FALSE(shownIn(labels, nameCaptionPosition));
    press->unlinkCoreObject();
}

TEST_F(ViewAuxiliaries, AnOutsideGraphicShowsOnlyWhileTheViewShowsOutsideGraphics) {
    KvGraphic* outside = getDefaultGraphicGroup(*hall->sceneNode());
    outside->setGraphicFlag(KvGraphic::visible, true);
    // A graphic counts as outside once its internal flag is off. Being visible is not enough to
    // bring it under the view's root.
    outside->setGraphicFlag(KvGraphic::internal, false);
    const auto underRoot = [](const OptView* view, const JtNode* node) {
        return view->root()->findChild(node) >= 0;
    };
    OptView* view = OptViewList::createView(nullptr, hall);
    EXPECT_FALSE(view->showsExternalGraphics());
    EXPECT_FALSE(underRoot(view, outside));
    view->applyDisplayOptions(NetworkViewOptions::externalGraphicsVisible);
    EXPECT_TRUE(underRoot(view, outside));
    view->applyDisplayOptions(0);
    EXPECT_FALSE(underRoot(view, outside));
    // The former setting is kept through the change, so it still reads true after the options were
    // cleared.
    EXPECT_TRUE(view->previousShowsExternalGraphics());
}

TEST_F(ViewAuxiliaries, PointCloudsShowOnlyInAViewOnAFrameWithACloud) {
    OptView* view = OptViewList::createView(nullptr, press);
    // No frame has a cloud yet, so the request is refused and the flag stays off.
    view->showPointCloud(true);
    EXPECT_FALSE(view->showsPointClouds());
    PointCloudConfigurationData cloud;
    cloud.path = u"hall.pod";
    static_cast<Attr<PointCloudConfigurationData>*>(
        hall->attribute(Network3D::pointCloudConfigurationAttribute))
        ->set(cloud);
    // The view still shows the station, not the frame, so a cloud set on the frame round it is
    // enough. The request has to be made again, since the earlier one was dropped.
    view->showPointCloud(true);
    EXPECT_TRUE(view->showsPointClouds());
    EXPECT_EQ(view->pointCloud(), 0);
    // A frame without a cloud shows none.
    view->showObject(empty);
    EXPECT_FALSE(view->showsPointClouds());
    // Back at the station, whose frame has a cloud, the explicit request is what must keep the
    // clouds off.
    view->showObject(press);
    view->showPointCloud(false);
    EXPECT_FALSE(view->showsPointClouds());
}

} // namespace
