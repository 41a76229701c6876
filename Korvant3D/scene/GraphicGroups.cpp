/*
 * Manages the graphic groups of an object node: finding them, creating them, setting their flags,
 * and comparing, copying or restoring them. Everything rests on one rule, that these groups stand
 * in front of the node's other children without a gap; walks therefore stop at the first child
 * that is no graphic group, and insertions and removals must keep that order. Index 0 is the
 * default group, which is emptied rather than removed when groups are copied over. Flags are
 * stored in the group first, and the views' masks are brought up to date afterwards.
 */
#include "Korvant3D/scene/GraphicGroups.h"

#include "Korvant3D/model/Attribute_Bool.h"
#include "Korvant3D/model/GraphObject.h"
#include "Korvant3D/scene/KvGraphic.h"
#include "Korvant3D/scene/KvObject.h"
#include "Korvant3D/scene/NodeNames.h"
#include "Korvant3D/scene/NodePropertyKeys.h"
#include "Korvant3D/scene/NodeTransforms.h"
#include "Korvant3D/scene/OptViewList.h"
#include "Korvant3D/scene/SceneCopy.h"
#include "Korvant3D/scene/SceneNodeFunctions.h"
#include "Korvant3D/scene/StairsCreationParameters.h"
#include "KorvantCore/util/NameCompare.h"

#include <algorithm>
#include <string>

namespace {

// Compares the type itself instead of asking isA, so a class derived from KvGraphic does not count
// as a graphic group.
bool isGraphicGroup(const JtNode* node) {
    return node && node->type() == KvGraphic::classType();
}

// Calls the step for every graphic group of the node, in order.
template <class Step> void forEachGraphicGroup(const KvObject& node, Step step) {
    // The children are looked up afresh in each round, so a step must not insert or remove graphic
    // groups, or the walk would skip or repeat some.
    for (int i = 0; KvGraphic* group = graphicGroupAt(node, i); ++i)
        step(*group);
}

std::vector<std::string> listGroups(const KvObject& node, std::uint8_t flag) {
    std::vector<std::string> names;
    forEachGraphicGroup(node, [&](const KvGraphic& group) {
        // A flag of 0 means no filter; otherwise the group must have the flag's bit set.
        if (flag == 0 || (group.graphicFlags() & flag) != 0)
            names.push_back(getJtNodeName(group).toUtf8());
    });
    return names;
}

// Sets the flag on the named groups and clears it on the others, so an empty list clears it
// everywhere. Names are compared exactly here, unlike the search without regard to case in
// findGraphicGroup: "Wall" in the list does not reach a group "wall".
void applyFlagList(const KvObject& node, const std::vector<std::string>& names,
                   KvGraphic::GraphicFlag flag, bool updateViews) {
    forEachGraphicGroup(node, [&](KvGraphic& group) {
        const std::string name = getJtNodeName(group).toUtf8();
        const bool on = std::find(names.begin(), names.end(), name) != names.end();
        group.setGraphicFlag(flag, on);
        // The new flag must already be stored in the group when the views are updated.
        if (updateViews)
            updateGraphicGroupInViews(group, on);
    });
}

} // namespace

const JtString& stateGroupDisplayName() {
    static const JtString name(u"states");
    return name;
}

KvGraphic* graphicGroupAt(const KvObject& node, int index) {
    JtNode* child = node.child(index);
    return isGraphicGroup(child) ? static_cast<KvGraphic*>(child) : nullptr;
}

KvGraphic* findGraphicGroup(const KvObject& node, const JtString& name) {
    const std::string wanted = name.toUtf8();
    for (int i = 0; KvGraphic* group = graphicGroupAt(node, i); ++i) {
        const std::string groupName = getJtNodeName(*group).toUtf8();
        if (compareNamesNoCase(groupName.c_str(), wanted.c_str()) == 0)
            return group;
    }
    return nullptr;
}

// Looks at direct children only; stairs deeper in the tree are not collected. The kind letter 'S'
// is checked first because the static_cast rests on it.
void visitStairs(const JtGroup& group, std::vector<FCoordinate3DPair>& runs,
                 const Matrix4d& matrix) {
    for (int i = 0; JtNode* child = group.child(i); ++i) {
        const JtRef<GraphicCreationParameters> parameters = getGraphicCreationParameters(*child);
        if (parameters && parameters->kind() == u'S')
            static_cast<const StairsCreationParameters&>(*parameters)
                .addStairsConnection(runs, getNodeTransform(*child).mult(matrix));
    }
}

KvGraphic* getDefaultGraphicGroup(const KvObject& node) {
    return graphicGroupAt(node, 0);
}

// Searches from the back, so children behind the groups are passed over. As the groups lead, the
// result plus 1 is both their number and the place where a new one goes; -1 gives 0.
int lastGraphicGroupIndex(const KvObject& node) {
    for (int i = node.numChildren() - 1; i >= 0; --i) {
        if (isGraphicGroup(node.child(i)))
            return i;
    }
    return -1;
}

JtString makeUniqueGraphicGroupName(const KvObject& node, const JtString& name) {
    if (name == stateGroupDisplayName())
        return JtString(name.text() + u"1");
    JtString candidate = name;
    // With "Wall" and "wall1" present, "wall" is taken because case does not count, "wall1" is
    // taken too, and "wall2" is returned. The digits are added to the original name each time, so
    // they do not pile up.
    for (int counter = 1; findGraphicGroup(node, candidate); ++counter) {
        const std::string digits = std::to_string(counter);
        candidate = JtString(name.text() + std::u16string(digits.begin(), digits.end()));
    }
    return candidate;
}

// An empty name asks for the default group. The raw pointer returned for a new group counts on the
// node holding a reference once insertChild has succeeded; a failed insert gives null and the
// group is released.
KvGraphic* getOrCreateGraphicGroup(KvObject& node, const JtString& name) {
    if (KvGraphic* found =
            name.isEmpty() ? getDefaultGraphicGroup(node) : findGraphicGroup(node, name))
        return found;
    if (getDefaultGraphicGroup(node)) {
        JtRef<KvGraphic> group(new KvGraphic(makeUniqueGraphicGroupName(node, name)));
        group->setTravMask(0);
        return node.insertChild(lastGraphicGroupIndex(node) + 1, group) ? group.get() : nullptr;
    }
    // The first group goes to index 0, in front of whatever other children exist, and is made
    // without a name; the requested name is not used.
    JtRef<KvGraphic> group(new KvGraphic);
    return node.insertChild(0, group) ? group.get() : nullptr;
}

// False for a null object, a missing attribute or one that is not a boolean. The class is compared
// before the cast, which depends on it.
static bool objectShowsContent(const GraphObject* object) {
    const Attribute* attribute =
        object ? object->attribute(GraphObject::showContentAttribute) : nullptr;
    return attribute && attribute->getMetaClass() == &Attribute_Bool::myClass &&
           static_cast<const Attribute_Bool*>(attribute)->value();
}

KvGraphic* findFirstUserGraphicGroup(const KvObject& node) {
    for (int i = 0; KvGraphic* group = graphicGroupAt(node, i); ++i)
        if (!group->hasGraphicFlag(KvGraphic::generated))
            return group;
    return nullptr;
}

bool hasSeveralUserGraphicGroups(const KvObject& node) {
    int users = 0;
    forEachGraphicGroup(node, [&](const KvGraphic& group) {
        if (!group.hasGraphicFlag(KvGraphic::generated))
            ++users;
    });
    return users >= 2;
}

std::vector<std::string> listGraphicGroupNames(const KvObject& node) {
    return listGroups(node, 0);
}

std::vector<std::string> listVisibleGraphicGroups(const KvObject& node) {
    return listGroups(node, KvGraphic::visible);
}

std::vector<std::string> listInternalGraphicGroups(const KvObject& node) {
    return listGroups(node, KvGraphic::internal);
}

std::vector<std::string> listLockedGraphicGroups(const KvObject& node) {
    return listGroups(node, KvGraphic::locked);
}

void applyVisibleGraphicGroups(const KvObject& node, const std::vector<std::string>& names) {
    applyFlagList(node, names, KvGraphic::visible, true);
}

void applyInternalGraphicGroups(const KvObject& node, const std::vector<std::string>& names) {
    applyFlagList(node, names, KvGraphic::internal, true);
}

void applyLockedGraphicGroups(const KvObject& node, const std::vector<std::string>& names) {
    applyFlagList(node, names, KvGraphic::locked, false);
}

// A name that fits no group hides all of them.
void showOnlyGraphicGroup(const KvObject& node, const std::string& name) {
    applyFlagList(node, {name}, KvGraphic::visible, true);
}

void clearGeneratedFlags(const KvObject& node) {
    forEachGraphicGroup(
        node, [](KvGraphic& group) { group.setGraphicFlag(KvGraphic::generated, false); });
}

void applyVisibilityToGraphicGroups(const KvObject& node) {
    const GraphObject* object = node.getGraphObject();
    if (!object)
        return;
    const bool showContent = objectShowsContent(object);
    forEachGraphicGroup(node, [&](KvGraphic& group) { group.applyVisibility(showContent); });
}

void applyGraphicGroupsInView(const KvObject& node, const OptView& view) {
    const GraphObject* object = node.getGraphObject();
    // A node without object is still handled here: it is not the view's root and does not show its
    // content, unlike in applyVisibilityToGraphicGroups, which returns early.
    const bool isViewRoot = object && view.object() == object;
    const bool showContent = objectShowsContent(object);
    forEachGraphicGroup(node, [&](KvGraphic& group) {
        group.applyVisibilityInView(view, isViewRoot, view.showsExternalGraphics(), showContent);
    });
}

void updateGraphicGroupInViews(KvGraphic& group, bool flag) {
    const KvObject* owner = findOwningKvObject(group);
    const GraphObject* object = owner ? owner->getGraphObject() : nullptr;
    // Only this branch uses the flag argument; with an object, the masks come from applyVisibility
    // and applyVisibilityInView.
    if (!object) {
        group.setTravMask(flag ? JtNode::allViews : 0);
        return;
    }
    const bool showContent = objectShowsContent(object);
    // The general visibility is applied first and each open view's own answer after it, so that
    // the view's answer is the one that stays.
    group.applyVisibility(showContent);
    const std::vector<OptView*>& views = OptViewList::views();
    for (auto view = views.rbegin(); view != views.rend(); ++view)
        group.applyVisibilityInView(**view, (*view)->object() == object,
                                    (*view)->showsExternalGraphics(), showContent);
}

bool haveSameGraphicGroups(const KvObject& a, const KvObject& b) {
    // Two nodes without graphic groups both give -1; the loop then does not run and they count as
    // the same.
    const int last = lastGraphicGroupIndex(a);
    if (last != lastGraphicGroupIndex(b))
        return false;
    for (int i = 0; i <= last; ++i) {
        const auto& group = static_cast<const KvGraphic&>(*a.child(i));
        const JtNode* other = b.child(i);
        if (!other || other->type() != KvGraphic::classType())
            return false;
        const auto& otherGroup = static_cast<const KvGraphic&>(*other);
        // A group renamed in its own graphics is no longer its origin's, empty as it may be.
        if (group.name() != otherGroup.name())
            return false;
        const bool generated = group.hasGraphicFlag(KvGraphic::generated);
        if (generated != otherGroup.hasGraphicFlag(KvGraphic::generated))
            return false;
        // Generated groups are compared by name and flag alone; their geometry may differ.
        if (!generated && !isSameGeometry(group, otherGroup))
            return false;
    }
    return true;
}

void copyGraphicGroupsFrom(KvObject& target, const KvObject& source, bool share) {
    // Dropping the target's groups first would lose the very groups to be copied.
    if (&target == &source)
        return;
    // Walks from the back so that a removal does not shift the indices still to be visited. With
    // groups 0, 1 and 2, all the user's, 2 and 1 are removed and 0 is emptied.
    for (int i = lastGraphicGroupIndex(target); i >= 0; --i) {
        auto* group = static_cast<KvGraphic*>(target.child(i));
        if (group->hasGraphicFlag(KvGraphic::generated))
            continue;
        if (i == 0)
            group->removeAllChildren();
        else
            target.removeChild(i);
    }
    for (int i = 0; const KvGraphic* from = graphicGroupAt(source, i); ++i) {
        // The source's default group goes to the target's default group whatever the two are
        // called; the others are matched by name, and a missing one is created behind the last
        // group.
        KvGraphic* to = i == 0 ? getOrCreateGraphicGroup(target, JtString())
                               : getOrCreateGraphicGroup(target, getJtNodeName(*from));
        if (!to)
            continue;
        copyNodeAttributes(*from, *to);
        to->setGraphicFlag(KvGraphic::internal, from->hasGraphicFlag(KvGraphic::internal));
        updateGraphicGroupInViews(*to, to->hasGraphicFlag(KvGraphic::internal));
        to->setGraphicFlag(KvGraphic::locked, from->hasGraphicFlag(KvGraphic::locked));
        to->setGraphicFlag(KvGraphic::visible, from->hasGraphicFlag(KvGraphic::visible));
        // For a target without an object each update overwrites the whole mask, so this one,
        // coming after the internal flag's, decides: the group is shown exactly when it is
        // visible.
        updateGraphicGroupInViews(*to, to->hasGraphicFlag(KvGraphic::visible));
        to->setGraphicFlag(KvGraphic::generated, from->hasGraphicFlag(KvGraphic::generated));
        // Flags and attributes are taken over by now; leaving here is what keeps the children the
        // target's own group has.
        if (from->hasGraphicFlag(KvGraphic::generated))
            continue;
        to->removeAllChildren();
        copyGroupChildren(*from, *to, share);
    }
    target.setGraphicsLoaded(source.graphicsLoaded());
}

// Source and target must be different groups: the number of children is read anew in each round,
// so appending to the source itself would never end.
void copyGroupChildren(const KvGraphic& source, KvGraphic& target, bool share) {
    // Shared, an engine group is copied shallowly so that only its geometry is shared.
    for (int i = 0; i < source.numChildren(); ++i) {
        const JtNode& child = *source.child(i);
        if (!share)
            target.appendChild(deepCopySceneSubtree(child));
        else if (child.isA(KvGroup::classType()))
            target.appendChild(copySceneSubtree(child));
        else
            target.appendChild(JtRef<JtNode>(source.child(i)));
    }
}

// The groups stay where they are; the references keep them alive even if the node drops them
// before restoreGraphicGroups.
std::vector<JtRef<KvGraphic>> takeGraphicGroups(const KvObject& node) {
    std::vector<JtRef<KvGraphic>> groups;
    forEachGraphicGroup(node, [&](KvGraphic& group) { groups.emplace_back(&group); });
    return groups;
}

// Removes every child from the last graphic group down to index 0, which hits only graphic groups
// as long as they lead. Putting the kept ones back at 0, 1, 2 and so on places them in front of
// the remaining children again.
void restoreGraphicGroups(KvObject& node, const std::vector<JtRef<KvGraphic>>& groups) {
    for (int i = lastGraphicGroupIndex(node); i >= 0; --i)
        node.JtGroup::removeChild(i);
    for (std::size_t i = 0; i < groups.size(); ++i)
        node.insertChild(static_cast<int>(i), groups[i]);
}
