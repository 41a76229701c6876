#include "KorvantBase/ClassNumbering.h"

#include "KorvantBase/XQHRuntimeClass.h"

#include <memory>

namespace {

// While the forest is built, a record's id holds the 1-based position of its node among its
// parent's children (or among the roots); 0 means it has no node yet.
struct ClassNode {
    XQHRuntimeClass* record;
    std::vector<std::unique_ptr<ClassNode>> children;
};

using ClassNodes = std::vector<std::unique_ptr<ClassNode>>;

ClassNode* nodeFor(XQHRuntimeClass* record, ClassNodes& siblings) {
    if (record->id == 0) {
        siblings.push_back(std::make_unique<ClassNode>(ClassNode{record, {}}));
        record->id = static_cast<std::uint32_t>(siblings.size());
    }
    return siblings.at(record->id - 1).get();
}

void numberChildren(const ClassNode& node, unsigned ownBits) {
    unsigned childBits = ClassNumbering::bitsFor(node.children.size() + 1);
    unsigned bits = ownBits + childBits;
    std::uint32_t k = 0;
    for (const auto& child : node.children) {
        ++k;
        child->record->id = node.record->id | (k << ownBits);
        child->record->mask = ClassNumbering::maskForBits(bits);
        numberChildren(*child, bits);
    }
}

} // namespace

void ClassNumbering::enlist(XQHRuntimeClass* record) {
    enlisted_.push_back(record);
}

void ClassNumbering::numberEnlisted() {
    ClassNodes roots;
    std::vector<XQHRuntimeClass*> chain;
    for (auto it = enlisted_.rbegin(); it != enlisted_.rend(); ++it) {
        chain.clear();
        for (auto* record = *it; record; record = const_cast<XQHRuntimeClass*>(record->parent))
            chain.push_back(record);
        ClassNode* node = nodeFor(chain.back(), roots);
        for (auto link = chain.rbegin() + 1; link != chain.rend(); ++link)
            node = nodeFor(*link, node->children);
    }

    totalRoots_ += static_cast<std::uint32_t>(roots.size());
    unsigned rootBits = std::max(3u, bitsFor(totalRoots_));
    for (const auto& root : roots) {
        root->record->id = nextRootNumber_++;
        root->record->mask = maskForBits(rootBits);
        numberChildren(*root, rootBits);
    }
    enlisted_.clear();
    enlisted_.shrink_to_fit();
}

std::uint32_t ClassNumbering::maskForBits(unsigned bits) {
    return bits >= 32 ? 0xFFFFFFFFu : (std::uint32_t{1} << bits) - 1;
}

unsigned ClassNumbering::bitsFor(std::uint64_t count) {
    unsigned bits = 0;
    while ((std::uint64_t{1} << bits) < count)
        ++bits;
    return bits;
}
