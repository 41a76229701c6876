// A path down a scene graph told by its last node and one 64-bit number: the path's length and,
// for every node on it that has more than one parent, which of them the path came through. A
// pick hands this number with each candidate node, and JtPath::setPath builds the path again
// from it while the graph stays as it was.
#pragma once

#include "platform/jt/JtExport.h"

#include <cstdint>

class JtNode;
class JtPath;

class JT_API JtPathKey {
public:
    // No path: no key of a path is 0.
    static constexpr std::uint64_t none = 0;
    static constexpr int maxLength = 255;

    // The key of the path of one node, the path's root.
    JtPathKey() = default;

    // The key of this path extended by the child, reached through its parent at the entry's place
    // among the child's parents. A path too long or too branched for the number has no key.
    JtPathKey child(const JtNode& child, int parentEntry) const;
    std::uint64_t value() const;

    // The nodes from the root to the node that the key names, walking up through the parents it
    // tells; false, with the path left empty, when the graph holds no such way up.
    static bool build(JtNode* node, std::uint64_t key, JtPath& path);

private:
    static constexpr int lengthShift = 56;
    static constexpr std::uint64_t choicesLimit = std::uint64_t{1} << lengthShift;

    int length_ = 1;
    // The parent choices, the last node's in the lowest place.
    std::uint64_t choices_ = 0;
    bool valid_ = true;
};
