/*
 * Builds paths through a small diamond, one shape under two groups, and checks that a node is
 * accepted only below the one before it. Comparisons then show that the way down, not the last
 * node, tells two occurrences apart.
 */
#include "platform/jt/JtPath.h"

#include "platform/jt/JtGroup.h"
#include "platform/jt/JtShape.h"

#include <gtest/gtest.h>

namespace {

struct Scene {
    JtRef<JtGroup> root{new JtGroup};
    JtRef<JtGroup> left{new JtGroup};
    JtRef<JtGroup> right{new JtGroup};
    JtRef<JtNode> shared{new JtTriStripSet};

    Scene() {
        root->appendChild(left);
        root->appendChild(right);
        left->appendChild(shared);
        right->appendChild(shared);
    }
};

TEST(JtPath, GoesDownFromParentToChild) {
    Scene scene;
    JtPath path;
    EXPECT_EQ(path.last(), nullptr);
    ASSERT_TRUE(path.append(scene.root));
    EXPECT_FALSE(path.append(scene.shared)); // not a child of the root
    ASSERT_TRUE(path.append(scene.left));
    ASSERT_TRUE(path.append(scene.shared));
    EXPECT_FALSE(path.append(scene.root)); // below a shape there is nothing
    EXPECT_FALSE(path.append(nullptr));
    EXPECT_EQ(path.length(), 3);
    EXPECT_EQ(path.node(1), scene.left.get());
    // Index 3 is one past the end of a path of length 3 and gives null.
    EXPECT_EQ(path.node(3), nullptr);
    EXPECT_EQ(path.last(), scene.shared.get());

    ASSERT_TRUE(path.pop());
    EXPECT_EQ(path.last(), scene.left.get());
    path.clear();
    EXPECT_EQ(path.length(), 0);
    EXPECT_FALSE(path.pop());
}

TEST(JtPath, SharedNodeIsToldApartByTheWayDown) {
    Scene scene;
    JtPath viaLeft;
    JtPath viaRight;
    JtPath viaLeftAgain;
    for (JtPath* path : {&viaLeft, &viaRight, &viaLeftAgain})
        path->append(scene.root);
    viaLeft.append(scene.left);
    viaLeftAgain.append(scene.left);
    viaRight.append(scene.right);
    for (JtPath* path : {&viaLeft, &viaRight, &viaLeftAgain})
        ASSERT_TRUE(path->append(scene.shared));

    EXPECT_TRUE(viaLeft.compare(viaLeftAgain));
    EXPECT_FALSE(viaLeft.compare(viaRight));
    EXPECT_EQ(viaLeft.last(), viaRight.last());

    JtPathQual whole{viaLeft};
    // Equality takes in the number as well as the path, so the same way down with 2 differs from
    // the one without a number.
    JtPathQual primitive{viaLeft, 2};
    EXPECT_FALSE(whole == primitive);
    EXPECT_TRUE((JtPathQual{viaLeftAgain, 2}) == primitive);
}

TEST(JtPath, HoldsItsNodes) {
    JtPath path;
    {
        Scene scene;
        path.append(scene.root);
        path.append(scene.right);
    }
    // The scene's own references are gone here, so the nodes live on through the path alone. The
    // right group was appended second, hence child(1).
    ASSERT_EQ(path.length(), 2);
    EXPECT_EQ(static_cast<JtGroup*>(path.node(0))->child(1), path.node(1));
}

} // namespace
