/*
 * Follows an object's states from its core object to the indicators on its scene node. A refresh
 * from the root walks down the model, keeps the states each bound object reports and switches
 * indicators through their traversal masks; the state settings decide which kind of display is
 * built, where it stands and when it is replaced. The first fixture works with a row display and
 * no styles of its own, the second adds the engine state so that geometry, materials and the
 * colouring of objects without a display can be checked. Plain tests cover groups that belong to
 * no object.
 */
#include "Korvant3D/scene/StateDisplay.h"

#include "Korvant3D/model/Attr.h"
#include "Korvant3D/model/Attribute_Bool.h"
#include "Korvant3D/model/GraphObject.h"
#include "Korvant3D/model/SpecInterface.h"
#include "Korvant3D/model/StationaryObject.h"
#include "Korvant3D/scene/GraphicGroups.h"
#include "Korvant3D/scene/KvCaptionGroup.h"
#include "Korvant3D/scene/KvObject.h"
#include "Korvant3D/scene/KvState.h"
#include "Korvant3D/scene/KvStateGroup.h"
#include "Korvant3D/scene/NodeMaterials.h"
#include "Korvant3D/scene/NodePropertyKeys.h"
#include "Korvant3D/scene/NodeTransforms.h"
#include "Korvant3D/scene/SceneNodeFunctions.h"
#include "KorvantCore/api/ModelSettings3D.h"
#include "KorvantCore/api/VantrixAPI3D.h"
#include "platform/jt/JtMaterial.h"
#include "tests/Korvant3D/scene/PrimitiveExpectations.h"
#include "tests/Korvant3D/scene/StatedCoreObject.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace {

// The bits have gaps, so an indicator's index is its rank among the offered bits and not the bit's
// position: working, 0x80, is bit 7 but indicator 2.
constexpr std::uint32_t failed = 0x1;
constexpr std::uint32_t paused = 0x8;
constexpr std::uint32_t working = 0x80;
constexpr std::uint32_t blocked = 0x400;
constexpr std::uint32_t inherited = 0x10000;
constexpr std::uint32_t offered = failed | paused | working | blocked | inherited;

// Collects the bits of the visible indicators in child order, which is rising bit order. An
// indicator is either in all views or has the mask 0; another mask is recorded as a failure, so
// that a partly hidden indicator does not pass for a hidden one.
std::vector<std::uint32_t> shownBits(const KvStateGroup& group) {
    std::vector<std::uint32_t> bits;
    for (int i = 0; i < group.numChildren(); ++i) {
        if (group.child(i)->type() != KvState::classType())
            continue; // a tower's frame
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
        // The display kind is the engine's: a test before may have left the tower.
        setStateDisplayType(stateRowDisplay);
        root = GraphObject::createGraphObject(nullptr, nullptr, 4);
        line = GraphObject::create<StationaryObject>(root, nullptr, 4);
        line->setName("Line");
        station = GraphObject::create<StationaryObject>(line, nullptr, 4);
        station->setName("Station");
        // The link is to the fixture's own member. It is destroyed after TearDown has run, so the
        // core object still exists while the objects bound to it are deleted.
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
    // The group's place is directly behind the last graphic group, not simply the end of the
    // children.
    EXPECT_EQ(station->sceneNode()->findChild(group),
              lastGraphicGroupIndex(*station->sceneNode()) + 1);
    ASSERT_EQ(group->numChildren(), 5);
    const std::vector<std::uint32_t> order{failed, paused, working, blocked, inherited};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(static_cast<KvState&>(*group->child(i)).stateBit(), order[std::size_t(i)]);
    EXPECT_EQ(getStateGroupStates(*group), offered);
    // Offered and shown are separate: the offered states decide which indicators exist, and each
    // stays hidden until a refresh shows it.
    EXPECT_TRUE(shownBits(*group).empty());
    EXPECT_EQ(getOrCreateStateGroup(*station->sceneNode(), true), group); // found, not made
}

TEST_F(StateDisplay, NoGroupWithoutOfferedStatesUnlessAnEmptyOneIsAskedFor) {
    EXPECT_EQ(getOrCreateStateGroup(*line->sceneNode(), true), nullptr); // no core object
    StatedCoreObject stateless(0);
    line->linkCoreObject(&stateless, false);
    EXPECT_EQ(getOrCreateStateGroup(*line->sceneNode(), true), nullptr);
    // With false, the missing states are no obstacle and a group without children is made; with
    // true, the same node gave null.
    KvStateGroup* empty = getOrCreateStateGroup(*line->sceneNode(), false);
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->numChildren(), 0);
    // stateless is a local and ends with this test, before TearDown deletes line, so the link has
    // to be cut here.
    line->unlinkCoreObject();
}

TEST_F(StateDisplay, TheStateGroupStandsBeforeACaptionGroupMadeEarlier) {
    KvCaptionGroup* captions = getOrCreateCaptionGroup(*station->sceneNode());
    ASSERT_NE(captions, nullptr);
    KvStateGroup* states = getOrCreateStateGroup(*station->sceneNode(), true);
    ASSERT_NE(states, nullptr);
    // A state group is itself a KvGraphic, yet it must not count as a graphic group here. If it
    // did, the index would move behind it and the comparison below would fail.
    const int behindGraphics = lastGraphicGroupIndex(*station->sceneNode()) + 1;
    EXPECT_EQ(station->sceneNode()->findChild(states), behindGraphics);
    EXPECT_EQ(getCaptionGroup(*station->sceneNode()), captions);
}

// A set of states as the core object reports it, and the indicators expected to be visible for it
// in child order.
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
    // The rows run on one group, each starting from what the row before left, so neighbouring rows
    // must differ or the first refresh would return false. Going from 0x9 to 0xB changes no
    // indicator, yet it counts as a change, because the kept states include bits that have no
    // indicator.
    for (const StateCase& c : cases) {
        core.states = c.states;
        EXPECT_TRUE(root->refreshStateDisplays()) << std::hex << c.states;
        EXPECT_EQ(station->displayedStates(), c.states);
        EXPECT_EQ(shownBits(*group), c.shown) << std::hex << c.states;
        EXPECT_FALSE(root->refreshStateDisplays()) << "unchanged states change nothing";
    }
    // Holds because the last row shows the full offered set; a row added after it would have to
    // keep that.
    EXPECT_TRUE(areAllStatesShown(*group));
}

TEST_F(StateDisplay, ChildrenOfAnObjectThatHidesItsContentAreNotRefreshed) {
    ASSERT_NE(getOrCreateStateGroup(*station->sceneNode(), true), nullptr);
    auto* showContent =
        dynamic_cast<Attribute_Bool*>(line->attribute(GraphObject::showContentAttribute));
    ASSERT_NE(showContent, nullptr);
    showContent->set(false);
    core.states = working;
    // The walk stops at line, so station keeps its old states and the change stays pending. Once
    // the content is shown again, the next refresh finds the same difference and reports it.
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
    // A group made after the refresh starts hidden although the object already keeps 0x408. It
    // takes reapplyStates to bring the kept states onto the new indicators.
    EXPECT_TRUE(shownBits(*group).empty());
    station->reapplyStates();
    EXPECT_EQ(shownBits(*group), (std::vector<std::uint32_t>{paused, blocked}));
}

TEST_F(StateDisplay, ARefreshAfterTheBoundChildWasDeletedTouchesNothingOfIt) {
    ASSERT_NE(getOrCreateStateGroup(*station->sceneNode(), true), nullptr);
    core.states = failed;
    // The state was changed before the deletion, so there is a difference pending that the refresh
    // would report if it still reached the station.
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

    // Settings are changed on a copy and handed back through set, which is what lets the object
    // react to the new kind.
    StateSettings row = settings.value();
    ASSERT_TRUE(row.setType(1));
    settings.set(row);
    EXPECT_TRUE(rebuildStateDisplay(node));
    KvStateGroup* first = getStateGroup(node);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(getStateGroupStates(*first), offered);
    // Keeps the first group alive through the rebuild. Without this reference it could be
    // destroyed and its address used again for the new group, and comparing the pointers would
    // then prove nothing.
    const JtRef<KvStateGroup> keep(first);
    EXPECT_TRUE(rebuildStateDisplay(node));
    EXPECT_NE(getStateGroup(node), first) << "made again";
    EXPECT_EQ(first->numParents(), 0);

    StateSettings none = settings.value();
    none.type = 0;
    // This call alone takes the group away, with no rebuild asked for. The rebuild below then
    // finds no kind chosen and returns false.
    settings.set(none);
    EXPECT_EQ(getStateGroup(node), nullptr) << "the change of kind removed it";
    EXPECT_FALSE(rebuildStateDisplay(node));
}

TEST(StateGroup, IndicatorsShowAllOrNone) {
    setStateDisplayType(stateRowDisplay);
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
    setStateDisplayType(stateRowDisplay);
    // All 32 bits are asked for. inherited, 0x10000, is the seventeenth bit and the highest to get
    // an indicator; 0x20000 and those above it are dropped.
    KvStateGroup group(0xFFFFFFFFu);
    EXPECT_EQ(group.numChildren(), stateBitCount);
    EXPECT_EQ(getStateGroupStates(group), allStateBits);
}

TEST(StateGroup, AReadGroupGetsItsBitsBackInRisingOrder) {
    KvStateGroup group;
    group.appendChild(JtRef<JtNode>(new JtGroup)); // a tower display's frame comes first
    for (int i = 0; i < 3; ++i) {
        JtRef<KvState> read(new KvState);
        // Made visible so that the test can tell that the reassignment hides the indicators again.
        read->setTravMask(JtNode::allViews);
        group.appendChild(read);
    }
    // Four bits for three indicators are refused before the first is assigned, which the states of
    // 0 below confirm.
    EXPECT_FALSE(reassignStates(group, failed | paused | working | blocked)) << "too few";
    EXPECT_EQ(getStateGroupStates(group), 0u);
    // Three bits fit three indicators: 0x1, 0x80 and 0x400 go to children 1, 2 and 3, since the
    // frame takes index 0 and is not counted.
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

// With the engine's state and node keys: indicators get their geometry and style materials.
class StateIndicators : public StateDisplay {
protected:
    void SetUp() override {
        initPropertyKeys();
        // An engine state left by an earlier test is used as it is. engineState then stays null,
        // and TearDown does not touch the one that was found.
        if (!currentSpec)
            engineState = std::make_unique<SpecInterface>();
        StateDisplay::SetUp();
    }
    void TearDown() override {
        // The objects go first, because their nodes refer to materials that belong to the styles
        // of the engine state.
        StateDisplay::TearDown();
        engineState.reset();
    }
    Attr<StateSettings>& settings() {
        return static_cast<Attr<StateSettings>&>(
            *station->attribute(GraphObject::stateSettingsAttribute));
    }
    // Sets a changed copy, upon which the station builds the chosen display at once, so callers
    // can fetch the new group right after. A failed assertion leaves this helper but not the test
    // that called it.
    void chooseDisplay(int type) {
        StateSettings chosen = settings().value();
        ASSERT_TRUE(chosen.setType(type));
        settings().set(chosen);
    }
    // Finds an indicator by its bit and not by index, so it serves both the row and the tower,
    // where the frame shifts the indices by one. If there is none, it records a failure and
    // returns a static empty indicator, which keeps the reference valid.
    const KvState& stateOf(std::uint32_t bit) {
        KvStateGroup* group = getStateGroup(*station->sceneNode());
        EXPECT_NE(group, nullptr);
        for (int i = 0; group && i < group->numChildren(); ++i) {
            const JtNode& child = *group->child(i);
            if (child.type() == KvState::classType() &&
                static_cast<const KvState&>(child).stateBit() == bit)
                return static_cast<const KvState&>(child);
        }
        ADD_FAILURE() << "no indicator of " << std::hex << bit;
        static const KvState none;
        return none;
    }

    std::unique_ptr<SpecInterface> engineState;
};

JtMaterial::Color glowOf(std::uint32_t colour) {
    return colorToRgba(colour, 0, 0);
}

// Gives the material set on the node itself, or null if it has none. A material on a parent does
// not count.
const JtMaterial* materialOf(const JtNode& node) {
    const int index = node.findAttribute(JtMaterial::classType());
    return index < 0 ? nullptr : static_cast<const JtMaterial*>(node.attribute(index));
}

struct IndicatorCase {
    std::uint32_t state;
    std::uint32_t colour;
    // Place in the row or column, counted from 1. It is not the child index: blocked is the fourth
    // indicator but stands in slot 6, inherited is the fifth and stands in slot 5.
    int slot;
    const char16_t* name;
};

// The core's states as their indicators show them: the colour of the state's style, the slot
// of its group and its name.
const IndicatorCase indicatorCases[] = {
    {failed, 0x0000FF, 1, u"Failed"},
    {paused, 0xFF0000, 2, u"Paused"},
    {working, 0x00F500, 4, u"Working"},
    {blocked, 0xFFF500, 6, u"Entrance closed"},
    {inherited, 0xDEDEDE, 5, u"Program inherited"},
};

TEST_F(StateIndicators, EachStateGlowsInItsStylesColourInItsGroupsSlotOfARow) {
    chooseDisplay(stateRowDisplay);
    for (const IndicatorCase& c : indicatorCases) {
        SCOPED_TRACE(c.state);
        const KvState& state = stateOf(c.state);
        const JtMaterial* material = materialOf(state);
        ASSERT_NE(material, nullptr);
        EXPECT_EQ(material->emissionColor(), glowOf(c.colour));
        EXPECT_EQ(material->diffuseColor(), glowOf(0x141414));
        EXPECT_TRUE(material->overrideVertexColors());
        EXPECT_TRUE(hasTag(*material, NodeKey::StateMaterial)) << "an engine material";
        EXPECT_EQ(getStateName(state), c.name);
        ASSERT_EQ(state.numChildren(), 1);
        const JtNode& box = *state.child(0);
        EXPECT_TRUE(box.isA(JtAggPrimSet::classType()));
        const DCoordinate3d size = primitiveBoxSize(box);
        // The row is 2 wide and divided into 7 slots, and a box fills its slot.
        EXPECT_NEAR(size.x, 2.0 / 7, 1e-9);
        EXPECT_NEAR(size.y, 0.15, 1e-9);
        EXPECT_NEAR(size.z, 0.5, 1e-9);
        const DCoordinate3d at = partTranslation(box);
        // Centre of the slot: slot 1 lies at 0.5 * 2 / 7, about 0.143, and slot 4 at 3.5 * 2 / 7 =
        // 1, the middle of the row.
        EXPECT_NEAR(at.x, (c.slot - 0.5) * 2 / 7, 1e-9);
        EXPECT_NEAR(at.y, -0.075, 1e-9);
        EXPECT_NEAR(at.z, 0, 1e-9);
    }
    EXPECT_NEAR(partTranslation(*stateOf(working).child(0)).x, 1.0, 1e-9);
}

TEST_F(StateIndicators, ATowerStandsItsDiscsInAColumnOnAGreyPole) {
    chooseDisplay(stateTowerDisplay);
    KvStateGroup* group = getStateGroup(*station->sceneNode());
    ASSERT_NE(group, nullptr);
    ASSERT_EQ(group->numChildren(), 6) << "the frame, then the five indicators";
    const JtNode& frameNode = *group->child(0);
    ASSERT_NE(frameNode.type(), KvState::classType());
    const auto& frame = static_cast<const JtGroup&>(frameNode);
    ASSERT_EQ(frame.numChildren(), 2);
    const DCoordinate3d pole = primitiveBoxSize(*frame.child(0));
    EXPECT_NEAR(pole.z, 0.498, 1e-9);
    EXPECT_NEAR(partTranslation(*frame.child(1)).z, 0.22, 1e-9) << "the column";
    ASSERT_NE(materialOf(frame), nullptr);
    EXPECT_EQ(materialOf(frame)->diffuseColor(), glowOf(0xCCCCCC));
    // Slot 1 at the top, each slot 0.04 lower.
    EXPECT_NEAR(partTranslation(*stateOf(failed).child(0)).z, 0.462, 1e-9);
    // Three slots below the first: 0.462 - 3 * 0.04 = 0.342.
    EXPECT_NEAR(partTranslation(*stateOf(working).child(0)).z, 0.342, 1e-9);
    EXPECT_EQ(materialOf(stateOf(working))->emissionColor(), glowOf(0x00F500));
}

TEST_F(StateIndicators, TheGroupStandsWhereTheSettingsPutItUnderTheWorldScale) {
    chooseDisplay(stateRowDisplay);
    KvStateGroup* group = getStateGroup(*station->sceneNode());
    ASSERT_NE(group, nullptr);
    // The row's default place (-1, 1, 2), its scale 1.
    EXPECT_TRUE(placeStateGroup(*group, {2, 3, 4, 10, 20, 30}));
    // The first three values passed are the scale, the last three the offset. The place from the
    // settings is scaled before the offset is added: x = 10 + 2 * -1 = 8, y = 20 + 3 * 1 = 23, z =
    // 30 + 4 * 2 = 38. The matrix holds its translation in the fourth row.
    const Matrix4d placed = getNodeTransform(*group);
    EXPECT_DOUBLE_EQ(placed(0, 0), 2);
    EXPECT_DOUBLE_EQ(placed(1, 1), 3);
    EXPECT_DOUBLE_EQ(placed(2, 2), 4);
    EXPECT_DOUBLE_EQ(placed(3, 0), 10 - 2);
    EXPECT_DOUBLE_EQ(placed(3, 1), 20 + 3);
    EXPECT_DOUBLE_EQ(placed(3, 2), 30 + 8);

    StateSettings moved = settings().value();
    moved.positions[0] = {5, 6, 7};
    settings().set(moved);
    EXPECT_EQ(getStateGroup(*station->sceneNode()), group) << "the same kind: only placed";
    // The station places the group under its own world scale, which replaces the values passed by
    // hand above. With those still in force, x would be 10 + 2 * 5 = 20.
    EXPECT_DOUBLE_EQ(getNodeTransform(*group)(3, 0), 5);
    EXPECT_DOUBLE_EQ(getNodeTransform(*group)(3, 2), 7);

    StateSettings none = settings().value();
    none.type = 0;
    // Stores the settings without the reaction that set has. With set, the change of kind would
    // remove the group and there would be nothing left to place.
    settings().setQuietly(none);
    EXPECT_FALSE(placeStateGroup(*group, GraphObject::neutralWorldScale));
    EXPECT_DOUBLE_EQ(getNodeTransform(*group)(3, 0), 5) << "no display kind changes nothing";
}

TEST_F(StateIndicators, ANewKindOfDisplayIsBuiltAfreshAndShowsTheStatesLastShown) {
    core.states = working;
    // Runs before a display exists, so the state is merely kept on the object. Both displays
    // chosen below must pick it up from there without a further refresh.
    ASSERT_TRUE(root->refreshStateDisplays());
    chooseDisplay(stateRowDisplay);
    KvStateGroup* row = getStateGroup(*station->sceneNode());
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(shownBits(*row), std::vector<std::uint32_t>{working});
    // Holds the replaced row, so that the tower cannot be given its address and pass for it.
    const JtRef<KvStateGroup> keep(row);
    chooseDisplay(stateTowerDisplay);
    KvStateGroup* tower = getStateGroup(*station->sceneNode());
    ASSERT_NE(tower, nullptr);
    EXPECT_NE(tower, row);
    EXPECT_EQ(tower->numChildren(), 6);
    EXPECT_EQ(shownBits(*tower), std::vector<std::uint32_t>{working});
}

TEST_F(StateIndicators, MovingTheGeometryMovesTheFrameAndEachIndicatorsShape) {
    chooseDisplay(stateTowerDisplay);
    KvStateGroup* group = getStateGroup(*station->sceneNode());
    ASSERT_NE(group, nullptr);
    // The offset goes to the frame as a whole and to the shape inside each indicator, whose own
    // transform stays as it was. The top disc thus moves from 0.462 to 3.462 in height.
    moveStateGeometry(*group, {1, 2, 3});
    EXPECT_EQ(partTranslation(*group->child(0)), (DCoordinate3d{1, 2, 3})) << "the frame";
    const DCoordinate3d disc = partTranslation(*stateOf(failed).child(0));
    EXPECT_NEAR(disc.x, 1, 1e-9);
    EXPECT_NEAR(disc.z, 3.462, 1e-9);
    EXPECT_EQ(partTranslation(stateOf(failed)), (DCoordinate3d{0, 0, 0})) << "not the indicator";
}

struct ColourCase {
    std::uint32_t states;
    bool coloured;
    // Number of the style whose material is expected, read just when coloured is true. It is the
    // position of the telling bit counted from 1: 0x8 gives style 4 and 0x100 gives style 9.
    int style;
};

TEST_F(StateIndicators, WithoutDisplayTheObjectGlowsInItsMostTellingState) {
    // The choice does not follow the order of the bits: paused wins over failed, and failed wins
    // over working. working by itself gives no colour.
    const ColourCase cases[] = {
        {paused | failed, true, 4},
        {failed | working, true, 1},
        {0x100 | 0x80, true, 9},
        {working, false, 0},
        {0, false, 0},
    };
    KvObject& node = *station->sceneNode();
    for (const ColourCase& c : cases) {
        SCOPED_TRACE(c.states);
        // The rows share one node, so the row with working alone also checks that the colour left
        // by the row before is taken off.
        EXPECT_EQ(station->colourByState(c.states), c.coloured);
        if (c.coloured)
            EXPECT_EQ(findStateMaterial(node), currentSpec->stateStyle(c.style).material.get());
        else
            EXPECT_EQ(findStateMaterial(node), nullptr);
    }
}

TEST_F(StateIndicators, TheRefreshColoursObjectsWithoutDisplayWhenTheModelAsks) {
    // These settings belong to the whole program, so the old value is put back at the end. The
    // checks in between are EXPECT, as a failing ASSERT would leave the test before that.
    ModelSettings3D& model = VantrixAPI3D::getModelSettings3D();
    const bool before = model.showStateColors;
    model.showStateColors = true;
    core.states = paused;
    EXPECT_TRUE(root->refreshStateDisplays());
    EXPECT_EQ(findStateMaterial(*station->sceneNode()), currentSpec->stateStyle(4).material.get());
    model.showStateColors = false;
    core.states = failed;
    // The refresh still returns true, because the kept states changed even though the node's
    // colour did not.
    EXPECT_TRUE(root->refreshStateDisplays());
    EXPECT_EQ(findStateMaterial(*station->sceneNode()), currentSpec->stateStyle(4).material.get())
        << "without state colours the colour stays as it was";
    model.showStateColors = before;
}

TEST_F(StateIndicators, AStateDisplayMadeOnAColouredObjectTakesTheColourOff) {
    ASSERT_TRUE(station->colourByState(paused));
    // The colour serves objects that have no display, so building one has to remove it.
    chooseDisplay(stateRowDisplay);
    EXPECT_NE(getStateGroup(*station->sceneNode()), nullptr);
    EXPECT_EQ(findStateMaterial(*station->sceneNode()), nullptr);
}

TEST_F(StateIndicators, ReadIndicatorsGetTheirStylesBack) {
    KvStateGroup group;
    for (int i = 0; i < 2; ++i)
        group.appendChild(JtRef<JtNode>(new KvState));
    ASSERT_TRUE(reassignStates(group, failed | working));
    // The second indicator gets working, bit 7, and with it style 8. Comparing pointers shows that
    // the indicator shares the style's material and has no copy of it.
    EXPECT_EQ(materialOf(*group.child(1)), currentSpec->stateStyle(8).material.get());
}

} // namespace
