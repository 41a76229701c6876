/*
 * Packs a path into 64 bits, with its length in the top 8 and the parent choices below them as a
 * mixed-radix number. child appends one digit whose base is the node's parent count. build walks
 * up from the last node and takes the digits off in reverse, so it needs the parent counts that
 * child saw.
 */
#include "platform/jt/JtPathKey.h"

#include "platform/jt/JtGroup.h"
#include "platform/jt/JtPath.h"

#include <vector>

JtPathKey JtPathKey::child(const JtNode& child, int parentEntry) const {
    JtPathKey key = *this;
    // Once invalid, a key stays invalid through further extensions, and value then gives none.
    if (!key.valid_ || key.length_ >= maxLength) {
        key.valid_ = false;
        return key;
    }
    ++key.length_;
    const auto parents = static_cast<std::uint64_t>(child.numParents());
    if (parents > 1) {
        const auto entry = static_cast<std::uint64_t>(parentEntry);
        // The first test also catches a negative entry, which is huge once cast, and keeps the
        // subtraction from wrapping. Dividing the limit checks the product without overflowing it.
        if (entry >= parents || key.choices_ > (choicesLimit - 1 - entry) / parents)
            key.valid_ = false;
        else
            key.choices_ = key.choices_ * parents + entry;
    }
    return key;
}

std::uint64_t JtPathKey::value() const {
    return valid_ ? static_cast<std::uint64_t>(length_) << lengthShift | choices_ : none;
}

bool JtPathKey::build(JtNode* node, std::uint64_t key, JtPath& path) {
    path.clear();
    const int length = static_cast<int>(key >> lengthShift);
    std::uint64_t choices = key & (choicesLimit - 1);
    if (!node || length < 1)
        return false;
    std::vector<JtNode*> upwards{node};
    for (JtNode* current = node; static_cast<int>(upwards.size()) < length;) {
        const auto parents = static_cast<std::uint64_t>(current->numParents());
        if (parents == 0)
            return false;
        // With choices 1, entry 2 of 3 parents was stored as 1 * 3 + 2 = 5; here 5 % 3 gives back
        // 2 and 5 / 3 leaves 1 for the nodes above.
        const auto entry = parents > 1 ? choices % parents : 0;
        choices /= parents;
        current = current->parent(static_cast<int>(entry));
        upwards.push_back(current);
    }
    // Choices left over were made at nodes that have fewer parents now.
    if (choices != 0)
        return false;
    for (auto at = upwards.rbegin(); at != upwards.rend(); ++at) {
        if (!path.append(*at)) {
            path.clear();
            return false;
        }
    }
    return true;
}
