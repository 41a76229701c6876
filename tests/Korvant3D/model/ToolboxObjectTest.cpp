/*
 * Checks how the chosen toolbox object moves between the engine's state, the open views and the
 * objects' view masks. The fixture opens two views, and the tests choose objects through the
 * current one, switch directly from one object to another, or take over the core's choice. What
 * they read back is the engine's current object, each view's placement object and the traversal
 * mask of the scene nodes.
 */
#include "Korvant3D/model/ToolboxObject.h"

#include "Korvant3D/model/Attribute_Bool.h"
#include "Korvant3D/model/Clipboard.h"
#include "Korvant3D/model/GenObjLink.h"
#include "Korvant3D/model/Network3D.h"
#include "Korvant3D/model/RootObject.h"
#include "Korvant3D/model/SpecInterface.h"
#include "Korvant3D/model/StationaryObject.h"
#include "Korvant3D/scene/KvObject.h"
#include "Korvant3D/scene/OptViewList.h"
#include "tests/Korvant3D/model/OwnEngineState.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// A model with a frame and two stations, the engine's state, a view on the root and one on the
// frame, the current one.
class ToolboxObjectOfTheViews : public ::testing::Test {
protected:
    void SetUp() override {
        // Taken before anything is made, so that TearDown can compare against it.
        liveAtStart = GraphObject::liveObjectCount();
        engineState = std::make_unique<OwnEngineState>();
        RootObject* root = RootObject::createRoot(false);
        frame = Network3D::createNetworkObject(root, nullptr, 4);
        frame->setName("Frame");
        drill = station("Drill");
        press = station("Press");
        other = OptViewList::createView(nullptr, root);
        // The view opened last becomes the current one, so this must stay behind the view on the
        // root.
        current = OptViewList::createView(nullptr, frame);
    }
    void TearDown() override {
        // The views are closed while the objects they were opened on still exist; only then does
        // the engine state go.
        while (!OptViewList::views().empty())
            OptViewList::closeView(OptViewList::views().back());
        engineState.reset(); // the engine's state takes the model with it
        EXPECT_EQ(GraphObject::liveObjectCount(), liveAtStart);
    }
    // Files the station in the frame, so the frame must exist before the first call.
    GraphObject* station(const char* name) {
        GraphObject* made = GraphObject::create<StationaryObject>(frame, nullptr, 4);
        made->setName(name);
        // Internal: shown only in the views opened on its frame.
        static_cast<Attribute_Bool*>(made->attribute(GraphObject::internalAttribute))->set(true);
        // Brings the view mask in line with the setting just changed; the first test relies on
        // that mask.
        made->updateViewVisibility();
        return made;
    }
    static std::uint32_t maskOf(const GraphObject* object) {
        return object->sceneNode()->travMask();
    }

    int liveAtStart = 0;
    // Held by pointer so that TearDown can end it before the objects are counted. The pointers
    // below own nothing.
    std::unique_ptr<OwnEngineState> engineState;
    GraphObject* frame = nullptr;
    GraphObject* drill = nullptr;
    GraphObject* press = nullptr;
    OptView* other = nullptr;
    OptView* current = nullptr;
};

TEST_F(ToolboxObjectOfTheViews, AViewsChoiceShowsEverywhereAndIsPlacedInThatViewAlone) {
    ASSERT_EQ(OptViewList::currentView(), current);
    // Only the bits of open views are compared. The result is the current view's bit alone: the
    // station is internal, so the view on the root does not show it.
    const std::uint32_t shownAsSet = maskOf(drill) & OptViewList::usedViewBits();
    ASSERT_EQ(shownAsSet, current->maskBit());
    ToolboxObject::setToolboxObjectFromView(drill);
    EXPECT_EQ(engineState->currentToolboxObject, drill);
    // Compared without the filter, since a chosen object has the bits of unopened views set too.
    EXPECT_EQ(maskOf(drill), JtNode::allViews);
    EXPECT_EQ(current->placementObject(), drill);
    EXPECT_EQ(other->placementObject(), nullptr);
    ToolboxObject::setToolboxObjectFromView(press);
    EXPECT_EQ(maskOf(drill) & OptViewList::usedViewBits(), shownAsSet)
        << "the one before shows in the open views as its settings say again";
    EXPECT_EQ(maskOf(press), JtNode::allViews);
    EXPECT_EQ(current->placementObject(), press);
}

TEST_F(ToolboxObjectOfTheViews, AClipboardObjectGoesWhenNothingFollowsIt) {
    auto* pasted = new Clipboard(nullptr);
    // Tells whether the object still exists without touching the pointer, which is no longer
    // usable after the second switch.
    const GenObjLink<GraphObject> kept(pasted);
    ToolboxObject::switchToolboxObject(pasted, drill);
    ASSERT_EQ(kept.object(), pasted) << "another toolbox object follows it";
    ToolboxObject::switchToolboxObject(pasted, nullptr);
    EXPECT_EQ(kept.object(), nullptr);
}

TEST_F(ToolboxObjectOfTheViews, WithoutAChoiceInTheCoreEveryViewPlacesNothing) {
    ToolboxObject::setToolboxObjectFromView(drill);
    // Set by hand, because a choice from a view reaches the current view only. Without it the
    // check on this view below would prove nothing.
    other->setPlacementObject(drill);
    ToolboxObject::takeCoreChoice();
    EXPECT_EQ(engineState->currentToolboxObject, nullptr);
    EXPECT_EQ(current->placementObject(), nullptr);
    EXPECT_EQ(other->placementObject(), nullptr);
    // The same choice again changes nothing.
    other->setPlacementObject(press);
    // The engine's object is already null, so the call must leave the views alone. One that wrote
    // to them regardless would wipe the press set above.
    ToolboxObject::takeCoreChoice();
    EXPECT_EQ(other->placementObject(), press);
}

} // namespace
