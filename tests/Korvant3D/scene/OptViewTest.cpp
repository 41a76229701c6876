/*
 * Opens views on a small model through OptViewList and checks what each one holds, shows, lights
 * and asks to have redrawn. A view's bit in the nodes' traversal masks ties the view to its part
 * of the one shared scene, and shapesFoundBy() tests this by traversing that scene with the view's
 * own strategy. The bits, the list of views and the current view belong to OptViewList as a whole,
 * so the exact bits expected here hold only if no view is left open from before a test. No view
 * here has a render context, so renderIfNeeded() returns false throughout and the redraw requests
 * tell what a pass did.
 */
#include "Korvant3D/scene/OptView.h"

#include "Korvant3D/model/Attr.h"
#include "Korvant3D/model/CaptionSettings.h"
#include "Korvant3D/model/Network3D.h"
#include "Korvant3D/model/ObjectSetting.h"
#include "Korvant3D/model/RootObject.h"
#include "Korvant3D/model/SpecInterface.h"
#include "Korvant3D/model/StationaryObject.h"
#include "Korvant3D/objects/Connector3D.h"
#include "Korvant3D/scene/CaptionDisplay.h"
#include "Korvant3D/scene/GraphicGroups.h"
#include "Korvant3D/scene/KvCaption.h"
#include "Korvant3D/scene/KvCaptionGroup.h"
#include "Korvant3D/scene/KvContent.h"
#include "Korvant3D/scene/KvGraphic.h"
#include "Korvant3D/scene/KvModelContext.h"
#include "Korvant3D/scene/KvObject.h"
#include "Korvant3D/scene/KvSankeyFlows.h"
#include "Korvant3D/scene/OptViewList.h"
#include "Korvant3D/scene/SceneNodeFunctions.h"
#include "KorvantCore/api/ModelSettings3D.h"
#include "KorvantCore/api/VantrixAPI3D.h"
#include "KorvantCore/displays/NwChart.h"
#include "KorvantCore/frames/Network.h"
#include "platform/jt/JtDrawStyle.h"
#include "platform/jt/JtLightSet.h"
#include "platform/jt/JtOrthographicPinholeCamera.h"
#include "platform/jt/JtPerspectivePinholeCamera.h"
#include "platform/jt/VisMetaDataNode.h"
#include "platform/ui/UiApplication.h"
#include "platform/ui/WindowMessage.h"
#include "tests/Korvant3D/model/OwnEngineState.h"
#include "tests/Korvant3D/scene/SceneModelTest.h"
#include "tests/Korvant3D/scene/StatedCoreObject.h"
#include "tests/KorvantCore/displays/RecordingChartWindows.h"
#include "tests/platform/jt/BoxShape.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// A model of two frames side by side, each holding one station with a box.
class ViewsOnAModel : public SceneModelTest {
protected:
    // The base set-up has to come first: the frames are created under root, which this fixture
    // does not create itself.
    void SetUp() override {
        SceneModelTest::SetUp();
        first = Network3D::createNetworkObject(root, nullptr, 4);
        first->setName("First");
        second = Network3D::createNetworkObject(root, nullptr, 4);
        second->setName("Second");
        firstBox = stationWithBox(first, "Press");
        secondBox = stationWithBox(second, "Drill");
    }

    // The station is created without a parent and joins the frame through addIndexedChild(). Both
    // stations get a box of the same size round their own origin, so the tests tell the boxes
    // apart by address alone, which is why the shape is returned.
    JtRef<JtTriStripSet> stationWithBox(Network3D* frame, const char* name) {
        auto* station = GraphObject::create<StationaryObject>(nullptr, nullptr, 4);
        station->setName(name);
        frame->addIndexedChild(station, true);
        KvGraphic* group = getDefaultGraphicGroup(*station->sceneNode());
        group->setGraphicFlag(KvGraphic::visible, true);
        JtRef<JtTriStripSet> box = boxShape({-1, -1, -1}, {1, 1, 1});
        group->appendChild(box);
        return box;
    }

    // Sets nothing but the path; the other fields keep their defaults. The cast is unchecked and
    // relies on the attribute index belonging to an attribute of this type.
    static void givePointCloud(Network3D& frame) {
        PointCloudConfigurationData cloud;
        cloud.path = u"hall.pod";
        static_cast<Attr<PointCloudConfigurationData>*>(
            frame.attribute(Network3D::pointCloudConfigurationAttribute))
            ->set(cloud);
    }

    // The shapes the view's strategy finds in the model's scene.
    static std::set<const JtShape*> shapesFoundBy(const OptView& view) {
        // A view without a strategy counts as finding nothing, so the helper can also be asked
        // about a view that got no bit.
        if (!view.strategy())
            return {};
        auto list = makeJtRef<JtRenderList>();
        // A failed traversal is reported but does not end the helper; the entries gathered up to
        // then are still compared by the caller.
        EXPECT_TRUE(
            view.strategy()->traverse(*view.modelContext(), *view.viewingPlatform(), 0, *list));
        // The set drops order and repetition: a shape listed twice in the render list counts once,
        // so these comparisons say which shapes are found, not how often.
        std::set<const JtShape*> shapes;
        for (int i = 0; i < list->numEntries(); ++i)
            shapes.insert(list->entry(i).shape.get());
        return shapes;
    }

    // The cast is unchecked: the tests count on graph 0 of the model context being a group, the
    // one that view roots are hung under.
    JtGroup& sceneRoot() const {
        return static_cast<JtGroup&>(*root->modelContext()->logicalSceneGraph(0));
    }

    // The frames are plain pointers that the fixture never deletes, while the boxes are held by
    // reference and so stay valid for comparison even if their station is deleted in a test.
    Network3D* first = nullptr;
    Network3D* second = nullptr;
    JtRef<JtTriStripSet> firstBox;
    JtRef<JtTriStripSet> secondBox;
};

// The order of the six children is part of what is tested: five groups of the view's own come
// first and the frame's content is last, at index 5, where the tests below look for it. The root
// and the strategy carry the same bit, since the strategy is to enter this root and pass by those
// of other views.
TEST_F(ViewsOnAModel, AViewHangsItsRootWithItsBitUnderTheScenesRootAheadOfTheShownContent) {
    OptView* view = OptViewList::createView(nullptr, first);
    EXPECT_EQ(view->maskBit(), 1u);
    EXPECT_EQ(view->modelContext(), root->modelContext());
    ASSERT_EQ(view->root()->numParents(), 1);
    EXPECT_EQ(view->root()->parent(0), &sceneRoot());
    EXPECT_EQ(view->root()->travMask(), 1u);
    EXPECT_EQ(view->strategy()->travMask(), 1u);
    ASSERT_EQ(view->root()->numChildren(), 6);
    EXPECT_EQ(view->root()->child(0), view->axesGroup());
    EXPECT_EQ(view->root()->child(1), view->obstacleGroup());
    EXPECT_EQ(view->root()->child(2), view->gridGroup());
    EXPECT_EQ(view->root()->child(3), view->clipboardGroup());
    EXPECT_EQ(view->root()->child(4), static_cast<JtNode*>(view->flows()));
    EXPECT_EQ(view->root()->child(5), first->getContentNode());
    EXPECT_EQ(view->flows()->view(), view);
    // The frame's options: no grid, no outside graphics, names shown.
    EXPECT_FALSE(view->gridVisible());
    EXPECT_FALSE(view->showsExternalGraphics());
    EXPECT_TRUE(view->showsNames());
    EXPECT_FALSE(view->showsLabels());
    EXPECT_EQ(view->viewingPlatform(), view->perspectiveCamera());
    // Fitted to the frame's box round the origin, looking straight down.
    EXPECT_EQ(view->angles(), DCoordinate3d{});
    // With all angles 0 the eye is straight above the origin, so x and y can be compared exactly.
    // The eye's height is kept as a double and the viewpoint's as a float, hence the cast and the
    // tolerant comparison for z.
    const JtViewpoint::Vec3& from = view->viewingPlatform()->viewpoint()->lookFrom();
    EXPECT_EQ(from[0], 0.0f);
    EXPECT_EQ(from[1], 0.0f);
    EXPECT_FLOAT_EQ(from[2], static_cast<float>(view->eye().z));
    EXPECT_TRUE(view->redrawRequested());
    EXPECT_EQ(OptViewList::currentView(), view);
}

// Both boxes hang in the same scene, so only the masks can keep them apart. The second view takes
// the next bit, 2, and becomes the current one in place of the first.
TEST_F(ViewsOnAModel, TwoViewsOnOneModelEachFindOnlyTheNodesWithTheirBit) {
    OptView* onFirst = OptViewList::createView(nullptr, first);
    OptView* onSecond = OptViewList::createView(nullptr, second);
    EXPECT_EQ(onSecond->maskBit(), 2u);
    EXPECT_FALSE(onFirst->isCurrent());
    EXPECT_EQ(OptViewList::currentView(), onSecond);
    EXPECT_EQ(shapesFoundBy(*onFirst), std::set<const JtShape*>{firstBox.get()});
    EXPECT_EQ(shapesFoundBy(*onSecond), std::set<const JtShape*>{secondBox.get()});
}

TEST_F(ViewsOnAModel, SwitchingTheShownObjectRebuildsTheViewRoot) {
    OptView* view = OptViewList::createView(nullptr, first);
    KvContent* firstContent = first->getContentNode();
    KvContent* secondContent = second->getContentNode();
    // A new view starts with a redraw request, so it is cleared here; otherwise the check for a
    // full redraw below could be met by the request from the creation.
    view->clearRedrawRequests();
    view->showObject(second);
    EXPECT_EQ(view->object(), second);
    ASSERT_EQ(view->root()->numChildren(), 6);
    EXPECT_EQ(view->root()->child(5), secondContent);
    // The view's root has let go of the first content, which leaves one parent, and the view's bit
    // is gone from its mask. If the bit stayed, the content would still be marked as belonging to
    // this view.
    EXPECT_EQ(firstContent->numParents(), 1);
    EXPECT_EQ(firstContent->travMask() & view->maskBit(), 0u);
    EXPECT_NE(secondContent->travMask() & view->maskBit(), 0u);
    EXPECT_TRUE(view->fullRedrawRequested());
    EXPECT_EQ(shapesFoundBy(*view), std::set<const JtShape*>{secondBox.get()});

    // Showing the same object again keeps the root as it is.
    view->showObject(second);
    ASSERT_EQ(view->root()->numChildren(), 6);
    EXPECT_EQ(view->root()->child(5), secondContent);
}

// Follows the count of chart refreshes through three steps: leaving the frame linked to a core
// frame adds one, leaving the unlinked second frame adds none, and closing the view while it shows
// the linked frame adds one more, so the end is at drawn + 2.
TEST_F(ViewsOnAModel, AViewLeavingAFrameOfTheModelHasTheCoreDrawItsChartsAgain) {
    RecordingChartWindows windows;
    auto* coreFrame = new Network(nullptr, NwObj::modeDerive);
    auto* chart = new NwChart(nullptr, NwObj::modeDerive);
    ASSERT_TRUE(coreFrame->insertChild(chart, false));
    chart->openChartWindow();
    first->linkCoreObject(coreFrame, false);
    OptView* view = OptViewList::createView(nullptr, first);
    // Taken after the view is created, so that refreshes caused by linking or opening do not enter
    // the count.
    const int drawn = windows.refreshes();
    view->showObject(second);
    EXPECT_EQ(windows.refreshes(), drawn + 1) << "the frame was left";
    view->showObject(first);
    EXPECT_EQ(windows.refreshes(), drawn + 1) << "a frame of no model object was left";
    OptViewList::closeView(view);
    EXPECT_EQ(windows.refreshes(), drawn + 2) << "the view closed on the frame";
    // The order matters: the window closes while its chart still exists, and the model's frame
    // lets go of the core frame before that is destroyed, so it is not left with a dangling
    // pointer.
    chart->closeChartWindow();
    first->unbindCoreObject();
    coreFrame->destroyNow();
}

TEST_F(ViewsOnAModel, ClosingAViewGivesItsBitBackAndLeavesTheSceneAsBefore) {
    KvContent* firstContent = first->getContentNode();
    // Counted before any view exists; the root of the view that stays open therefore makes it one
    // more at the end.
    const int sceneChildren = sceneRoot().numChildren();
    OptView* kept = OptViewList::createView(nullptr, second);
    KvObject* station = first->findChild("Press")->sceneNode();
    // The nodes on the way from the frame's content to the station's graphic, each of which might
    // keep a trace of the closed view's bit.
    const std::vector<JtNode*> nodes{firstContent, getDefaultGraphicGroup(*first->sceneNode()),
                                     station, getDefaultGraphicGroup(*station)};
    std::vector<std::uint32_t> masksBefore;
    // Read after the first view is opened and before the second, so a difference at the end can
    // come only from the view that was opened and closed in between.
    for (const JtNode* node : nodes)
        masksBefore.push_back(node->travMask());
    OptView* closed = OptViewList::createView(nullptr, first);
    // Bits 1 and 2 are both taken, 1 | 2 = 3. Closing the second view leaves 1, and the next view
    // gets 2 again.
    EXPECT_EQ(OptViewList::usedViewBits(), 3u);
    OptViewList::closeView(closed);
    EXPECT_EQ(OptViewList::usedViewBits(), kept->maskBit());
    EXPECT_EQ(sceneRoot().numChildren(), sceneChildren + 1);
    EXPECT_EQ(firstContent->numParents(), 1);
    for (std::size_t i = 0; i < nodes.size(); ++i)
        EXPECT_EQ(nodes[i]->travMask(), masksBefore[i]) << i;
    EXPECT_EQ(OptViewList::views(), std::vector<OptView*>{kept});
    // The next view takes the lowest free bit.
    EXPECT_EQ(OptViewList::createView(nullptr, first)->maskBit(), 2u);
    // What remains is the bit of the view opened just above, which keeps its 2 although the lower
    // bit is now free.
    OptViewList::closeView(kept);
    EXPECT_EQ(OptViewList::usedViewBits(), 2u);
}

// A mask has 32 bits, so 32 views use them all and the last of them gets the top one, 0x80000000.
// The view after that is still created, but with a mask of 0 it finds no shapes, while those
// before it go on working.
TEST_F(ViewsOnAModel, AViewOpenedWhenAllBitsAreTakenShowsNothing) {
    std::vector<OptView*> views;
    for (int i = 0; i < 32; ++i)
        views.push_back(OptViewList::createView(nullptr, first));
    EXPECT_EQ(OptViewList::usedViewBits(), 0xFFFFFFFFu);
    EXPECT_EQ(views.back()->maskBit(), 0x80000000u);
    OptView* extra = OptViewList::createView(nullptr, first);
    EXPECT_EQ(extra->maskBit(), 0u);
    EXPECT_TRUE(shapesFoundBy(*extra).empty());
    EXPECT_EQ(shapesFoundBy(*views.back()), std::set<const JtShape*>{firstBox.get()});
    // A view without a bit has none to give back, so closing it must leave all 32 marked as taken.
    OptViewList::closeView(extra);
    EXPECT_EQ(OptViewList::usedViewBits(), 0xFFFFFFFFu);
    // The bits were handed out from the lowest up, so the view at index 5 holds 1 << 5 = 32. Once
    // it is closed, that is the only free bit and the next view has to get it.
    OptViewList::closeView(views[5]);
    EXPECT_EQ(OptViewList::createView(nullptr, second)->maskBit(), 1u << 5);
}

// The station lies inside the first frame, so its view is related to that frame's view and not to
// the one on the second frame. The relation ends when the station's view is closed.
TEST_F(ViewsOnAModel, AViewOnWhatAnotherViewShowsOrHoldsIsRelatedToIt) {
    OptView* onFrame = OptViewList::createView(nullptr, first);
    OptView* onOther = OptViewList::createView(nullptr, second);
    OptView* onStation = OptViewList::createView(nullptr, first->findChild("Press"));
    EXPECT_EQ(onFrame->relatedViews(), std::vector<OptView*>{onStation});
    EXPECT_TRUE(onOther->relatedViews().empty());
    OptViewList::closeView(onStation);
    EXPECT_TRUE(onFrame->relatedViews().empty());
}

TEST_F(ViewsOnAModel, TheFramesDisplayOptionsShowTheGridAndSwitchToThePlanningView) {
    OptView* view = OptViewList::createView(nullptr, first);
    // The light set is looked up once among the root's attributes and then read again after each
    // change, so the test also shows that the lights are exchanged inside the same set, at index
    // 0.
    const JtLightSet* lights = nullptr;
    for (int i = 0; i < view->root()->numAttributes(); ++i)
        if (view->root()->attribute(i)->isA(JtLightSet::classType()))
            lights = static_cast<const JtLightSet*>(view->root()->attribute(i));
    ASSERT_NE(lights, nullptr);
    EXPECT_EQ(lights->light(0), view->sunLight());

    // The options are replaced as a whole: the word names grid, planning view and labels but not
    // the names, which are therefore off afterwards although a new view on this frame shows them.
    first->setViewOptions({NetworkViewOptions::gridVisible | NetworkViewOptions::planningView |
                           NetworkViewOptions::labelsVisible});
    view->applyDisplayOptions(first->viewOptions().word);
    EXPECT_TRUE(view->gridVisible());
    EXPECT_EQ(view->projection(), OptView::planning);
    EXPECT_EQ(view->viewingPlatform(), view->planningCamera());
    EXPECT_EQ(lights->light(0), view->planningLight());
    EXPECT_FALSE(view->showsNames());
    EXPECT_TRUE(view->showsLabels());

    // A word of 0 asks for no option at all, which includes the planning view, so the perspective
    // camera and its sun light come back together.
    view->applyDisplayOptions(0);
    EXPECT_FALSE(view->gridVisible());
    EXPECT_EQ(view->viewingPlatform(), view->perspectiveCamera());
    EXPECT_EQ(lights->light(0), view->sunLight());
}

TEST_F(ViewsOnAModel, ShadowsAndPointCloudsFollowTheDisplayOptionsButThePlanningViewKeepsItsLight) {
    // The frame has a point cloud from the start, yet the new view does not show it, because the
    // frame's options do not ask for it.
    givePointCloud(*first);
    OptView* view = OptViewList::createView(nullptr, first);
    EXPECT_FALSE(view->sunLight()->isShadowCaster());
    EXPECT_FALSE(view->showsPointClouds());
    view->clearRedrawRequests();
    view->applyDisplayOptions(NetworkViewOptions::shadowsVisible |
                              NetworkViewOptions::pointCloudVisible);
    EXPECT_TRUE(view->sunLight()->isShadowCaster());
    EXPECT_TRUE(view->showsPointClouds());
    EXPECT_TRUE(view->redrawRequested());
    // The sun light cast shadows until here. The word still asks for shadows, but the change to
    // the planning view ends them, and the point clouds go because their option is missing from
    // the word.
    view->applyDisplayOptions(NetworkViewOptions::planningView |
                              NetworkViewOptions::shadowsVisible);
    EXPECT_FALSE(view->showsPointClouds());
    // The planning view draws no shadows, and its shadow switch waits for the perspective,
    // which takes the shadows from the frame's own options.
    EXPECT_FALSE(view->sunLight()->isShadowCaster());
    view->applyDisplayOptions(NetworkViewOptions::planningView);
    EXPECT_FALSE(view->sunLight()->isShadowCaster());
    // The option is stored in the frame first and then applied from there. As the frame's word
    // does not hold the planning option, the same call also leads back to the perspective.
    first->setViewOption(NetworkViewOptions::shadowsVisible, true);
    view->applyDisplayOptions(first->viewOptions().word);
    EXPECT_EQ(view->projection(), OptView::perspective);
    EXPECT_TRUE(view->sunLight()->isShadowCaster());
    view->applyDisplayOptions(0);
    EXPECT_FALSE(view->sunLight()->isShadowCaster());
}

TEST_F(ViewsOnAModel, WireframesAreSwitchedByTheDrawStyleOfTheViewRoot) {
    OptView* view = OptViewList::createView(nullptr, first);
    EXPECT_FALSE(view->isWireframe());
    view->clearRedrawRequests();
    view->setWireframe(true);
    EXPECT_TRUE(view->isWireframe());
    EXPECT_TRUE(view->redrawRequested());
    // The style is read from the root itself, so that the test covers the attribute in the scene
    // and not just what isWireframe() answers.
    const JtDrawStyle* style = nullptr;
    for (int i = 0; i < view->root()->numAttributes(); ++i)
        if (view->root()->attribute(i)->isA(JtDrawStyle::classType()))
            style = static_cast<const JtDrawStyle*>(view->root()->attribute(i));
    ASSERT_NE(style, nullptr);
    EXPECT_TRUE(style->hasFlag(JtDrawStyle::s_uOutlinedPolygonsFlag));
    view->setWireframe(false);
    EXPECT_FALSE(view->isWireframe());
}

TEST_F(ViewsOnAModel, TheObjectToPlaceShowsAsTheOnlyGhostUnlessItIsAConnector) {
    OptView* view = OptViewList::createView(nullptr, first);
    OptView* other = OptViewList::createView(nullptr, second);
    GraphObject* press = first->findChild("Press");
    GraphObject* drill = second->findChild("Drill");
    auto* connector = GraphObject::create<Connector3D>(root, nullptr, 4);
    // Reads the children of the clipboard group anew at each call, so every comparison sees the
    // group as the last change left it.
    const auto ghosts = [&] {
        std::vector<JtNode*> nodes;
        for (int i = 0; i < view->clipboardGroup()->numChildren(); ++i)
            nodes.push_back(view->clipboardGroup()->child(i));
        return nodes;
    };
    // Cleared so that the request found below must come from setting the object in the first view:
    // the choice of an object to place has the other view redraw as well.
    other->clearRedrawRequests();
    view->setPlacementObject(press);
    EXPECT_EQ(view->placementObject(), press);
    EXPECT_EQ(ghosts(), std::vector<JtNode*>{press->sceneNode()});
    EXPECT_TRUE(other->redrawRequested());
    // The new object takes the place of the earlier one, so a single ghost is left and not two.
    view->setPlacementObject(drill);
    EXPECT_EQ(ghosts(), std::vector<JtNode*>{drill->sceneNode()});
    // A connector is remembered as the object to place but gets no ghost, and the ghost of the
    // object before it has to go all the same.
    view->setPlacementObject(connector);
    EXPECT_EQ(view->placementObject(), connector);
    EXPECT_TRUE(ghosts().empty());
    view->setPlacementObject(press);
    view->setPlacementObject(nullptr);
    EXPECT_TRUE(ghosts().empty());
    // An object deleted while it is to be placed leaves no view pointing at it.
    view->setPlacementObject(connector);
    connector->deleteObject();
    EXPECT_EQ(view->placementObject(), nullptr);
    // The connector above had no ghost when it was deleted; this object has one, so its node must
    // leave the clipboard group along with the view's pointer.
    view->setPlacementObject(drill);
    drill->deleteObject();
    EXPECT_EQ(view->placementObject(), nullptr);
    EXPECT_TRUE(ghosts().empty());
    OptViewList::closeView(other);
}

TEST_F(ViewsOnAModel, ANewViewShowsTheToolboxObjectAsTheObjectToPlace) {
    OptView* view = nullptr;
    {
        OwnEngineState engineState;
        // Set before the view is created, because it is the creation that takes the object over
        // from the engine's state.
        engineState.currentToolboxObject = second->findChild("Drill");
        view = OptViewList::createView(nullptr, first);
        EXPECT_EQ(view->placementObject(), engineState.currentToolboxObject);
        ASSERT_EQ(view->clipboardGroup()->numChildren(), 1);
        EXPECT_EQ(view->clipboardGroup()->child(0), engineState.currentToolboxObject->sceneNode());
        // The view is closed and the toolbox pointer cleared while the model still exists, since
        // both refer to objects that go with it at the end of this block.
        OptViewList::closeView(view);
        engineState.currentToolboxObject = nullptr;
    } // the engine's state takes the model with it
}

// Goes through three reasons for not drawing, one after the other: the frame is not visible,
// rendering is switched off, and there is no render context. Under each of them the request has to
// survive, or the view would stay out of date once it can draw.
TEST_F(ViewsOnAModel, AViewDrawsOnlyWhileItsFrameShowsAndRenderingIsOnAndKeepsItsRequest) {
    OptView* view = OptViewList::createView(nullptr, first);
    EXPECT_FALSE(view->renderIfNeeded());
    EXPECT_TRUE(view->redrawRequested());
    view->setFrameVisible(true);
    OptViewList::setRenderingEnabled(false);
    EXPECT_FALSE(view->renderIfNeeded());
    EXPECT_TRUE(view->redrawRequested());
    // The switch is shared by all views, so it has to be on again before the test ends.
    OptViewList::setRenderingEnabled(true);
    // Without a render context the draw fails: the request stays for the next pass.
    EXPECT_FALSE(view->renderIfNeeded());
    EXPECT_TRUE(view->redrawRequested());
}

TEST_F(ViewsOnAModel, AViewOnABoundFrameMakesTheCaptionsOfItsStationsBeforeItDraws) {
    // The test ends here if there is no application object, before anything is linked to the core
    // objects on the stack.
    ASSERT_TRUE(UiApplication::ensure());
    StatedCoreObject coreFrame(0);
    StatedCoreObject corePress(0);
    auto* press = static_cast<StationaryObject*>(first->findChild("Press"));
    first->linkCoreObject(&coreFrame, false);
    press->linkCoreObject(&corePress, false);
    ObjectSetting<Attr<CaptionSettings>>(press, StationaryObject::captionSettingsAttribute)
        .change([](CaptionSettings& captions) { captions.enabled = true; });
    // The caption itself already exists but is empty. Its one child appears during
    // renderIfNeeded(), which shows that captions are made ahead of the drawing, even when the
    // drawing then fails.
    const KvCaption* name = captionAt(*getCaptionGroup(*press->sceneNode()), nameCaptionPosition);
    ASSERT_NE(name, nullptr);
    ASSERT_EQ(name->numChildren(), 0);
    OptView* view = OptViewList::createView(nullptr, first);
    view->setFrameVisible(true);
    EXPECT_FALSE(view->renderIfNeeded()); // it has no render context
    EXPECT_EQ(name->numChildren(), 1) << "the name's board";
    OptViewList::closeView(view);
    // The core objects are local to this test while the model lives on until the fixture is torn
    // down, so both links must be undone before the function returns.
    for (GraphObject* object : {static_cast<GraphObject*>(press), static_cast<GraphObject*>(first)})
        object->unbindCoreObject();
}

// A state change is noticed by a view that tries to draw and is then passed on to its related
// views: here from the view on the frame to the one on the station inside it, but not to the view
// on the other frame.
TEST_F(ViewsOnAModel, AStateChangeSeenByAViewIsDrawnByTheViewsOnAPartOfItsObjectToo) {
    StatedCoreObject core(0x80);
    GraphObject* station = first->findChild("Press");
    station->linkCoreObject(&core, false);
    OptView* onFrame = OptViewList::createView(nullptr, first);
    OptView* onStation = OptViewList::createView(nullptr, station);
    OptView* onOther = OptViewList::createView(nullptr, second);
    // Opening a view leaves a request in it, so all three are cleared to make the later requests
    // count.
    for (OptView* view : OptViewList::views())
        view->clearRedrawRequests();
    // No run is active: the core asks for the views to be brought up to date.
    core.states = 0x80;
    EXPECT_FALSE(onFrame->renderIfNeeded()); // its frame is minimised
    EXPECT_FALSE(onFrame->redrawRequested());
    // While the frame is minimised the pass ends without a request. Only now that the frame shows
    // does the same call find the change and leave a request in both views.
    onFrame->setFrameVisible(true);
    EXPECT_FALSE(onFrame->renderIfNeeded()); // it has no render context
    EXPECT_TRUE(onFrame->redrawRequested());
    EXPECT_TRUE(onStation->redrawRequested());
    EXPECT_FALSE(onOther->redrawRequested());
    // The requests are cleared but the states stay as they are, so a second pass has nothing new
    // to find.
    for (OptView* view : OptViewList::views())
        view->clearRedrawRequests();
    // Unchanged states ask for nothing.
    EXPECT_FALSE(onFrame->renderIfNeeded());
    EXPECT_FALSE(onFrame->redrawRequested());
    EXPECT_FALSE(onStation->redrawRequested());
    // The core object is about to go out of scope, so the station must not stay linked to it.
    station->unlinkCoreObject();
}

TEST_F(ViewsOnAModel, ResizingLeavesOutWhatCoversFewerPixelsThanTheModelsThreshold) {
    // A reference into settings that all tests share: the old value is put back at the end, and
    // the checks in between are of the kind that does not leave the function early.
    std::int32_t& threshold = VantrixAPI3D::getModelSettings3D().screenCoverageThreshold;
    const std::int32_t saved = threshold;
    threshold = 50;
    OptView* view = OptViewList::createView(nullptr, first);
    // The threshold in pixels is divided by the view's area: 50 / (100 * 50) = 0.01.
    view->resize(100, 50);
    EXPECT_FLOAT_EQ(view->screenCoverageThreshold(), 0.01f);
    // Smaller than the threshold, the view leaves out what is smaller than itself.
    view->resize(5, 5);
    EXPECT_FLOAT_EQ(view->screenCoverageThreshold(), 1.0f);
    // An area of 0 must not be divided by; it gives the same upper limit of 1, and the width is
    // still stored as 0.
    view->resize(0, 5);
    EXPECT_FLOAT_EQ(view->screenCoverageThreshold(), 1.0f);
    EXPECT_EQ(view->width(), 0);
    threshold = saved;
}

// Unlike a view on a frame, which has the frame's content at index 5, a view on a station has the
// station's default graphic group there, and it shows external graphics from the start.
TEST_F(ViewsOnAModel, AViewOfAStationShowsItsOwnGraphicsUnderItsRoot) {
    GraphObject* station = first->findChild("Press");
    OptView* view = OptViewList::createView(nullptr, station);
    EXPECT_TRUE(view->showsExternalGraphics());
    ASSERT_GE(view->root()->numChildren(), 6);
    EXPECT_EQ(view->root()->child(5), getDefaultGraphicGroup(*station->sceneNode()));
    EXPECT_EQ(shapesFoundBy(*view), std::set<const JtShape*>{firstBox.get()});
}

// One state of buttons and keys with the cursor expected in each of the two projections.
struct NavigationCase {
    std::uint32_t flags;
    OptView::NavigationCursor perspective;
    OptView::NavigationCursor planning;
};

TEST_F(ViewsOnAModel, AMouseDragNavigatesAsItsButtonsAndKeysSayInEitherProjection) {
    constexpr std::uint32_t left = WindowMessage::leftButtonFlag;
    constexpr std::uint32_t middle = WindowMessage::middleButtonFlag;
    constexpr std::uint32_t right = WindowMessage::rightButtonFlag;
    constexpr std::uint32_t shift = WindowMessage::shiftFlag;
    constexpr std::uint32_t control = WindowMessage::controlFlag;
    constexpr auto none = OptView::noNavigation;
    constexpr auto zoom = OptView::zoomCursor;
    constexpr auto orbit = OptView::orbitCursor;
    constexpr auto pan = OptView::panCursor;
    // In the perspective the right button pans, with shift it zooms and with control it orbits;
    // the middle button alone, or left and right together, orbit with or without one of the keys.
    // The planning view never orbits. Its one further difference is middle, right and control
    // together, which zoom in the perspective and do nothing there.
    const std::vector<NavigationCase> cases{
        {right, pan, pan},
        {middle | right, pan, pan},
        {right | shift, zoom, zoom},
        {middle | right | shift, zoom, zoom},
        {middle | right | control, zoom, none},
        {right | control, orbit, none},
        {middle, orbit, none},
        {middle | control, orbit, none},
        {middle | shift, orbit, none},
        {left | right, orbit, none},
        {left | right | control, orbit, none},
        {left | right | shift, orbit, none},
        {0, none, none},
        {left, none, none},
        {left | shift, none, none},
        {right | shift | control, none, none},
        {left | middle | right, none, none},
        {0x20 | right, pan, pan}, // a side button changes nothing
    };
    OptView* view = OptViewList::createView(nullptr, first);
    // A new view on this frame starts in the perspective, so this pass comes before the projection
    // is changed. The flags are printed in hexadecimal to make a failing combination readable.
    for (const NavigationCase& c : cases)
        EXPECT_EQ(view->navigationCursorFor(c.flags), c.perspective) << std::hex << c.flags;
    view->setProjection(OptView::planning);
    for (const NavigationCase& c : cases)
        EXPECT_EQ(view->navigationCursorFor(c.flags), c.planning) << std::hex << c.flags;
}

} // namespace
