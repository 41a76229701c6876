// Fuzz target of the VRML 1.0 reader: any bytes read as a file into a tree. Reading must end
// without a crash; the tree holds no more nodes than the text could give, no node among its own
// descendants and no deeper nesting than the reader allows, also along paths through the nodes
// that "USE" shares, and the scene queries agree with a walk of their own. Clang's
// -fsanitize=fuzzer links this file with its own main; the replay program runs saved and mutated
// inputs through it.
#include "Meshvert/parsers/vrml1/QvGroup.h"
#include "Meshvert/parsers/vrml1/QvNodeReading.h"
#include "Meshvert/parsers/vrml1/QvReader.h"
#include "Meshvert/parsers/vrml1/QvSceneQueries.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace {

using namespace meshvert;

void fail(const char* what) {
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

struct TreeFacts {
    // Every node with the levels of its subtree.
    std::map<const QvNode*, int> heights;
    bool shared = false;
    int faceSets = 0;
};

// Every node once, with the groups open on the way down; gives the levels of the group's
// subtree, in which a shared node stands below each of its uses.
int walk(const QvGroup* group, std::vector<const QvNode*>& open, TreeFacts& facts) {
    open.push_back(group);
    int below = 0;
    for (int i = 0; i < group->getNumChildren(); ++i) {
        const QvNode* child = group->getChild(i);
        if (!child)
            fail("a null child");
        for (const QvNode* ancestor : open) {
            if (ancestor == child)
                fail("a node among its own descendants");
        }
        if (child->referenceCount() < 1)
            fail("a child without a reference");
        facts.shared |= child->referenceCount() > 1;
        facts.faceSets += child->type() == QvNodeType::IndexedFaceSet;
        const auto [entry, first] = facts.heights.emplace(child, 1);
        if (first && isQvGroupNode(child))
            entry->second = walk(static_cast<const QvGroup*>(child), open, facts);
        below = std::max(below, entry->second);
    }
    open.pop_back();
    return 1 + below;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    std::FILE* file =
        text.empty() ? std::fopen("/dev/null", "r") : fmemopen(text.data(), text.size(), "r");
    if (!file)
        return 0;
    QvReader reader;
    reader.setFile(file);
    QvGroup* root = readScene(reader);
    std::fclose(file);
    if (!root)
        fail("no root");
    root->addReference();

    TreeFacts facts;
    std::vector<const QvNode*> open;
    // The root and the 200 levels that reading allows below it.
    if (walk(root, open, facts) > 201)
        fail("nesting deeper than the reader allows");
    if (facts.heights.size() > size / 3 + 1)
        fail("more nodes than the text could give");
    // Shared subtrees are counted once per use; walking them again could take very long.
    if (!facts.shared) {
        if (countKind(root, QvNodeType::IndexedFaceSet) != facts.faceSets)
            fail("face sets counted unlike the walk");
        if (containsKind(root, QvNodeType::IndexedFaceSet) != (facts.faceSets > 0))
            fail("face sets found unlike the walk");
        findDefName(root);
        inForceOfKind(root, QvNodeType::Material, firstOfKind(root, QvNodeType::Cube));
    }
    root->releaseReference();
    return 0;
}
