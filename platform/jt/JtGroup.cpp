/*
 * Keeps an ordered list of child nodes in which one node may sit under several groups, or several
 * times under the same one. Each slot holds a counted reference and is paired with one addParent
 * on entry and one detach on exit, so code that changes the list must keep both sides in step.
 * Insertion and replacement first search below the candidate node, which keeps the graph free of
 * cycles. Successful edits set the modified flag; refused ones leave the list untouched.
 */
#include "platform/jt/JtGroup.h"

#include "platform/jt/JtErrorState.h"
#include "platform/jt/JtHierarchy.h"

#include <algorithm>
#include <unordered_set>

const JtType* JtGroup::classType() {
    static const JtType type(Jt::toolkitTypeId(5), "JtGroup", JtNode::classType(), sizeof(JtGroup),
                             Jt::createDefault<JtGroup>);
    return &type;
}

// The copy shares the child nodes instead of cloning them, so each child gains this group as a
// further parent.
JtGroup::JtGroup(const JtGroup& other) : JtNode(other), children_(other.children_) {
    for (const JtRef<JtNode>& child : children_)
        child->addParent(this);
}

JtGroup::~JtGroup() {
    for (const JtRef<JtNode>& child : children_)
        detach(*child);
}

bool JtGroup::canAdopt(const JtNode* node) const {
    return node && !reaches(*node, *this);
}

// Depth-first search with its own stack, going down through group children and instance originals.
// The start node counts as reached, so a group cannot adopt itself. If A holds B, adding A to B
// pops A, pushes B, finds the target and is refused.
bool JtGroup::reaches(const JtNode& from, const JtNode& target) {
    std::vector<const JtNode*> pending{&from};
    std::unordered_set<const JtNode*> seen;
    while (!pending.empty()) {
        const JtNode* node = pending.back();
        pending.pop_back();
        if (node == &target)
            return true;
        // Shared subtrees are expanded once, however many paths lead to them.
        if (!seen.insert(node).second)
            continue;
        if (const auto* group = dynamic_cast<const JtGroup*>(node)) {
            for (const JtRef<JtNode>& child : group->children_)
                pending.push_back(child.get());
        } else if (const auto* instance = dynamic_cast<const JtInstanceNode*>(node)) {
            if (instance->original())
                pending.push_back(instance->original());
        }
    }
    return false;
}

bool JtGroup::appendChild(const JtRef<JtNode>& node) {
    // Through the override, so that a subclass's rule on its children holds either way.
    return insertChild(numChildren(), node);
}

bool JtGroup::insertChild(int index, const JtRef<JtNode>& node) {
    // An index equal to the child count is valid and appends: with 3 children, 0 to 3 are
    // accepted.
    if (index < 0 || index > numChildren() || !canAdopt(node.get()))
        return false;
    children_.insert(children_.begin() + index, node);
    node->addParent(this);
    setModifiedFlag(true);
    return true;
}

JtNode* JtGroup::child(int index) const {
    return index >= 0 && index < numChildren() ? children_[index].get() : nullptr;
}

int JtGroup::findChild(const JtNode* node) const {
    auto found = std::find_if(children_.begin(), children_.end(),
                              [&](const JtRef<JtNode>& held) { return held.get() == node; });
    return found == children_.end() ? -1 : static_cast<int>(found - children_.begin());
}

bool JtGroup::removeChild(int index) {
    if (index < 0 || index >= numChildren()) {
        JtErrorState::throwStdError("JtGroup", "removeChild",
                                    "(index >= 0) && (index < JtInt32(_childList.size()))", 1);
        return false;
    }
    // The child may die with its last holder: detach it while it is still held.
    JtRef<JtNode> removed = children_[index];
    children_.erase(children_.begin() + index);
    detach(*removed);
    setModifiedFlag(true);
    return true;
}

// Takes out only the first slot holding the node. An absent node gives false without raising an
// error, unlike a bad index.
bool JtGroup::removeChild(JtNode* node) {
    const int index = findChild(node);
    return index >= 0 && JtGroup::removeChild(index);
}

// Avoids shifting the tail but changes the order: removing index 1 of A, B, C, D leaves A, D, C.
// The caller must pass a valid index, as none is checked here.
void JtGroup::removeChildMovingLast(int index) {
    JtRef<JtNode> removed = children_[index];
    children_[index] = children_.back();
    children_.pop_back();
    detach(*removed);
    setModifiedFlag(true);
}

bool JtGroup::replaceChild(int index, const JtRef<JtNode>& node) {
    if (index < 0 || index >= numChildren() || !canAdopt(node.get()))
        return false;
    JtRef<JtNode> replaced = children_[index];
    children_[index] = node;
    node->addParent(this);
    detach(*replaced);
    setModifiedFlag(true);
    return true;
}

void JtGroup::removeAllChildren() {
    if (children_.empty())
        return;
    std::vector<JtRef<JtNode>> removed;
    // The group is already empty while its former children are detached, and the local list keeps
    // them alive until then.
    removed.swap(children_);
    for (const JtRef<JtNode>& child : removed)
        detach(*child);
    setModifiedFlag(true);
}

JtBBox JtGroup::bBoxRaw() const {
    JtBBox box;
    for (const JtRef<JtNode>& child : children_)
        box.extendBy(child->bBox());
    return box;
}

JtRef<JtBase> JtGroup::_virtualClone() const {
    return new JtGroup(*this);
}

// Counts the list's reserved slots, not the child nodes themselves.
std::size_t JtGroup::_memSize(bool withOwned) const {
    return JtNode::_memSize(withOwned) +
           (withOwned ? children_.capacity() * sizeof(JtRef<JtNode>) : 0);
}

std::vector<std::int32_t> JtGroup::storedFields() const {
    return {};
}

// Matches storedFields, which writes nothing: any field at all is rejected.
bool JtGroup::restoreFields(std::span<const std::int32_t> fields) {
    return fields.empty();
}
