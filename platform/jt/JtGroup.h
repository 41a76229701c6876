// A node with children in order. A child may sit under several groups, or twice under one; a
// group never takes a child that would make it its own ancestor.
#pragma once

#include "platform/jt/JtNode.h"

#include <cstdint>
#include <span>
#include <vector>

class JT_API JtGroup : public JtNode {
    JT_DECLARE_TYPE
public:
    JtGroup() = default;
    ~JtGroup() override;

    // False for a null node or one that would close a cycle.
    bool appendChild(const JtRef<JtNode>& node);
    // At 0 to numChildren(); false otherwise, as for appendChild.
    virtual bool insertChild(int index, const JtRef<JtNode>& node);
    JtNode* child(int index) const;
    int numChildren() const { return static_cast<int>(children_.size()); }
    // Index of the node's first place among the children, -1 when absent.
    int findChild(const JtNode* node) const;
    // An index outside the children raises the toolkit's error (and answers false should the
    // error be kept instead of thrown).
    virtual bool removeChild(int index);
    // The node's first place; false when it is no child.
    virtual bool removeChild(JtNode* node);
    virtual bool replaceChild(int index, const JtRef<JtNode>& node);
    void removeAllChildren();

    // The union of the children's boxes.
    JtBBox bBoxRaw() const override;
    // The copy shares the children.
    JtRef<JtBase> _virtualClone() const override;
    std::size_t _memSize(bool withOwned) const override;

    // Whether the node may become a child: not null, and nothing below it (through children and
    // what instances place) is this group.
    bool canAdopt(const JtNode* node) const;
    // Whether the target is met walking down from the node through children and through what
    // instances place; each shared node is looked at once.
    static bool reaches(const JtNode& from, const JtNode& target);

    // Scene files: what a class derived from the group keeps beyond it, as the file stores it
    // (the group itself keeps nothing), and taking those fields back; false for fields the class
    // cannot take.
    virtual std::vector<std::int32_t> storedFields() const;
    virtual bool restoreFields(std::span<const std::int32_t> fields);

protected:
    JtGroup(const JtGroup& other);
    // Removes the child at the index by moving the last child into its place (the order of the
    // others is not kept); the index must be valid.
    void removeChildMovingLast(int index);

private:
    void detach(JtNode& node) { node.removeParent(this); }

    std::vector<JtRef<JtNode>> children_;
};
