/*
 * Checks how the graphic groups at the head of a node's child list are made, found, listed,
 * flagged, shown per view, copied and put back. Most tests start from a bare KvObject, build its
 * groups through groupOf, set their flags with setGroupFlags and compare names, flags, traversal
 * masks or node identity. Creation order matters: the first request on an empty node yields the
 * group named "default" whatever name was given, so a named group needs an earlier request.
 * Visibility is stored twice, as a flag of the group and as one bit per view in its traversal
 * mask, and the tests look at both.
 */
#include "Korvant3D/scene/GraphicGroups.h"

#include "Korvant3D/model/Attribute_Bool.h"
#include "Korvant3D/model/GraphObject.h"
#include "Korvant3D/scene/KvGraphic.h"
#include "Korvant3D/scene/KvObject.h"
#include "Korvant3D/scene/KvStateGroup.h"
#include "Korvant3D/scene/NodeNames.h"
#include "Korvant3D/scene/OptViewList.h"
#include "platform/jt/JtMaterial.h"
#include "tests/Korvant3D/scene/OpenTestViews.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Names = std::vector<std::string>;

// Null asks for the default group.
KvGraphic* groupOf(KvObject& node, const char16_t* name) {
    return getOrCreateGraphicGroup(node, name ? JtString(name) : JtString());
}

// Sets or clears all four flags in turn, so the byte replaces the earlier state instead of adding
// to it. Passing visible | internal, for example, also clears generated and locked.
void setGroupFlags(KvGraphic& group, std::uint8_t flags) {
    for (const auto flag :
         {KvGraphic::generated, KvGraphic::locked, KvGraphic::internal, KvGraphic::visible})
        group.setGraphicFlag(flag, (flags & flag) != 0);
}

TEST(GraphicGroups, ANodeWithoutGroupsGetsItsVisibleDefaultGroupWhateverIsAsked) {
    JtRef<KvObject> node(new KvObject);
    // The node has no children yet, so this request for "Tool" is answered with the default group.
    // Only the second request for the same name makes a group called "Tool".
    KvGraphic* first = groupOf(*node, u"Tool");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(getJtNodeName(*first).toUtf8(), "default");
    EXPECT_TRUE(first->hasGraphicFlag(KvGraphic::visible));

    KvGraphic* tool = groupOf(*node, u"Tool");
    ASSERT_NE(tool, first);
    // A new group goes behind the existing one, at index 1. It starts with no flags at all,
    // whereas the default group starts visible.
    EXPECT_EQ(node->findChild(tool), 1);
    EXPECT_EQ(tool->graphicFlags(), 0);
    EXPECT_EQ(tool->travMask(), 0u) << "hidden until its visibility is applied";
    EXPECT_EQ(groupOf(*node, u"TOOL"), tool) << "found again without regard to case";
}

// Only exact graphic groups count, and only those before any other child: a state group ends
// them, a group behind it is none of the object's graphic groups.
TEST(GraphicGroups, TheGraphicGroupsAreTheLeadingChildrenOfExactlyThatType) {
    JtRef<KvObject> node(new KvObject);
    KvGraphic* first = groupOf(*node, nullptr);
    KvGraphic* tool = groupOf(*node, u"Tool");
    // The children are now default, Tool, the state group at index 2 and "Behind" at index 3.
    // "Behind" has the right type, but the scan ends at index 2, so neither the name list nor the
    // search by name reaches it.
    ASSERT_TRUE(node->appendChild(JtRef<JtNode>(new KvStateGroup(0))));
    ASSERT_TRUE(node->appendChild(JtRef<JtNode>(new KvGraphic(JtString(u"Behind")))));
    EXPECT_EQ(graphicGroupAt(*node, 0), first);
    EXPECT_EQ(graphicGroupAt(*node, 1), tool);
    EXPECT_EQ(graphicGroupAt(*node, 2), nullptr) << "the state group is none";
    // An index past the four children is answered with null, not with an error, so a caller can
    // count upwards until null.
    EXPECT_EQ(graphicGroupAt(*node, 9), nullptr) << "beyond the children";
    EXPECT_EQ(listGraphicGroupNames(*node), (Names{"default", "Tool"}));
    EXPECT_EQ(findGraphicGroup(*node, JtString(u"Behind")), nullptr);
}

TEST(GraphicGroups, NameListsFollowTheFlagsAndTheFlagsTheLists) {
    JtRef<KvObject> node(new KvObject);
    // "a" is asked of an empty node, so these flags land on the default group and no list below
    // contains "a".
    setGroupFlags(*groupOf(*node, u"a"), KvGraphic::visible);
    setGroupFlags(*groupOf(*node, u"Box"), KvGraphic::visible | KvGraphic::internal);
    setGroupFlags(*groupOf(*node, u"Cover"), KvGraphic::locked | KvGraphic::generated);
    EXPECT_EQ(listGraphicGroupNames(*node), (Names{"default", "Box", "Cover"}));
    EXPECT_EQ(listVisibleGraphicGroups(*node), (Names{"default", "Box"}));
    EXPECT_EQ(listInternalGraphicGroups(*node), (Names{"Box"}));
    EXPECT_EQ(listLockedGraphicGroups(*node), (Names{"Cover"}));
    // The default group comes first and is neither internal, locked nor generated. Of the three
    // groups only Cover is generated, which leaves default and Box for the check for several.
    EXPECT_EQ(findFirstUserGraphicGroup(*node), getDefaultGraphicGroup(*node));
    EXPECT_TRUE(hasSeveralUserGraphicGroups(*node));

    // The list is the complete new state: default loses its visible flag because it is not named.
    // "box" does not match "Box" here, although groupOf finds names without regard to case, so Box
    // is hidden too.
    applyVisibleGraphicGroups(*node, {"Cover", "box"});
    EXPECT_EQ(listVisibleGraphicGroups(*node), (Names{"Cover"})) << "names compare exactly";
    EXPECT_EQ(findGraphicGroup(*node, u"Cover")->travMask(), JtNode::allViews)
        << "a group of no object is shown by its flag";
    // Locking follows the same rule as visibility: Cover was locked and loses the lock because the
    // list names only default.
    applyLockedGraphicGroups(*node, {"default"});
    EXPECT_EQ(listLockedGraphicGroups(*node), (Names{"default"}));
    showOnlyGraphicGroup(*node, "Box");
    EXPECT_EQ(listVisibleGraphicGroups(*node), (Names{"Box"}));
    applyVisibleGraphicGroups(*node, {});
    EXPECT_EQ(listVisibleGraphicGroups(*node), Names{}) << "an empty list hides every group";
    EXPECT_EQ(findGraphicGroup(*node, u"Box")->travMask(), 0u);
    clearGeneratedFlags(*node);
    EXPECT_FALSE(findGraphicGroup(*node, u"Cover")->hasGraphicFlag(KvGraphic::generated));
}

TEST(GraphicGroups, AGroupShowsInAViewByItsFlagsAndTheView) {
    // One row of the table: the flags of the group, the three answers handed to
    // applyVisibilityInView in the same order, and whether the group must then be shown in the
    // view.
    struct Case {
        std::uint8_t flags;
        bool isViewRoot;
        bool showExternal;
        bool showContent;
        bool shown;
    };
    const std::uint8_t visible = KvGraphic::visible;
    const std::uint8_t internal = KvGraphic::internal;
    // The rows fix three rules. Without the visible flag nothing shows the group. A visible group
    // that is not internal is hidden only if the view is rooted at its object and external
    // graphics are off. A visible internal group needs either that root or showContent, and
    // showExternal alone does not help it.
    const Case cases[] = {
        {0, false, true, true, false},
        {visible, false, false, false, true},
        {visible, true, true, false, true},
        {visible, true, false, true, false}, // the view on the object hides outside graphics
        {visible | internal, false, true, false, false},
        {visible | internal, true, false, false, true},
        {visible | internal, false, false, true, true},
        {internal, true, true, true, false},
    };
    // This view owns bit 0x4 of the traversal mask; bits 0x1 and 0x2 stand for other views.
    OptView view(0x4, nullptr);
    for (const Case& c : cases) {
        KvGraphic group(JtString(u"g"));
        setGroupFlags(group, c.flags);
        // The mask starts with the view's bit opposite to the expected result: a shown case goes
        // from 0x3 to 0x7, a hidden one from 0x7 to 0x3. A call that did nothing would thus fail
        // in either case, and so would one that disturbed the two lower bits.
        group.setTravMask(c.shown ? 0x3 : 0x7);
        group.applyVisibilityInView(view, c.isViewRoot, c.showExternal, c.showContent);
        EXPECT_EQ(group.travMask(), c.shown ? 0x7u : 0x3u)
            << int(c.flags) << c.isViewRoot << c.showExternal << c.showContent;
    }
}

TEST(GraphicGroups, AnInternalGroupIsHiddenExceptInTheViewOnItsObject) {
    GraphObject* object = GraphObject::createGraphObject(nullptr, nullptr, 4);
    // With content shown, the internal group would appear in the view on the other object as well,
    // as the table of the previous test has it. Turning it off leaves the view's root as the only
    // reason to show the group.
    static_cast<Attribute_Bool*>(object->attribute(GraphObject::showContentAttribute))->set(false);
    GraphObject* other = GraphObject::createGraphObject(nullptr, nullptr, 4);
    OptView onObject(0x1, object);
    OptView onOther(0x2, other);
    // updateGraphicGroupInViews is handed no view, so both views have to be made known as open
    // before it is called.
    const OpenTestViews open{&onObject, &onOther};
    KvGraphic* inside = groupOf(*object->sceneNode(), u"Inside");
    setGroupFlags(*inside, KvGraphic::visible | KvGraphic::internal);
    updateGraphicGroupInViews(*inside, true);
    // Only bit 0x1 is left, that of the view on the object itself. The view on the other object
    // does not show an internal group.
    EXPECT_EQ(inside->travMask(), 0x1u);

    onObject.setShowExternalGraphics(false);
    applyGraphicGroupsInView(*object->sceneNode(), onObject);
    // The mask is cut down to the bits of the two test views, because the default group may be
    // shown in others. It is visible but not internal, so it loses 0x1 and keeps 0x2.
    EXPECT_EQ(getDefaultGraphicGroup(*object->sceneNode())->travMask() & 0x3u, 0x2u)
        << "the outside group leaves the view on its object that hides outside graphics";
    object->deleteObject();
    other->deleteObject();
}

// Source and target both have a generated default group with one child. The target's must survive
// as it is, while its user group "Old" goes and the source's "Tool" comes in with its flags.
TEST(GraphicGroups, CopyingReplacesTheUserGroupsAndKeepsTheGeneratedOnes) {
    JtRef<KvObject> source(new KvObject);
    groupOf(*source, nullptr)->setGraphicFlag(KvGraphic::generated, true);
    groupOf(*source, nullptr)->appendChild(JtRef<JtNode>(new JtGroup));
    KvGraphic* sourceTool = groupOf(*source, u"Tool");
    setGroupFlags(*sourceTool, KvGraphic::visible | KvGraphic::locked);
    JtRef<JtGroup> part(new JtGroup);
    part->appendChild(JtRef<JtNode>(new JtGroup));
    // The part has a child of its own, so that the last copy can be checked two levels down and
    // not just at the top.
    sourceTool->appendChild(part);

    JtRef<KvObject> target(new KvObject);
    KvGraphic* generated = groupOf(*target, nullptr);
    generated->setGraphicFlag(KvGraphic::generated, true);
    JtRef<JtNode> made(new JtGroup);
    generated->appendChild(made);
    groupOf(*target, u"Old")->appendChild(JtRef<JtNode>(new JtGroup));
    source->setGraphicsLoaded(true);

    // The last argument chooses between sharing the nodes below the groups (true) and cloning them
    // (false).
    copyGraphicGroupsFrom(*target, *source, true);
    EXPECT_EQ(listGraphicGroupNames(*target), (Names{"default", "Tool"}));
    ASSERT_EQ(getDefaultGraphicGroup(*target)->numChildren(), 1);
    EXPECT_EQ(getDefaultGraphicGroup(*target)->child(0), made.get())
        << "a generated group keeps its own geometry";
    EXPECT_TRUE(getDefaultGraphicGroup(*target)->hasGraphicFlag(KvGraphic::generated));
    KvGraphic* tool = findGraphicGroup(*target, u"Tool");
    ASSERT_NE(tool, sourceTool);
    EXPECT_EQ(tool->graphicFlags(), KvGraphic::visible | KvGraphic::locked);
    ASSERT_EQ(tool->numChildren(), 1);
    EXPECT_EQ(tool->child(0), part.get()) << "shared";
    EXPECT_TRUE(target->graphicsLoaded());
    // Source and target are one node here, so the user groups to be replaced are the very ones to
    // be read. Tool must survive, and its child stays the same node even though the call asks for
    // copies of its own.
    copyGraphicGroupsFrom(*source, *source, false);
    ASSERT_NE(findGraphicGroup(*source, u"Tool"), nullptr) << "copied onto itself it keeps them";
    EXPECT_EQ(findGraphicGroup(*source, u"Tool")->child(0), part.get());

    JtRef<KvObject> copy(new KvObject);
    groupOf(*copy, nullptr);
    copyGraphicGroupsFrom(*copy, *source, false);
    const KvGraphic* ownTool = findGraphicGroup(*copy, u"Tool");
    ASSERT_EQ(ownTool->numChildren(), 1);
    EXPECT_NE(ownTool->child(0), part.get()) << "a copy of its own";
    EXPECT_NE(static_cast<const JtGroup*>(ownTool->child(0))->child(0), part->child(0))
        << "down to the geometry";
    // The two parents are the source's Tool and the Tool of the first target. Copying onto itself
    // and the cloned copy must not add a third.
    EXPECT_EQ(part->numParents(), 2) << "the source's part is only shared with the first target";
}

// Sharing has two exceptions: attributes of the group are cloned, and a child of type KvGroup is
// replaced by a new KvGroup that holds the same children. Changing either on the target therefore
// leaves the source alone, while the geometry exists once.
TEST(GraphicGroups, SharedEngineGroupsAreShallowCopiesAndGroupAttributesAreCopied) {
    JtRef<KvObject> source(new KvObject);
    groupOf(*source, nullptr);
    KvGraphic* sourceTool = groupOf(*source, u"Tool");
    JtRef<JtMaterial> material(new JtMaterial);
    ASSERT_TRUE(material->setDiffuseColor({0.5f, 0.25f, 0, 1}));
    sourceTool->appendAttribute(material);
    JtRef<KvGroup> engineGroup(new KvGroup);
    JtRef<JtGroup> geometry(new JtGroup);
    engineGroup->appendChild(geometry);
    sourceTool->appendChild(engineGroup);

    JtRef<KvObject> target(new KvObject);
    groupOf(*target, nullptr);
    copyGraphicGroupsFrom(*target, *source, true);
    const KvGraphic* tool = findGraphicGroup(*target, u"Tool");
    ASSERT_NE(tool, nullptr);
    ASSERT_EQ(tool->numAttributes(), 1);
    ASSERT_TRUE(tool->attribute(0)->isA(JtMaterial::classType()));
    EXPECT_NE(tool->attribute(0), material.get()) << "a clone of the source group's material";
    EXPECT_EQ(static_cast<const JtMaterial*>(tool->attribute(0))->diffuseColor(),
              material->diffuseColor());
    ASSERT_EQ(tool->numChildren(), 1);
    const JtNode* copied = tool->child(0);
    EXPECT_NE(copied, engineGroup.get()) << "the engine group is the target's own";
    // The type is compared exactly, since isA would also accept a derived class.
    ASSERT_EQ(copied->type(), KvGroup::classType());
    ASSERT_EQ(static_cast<const JtGroup*>(copied)->numChildren(), 1);
    EXPECT_EQ(static_cast<const JtGroup*>(copied)->child(0), geometry.get())
        << "its geometry is shared";
}

TEST(GraphicGroups, SharedGroupsAreTheSameAndOwnCopiesAreNot) {
    JtRef<KvObject> source(new KvObject);
    groupOf(*source, nullptr)->appendChild(JtRef<JtNode>(new JtGroup));
    JtRef<KvObject> shared(new KvObject);
    groupOf(*shared, nullptr);
    copyGraphicGroupsFrom(*shared, *source, true);
    // The groups count as the same because both hold the identical child node. The cloned groups
    // below have equal content but other nodes, and that is enough to make them differ.
    EXPECT_TRUE(haveSameGraphicGroups(*shared, *source));
    JtRef<KvObject> own(new KvObject);
    groupOf(*own, nullptr);
    copyGraphicGroupsFrom(*own, *source, false);
    EXPECT_FALSE(haveSameGraphicGroups(*own, *source));
    groupOf(*shared, u"More");
    EXPECT_FALSE(haveSameGraphicGroups(*shared, *source)) << "another count of groups";

    JtRef<KvObject> empty(new KvObject);
    groupOf(*empty, nullptr);
    JtRef<KvObject> renamed(new KvObject);
    groupOf(*renamed, nullptr);
    // With no children to compare, two default groups are the same until the name of one changes.
    EXPECT_TRUE(haveSameGraphicGroups(*renamed, *empty));
    static_cast<KvGraphic*>(renamed->child(0))->setName(JtString(u"Renamed"));
    EXPECT_FALSE(haveSameGraphicGroups(*renamed, *empty)) << "empty groups of other names";
}

TEST(GraphicGroups, GroupsTakenOutArePutBackInTheirOrder) {
    JtRef<KvObject> node(new KvObject);
    groupOf(*node, nullptr);
    groupOf(*node, u"A");
    groupOf(*node, u"B");
    // The list holds references, so a group in it stays alive when the node lets go of it.
    const std::vector<JtRef<KvGraphic>> taken = takeGraphicGroups(*node);
    ASSERT_EQ(taken.size(), 3u);
    // Index 2 is B. The qualified call runs JtGroup's own removal and bypasses any override in
    // KvObject.
    node->JtGroup::removeChild(2);
    groupOf(*node, u"C");
    restoreGraphicGroups(*node, taken);
    // C was made after the groups were taken, so it must be gone again, and B is back at index 2
    // as the same node, not as a new group of that name.
    EXPECT_EQ(listGraphicGroupNames(*node), (Names{"default", "A", "B"}));
    EXPECT_EQ(node->child(2), taken[2].get());
}

} // namespace
