/*
 * Checks how an object shares graphic groups with the object it derives from, and how its settings
 * attributes, the flags on its group nodes and the scene graph stay in step. An heir has group
 * nodes of its own, but their children are the class's nodes until a change makes the graphic
 * settings owned; then copies take their place. Flags set on a node reach the name lists through
 * the sync calls, and edited lists or switches reach the nodes through the apply calls. Further
 * tests cover generated graphics, file import, the texts of the group list, visibility per view
 * and loaded scene nodes.
 */
#include "Korvant3D/model/AttrStringArray.h"
#include "Korvant3D/model/Attribute_Bool.h"
#include "Korvant3D/model/GraphObject.h"
#include "Korvant3D/model/GraphicChangeScope.h"
#include "Korvant3D/scene/GraphicGroups.h"
#include "Korvant3D/scene/KvContent.h"
#include "Korvant3D/scene/KvGraphic.h"
#include "Korvant3D/scene/KvObject.h"
#include "Korvant3D/scene/KvPath.h"
#include "Korvant3D/scene/KvState.h"
#include "Korvant3D/scene/KvStateGroup.h"
#include "Korvant3D/scene/NodeNames.h"
#include "Korvant3D/scene/OptViewList.h"
#include "tests/Korvant3D/scene/ImportScene.h"
#include "tests/Korvant3D/scene/OpenTestViews.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Names = std::vector<std::string>;

// Counts the announcements of the graphic and state settings after their changes.
class GraphicAnnouncingObject : public GraphObject {
public:
    using GraphObject::GraphObject;
    // Counts first and then passes the change on, so that GraphObject still reacts to it as it
    // would without the counters.
    void attributeChanged(Attribute* attribute, const void* source) override {
        if (attribute->index() == graphicSettingsAttribute)
            ++graphicChanges;
        if (attribute->index() == stateSettingsAttribute)
            ++stateChanges;
        GraphObject::attributeChanged(attribute, source);
    }
    int graphicChanges = 0;
    int stateChanges = 0;
};

// The cast is unchecked, so index must name one of the list attributes: visible, internal or
// locked graphics. The reference is writable even for a const object, which lets tests set a list
// directly.
AttrStringArray& namesOf(const GraphObject& object, int index) {
    return static_cast<AttrStringArray&>(*object.attribute(index));
}

// False means that the value still comes from the origin.
bool ownsSetting(const GraphObject& object, int index) {
    return object.attribute(index)->hasFlag(Attribute::owned);
}

// Changes the value alone; the tests call the matching apply or update method afterwards to carry
// it into the scene.
void setSwitchSetting(GraphObject& object, int index, bool on) {
    static_cast<Attribute_Bool*>(object.attribute(index))->set(on);
}

// A class object whose group Tool holds one part, and an object derived from it that shows
// the class's graphics.
class ClassAndHeir : public ::testing::Test {
protected:
    // The class gets its group, part and visible list before the heir is created, so the heir
    // finds them complete when it starts to share them.
    void SetUp() override {
        root = GraphObject::createGraphObject(nullptr, nullptr, 4);
        cls = GraphObject::create<GraphicAnnouncingObject>(root, nullptr, 4);
        cls->setName("Press");
        tool = getOrCreateGraphicGroup(*cls->sceneNode(), JtString(u"Tool"));
        tool->setGraphicFlag(KvGraphic::visible, true);
        part = trianglePart("ram", 4);
        tool->appendChild(part);
        // The flag was set on the node; this brings the name into the class's visible list, from
        // which the heir takes it.
        cls->syncVisibleGraphicGroups();
        heir = GraphObject::create<GraphicAnnouncingObject>(root, cls, 0);
        heir->setName("Press1");
        // Announcements made while the heir was being set up must not count in the tests.
        heir->graphicChanges = 0;
    }
    void TearDown() override { root->deleteObject(); }

    // Looks the group up anew at each call and gives null if there is none. The node found is the
    // heir's own, distinct from tool, even while the two share children.
    KvGraphic* heirTool() const { return findGraphicGroup(*heir->sceneNode(), u"Tool"); }

    GraphObject* root = nullptr;
    GraphicAnnouncingObject* cls = nullptr;
    GraphicAnnouncingObject* heir = nullptr;
    KvGraphic* tool = nullptr;
    JtRef<JtPartNode> part;
};

TEST_F(ClassAndHeir, TheHeirShowsTheClassesGeometryUntilItChangesIt) {
    ASSERT_FALSE(heir->hasOwnGraphics());
    ASSERT_NE(heirTool(), nullptr);
    ASSERT_EQ(heirTool()->numChildren(), 1);
    EXPECT_EQ(heirTool()->child(0), part.get());

    JtRef<JtNode> added(new JtGroup);
    // The heir's groups become its own before the node goes in. That is why a copy of ram stands
    // at 0 and the added node itself, not a copy, at 1.
    heir->importGraphicNode(*added, u"Tool");
    EXPECT_TRUE(heir->hasOwnGraphics());
    EXPECT_TRUE(ownsSetting(*heir, GraphObject::internalGraphicsAttribute));
    EXPECT_TRUE(ownsSetting(*heir, GraphObject::lockedGraphicsAttribute));
    ASSERT_EQ(heirTool()->numChildren(), 2);
    EXPECT_NE(heirTool()->child(0), part.get()) << "a copy of the class's part";
    EXPECT_EQ(getJtNodeName(*heirTool()->child(0)).toUtf8(), "ram");
    EXPECT_EQ(heirTool()->child(1), added.get());
    EXPECT_GE(heir->graphicChanges, 1) << "the change is announced when the scope closes";

    ASSERT_EQ(tool->numChildren(), 1) << "the class is unchanged";
    EXPECT_EQ(tool->child(0), part.get());
    // While shared, the part hung below both Tool groups; a single parent shows that the heir has
    // let go of it.
    EXPECT_EQ(part->numParents(), 1);
    EXPECT_FALSE(heir->setGraphicSettingsInheritance(false)) << "already its own";
}

TEST_F(ClassAndHeir, ANewHeirSharesTheClassesGroupsFromTheStart) {
    GraphObject* second = GraphObject::create<GraphObject>(root, cls, 0);
    // No call stands between creation and this check, so creating the object is enough to share
    // the groups.
    EXPECT_TRUE(haveSameGraphicGroups(*second->sceneNode(), *cls->sceneNode()));
    const KvGraphic* secondTool = findGraphicGroup(*second->sceneNode(), u"Tool");
    ASSERT_NE(secondTool, nullptr);
    ASSERT_EQ(secondTool->numChildren(), 1);
    EXPECT_EQ(secondTool->child(0), part.get());
    EXPECT_TRUE(secondTool->hasGraphicFlag(KvGraphic::visible));
}

TEST_F(ClassAndHeir, ChangingTheGraphicSettingsOwnershipSwitchesBetweenSharedAndOwnGroups) {
    ASSERT_NE(heirTool(), nullptr);
    Attribute& settings = *heir->attribute(GraphObject::graphicSettingsAttribute);
    // Owning the attribute is enough to trigger the copying; setGraphicSettingsInheritance is not
    // needed for it.
    settings.makeOwn(true);
    ASSERT_EQ(heirTool()->numChildren(), 1);
    EXPECT_NE(heirTool()->child(0), part.get()) << "own copies";
    EXPECT_EQ(getJtNodeName(*heirTool()->child(0)).toUtf8(), "ram");
    // Inheriting again drops the copies, and the class's nodes return to the heir's group.
    settings.reinherit(true, 0);
    ASSERT_FALSE(settings.hasFlag(Attribute::owned));
    ASSERT_EQ(heirTool()->numChildren(), 1);
    EXPECT_EQ(heirTool()->child(0), part.get()) << "the class's again";
}

TEST_F(ClassAndHeir, InheritedGeometryCountsWithTheClassOnly) {
    ASSERT_NE(heirTool(), nullptr);
    EXPECT_EQ(tool->memUsage(), KvGroup::treeSize(*tool));
    // The shared part is already in the class's total. The heir counts the bare group node, so the
    // sum over both objects holds the geometry once.
    EXPECT_EQ(heirTool()->memUsage(), KvGroup::ownSize(*heirTool()));
    EXPECT_LT(heirTool()->memUsage(), KvGroup::treeSize(*heirTool()));
    // From here on the heir has copies that take memory of their own, so the whole tree counts.
    ASSERT_TRUE(heir->setGraphicSettingsInheritance(false));
    EXPECT_EQ(heirTool()->memUsage(), KvGroup::treeSize(*heirTool()));
    const JtRef<KvGraphic> detached(new KvGraphic(JtString(u"Loose")));
    detached->appendChild(JtRef<JtNode>(trianglePart("loose", 3)));
    EXPECT_EQ(detached->memUsage(), KvGroup::treeSize(*detached)) << "no class counts it";
}

TEST_F(ClassAndHeir, InheritedStatesCountTheirStateNodesOnly) {
    JtRef<KvStateGroup> states(new KvStateGroup);
    ASSERT_TRUE(heir->sceneNode()->appendChild(states));
    JtRef<KvState> state(new KvState);
    state->appendChild(JtRef<JtNode>(trianglePart("lamp", 3)));
    states->appendChild(state);
    ASSERT_FALSE(ownsSetting(*heir, GraphObject::stateSettingsAttribute));
    // With inherited state settings the group counts itself and its state node, but leaves out the
    // lamp geometry below the state.
    EXPECT_EQ(states->memUsage(), KvGroup::ownSize(*states) + KvGroup::ownSize(*state));
    // Owning the state settings changes what memUsage returns without any change to the nodes; the
    // state now includes its triangles.
    heir->attribute(GraphObject::stateSettingsAttribute)->makeOwn(false);
    EXPECT_EQ(states->memUsage(), KvGroup::ownSize(*states) + state->memUsage());
    EXPECT_GT(state->memUsage(), KvGroup::ownSize(*state));
}

// Counts the builds of its generated graphic.
class GeneratingObject : public GraphObject {
public:
    using GraphObject::GraphObject;
    // Builds nothing and does not mark anything as up to date. The test can therefore show that
    // ensureDefaultGraphics sets the valid mark itself.
    void createDefaultGraphic() override { ++builds; }
    int builds = 0;
};

TEST(GraphicGroupsOfObject, OnlyGeneratedGraphicsThatAreNotUpToDateAreBuiltAgain) {
    GraphObject* root = GraphObject::createGraphObject(nullptr, nullptr, 4);
    auto* parent = GraphObject::create<GeneratingObject>(root, nullptr, 4);
    auto* stale = GraphObject::create<GeneratingObject>(parent, nullptr, 4);
    auto* current = GraphObject::create<GeneratingObject>(parent, nullptr, 4);
    stale->invalidateDefaultGraphic();
    // The stale object is two levels down, so the root must learn of it through the parent.
    EXPECT_FALSE(root->subtreeDefaultGraphicsValid());
    root->ensureDefaultGraphics();
    EXPECT_EQ(stale->builds, 1);
    EXPECT_EQ(current->builds, 0);
    // The parent is merely passed through on the way to the stale child and is not built itself.
    EXPECT_EQ(parent->builds, 0);
    EXPECT_TRUE(stale->defaultGraphicValid());
    EXPECT_TRUE(root->subtreeDefaultGraphicsValid());
    EXPECT_TRUE(parent->subtreeDefaultGraphicsValid());
    root->ensureDefaultGraphics();
    EXPECT_EQ(stale->builds, 1) << "up to date now";
    root->deleteObject();
}

TEST(GraphicGroupsOfObject, AnObjectMadeWithoutOriginShowsItsDefaultGroup) {
    GraphObject* object = GraphObject::createGraphObject(nullptr, nullptr, 4);
    EXPECT_EQ(namesOf(*object, GraphObject::visibleGraphicsAttribute).value(), Names{"default"});
    // The list already names the default group; this call carries it over into the visible flag of
    // the node.
    object->applyGraphicGroupSettings();
    EXPECT_TRUE(getDefaultGraphicGroup(*object->sceneNode())->hasGraphicFlag(KvGraphic::visible));
    for (const int index : {GraphObject::positionAttribute, GraphObject::rotationAttribute})
        EXPECT_TRUE(object->attribute(index)->hasFlag(Attribute::connected));
    // Position and rotation start out connected, while scale does not.
    EXPECT_FALSE(object->attribute(GraphObject::scaleAttribute)->hasFlag(Attribute::connected));
    object->deleteObject();
}

TEST_F(ClassAndHeir, AnEditAtAPickedPathChangesTheOwnCopyAtThatPlace) {
    KvPath path;
    ASSERT_TRUE(path.append(JtRef<JtNode>(heir->sceneNode())));
    ASSERT_TRUE(path.append(JtRef<JtNode>(heirTool())));
    // The path runs through the heir's group to the class's part, as a pick in the view gives it
    // while the geometry is shared.
    ASSERT_TRUE(path.append(JtRef<JtNode>(part)));
    {
        // Opening the scope makes the graphics the heir's own and rewrites path in place. Nodes
        // must be taken from the path after this line; a pointer read earlier would still lead to
        // the class's part.
        const GraphicChangeScope scope(path);
        ASSERT_TRUE(isValidGraphicPath(path));
        ASSERT_EQ(path.length(), 3);
        // The group node stays the same when its children are copied, so the last entry alone is
        // replaced.
        EXPECT_EQ(path.node(1), heirTool());
        EXPECT_NE(path.node(2), part.get()) << "the path now points into the heir's copy";
        setJtNodeName(*path.last(), u"piston");
    }
    EXPECT_EQ(getJtNodeName(*heirTool()->child(0)).toUtf8(), "piston");
    EXPECT_EQ(getJtNodeName(*part).toUtf8(), "ram") << "never the class's geometry";
    // Checked after the block, since the announcement comes when the scope ends.
    EXPECT_GE(heir->graphicChanges, 1);
}

TEST_F(ClassAndHeir, AnEditInsideTheStateDisplayOwnsAndAnnouncesTheStatesOnly) {
    JtRef<KvStateGroup> states(new KvStateGroup);
    ASSERT_TRUE(heir->sceneNode()->appendChild(states));
    KvPath path;
    ASSERT_TRUE(path.append(JtRef<JtNode>(heir->sceneNode())));
    ASSERT_TRUE(path.append(states));
    ASSERT_FALSE(ownsSetting(*heir, GraphObject::stateSettingsAttribute));
    { const GraphicChangeScope scope(path); }
    // The way through the state group decides which settings the scope takes over; graphics and
    // states become own independently of each other.
    EXPECT_TRUE(ownsSetting(*heir, GraphObject::stateSettingsAttribute));
    EXPECT_FALSE(heir->hasOwnGraphics());
    EXPECT_GE(heir->stateChanges, 1);
    EXPECT_EQ(heir->graphicChanges, 0);

    KvPath group;
    ASSERT_TRUE(group.append(JtRef<JtNode>(heir->sceneNode())));
    ASSERT_TRUE(group.append(JtRef<JtNode>(heirTool())));
    // The same object reports a graphic change when the path leads through a graphic group. It
    // does so exactly once, as the counter was still 0 above.
    heir->notifyGraphicPathChanged(group);
    EXPECT_EQ(heir->graphicChanges, 1);
}

TEST_F(ClassAndHeir, ReplacingTheDefaultGraphicTakesAGroupsChildrenAndRedrawsTheViews) {
    OptView view(0x1, root);
    const OpenTestViews open{&view};
    JtRef<KvGraphic> replacement(new KvGraphic);
    JtRef<JtNode> first(new JtGroup);
    JtRef<JtNode> second(new JtGroup);
    replacement->appendChild(first);
    replacement->appendChild(second);
    // An older child that must be gone afterwards: the count of 2 below would be 3 if the new
    // nodes were merely added.
    heir->getDefaultGraphic()->appendChild(JtRef<JtNode>(new JtGroup));
    // The children of the replacement move over, not the replacement group itself, so first and
    // second become direct children of the default group.
    heir->replaceDefaultGraphic(*replacement);
    ASSERT_EQ(heir->getDefaultGraphic()->numChildren(), 2);
    EXPECT_EQ(heir->getDefaultGraphic()->child(0), first.get());
    EXPECT_EQ(heir->getDefaultGraphic()->child(1), second.get());
    // The view looks at root, above the changed object, and is asked to redraw all the same.
    EXPECT_TRUE(view.fullRedrawRequested());
    EXPECT_TRUE(heir->hasOwnGraphics());
    EXPECT_EQ(cls->getDefaultGraphic()->numChildren(), 0);
    heir->clearDefaultGraphic();
    EXPECT_EQ(heir->getDefaultGraphic()->numChildren(), 0);
}

TEST_F(ClassAndHeir, GoingBackToTheClassesGraphicsSharesThemAgain) {
    // Clearing the default group makes all of the heir's graphics own, including Tool, whose part
    // is a copy from now on.
    heir->clearDefaultGraphic();
    ASSERT_TRUE(heir->hasOwnGraphics());
    ASSERT_NE(heirTool()->child(0), part.get());
    // True reports that something was switched. The same call at the end returns false because the
    // heir already inherits.
    EXPECT_TRUE(heir->setGraphicSettingsInheritance(true));
    EXPECT_FALSE(heir->hasOwnGraphics());
    EXPECT_FALSE(ownsSetting(*heir, GraphObject::visibleGraphicsAttribute));
    EXPECT_EQ(heirTool()->child(0), part.get());
    EXPECT_FALSE(heir->setGraphicSettingsInheritance(true));
}

TEST_F(ClassAndHeir, LockingOnAnInheritingObjectMakesItsGraphicsItsOwn) {
    // Hiding a group in the heir is allowed while it shares geometry: the flag sits on its own
    // group node, and the sync below makes just the visible list its own.
    heirTool()->setGraphicFlag(KvGraphic::visible, false);
    heir->syncVisibleGraphicGroups();
    EXPECT_TRUE(ownsSetting(*heir, GraphObject::visibleGraphicsAttribute));
    EXPECT_FALSE(heir->hasOwnGraphics()) << "the visible list alone stays apart";
    EXPECT_FALSE(namesOf(*heir, GraphObject::lockedGraphicsAttribute).retainNames({}))
        << "an inherited list is left as it is";

    heirTool()->setGraphicFlag(KvGraphic::locked, true);
    // Unlike visibility, a lock makes the whole set own: geometry, internal list and locked list.
    // The class's locked list stays empty.
    heir->syncLockedGraphicGroups();
    EXPECT_TRUE(heir->hasOwnGraphics());
    EXPECT_TRUE(ownsSetting(*heir, GraphObject::internalGraphicsAttribute));
    EXPECT_EQ(namesOf(*heir, GraphObject::lockedGraphicsAttribute).value(), Names{"Tool"});
    EXPECT_EQ(namesOf(*cls, GraphObject::lockedGraphicsAttribute).value(), Names{});
}

TEST(GraphicGroupsOfObject, RenamingAFlaggedGroupRenamesItInTheLists) {
    GraphObject* object = GraphObject::createGraphObject(nullptr, nullptr, 4);
    KvGraphic* box = getOrCreateGraphicGroup(*object->sceneNode(), JtString(u"Box"));
    box->setGraphicFlag(KvGraphic::internal, true);
    // The lists are not filled by setting a flag on the node; without this call the name Box would
    // not be expected in the list.
    object->syncInternalGraphicGroups();
    ASSERT_EQ(namesOf(*object, GraphObject::internalGraphicsAttribute).value(), Names{"Box"});
    // Here no sync is needed: renaming a flagged group replaces the old name in the list directly.
    box->setName(u"Housing");
    EXPECT_EQ(namesOf(*object, GraphObject::internalGraphicsAttribute).value(), Names{"Housing"});

    // Housing exists and Gone does not, so applying the list keeps one of the two names and also
    // corrects the list itself.
    namesOf(*object, GraphObject::lockedGraphicsAttribute).set({"Gone", "Housing"});
    object->applyGraphicGroupSettings();
    EXPECT_EQ(namesOf(*object, GraphObject::lockedGraphicsAttribute).value(), Names{"Housing"})
        << "names of groups that no longer exist are dropped";
    EXPECT_TRUE(object->setGraphicSettingsInheritance(true)) << "no origin: stays own";
    EXPECT_TRUE(ownsSetting(*object, GraphObject::internalGraphicsAttribute));
    object->deleteObject();
}

TEST(GraphicGroupsOfObject, SwitchingAutomaticGraphicsOffKeepsTheirGeometry) {
    GraphObject* object = GraphObject::createGraphObject(nullptr, nullptr, 4);
    setSwitchSetting(*object, GraphObject::autoGraphicsActiveAttribute, true);
    // Switching on turns the default group into a generated one that is not up to date, as nothing
    // has been built for it yet.
    object->applyAutoGraphicsSetting();
    KvGraphic* made = object->getDefaultGraphic();
    ASSERT_TRUE(made->hasGraphicFlag(KvGraphic::generated));
    EXPECT_FALSE(object->defaultGraphicValid());
    EXPECT_EQ(object->getGeneratedGroup(0), made);
    // The index counts generated groups, and past the last one the result is null.
    EXPECT_EQ(object->getGeneratedGroup(1), nullptr);
    EXPECT_EQ(object->visitGeneratedGroups([](KvGraphic&) {}), 1);
    made->appendChild(JtRef<JtNode>(new JtGroup));

    setSwitchSetting(*object, GraphObject::autoGraphicsActiveAttribute, false);
    object->applyAutoGraphicsSetting();
    // Switching off just takes the flag away. The same node with its child goes on as user
    // graphics, and with nothing left to generate it counts as valid.
    EXPECT_FALSE(made->hasGraphicFlag(KvGraphic::generated));
    EXPECT_EQ(made->numChildren(), 1);
    EXPECT_TRUE(object->defaultGraphicValid());
    EXPECT_EQ(object->getGeneratedGroup(0), nullptr);
    EXPECT_TRUE(object->hasUserGraphics());
    object->deleteObject();
}

TEST_F(ClassAndHeir, AJtFileGoesIntoTheNamedGroupOfTheObjectsOwnGraphics) {
    const TempFolder folder;
    writeJtFile(*twoPartAssembly(), folder / "press.jt");
    std::string error;
    // Null means failure, with the reason in error. The group Fixture does not exist beforehand
    // and is created by the import.
    JtGroup* imported = heir->importGraphicFile((folder / "press.jt").string(), u"Fixture", error);
    ASSERT_NE(imported, nullptr) << error;
    KvGraphic* fixture = findGraphicGroup(*heir->sceneNode(), u"Fixture");
    ASSERT_NE(fixture, nullptr);
    ASSERT_EQ(fixture->numChildren(), 1);
    EXPECT_EQ(fixture->child(0), imported);
    // The expected node name equals the file name without its ending.
    EXPECT_EQ(getJtNodeName(*imported).toUtf8(), "press");
    EXPECT_EQ(imported->numChildren(), 2);
    EXPECT_TRUE(heir->hasOwnGraphics());
    EXPECT_EQ(findGraphicGroup(*cls->sceneNode(), u"Fixture"), nullptr);
}

TEST_F(ClassAndHeir, ACorruptJtFileLeavesTheGroupsAsTheyWere) {
    const TempFolder folder;
    writeJtFile(*twoPartAssembly(), folder / "whole.jt");
    const std::string whole = TempFolder::read(folder / "whole.jt");
    // Dropping the last 9 bytes leaves a file that starts correctly and breaks off at the end, so
    // the error shows late in reading.
    TempFolder::write(folder / "cut.jt", whole.substr(0, whole.size() - 9));
    const Names before = listGraphicGroupNames(*heir->sceneNode());
    std::string error;
    // The file has to be read completely before the group is created or the graphics become own;
    // otherwise a failed import would leave an empty Fixture group or private copies behind.
    EXPECT_EQ(heir->importGraphicFile((folder / "cut.jt").string(), u"Fixture", error), nullptr);
    EXPECT_EQ(listGraphicGroupNames(*heir->sceneNode()), before);
    EXPECT_FALSE(heir->hasOwnGraphics()) << "nothing was changed, so nothing became own";
    EXPECT_EQ(heirTool()->child(0), part.get());
    EXPECT_EQ(heir->graphicChanges, 0);
}

TEST(GraphicGroupsOfObject, TheGroupListNamesEachUserGroupByItsFlags) {
    GraphObject* object = GraphObject::createGraphObject(nullptr, nullptr, 4);
    Names entries;
    // A value that the call must overwrite, so the 0 expected below cannot be a leftover.
    int selected = -2;
    EXPECT_FALSE(object->fillGraphicGroupCombo(entries, selected, false));
    EXPECT_EQ(entries, Names{"default (external)"});
    EXPECT_EQ(selected, 0);
    // Takes the default group out of the list, so the entries further down begin at index 0 with
    // Hidden.
    object->getDefaultGraphic()->setGraphicFlag(KvGraphic::generated, true);
    EXPECT_FALSE(object->fillGraphicGroupCombo(entries, selected, false));
    EXPECT_EQ(entries, Names{}) << "generated geometry takes none";

    KvGraphic* hidden = getOrCreateGraphicGroup(*object->sceneNode(), JtString(u"Hidden"));
    hidden->setGraphicFlag(KvGraphic::internal, true);
    KvGraphic* shown = getOrCreateGraphicGroup(*object->sceneNode(), JtString(u"Shown"));
    shown->setGraphicFlag(KvGraphic::visible, true);
    KvGraphic* inside = getOrCreateGraphicGroup(*object->sceneNode(), JtString(u"Inside"));
    inside->setGraphicFlag(KvGraphic::visible, true);
    inside->setGraphicFlag(KvGraphic::internal, true);
    // The result was false with one entry and with none, and is true now that three groups can be
    // chosen from.
    EXPECT_TRUE(object->fillGraphicGroupCombo(entries, selected, false));
    EXPECT_EQ(entries,
              (Names{"Hidden (internal, not visible)", "Shown (external)", "Inside (internal)"}));
    EXPECT_EQ(selected, 2) << "the first one that is visible and internal ends the search";
    shown->setGraphicFlag(KvGraphic::internal, false);
    // With this and the next line Hidden becomes visible and external, so with false it is
    // selected ahead of Inside, and with true Inside at 2 wins.
    hidden->setGraphicFlag(KvGraphic::visible, true);
    hidden->setGraphicFlag(KvGraphic::internal, false);
    object->fillGraphicGroupCombo(entries, selected, false);
    EXPECT_EQ(selected, 0) << "a visible first group is taken at once";
    object->fillGraphicGroupCombo(entries, selected, true);
    EXPECT_EQ(selected, 2) << "unless an internal one is wanted";

    // The lookup goes by the name in front of the bracket and ignores upper and lower case. Hidden
    // is external and visible by now, yet its old text still finds it, and Inside is found under
    // endings that do not fit its flags.
    for (const auto& [text, group] : {std::pair{"Hidden (internal, not visible)", hidden},
                                      {"shown (external)", shown},
                                      {"Inside (internal)", inside},
                                      {"Inside (internal, not visible)", inside},
                                      {"Inside (external, not visible)", inside},
                                      {"Shown (external)", shown}})
        EXPECT_EQ(object->findGraphicGroupByComboText(text), group) << text;
    EXPECT_EQ(object->findGraphicGroupByComboText("Nowhere (external)"), nullptr);
    // A text without a bracketed ending has no group name to take out and gives null as well.
    EXPECT_EQ(object->findGraphicGroupByComboText("x"), nullptr);
    object->deleteObject();
}

TEST(GraphicGroupsOfObject, SceneNodesMoveBetweenContentsAndShowPerView) {
    GraphObject* root = GraphObject::createGraphObject(nullptr, nullptr, 4);
    GraphObject* first = GraphObject::createGraphObject(root, nullptr, 4);
    GraphObject* second = GraphObject::createGraphObject(root, nullptr, 4);
    GraphObject* child = GraphObject::createGraphObject(nullptr, nullptr, 4);
    // Child was created without a parent object; this hangs its scene node into the content node
    // of first.
    child->attachSceneNodeToParent(first);
    KvContent* firstContent = first->getContentNode();
    ASSERT_NE(firstContent, nullptr);
    EXPECT_EQ(firstContent->findChild(child->sceneNode()), 0);
    child->attachSceneNodeToParent(first);
    EXPECT_EQ(firstContent->numChildren(), 1) << "under the same parent nothing moves";
    // A node moves rather than being shown twice: the content of first is empty once second has
    // it.
    child->attachSceneNodeToParent(second);
    EXPECT_EQ(firstContent->numChildren(), 0);
    EXPECT_EQ(second->getContentNode()->findChild(child->sceneNode()), 0);

    GraphObject* inner = GraphObject::createGraphObject(second, nullptr, 4);
    setSwitchSetting(*inner, GraphObject::internalAttribute, true);
    inner->updateViewVisibility();
    EXPECT_EQ(inner->sceneNode()->travMask(), 0u) << "no view open: an internal object is hidden";

    // The first argument is the bit of the view in a node's traversal mask, so 0x1 stands for the
    // view on second and 0x2 for the view on root.
    OptView onSecond(0x1, second);
    OptView onRoot(0x2, root);
    {
        const OpenTestViews open{&onSecond, &onRoot};
        inner->updateViewVisibility();
        EXPECT_EQ(inner->sceneNode()->travMask(), 0x1u) << "shown only in the view on its parent";
        // Hiding the content of second clears bit 0x2 but leaves 0x1, because the view that has
        // second as its root goes on showing what is inside.
        setSwitchSetting(*second, GraphObject::showContentAttribute, false);
        EXPECT_TRUE(second->applyContentVisibility());
        EXPECT_EQ(second->getContentNode()->travMask(), 0x1u);
        EXPECT_FALSE(inner->applyContentVisibility()) << "no content node";
        EXPECT_TRUE(GraphObject::isViewRoot(second));
        // One view alone has second as its root, so the question about several views is answered
        // with false.
        EXPECT_FALSE(GraphObject::isViewRootOfSeveralViews(second));
    }
    // Child has no parent object, so the test deletes it itself, and does so while second, whose
    // content holds its node, still exists.
    child->deleteObject();
    root->deleteObject();
}

TEST(GraphicGroupsOfObject, OlderLoadedNodesGetTheirPlainGeometryIntoTheDefaultGroup) {
    for (const auto& [version, intoDefault] : {std::pair{std::array<int, 4>{1, 3, 0, 5}, true},
                                               {std::array<int, 4>{1, 3, 0, 6}, false}}) {
        GraphObject* object = GraphObject::createGraphObject(nullptr, nullptr, 4);
        GraphObject* child = GraphObject::createGraphObject(object, nullptr, 4);
        JtRef<KvObject> loaded(new KvObject);
        // Geometry hanging directly below the scene node, outside the graphic groups; this is what
        // the older version has to have moved.
        loaded->appendChild(JtRef<JtNode>(new JtGroup));
        getOrCreateGraphicGroup(*loaded, JtString());
        // The loaded node takes the place of the object's present scene node. It must then point
        // back to the object and take over the content, or child would vanish from the scene.
        object->attachLoadedSceneNode(loaded, version);
        EXPECT_EQ(object->sceneNode(), loaded.get());
        EXPECT_EQ(loaded->getGraphObject(), object);
        const KvGraphic* defaultGroup = object->getDefaultGraphic();
        ASSERT_NE(defaultGroup, nullptr);
        EXPECT_EQ(defaultGroup->numChildren(), intoDefault ? 1 : 0) << version[3];
        ASSERT_NE(object->getContentNode(), nullptr);
        EXPECT_EQ(object->getContentNode()->findChild(child->sceneNode()), 0)
            << "the children's nodes move along";
        object->deleteObject();
    }
}

} // namespace
