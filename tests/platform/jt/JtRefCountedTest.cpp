/*
 * Checks that a counted object is deleted exactly when its last holder lets go, whether the
 * holders are JtRef handles on several threads or entries in groups; the tests that read the
 * shared deletion counter reset it first.
 */
#include "platform/jt/JtRefCounted.h"

#include "platform/jt/JtGroup.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

std::atomic<int> deletions{0};

class CountedNode : public JtGroup {
public:
    ~CountedNode() override { ++deletions; }
};

TEST(JtRefCounted, ObjectLivesWhileAnyOwnerHoldsItAcrossThreads) {
    deletions = 0;
    JtRef<CountedNode> node(new CountedNode);
    std::vector<std::thread> owners;
    for (int t = 0; t < 8; ++t) {
        owners.emplace_back([held = node]() {
            for (int i = 0; i < 20000; ++i) {
                JtRef<CountedNode> copy = held;
                JtRef<CountedNode> moved = std::move(copy);
            }
        });
    }
    for (std::thread& owner : owners)
        owner.join();
    // Joining comes first because each thread keeps its captured reference until it ends; after
    // that only node is left.
    EXPECT_EQ(node->useCount(), 1);
    EXPECT_EQ(deletions, 0);
    node = nullptr;
    EXPECT_EQ(deletions, 1);
}

TEST(JtRefCounted, ChildDiesWithTheLastGroupHoldingIt) {
    deletions = 0;
    JtRef<JtGroup> first(new JtGroup);
    JtRef<JtGroup> second(new JtGroup);
    {
        JtRef<JtNode> child(new CountedNode);
        ASSERT_TRUE(first->appendChild(child));
        ASSERT_TRUE(second->appendChild(child));
        ASSERT_TRUE(second->appendChild(child));
        // One handle plus three group entries make 4. Parents are counted per entry, so second
        // counts twice among the 3.
        EXPECT_EQ(child->useCount(), 4);
        EXPECT_EQ(child->numParents(), 3);
    }
    first = nullptr;
    EXPECT_EQ(deletions, 0);
    EXPECT_EQ(second->child(0)->numParents(), 2);
    // The handle child is out of scope by now, so the two entries in second hold the last
    // references.
    second->removeAllChildren();
    EXPECT_EQ(deletions, 1);
}

TEST(JtRefCounted, CopyOfAnObjectStartsUnheld) {
    JtRef<JtGroup> group(new JtGroup);
    JtRef<JtGroup> other = group;
    JtRef<JtGroup> copy = jtClone(*group);
    EXPECT_EQ(group->useCount(), 2);
    EXPECT_EQ(copy->useCount(), 1);
}

} // namespace
