#include "platform/jt/JtPathKey.h"

#include "platform/jt/JtGroup.h"
#include "platform/jt/JtPath.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The key of the path, made as a pick makes it on its way down.
std::uint64_t keyOf(const JtPath& path) {
    JtPathKey key;
    for (int i = 1; i < path.length(); ++i) {
        auto* parent = static_cast<JtGroup*>(path.node(i - 1));
        key = key.child(*path.node(i), path.node(i)->findParent(parent));
    }
    return key.value();
}

TEST(JtPathKey, APathIsBuiltAgainFromItsLastNodeAndKey) {
    // A diamond: the shared node is reached through either side.
    JtRef<JtGroup> root(new JtGroup);
    JtRef<JtGroup> left(new JtGroup);
    JtRef<JtGroup> right(new JtGroup);
    JtRef<JtGroup> shared(new JtGroup);
    JtRef<JtGroup> leaf(new JtGroup);
    root->appendChild(left);
    root->appendChild(right);
    left->appendChild(shared);
    right->appendChild(shared);
    shared->appendChild(leaf);

    for (JtGroup* side : {left.get(), right.get()}) {
        JtPath path;
        for (JtNode* node : std::vector<JtNode*>{root.get(), side, shared.get(), leaf.get()})
            ASSERT_TRUE(path.append(node));
        const std::uint64_t key = keyOf(path);
        ASSERT_NE(key, JtPathKey::none);
        JtPath built;
        ASSERT_TRUE(built.setPath(leaf.get(), key));
        EXPECT_TRUE(built.compare(path));
        // A shorter path has a key of its own.
        JtPath prefix = path;
        prefix.pop();
        EXPECT_NE(keyOf(prefix), key);
    }
    JtPath single;
    ASSERT_TRUE(single.setPath(root.get(), JtPathKey().value()));
    EXPECT_EQ(single.length(), 1);
    EXPECT_EQ(single.node(0), root.get());
}

TEST(JtPathKey, AKeyTheGraphNoLongerHoldsBuildsNoPath) {
    JtRef<JtGroup> root(new JtGroup);
    JtRef<JtGroup> other(new JtGroup);
    JtRef<JtGroup> leaf(new JtGroup);
    root->appendChild(leaf);
    other->appendChild(leaf);
    JtPath path;
    path.append(other);
    path.append(leaf);
    const std::uint64_t throughOther = keyOf(path);
    JtPath built;
    ASSERT_TRUE(built.setPath(leaf.get(), throughOther));

    // Its second parent gone, the choice the key made is left over.
    other->removeAllChildren();
    EXPECT_FALSE(built.setPath(leaf.get(), throughOther));
    EXPECT_EQ(built.length(), 0);
    // Longer than the way up.
    root->removeAllChildren();
    EXPECT_FALSE(built.setPath(leaf.get(), throughOther));
    EXPECT_FALSE(built.setPath(leaf.get(), JtPathKey::none));
    EXPECT_FALSE(built.setPath(nullptr, JtPathKey().value()));
}

TEST(JtPathKey, APathTooLongOrTooBranchedHasNoKey) {
    JtPathKey deep;
    JtRef<JtGroup> node(new JtGroup);
    for (int length = 1; length < JtPathKey::maxLength; ++length)
        deep = deep.child(*node, 0);
    EXPECT_NE(deep.value(), JtPathKey::none);
    EXPECT_EQ(deep.child(*node, 0).value(), JtPathKey::none);

    // A node under 256 parents needs 8 bits a choice: seven such choices fill the 56 bits.
    JtRef<JtGroup> shared(new JtGroup);
    std::vector<JtRef<JtGroup>> parents;
    for (int i = 0; i < 256; ++i) {
        parents.emplace_back(new JtGroup);
        parents.back()->appendChild(shared);
    }
    JtPathKey branched;
    for (int choice = 0; choice < 7; ++choice)
        branched = branched.child(*shared, 255);
    EXPECT_NE(branched.value(), JtPathKey::none);
    EXPECT_EQ(branched.child(*shared, 255).value(), JtPathKey::none);
    EXPECT_EQ(JtPathKey().child(*shared, 256).value(), JtPathKey::none) << "no such parent";
}

} // namespace
