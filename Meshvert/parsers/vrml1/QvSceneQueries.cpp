/*
 * Answers questions about a scene tree by recursive walks that visit a child before its own
 * subtree. Two templates do the common work: firstWhere stops at the first match, forEachBelow
 * visits everything. The numbered searches recurse by themselves, because they carry a counter by
 * reference through the whole walk. The group passed in is a starting point and is not itself
 * tested.
 */
#include "Meshvert/parsers/vrml1/QvSceneQueries.h"

#include "Meshvert/parsers/vrml1/QvGroup.h"

#include <algorithm>
#include <array>

namespace meshvert {

namespace {

// asGroup casts on the strength of this list, so a kind may stand here only if its nodes are
// QvGroup objects.
constexpr std::array groupKinds{QvNodeType::Group,
                                QvNodeType::LOD,
                                QvNodeType::Separator,
                                QvNodeType::Switch,
                                QvNodeType::TransformSeparator,
                                QvNodeType::WWWAnchor,
                                QvNodeType::WWWInline,
                                QvNodeType::Unknown};
constexpr std::array shapeKinds{
    QvNodeType::AsciiText,      QvNodeType::Cone,           QvNodeType::Cube,  QvNodeType::Cylinder,
    QvNodeType::IndexedFaceSet, QvNodeType::IndexedLineSet, QvNodeType::Sphere};

template <std::size_t N> bool isOneOf(const QvNode* node, const std::array<QvNodeType, N>& kinds) {
    return node && std::find(kinds.begin(), kinds.end(), node->type()) != kinds.end();
}

// Gives null for a node that is not a group. The walks pass that on to themselves, and their null
// check ends the descent at a leaf.
const QvGroup* asGroup(const QvNode* node) {
    return isQvGroupNode(node) ? static_cast<const QvGroup*>(node) : nullptr;
}

// The first node depth-first for which the test holds, or null.
template <typename Test> QvNode* firstWhere(const QvGroup* group, const Test& test) {
    if (!group)
        return nullptr;
    for (int i = 0; i < group->getNumChildren(); ++i) {
        QvNode* child = group->getChild(i);
        if (test(child))
            return child;
        if (QvNode* found = firstWhere(asGroup(child), test))
            return found;
    }
    return nullptr;
}

// Calls visit for every node below the group, depth-first.
template <typename Visit> void forEachBelow(const QvGroup* group, const Visit& visit) {
    if (!group)
        return;
    for (int i = 0; i < group->getNumChildren(); ++i) {
        QvNode* child = group->getChild(i);
        visit(child);
        forEachBelow(asGroup(child), visit);
    }
}

} // namespace

bool isQvGroupNode(const QvNode* node) {
    return isOneOf(node, groupKinds);
}

bool isQvShapeNode(const QvNode* node) {
    return isOneOf(node, shapeKinds);
}

bool containsKind(const QvGroup* group, QvNodeType kind) {
    return firstOfKind(group, kind);
}

// Looks at direct children only, unlike containsKind, which searches the whole subtree.
bool hasChildOfKind(const QvGroup* group, QvNodeType kind) {
    if (!group)
        return false;
    for (int i = 0; i < group->getNumChildren(); ++i) {
        if (group->getChild(i)->type() == kind)
            return true;
    }
    return false;
}

bool containsShape(const QvGroup* group) {
    return firstWhere(group, isQvShapeNode);
}

int countKind(const QvGroup* group, QvNodeType kind) {
    int count = 0;
    // The comparison adds 1 or 0.
    forEachBelow(group, [&](const QvNode* node) { count += node->type() == kind; });
    return count;
}

void collectKind(const QvGroup* group, std::span<QvNode*> nodes, QvNodeType kind, int& index) {
    forEachBelow(group, [&](QvNode* node) {
        if (node->type() != kind)
            return;
        // The index advances even when the node does not fit, so it ends at its start plus the
        // number of matches: three matches from index 0 with room for two store two and leave 3.
        if (index >= 0 && static_cast<std::size_t>(index) < nodes.size())
            nodes[static_cast<std::size_t>(index)] = node;
        ++index;
    });
}

QvNode* firstOfKind(const QvGroup* group, QvNodeType kind) {
    return firstWhere(group, [kind](const QvNode* node) { return node->type() == kind; });
}

QvNode* findNthFaceSet(const QvGroup* group, int n, int& counter) {
    if (!group)
        return nullptr;
    for (int i = 0; i < group->getNumChildren(); ++i) {
        QvNode* child = group->getChild(i);
        // The order of the test matters: the counter moves only for a face set, and since it is
        // shared with the recursion the numbering runs on across groups.
        if (child->type() == QvNodeType::IndexedFaceSet && ++counter == n)
            return child;
        if (QvNode* found = findNthFaceSet(asGroup(child), n, counter))
            return found;
    }
    return nullptr;
}

int findNthNodeOfType(const QvGroup* group, QvNodeType kind, int n, int& counter) {
    if (!group)
        return -1;
    // Take a group with a match A and then a child group with matches B and C. For n = 3 and a
    // counter of 0, A makes it 1, the child group is entered at 1, C makes it 3, and 1 is
    // returned. C is thus match 3 - 1 = 2 of its group. A counter starting at 0 or more keeps -1
    // free to mean none.
    const int onEntry = counter;
    for (int i = 0; i < group->getNumChildren(); ++i) {
        const QvNode* child = group->getChild(i);
        if (child->type() == kind && ++counter == n)
            return onEntry;
        const int found = findNthNodeOfType(asGroup(child), kind, n, counter);
        if (found != -1)
            return found;
    }
    return -1;
}

QvNode* inForceOfKind(const QvGroup* group, QvNodeType kind, const QvNode* target) {
    if (!group)
        return nullptr;
    QvNode* last = nullptr;
    for (int i = 0; i < group->getNumChildren(); ++i) {
        QvNode* child = group->getChild(i);
        // Compared with the target before the kind is looked at, so a target of that same kind
        // gets the one before it and not itself. For M1, target, M2 the answer is M1.
        if (child == target && last)
            return last;
        if (child->type() == kind)
            last = child;
    }
    // Reached when the target is not among the children or has no node of the kind before it.
    bool hasGroups = false;
    for (int i = 0; i < group->getNumChildren(); ++i) {
        if (const QvGroup* childGroup = asGroup(group->getChild(i))) {
            hasGroups = true;
            if (QvNode* found = inForceOfKind(childGroup, kind, target))
                return found;
        }
    }
    // The last one found here is used only at the bottom of the tree; a group with child groups
    // leaves the answer to them.
    return hasGroups ? nullptr : last;
}

QvAtom findDefName(const QvGroup* group) {
    QvAtom result;
    if (!group)
        return result;
    for (int i = 0; i < group->getNumChildren(); ++i) {
        const QvNode* child = group->getChild(i);
        // A name on a direct child ends the search at once, even after a name was found deeper: an
        // unnamed group holding "A", followed by a child named "B", gives "B".
        if (!child->nodeName().isEmpty())
            return child->nodeName();
        if (const QvGroup* childGroup = asGroup(child))
            result = findDefName(childGroup);
    }
    return result;
}

} // namespace meshvert
