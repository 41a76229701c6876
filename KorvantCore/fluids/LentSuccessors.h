// A node's successor buffer lent to one walk of a fluid network and taken back at its end, so
// that gathering the successors does not allocate; a walk that comes back to the same node
// meanwhile finds the buffer lent and gathers into its own.
#pragma once

#include "KorvantCore/fluids/FluidNetwork.h"

#include <utility>
#include <vector>

class BaseNode;

class LentSuccessors {
public:
    LentSuccessors(std::vector<BaseNode*>& buffer, BaseNode& node, bool skipMarked)
        : buffer_(buffer), list_(std::exchange(buffer, {})) {
        list_.clear();
        FluidNetwork::realSuccessors(node, list_, skipMarked);
    }
    LentSuccessors(const LentSuccessors&) = delete;
    LentSuccessors& operator=(const LentSuccessors&) = delete;
    ~LentSuccessors() { buffer_ = std::move(list_); }

    const std::vector<BaseNode*>& list() const { return list_; }

private:
    std::vector<BaseNode*>& buffer_;
    std::vector<BaseNode*> list_;
};
