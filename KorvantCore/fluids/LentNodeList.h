// A node list kept by an object between walks of a fluid network, lent to one walk and taken
// back at its end, so that gathering the nodes does not allocate; a walk that comes back to the
// same object meanwhile finds the list lent and gathers into its own.
#pragma once

#include <utility>
#include <vector>

class BaseNode;

template <class Node = BaseNode> class LentNodeList {
public:
    LentNodeList(const LentNodeList&) = delete;
    LentNodeList& operator=(const LentNodeList&) = delete;

    const std::vector<Node*>& list() const { return list_; }

protected:
    explicit LentNodeList(std::vector<Node*>& buffer)
        : buffer_(buffer), list_(std::exchange(buffer, {})) {
        list_.clear();
    }
    ~LentNodeList() { buffer_ = std::move(list_); }

    std::vector<Node*>& buffer_;
    std::vector<Node*> list_;
};
