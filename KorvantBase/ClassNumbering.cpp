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

bool isNumbered(const XQHRuntimeClass* record) {
    return record->mask != 0;
}

// The nearest record up the chain, the record itself first, that an earlier numbering reached.
const XQHRuntimeClass* numberedAncestor(const XQHRuntimeClass* record) {
    for (; record; record = record->parent)
        if (isNumbered(record))
            return record;
    return nullptr;
}

} // namespace

void ClassNumbering::enlist(XQHRuntimeClass* record) {
    enlisted_.push_back(record);
}

void ClassNumbering::numberEnlisted() {
    ClassNodes roots;
    std::vector<XQHRuntimeClass*> chain;
    // A class enlisted below one numbered before cannot join that tree without renumbering
    // it: it and its unnumbered ancestors take the numbered ancestor's number, so that every
    // test against its ancestors still holds.
    std::vector<XQHRuntimeClass*> late;
    for (auto it = enlisted_.rbegin(); it != enlisted_.rend(); ++it) {
        if (numberedAncestor(*it)) {
            late.push_back(*it);
            continue;
        }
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
    for (XQHRuntimeClass* record : late) {
        const XQHRuntimeClass* numbered = numberedAncestor(record);
        for (; record != numbered; record = const_cast<XQHRuntimeClass*>(record->parent)) {
            record->id = numbered->id;
            record->mask = numbered->mask;
        }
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
