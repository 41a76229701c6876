// A path down a scene graph from a root: each node is a child of the one before it, so a node
// shared by several groups is told apart by the way it was reached (a pick, a selection).
#pragma once

#include "platform/jt/JtNode.h"

#include <cstdint>
#include <vector>

class JT_API JtPath {
public:
    JtPath() = default;
    virtual ~JtPath();
    JtPath(const JtPath&) = default;
    JtPath& operator=(const JtPath&) = default;

    // False for a null node, or one that is no child of the path's last node.
    bool append(const JtRef<JtNode>& node);
    // False on an empty path.
    bool pop();
    JtNode* node(int index) const;
    int length() const { return static_cast<int>(nodes_.size()); }
    // Null on an empty path.
    JtNode* last() const { return nodes_.empty() ? nullptr : nodes_.back().get(); }
    void clear() { nodes_.clear(); }
    // True when both paths hold the same nodes in the same order.
    bool compare(const JtPath& other) const;

    // The path a pick names by the node and its key (JtPathKey); false, with the path left
    // empty, when the graph holds that path no longer.
    bool setPath(JtNode* node, std::uint64_t key);

private:
    std::vector<JtRef<JtNode>> nodes_;
};

// A path with the part of its last node that is meant: a primitive of a shape, -1 for the node
// as a whole.
struct JT_API JtPathQual {
    JtPath path;
    int primitive = -1;

    friend bool operator==(const JtPathQual& a, const JtPathQual& b) {
        return a.primitive == b.primitive && a.path.compare(b.path);
    }
};
