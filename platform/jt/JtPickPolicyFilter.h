// What a pick asks before it takes a node: the owner of a view answers for every node the pick
// walks into, from the root down, with the key of the path it was reached by (JtPath::setPath
// builds that path), whether the node and what lies below it may be picked.
#pragma once

#include "platform/jt/JtExport.h"

#include <cstdint>

class JtNode;

class JT_API JtPickPolicyFilter {
public:
    virtual ~JtPickPolicyFilter();
    // False skips the node with its subtree.
    virtual bool filter(JtNode* node, std::uint64_t pathKey) = 0;

protected:
    JtPickPolicyFilter() = default;
    JtPickPolicyFilter(const JtPickPolicyFilter&) = default;
    JtPickPolicyFilter& operator=(const JtPickPolicyFilter&) = default;
};
