#include "Korvant3D/scene/StateDisplay.h"

#include "Korvant3D/model/Attr.h"
#include "Korvant3D/model/Attribute_Bool.h"
#include "Korvant3D/model/GraphObject.h"
#include "Korvant3D/model/StationaryObject.h"
#include "Korvant3D/scene/GraphicGroups.h"
#include "Korvant3D/scene/KvCaptionGroup.h"
#include "Korvant3D/scene/KvObject.h"
#include "Korvant3D/scene/KvState.h"
#include "Korvant3D/scene/KvStateGroup.h"
#include "Korvant3D/scene/SceneNodeFunctions.h"
#include "KorvantCore/objects/NwObj.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

// A core object whose states the test sets.
class StatedCoreObject final : public NwObj {
public:
    explicit StatedCoreObject(std::uint32_t available)
        : NwObj(nullptr, modeDerive), available_(available) {}
    NwObj* cloneObject(int) override { return nullptr; }
    std::uint32_t stateBits() const override { return states; }
    std::uint32_t supportedStateBits() const override { return available_; }

    std::uint32_t states = 0;

private:
    std::uint32_t available_;
};

constexpr std::uint32_t failed = 0x1;
constexpr std::uint32_t paused = 0x8;
constexpr std::uint32_t working = 0x80;
constexpr std::uint32_t blocked = 0x400;
constexpr std::uint32_t inherited = 0x10000;
constexpr std::uint32_t offered = failed | paused | working | blocked | inherited;

std::vector<std::uint32_t> shownBits(const KvStateGroup& group) {
    std::vector<std::uint32_t> bits;
    for (int i = 0; i < group.numChildren(); ++i) {
        const auto& state = static_cast<const KvState&>(*group.child(i));
        if (state.travMask() == JtNode::allViews)
            bits.push_back(state.stateBit());
        else
            EXPECT_EQ(state.travMask(), 0u);
    }
    return bits;
}

// The root holds Line, which shows its content and holds Station, bound to a core object.
class StateDisplay : public ::testing::Test {
protected:
    void SetUp() override {
        root = GraphObject::createGraphObject(nullptr, nullptr, 4);
        line = GraphObject::create<StationaryObject>(root, nullptr, 4);
        line->setName("Line");
        station = GraphObject::create<StationaryObject>(line, nullptr, 4);
        station->setName("Station");
        station->linkCoreObject(&core, false);
    }
    void TearDown() override { root->deleteObject(); }

    StatedCoreObject core{offered};
    GraphObject* root = nullptr;
    GraphObject* line = nullptr;
    GraphObject* station = nullptr;
};

TEST_F(StateDisplay, AGroupHoldsOneHiddenIndicatorPerOfferedStateInRisingOrder) {
    KvStateGroup* group = getOrCreateStateGroup(*station->sceneNode(), true);
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(getStateGroup(*station->sceneNode()), group);
    EXPECT_EQ(station->sceneNode()->findChild(group),
              lastGraphicGroupIndex(*station->sceneNode()) + 1);
    ASSERT_EQ(group->numChildren(), 5);
    const std::vector<std::uint32_t> order{failed, paused, working, blocked, inherited};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(static_cast<KvState&>(*group->child(i)).stateBit(), order[std::size_t(i)]);
    EXPECT_EQ(getStateGroupStates(*group), offered);
    EXPECT_TRUE(shownBits(*group).empty());
    EXPECT_EQ(getOrCreateStateGroup(*station->sceneNode(), true), group); // found, not made
}

TEST_F(StateDisplay, NoGroupWithoutOfferedStatesUnlessAnEmptyOneIsAskedFor) {
    EXPECT_EQ(getOrCreateStateGroup(*line->sceneNode(), true), nullptr); // no core object
    StatedCoreObject stateless(0);
    line->linkCoreObject(&stateless, false);
    EXPECT_EQ(getOrCreateStateGroup(*line->sceneNode(), true), nullptr);
    KvStateGroup* empty = getOrCreateStateGroup(*line->sceneNode(), false);
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->numChildren(), 0);
    line->unlinkCoreObject();
}

TEST_F(StateDisplay, TheStateGroupStandsBeforeACaptionGroupMadeEarlier) {
    KvCaptionGroup* captions = getOrCreateCaptionGroup(*station->sceneNode());
    ASSERT_NE(captions, nullptr);
    KvStateGroup* states = getOrCreateStateGroup(*station->sceneNode(), true);
    ASSERT_NE(states, nullptr);
    const int behindGraphics = lastGraphicGroupIndex(*station->sceneNode()) + 1;
    EXPECT_EQ(station->sceneNode()->findChild(states), behindGraphics);
    EXPECT_EQ(getCaptionGroup(*station->sceneNode()), captions);
}

struct StateCase {
    std::uint32_t states;
    std::vector<std::uint32_t> shown;
};

TEST_F(StateDisplay, ACoreObjectsStateChangeReachesItsIndicators) {
    KvStateGroup* group = getOrCreateStateGroup(*station->sceneNode(), true);
    ASSERT_NE(group, nullptr);
    const std::vector<StateCase> cases{
        {working, {working}},
        {failed | paused, {failed, paused}},
        {failed | paused | 0x2, {failed, paused}}, // a state without indicator shows nothing
        {inherited, {inherited}},
        {0, {}},
        {offered, {failed, paused, working, blocked, inherited}},
    };
    for (const StateCase& c : cases) {
        core.states = c.states;
        EXPECT_TRUE(root->refreshStateDisplays()) << std::hex << c.states;
        EXPECT_EQ(station->displayedStates(), c.states);
        EXPECT_EQ(shownBits(*group), c.shown) << std::hex << c.states;
        EXPECT_FALSE(root->refreshStateDisplays()) << "unchanged states change nothing";
    }
    EXPECT_TRUE(areAllStatesShown(*group));
}

TEST_F(StateDisplay, ChildrenOfAnObjectThatHidesItsContentAreNotRefreshed) {
    ASSERT_NE(getOrCreateStateGroup(*station->sceneNode(), true), nullptr);
    auto* showContent =
        dynamic_cast<Attribute_Bool*>(line->attribute(GraphObject::showContentAttribute));
    ASSERT_NE(showContent, nullptr);
    showContent->set(false);
    core.states = working;
    EXPECT_FALSE(root->refreshStateDisplays());
    EXPECT_EQ(station->displayedStates(), 0u);
    showContent->set(true);
    EXPECT_TRUE(root->refreshStateDisplays());
    EXPECT_EQ(station->displayedStates(), working);
}

TEST_F(StateDisplay, ARebuiltDisplayShowsTheStatesLastShown) {
    core.states = paused | blocked;
    EXPECT_TRUE(root->refreshStateDisplays()); // without a display the states are still kept
    KvStateGroup* group = getOrCreateStateGroup(*station->sceneNode(), true);
    ASSERT_NE(group, nullptr);
    EXPECT_TRUE(shownBits(*group).empty());
    station->reapplyStates();
    EXPECT_EQ(shownBits(*group), (std::vector<std::uint32_t>{paused, blocked}));
}

TEST_F(StateDisplay, ARefreshAfterTheBoundChildWasDeletedTouchesNothingOfIt) {
    ASSERT_NE(getOrCreateStateGroup(*station->sceneNode(), true), nullptr);
    core.states = failed;
    station->deleteObject();
    station = nullptr;
    EXPECT_FALSE(root->refreshStateDisplays());
}

TEST_F(StateDisplay, TheDisplayIsRebuiltFromTheStateSettings) {
    auto& settings =
        static_cast<Attr<StateSettings>&>(*station->attribute(GraphObject::stateSettingsAttribute));
    KvObject& node = *station->sceneNode();
    EXPECT_FALSE(rebuildStateDisplay(node)) << "no display chosen, none there";
    EXPECT_EQ(getStateGroup(node), nullptr);

    StateSettings row = settings.value();
    ASSERT_TRUE(row.setType(1));
    settings.set(row);
    EXPECT_TRUE(rebuildStateDisplay(node));
    KvStateGroup* first = getStateGroup(node);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(getStateGroupStates(*first), offered);
    const JtRef<KvStateGroup> keep(first);
    EXPECT_TRUE(rebuildStateDisplay(node));
    EXPECT_NE(getStateGroup(node), first) << "made again";
    EXPECT_EQ(first->numParents(), 0);

    StateSettings none = settings.value();
    none.type = 0;
    settings.set(none);
    EXPECT_TRUE(rebuildStateDisplay(node)); // the old one removed
    EXPECT_EQ(getStateGroup(node), nullptr);
}

TEST(StateGroup, IndicatorsShowAllOrNone) {
    KvStateGroup group(failed | working);
    EXPECT_FALSE(areAllStatesShown(group));
    setAllStatesShown(group, true);
    EXPECT_TRUE(areAllStatesShown(group));
    EXPECT_EQ(shownBits(group), (std::vector<std::uint32_t>{failed, working}));
    setAllStatesShown(group, false);
    EXPECT_TRUE(shownBits(group).empty());
    EXPECT_TRUE(areAllStatesShown(KvStateGroup())); // no indicator is hidden
}

TEST(StateGroup, BitsAboveTheSeventeenthGetNoIndicator) {
    KvStateGroup group(0xFFFFFFFFu);
    EXPECT_EQ(group.numChildren(), stateBitCount);
    EXPECT_EQ(getStateGroupStates(group), allStateBits);
}

TEST(StateGroup, AReadGroupGetsItsBitsBackInRisingOrder) {
    KvStateGroup group;
    group.appendChild(JtRef<JtNode>(new JtGroup)); // a tower display's frame comes first
    for (int i = 0; i < 3; ++i) {
        JtRef<KvState> read(new KvState);
        read->setTravMask(JtNode::allViews);
        group.appendChild(read);
    }
    EXPECT_FALSE(reassignStates(group, failed | paused | working | blocked)) << "too few";
    EXPECT_EQ(getStateGroupStates(group), 0u);
    EXPECT_TRUE(reassignStates(group, blocked | failed | working));
    EXPECT_EQ(static_cast<KvState&>(*group.child(1)).stateBit(), failed);
    EXPECT_EQ(static_cast<KvState&>(*group.child(2)).stateBit(), working);
    EXPECT_EQ(static_cast<KvState&>(*group.child(3)).stateBit(), blocked);
    for (int i = 1; i < 4; ++i)
        EXPECT_EQ(group.child(i)->travMask(), 0u);
    showStates(group, working);
    EXPECT_EQ(group.child(0)->travMask(), JtNode::allViews) << "the frame is no indicator";
    EXPECT_EQ(group.child(2)->travMask(), JtNode::allViews);
}

} // namespace
