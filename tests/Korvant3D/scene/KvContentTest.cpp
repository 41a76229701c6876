/*
 * Checks how KvContent removes children and how the engine's groups count their memory. Removal
 * fills the gap with the last child instead of shifting the rest, so the order of children is not
 * kept. Memory use takes in a node's own size, while plain toolkit children of a KvGroup count
 * with all that is below them.
 */
#include "Korvant3D/scene/KvContent.h"

#include "Korvant3D/scene/KvObject.h"
#include "Korvant3D/scene/KvViewGraphic.h"
#include "platform/jt/JtErrorState.h"
#include "platform/jt/JtShape.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Content : testing::Test {
    JtRef<KvContent> content{new KvContent};
    // Plain pointers in the original order; the content's references keep the nodes alive.
    std::vector<JtNode*> children;

    void SetUp() override {
        for (int i = 0; i < 4; ++i) {
            JtRef<JtNode> child(new KvObject);
            content->appendChild(child);
            children.push_back(child.get());
        }
    }
};

TEST_F(Content, RemovingAMiddleChildMovesTheLastIntoItsPlace) {
    // Without this reference the node could be gone before its parents are counted.
    JtRef<JtNode> removed(children[1]);
    EXPECT_TRUE(content->removeChild(1));
    ASSERT_EQ(content->numChildren(), 3);
    EXPECT_EQ(content->child(0), children[0]);
    EXPECT_EQ(content->child(1), children[3]);
    EXPECT_EQ(content->child(2), children[2]);
    EXPECT_EQ(removed->numParents(), 0);
    EXPECT_TRUE(content->isModified());
}

TEST_F(Content, RemovingByNodeAnswersTrueEvenForAStranger) {
    EXPECT_TRUE(content->removeChild(children[0]));
    // The last of the four children now fills slot 0.
    EXPECT_EQ(content->child(0), children[3]);
    JtRef<JtNode> stranger(new KvObject);
    EXPECT_TRUE(content->removeChild(stranger.get()));
    EXPECT_EQ(content->numChildren(), 3);
}

TEST_F(Content, RemovingABadIndexRaisesTheToolkitError) {
    // Valid indices are 0 to 3, so 4 is the first one beyond the end.
    EXPECT_THROW(content->removeChild(4), Jt::StdException);
    // Errors are now kept instead of thrown. The setting is shared state, so it is switched back
    // before any check that could end the test.
    JtErrorState::setKeepErrors(true);
    EXPECT_FALSE(content->removeChild(-1));
    JtErrorState::setKeepErrors(false);
    auto error = JtErrorState::takeLastError();
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->condition(), "(index >= 0) && (index < JtInt32(_childList.size()))");
    EXPECT_EQ(content->numChildren(), 4);
}

TEST_F(Content, CountsItsOwnSizeOnly) {
    JtRef<JtAggPrimSet> shape(new JtAggPrimSet);
    // The shape enlarges the tree below the content but not the content itself.
    static_cast<KvObject*>(children[0])->appendChild(shape);
    EXPECT_EQ(content->memUsage(), KvGroup::ownSize(*content));
    EXPECT_LT(content->memUsage(), KvGroup::treeSize(*content));
    JtRef<KvViewGraphic> view(new KvViewGraphic);
    view->appendChild(shape);
    EXPECT_EQ(view->memUsage(), 0u);
}

TEST(KvGroup, MemoryUseCountsPlainChildrenWithTheirWholeTree) {
    JtRef<KvGroup> group(new KvGroup);
    JtRef<JtGroup> plain(new JtGroup);
    plain->appendChild(JtRef<JtNode>(new JtAggPrimSet));
    group->appendChild(plain);
    JtRef<KvContent> content(new KvContent);
    content->appendChild(JtRef<JtNode>(new JtAggPrimSet));
    group->appendChild(content);
    // The plain group counts with its shape, the content without its own.
    EXPECT_EQ(group->memUsage(),
              KvGroup::ownSize(*group) + KvGroup::treeSize(*plain) + KvGroup::ownSize(*content));
}

} // namespace
