/*
 * Builds small scene nodes and checks how an object keeps its graphic, state, caption and content
 * children in order, and how it names its graphic groups. The tests fill a KvObject through the
 * getOrCreate functions or through insertion and appending, then read the outcome back from the
 * node. Where the order matters, layout() turns the children into a short string such as GSCN, so
 * a misplaced child shows as a wrong letter. The later tests turn to copies, to the visibility of
 * graphic groups and to caption groups. Each test makes its own nodes, so the tests can run in any
 * order.
 */
#include "Korvant3D/scene/KvObject.h"

#include "Korvant3D/scene/GraphicGroups.h"
#include "Korvant3D/scene/KvCaption.h"
#include "Korvant3D/scene/KvCaptionGroup.h"
#include "Korvant3D/scene/KvContent.h"
#include "Korvant3D/scene/KvStateGroup.h"
#include "Korvant3D/scene/SceneNodeFunctions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The children of the node, one letter each: G graphic group, S state group, C caption group,
// N content, ? anything else.
std::string layout(const KvObject& node) {
    std::string text;
    for (int i = 0; i < node.numChildren(); ++i) {
        // The types are compared for identity, so a node of a class derived from one of the four
        // is written as a question mark.
        const JtType* type = node.child(i)->type();
        text += type == KvGraphic::classType()        ? 'G'
                : type == KvStateGroup::classType()   ? 'S'
                : type == KvCaptionGroup::classType() ? 'C'
                : type == KvContent::classType()      ? 'N'
                                                      : '?';
    }
    return text;
}

std::string nameOf(const KvGroup* group) {
    // A null group becomes a text, so a failed lookup shows as a mismatch in the expectation and
    // not as a crash.
    return group ? group->name().toUtf8() : "(none)";
}

TEST(KvObject, ChildrenKeepGraphicsStateCaptionContentOrder) {
    JtRef<KvObject> node(new KvObject);
    EXPECT_EQ(getCaptionGroup(*node), nullptr);
    EXPECT_EQ(getOrCreateCaptionGroup(*node), nullptr); // nothing to put it behind yet

    KvGraphic* first = getOrCreateGraphicGroup(*node, u"Body");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(nameOf(first), "default"); // the first group is the default one, whatever asked
    EXPECT_TRUE(first->hasGraphicFlag(KvGraphic::visible));

    ASSERT_NE(getOrCreateContent(*node), nullptr);
    KvCaptionGroup* caption = getOrCreateCaptionGroup(*node);
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(layout(*node), "GCN");

    // With GCN the last graphic group has index 0, so the state group goes in at 1 and moves the
    // caption group and the content up by one.
    ASSERT_TRUE(
        node->insertChild(lastGraphicGroupIndex(*node) + 1, JtRef<JtNode>(new KvStateGroup)));
    EXPECT_EQ(layout(*node), "GSCN");
    EXPECT_EQ(getCaptionGroup(*node), caption);
    EXPECT_NE(getStateGroup(*node), nullptr);

    // New groups go behind the last graphic group and not at the end: GSCN becomes GGSCN, then
    // GGGSCN.
    KvGraphic* wheels = getOrCreateGraphicGroup(*node, u"Wheels");
    KvGraphic* frame = getOrCreateGraphicGroup(*node, u"Frame");
    EXPECT_EQ(layout(*node), "GGGSCN");
    EXPECT_EQ(node->child(1), wheels);
    EXPECT_EQ(node->child(2), frame);
    EXPECT_EQ(wheels->travMask(), 0u); // hidden until its visibility is applied
    EXPECT_EQ(wheels->graphicFlags(), 0);
    // Names are matched without regard to case, and a default-constructed name leads to the first
    // group, so neither call adds a child.
    EXPECT_EQ(getOrCreateGraphicGroup(*node, u"WHEELS"), wheels);
    EXPECT_EQ(getOrCreateGraphicGroup(*node, JtString()), first);
    // Both children exist by now, so the calls that made them before only find them again.
    EXPECT_EQ(getOrCreateContent(*node), getContent(*node));
    EXPECT_EQ(getOrCreateCaptionGroup(*node), caption);
    EXPECT_EQ(lastGraphicGroupIndex(*node), 2);
}

TEST(KvObject, LookupsFindNothingOutOfPlace) {
    JtRef<KvObject> node(new KvObject);
    getOrCreateGraphicGroup(*node, JtString());
    // A caption group before the state group is not where the state group is looked for.
    node->appendChild(JtRef<JtNode>(new KvCaptionGroup));
    // Appending does not sort: the children are added as G, C, S. The lookups go by position, so
    // the caption group is found and the state group is not.
    node->appendChild(JtRef<JtNode>(new KvStateGroup));
    EXPECT_EQ(getStateGroup(*node), nullptr);
    EXPECT_NE(getCaptionGroup(*node), nullptr);
    // A content that is not last is no content.
    node->insertChild(1, JtRef<JtNode>(new KvContent));
    EXPECT_EQ(getContent(*node), nullptr);
}

TEST(KvObject, FirstGraphicGroupIsEmptiedNotDetached) {
    JtRef<KvObject> node(new KvObject);
    KvGraphic* first = getOrCreateGraphicGroup(*node, JtString());
    KvGraphic* second = getOrCreateGraphicGroup(*node, u"Extra");
    first->appendChild(JtRef<JtNode>(new JtGroup));
    first->appendChild(JtRef<JtNode>(new JtGroup));

    // Removing the first graphic group reports success although the group keeps its place; only
    // its two children go.
    EXPECT_TRUE(node->removeChild(first));
    EXPECT_EQ(node->child(0), first);
    EXPECT_EQ(first->numChildren(), 0);
    // A later graphic group really leaves. Nothing here holds a counted reference to it, so the
    // bare pointer must not be followed after this.
    EXPECT_TRUE(node->removeChild(second));
    EXPECT_EQ(layout(*node), "G");
    JtRef<KvGraphic> stranger(new KvGraphic);
    EXPECT_FALSE(node->removeChild(stranger.get()));
}

TEST(KvObject, SecondGroupOfATakenNameGetsAUniqueOne) {
    JtRef<KvObject> node(new KvObject);
    getOrCreateGraphicGroup(*node, JtString()); // "default"
    JtRef<KvGraphic> inserted(new KvGraphic(u"Default"));
    inserted->setGraphicFlag(KvGraphic::generated, true);
    ASSERT_TRUE(node->insertChild(1, inserted));
    // Default collides with default because case does not count; the number is put behind the new
    // group's own spelling.
    EXPECT_EQ(nameOf(inserted.get()), "Default1");
    // Being renamed costs the group its generated flag. Lid below keeps both its name and the flag
    // because its name was free.
    EXPECT_FALSE(inserted->hasGraphicFlag(KvGraphic::generated));

    JtRef<KvGraphic> another(new KvGraphic(u"DEFAULT"));
    ASSERT_TRUE(node->insertChild(2, another));
    // DEFAULT is taken by the first group and DEFAULT1 by Default1, so the count goes on to 2.
    EXPECT_EQ(nameOf(another.get()), "DEFAULT2");

    JtRef<KvGraphic> fresh(new KvGraphic(u"Lid"));
    fresh->setGraphicFlag(KvGraphic::generated, true);
    ASSERT_TRUE(node->insertChild(3, fresh));
    EXPECT_EQ(nameOf(fresh.get()), "Lid");
    EXPECT_TRUE(fresh->hasGraphicFlag(KvGraphic::generated));
}

TEST(KvObject, AppendingThroughAPlainGroupKeepsNamesUnique) {
    JtRef<KvObject> node(new KvObject);
    getOrCreateGraphicGroup(*node, JtString()); // "default"
    JtRef<KvGraphic> appended(new KvGraphic(u"default"));
    // The calls go through the base class, so the naming rule must hold even for callers that know
    // the node only as a group.
    JtGroup& plain = *node;
    ASSERT_TRUE(plain.appendChild(appended));
    EXPECT_EQ(nameOf(appended.get()), "default1");

    // In another group's place the name is unique among those that stay.
    JtRef<KvGraphic> replacing(new KvGraphic(u"DEFAULT"));
    // Child 1, default1, is about to leave, so only default at child 0 counts: DEFAULT is taken,
    // DEFAULT1 is free.
    ASSERT_TRUE(plain.replaceChild(1, replacing));
    EXPECT_EQ(nameOf(replacing.get()), "DEFAULT1");
    EXPECT_EQ(appended->numParents(), 0);
    JtRef<KvGraphic> sameName(new KvGraphic(u"default1"));
    ASSERT_TRUE(plain.replaceChild(1, sameName));
    EXPECT_EQ(nameOf(sameName.get()), "default1") << "the group it replaces leaves the name free";
    EXPECT_EQ(node->numChildren(), 2);
    // The two children have the indices 0 and 1, so 2 is past the end and nothing is replaced.
    EXPECT_FALSE(plain.replaceChild(2, sameName));
}

TEST(KvObject, UniqueNamesCountOnAndKeepTheStateName) {
    JtRef<KvObject> node(new KvObject);
    getOrCreateGraphicGroup(*node, JtString());
    getOrCreateGraphicGroup(*node, u"Part");
    getOrCreateGraphicGroup(*node, u"Part1");
    // Part and Part1 are both taken whatever the case, which leaves part2. A free name such as
    // Cover comes back unchanged.
    EXPECT_EQ(makeUniqueGraphicGroupName(*node, u"part").toUtf8(), "part2");
    EXPECT_EQ(makeUniqueGraphicGroupName(*node, u"Cover").toUtf8(), "Cover");
    // The name states counts as taken even though this node has no state group.
    EXPECT_EQ(makeUniqueGraphicGroupName(*node, u"states").toUtf8(), "states1");
}

TEST(KvObject, CopyHasNoObjectButTheFlags) {
    JtRef<KvObject> node(new KvObject);
    node->setUnbound(false);
    node->setGraphicsLoaded(true);
    node->setSelectable(false);
    getOrCreateGraphicGroup(*node, JtString());
    JtRef<KvObject> copy = jtClone(*node);
    EXPECT_EQ(copy->type(), KvObject::classType());
    EXPECT_FALSE(copy->hasGraphObjectLink());
    EXPECT_EQ(copy->getGraphObject(), nullptr);
    EXPECT_FALSE(copy->isUnbound());
    EXPECT_TRUE(copy->graphicsLoaded());
    EXPECT_FALSE(copy->isSelectable());
    // Pickable was not touched above, so this shows that clearing selectable does not clear it as
    // well.
    EXPECT_TRUE(copy->isPickable());
    // The copy is shallow: both nodes hold the same graphic group, so a change made to it through
    // one shows in the other.
    EXPECT_EQ(copy->child(0), node->child(0));
}

TEST(KvGraphic, CopyTakesOverTheGraphicFlags) {
    JtRef<KvGraphic> group(new KvGraphic(u"Arm"));
    group->setGraphicFlag(KvGraphic::locked, true);
    group->setGraphicFlag(KvGraphic::internal, true);
    JtRef<KvGraphic> copy = jtClone(*group);
    // The whole flag word is compared, so the copy must not carry any further flag, visible for
    // instance.
    EXPECT_EQ(copy->graphicFlags(), KvGraphic::locked | KvGraphic::internal);
    EXPECT_EQ(nameOf(copy.get()), "Arm");
    EXPECT_FALSE(copy->isPickable());
}

TEST(KvGraphic, VisibilityFollowsVisibleAndInternal) {
    struct Case {
        bool visible;
        bool internal;
        bool showsContent;
        std::uint32_t mask;
    };
    // A visible group shows in all views unless it is internal, in which case the content must be
    // shown too. A group that is not visible stays hidden even then.
    const Case cases[] = {
        {true, false, false, JtNode::allViews},
        {true, true, false, 0},
        {true, true, true, JtNode::allViews},
        {false, false, true, 0},
    };
    for (const Case& c : cases) {
        JtRef<KvGraphic> group(new KvGraphic(u"G"));
        group->setGraphicFlag(KvGraphic::visible, c.visible);
        group->setGraphicFlag(KvGraphic::internal, c.internal);
        group->applyVisibility(c.showsContent);
        // The three flags are streamed as digits, so a failure in the second case ends in 110.
        EXPECT_EQ(group->travMask(), c.mask) << c.visible << c.internal << c.showsContent;
    }
    JtRef<KvStateGroup> states(new KvStateGroup);
    // The mask is cleared first, so the expected allViews can only come from applyVisibility,
    // which here ignores both the missing visible flag and its argument.
    states->setTravMask(0);
    states->setGraphicFlag(KvGraphic::visible, false);
    states->applyVisibility(false);
    EXPECT_EQ(states->travMask(), JtNode::allViews);
}

TEST(KvCaptionGroup, RemovingTheOnlyCaptionRemovesTheGroupFromItsObject) {
    JtRef<KvObject> node(new KvObject);
    getOrCreateGraphicGroup(*node, JtString());
    KvCaptionGroup* captions = getOrCreateCaptionGroup(*node);
    ASSERT_EQ(captions->numChildren(), 1);
    // This reference keeps the group alive: the object gives up its own when the group leaves, and
    // the checks at the end would otherwise read a destroyed node.
    JtRef<KvCaptionGroup> held(captions);
    EXPECT_TRUE(captions->removeChild(captions->child(0)));
    EXPECT_EQ(layout(*node), "G");
    EXPECT_EQ(held->numParents(), 0);
    EXPECT_EQ(held->numChildren(), 0);
}

TEST(KvCaptionGroup, RemovingAMiddleCaptionMovesTheLastIntoItsPlace) {
    JtRef<KvCaptionGroup> captions(new KvCaptionGroup);
    // A new caption group already holds one caption, so the three added below make four.
    std::vector<JtNode*> nodes{captions->child(0)};
    for (int i = 0; i < 3; ++i) {
        JtRef<JtNode> caption(new KvCaption);
        captions->appendChild(caption);
        nodes.push_back(caption.get());
    }
    EXPECT_TRUE(captions->removeChild(nodes[1]));
    ASSERT_EQ(captions->numChildren(), 3);
    // The children were 0, 1, 2, 3 and are now 0, 3, 2: the last one fills the gap, so removal
    // does not keep the order.
    EXPECT_EQ(captions->child(1), nodes[3]);
    EXPECT_TRUE(captions->removeChild(nodes[2])); // the last one: simply removed
    EXPECT_EQ(captions->numChildren(), 2);
    JtRef<KvCaption> stranger(new KvCaption);
    EXPECT_FALSE(captions->removeChild(stranger.get()));
    // The cast gives the null the type of a node pointer; it is refused just as a caption of no
    // group is.
    EXPECT_FALSE(captions->removeChild(static_cast<JtNode*>(nullptr)));
    captions->setPickable(true);
    // The call to make the group pickable has no effect.
    EXPECT_FALSE(captions->isPickable());
}

} // namespace
