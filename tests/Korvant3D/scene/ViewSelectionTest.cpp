/*
 * Checks that the selection takes no empty path and no path twice, and that removing one keeps the
 * rest without gaps.
 */
#include "Korvant3D/scene/ViewSelection.h"

#include "platform/jt/JtGroup.h"

#include <gtest/gtest.h>

namespace {

KvPath pathOf(const JtRef<JtNode>& node) {
    KvPath path;
    EXPECT_TRUE(path.append(node));
    return path;
}

TEST(ViewSelection, HoldsEachPathOnceAndFillsTheGapOfARemovedOneWithTheLast) {
    const JtRef<JtNode> a(new JtGroup), b(new JtGroup), c(new JtGroup);
    ViewSelection selection;
    EXPECT_FALSE(selection.add(KvPath()));
    EXPECT_TRUE(selection.add(pathOf(a)));
    EXPECT_TRUE(selection.add(pathOf(b)));
    EXPECT_TRUE(selection.add(pathOf(c)));
    EXPECT_FALSE(selection.add(pathOf(b)));
    ASSERT_EQ(selection.size(), 3);
    EXPECT_EQ(selection.indexOf(pathOf(b)), 1);
    EXPECT_EQ(selection.indexOf(KvPath()), -1);

    // Removing index 0 moves the last path, c, into its place: c is now 0 and b stays 1, so index
    // 2 is refused. An index kept from before a removal may name another path.
    EXPECT_TRUE(selection.remove(0));
    EXPECT_FALSE(selection.remove(2));
    ASSERT_EQ(selection.size(), 2);
    EXPECT_EQ(selection.indexOf(pathOf(c)), 0);
    EXPECT_EQ(selection.indexOf(pathOf(b)), 1);
    EXPECT_EQ(selection.indexOf(pathOf(a)), -1);
    EXPECT_TRUE(selection.remove(1));
    EXPECT_TRUE(selection.path(0).compare(pathOf(c)));
}

} // namespace
