/*
 * Lets a path grow and shrink only at its end, where append checks that the new node is a child of
 * the current last one; setPath leaves the building to JtPathKey.
 */
#include "platform/jt/JtPath.h"

#include "platform/jt/JtGroup.h"
#include "platform/jt/JtPathKey.h"

#include <algorithm>

JtPath::~JtPath() = default;

bool JtPath::append(const JtRef<JtNode>& node) {
    if (!node)
        return false;
    if (JtNode* tail = last()) {
        // The type test must come first, as the cast below is valid only for a group. An empty
        // path skips both tests and takes any node.
        if (!tail->isA(JtGroup::classType()) ||
            static_cast<const JtGroup*>(tail)->findChild(node.get()) < 0)
            return false;
    }
    nodes_.push_back(node);
    return true;
}

bool JtPath::pop() {
    if (nodes_.empty())
        return false;
    nodes_.pop_back();
    return true;
}

JtNode* JtPath::node(int index) const {
    return index >= 0 && index < length() ? nodes_[index].get() : nullptr;
}

bool JtPath::compare(const JtPath& other) const {
    return nodes_ == other.nodes_;
}

bool JtPath::setPath(JtNode* node, std::uint64_t key) {
    return JtPathKey::build(node, key, *this);
}
