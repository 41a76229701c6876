/*
 * Checks how a group edits its ordered list of children and keeps their parent lists in step. The
 * child nodes are held by references outside the group, so they outlive a removal and can still be
 * asked for their parents. A helper turns the child list into numbers, which lets a test compare a
 * whole order at once. Most refusals come back as false, while removing a bad index throws or, on
 * request, stores the error.
 */
#include "platform/jt/JtGroup.h"

#include "platform/jt/JtErrorState.h"
#include "platform/jt/JtInstance.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<JtRef<JtNode>> makeNodes(int count) {
    std::vector<JtRef<JtNode>> nodes;
    for (int i = 0; i < count; ++i)
        nodes.emplace_back(new JtGroup);
    return nodes;
}

// Children are matched by address, and each one adds its position in nodes. A child that is not in
// nodes adds nothing, so the result can be shorter than the child list.
std::vector<int> order(const JtGroup& group, const std::vector<JtRef<JtNode>>& nodes) {
    std::vector<int> result;
    for (int i = 0; i < group.numChildren(); ++i) {
        for (std::size_t n = 0; n < nodes.size(); ++n) {
            if (nodes[n].get() == group.child(i))
                result.push_back(static_cast<int>(n));
        }
    }
    return result;
}

TEST(JtGroup, ChildOrderFollowsInsertRemoveAndReplace) {
    auto nodes = makeNodes(5);
    JtRef<JtGroup> group(new JtGroup);
    ASSERT_TRUE(group->appendChild(nodes[0]));
    ASSERT_TRUE(group->appendChild(nodes[1]));
    // The appends give 0, 1. Inserting node 2 in front gives 2, 0, 1, and node 3 at index 2 then
    // gives 2, 0, 3, 1.
    ASSERT_TRUE(group->insertChild(0, nodes[2]));
    ASSERT_TRUE(group->insertChild(2, nodes[3]));
    EXPECT_EQ(order(*group, nodes), (std::vector<int>{2, 0, 3, 1}));
    EXPECT_FALSE(group->insertChild(5, nodes[4]));
    EXPECT_FALSE(group->insertChild(-1, nodes[4]));

    ASSERT_TRUE(group->removeChild(nodes[0].get()));
    EXPECT_EQ(order(*group, nodes), (std::vector<int>{2, 3, 1}));
    EXPECT_EQ(nodes[0]->numParents(), 0);
    EXPECT_FALSE(group->removeChild(nodes[0].get()));

    // Index 1 holds node 3 by now. It must lose the group as a parent while node 4 gains it.
    ASSERT_TRUE(group->replaceChild(1, nodes[4]));
    EXPECT_EQ(order(*group, nodes), (std::vector<int>{2, 4, 1}));
    EXPECT_EQ(nodes[3]->numParents(), 0);
    EXPECT_EQ(nodes[4]->findParent(group.get()), 0);
    EXPECT_EQ(group->findChild(nodes[3].get()), -1);
    EXPECT_EQ(group->findChild(nodes[1].get()), 2);

    group->removeAllChildren();
    EXPECT_EQ(group->numChildren(), 0);
    for (const auto& node : nodes)
        EXPECT_EQ(node->numParents(), 0);
}

TEST(JtGroup, RefusesNullAndCycles) {
    JtRef<JtGroup> root(new JtGroup);
    JtRef<JtGroup> middle(new JtGroup);
    JtRef<JtGroup> leaf(new JtGroup);
    ASSERT_TRUE(root->appendChild(middle));
    ASSERT_TRUE(middle->appendChild(leaf));
    // The chain is root, middle, leaf, so taking root in would close a loop.
    EXPECT_FALSE(leaf->appendChild(root));
    EXPECT_FALSE(leaf->appendChild(leaf));
    EXPECT_FALSE(leaf->replaceChild(0, root));
    EXPECT_FALSE(root->appendChild(nullptr));
    ASSERT_TRUE(root->appendChild(leaf)); // shared below two parents is no cycle
    EXPECT_EQ(leaf->numParents(), 2);
    EXPECT_FALSE(leaf->appendChild(middle));
}

TEST(JtGroup, AppendingKeepsTheRuleOfTheGroupsOwnClass) {
    JtRef<JtInstance> instance(new JtInstance);
    // The call goes through the base class, and the one-child limit of the instance must still
    // apply.
    JtGroup& plain = *instance;
    EXPECT_TRUE(plain.appendChild(JtRef<JtNode>(new JtGroup)));
    EXPECT_FALSE(plain.appendChild(JtRef<JtNode>(new JtGroup))) << "an instance has one child";
    EXPECT_FALSE(instance->appendChild(JtRef<JtNode>(new JtGroup)));
    EXPECT_EQ(instance->numChildren(), 1);
}

TEST(JtGroup, RemovingABadIndexRaisesTheToolkitError) {
    JtRef<JtGroup> group(new JtGroup);
    group->appendChild(JtRef<JtNode>(new JtGroup));
    try {
        group->removeChild(1);
        FAIL() << "no error";
    } catch (const Jt::StdException& error) {
        EXPECT_EQ(error.function(), "JtGroup::removeChild");
        EXPECT_EQ(error.condition(), "(index >= 0) && (index < JtInt32(_childList.size()))");
        EXPECT_EQ(error.code(), 1);
    }
    // While errors are kept, the same failure returns false and is stored instead of thrown. The
    // switch goes back before the ASSERT below, which may leave the test early.
    JtErrorState::setKeepErrors(true);
    EXPECT_FALSE(group->removeChild(-1));
    JtErrorState::setKeepErrors(false);
    auto kept = JtErrorState::takeLastError();
    ASSERT_TRUE(kept.has_value());
    EXPECT_EQ(kept->code(), 1);
    // Taking the error also clears it.
    EXPECT_FALSE(JtErrorState::takeLastError().has_value());
    EXPECT_EQ(group->numChildren(), 1);
}

TEST(JtGroup, CloneSharesChildrenAndCountsAsTheirParent) {
    JtRef<JtGroup> group(new JtGroup);
    JtRef<JtNode> child(new JtGroup);
    group->appendChild(child);
    group->setTravMask(5);
    JtRef<JtGroup> copy = jtClone(*group);
    EXPECT_EQ(copy->child(0), child.get());
    EXPECT_EQ(copy->travMask(), 5u);
    EXPECT_EQ(child->numParents(), 2);
    // Dropping the copy must take it off the parent list of the shared child, from 2 back to 1.
    copy = nullptr;
    EXPECT_EQ(child->numParents(), 1);
}

} // namespace
