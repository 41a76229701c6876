#pragma once

#include "Meshvert/parsers/vrml2/CNode.h"

#include <memory>

namespace meshvert {

// A node that a USE of its DEF name copies: clone copies every field, owned arrays element by
// element and owned nodes by their own clones.
class CInstanceableNode : public CNode {
public:
    virtual std::unique_ptr<CInstanceableNode> clone() const = 0;

protected:
    CInstanceableNode() = default;
    CInstanceableNode(const CInstanceableNode&) = default;
    CInstanceableNode& operator=(const CInstanceableNode&) = default;
};

// The clone of an optional owned node, as its own class.
template <typename Node> std::unique_ptr<Node> cloneOf(const std::unique_ptr<Node>& node) {
    if (!node)
        return nullptr;
    return std::unique_ptr<Node>(static_cast<Node*>(node->clone().release()));
}

} // namespace meshvert
