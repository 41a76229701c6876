#include "Korvant3D/model/MUAnimationRedirections.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

struct PathEntry : DeletionNotifier {
    ~PathEntry() { tellDeletionObservers(); }
};

class Redirections : public ::testing::Test {
protected:
    PathEntry a, b, c;
    MUAnimationRedirections<PathEntry> table;
};

TEST_F(Redirections, ARedirectionBackIsRefused) {
    EXPECT_TRUE(table.redirect(&a, &b));
    EXPECT_FALSE(table.redirect(&b, &a));
    EXPECT_TRUE(table.redirect(&b, &c));
    EXPECT_FALSE(table.redirect(&c, &a)); // a -> b -> c -> a
    EXPECT_EQ(table.target(&c), nullptr);
    EXPECT_EQ(table.target(&b), &c);
}

TEST_F(Redirections, AnEntryIsNotRedirectedToItself) {
    EXPECT_FALSE(table.redirect(&a, &a));
    EXPECT_EQ(table.count(), 0);
    // Nor does a later redirection to it walk in a circle.
    EXPECT_TRUE(table.redirect(&b, &a));
}

TEST_F(Redirections, ARedirectionIsReplacedByTheNext) {
    EXPECT_TRUE(table.redirect(&a, &b));
    EXPECT_TRUE(table.redirect(&a, &c));
    EXPECT_EQ(table.count(), 1);
    EXPECT_EQ(table.target(&a), &c);
}

TEST_F(Redirections, ADeletedTargetLeadsNowhereAndStaysUntilReplaced) {
    auto gone = std::make_unique<PathEntry>();
    EXPECT_TRUE(table.redirect(&a, gone.get()));
    EXPECT_TRUE(table.redirect(&b, &a));
    gone.reset();
    EXPECT_EQ(table.target(&a), nullptr);
    EXPECT_EQ(table.count(), 2);
    // The dead one is ignored by the circle test, and a new target takes its place, so that a
    // cancel then really cancels.
    EXPECT_TRUE(table.redirect(&a, &c));
    EXPECT_EQ(table.count(), 2);
    table.cancel(&a);
    EXPECT_EQ(table.target(&a), nullptr);
    EXPECT_EQ(table.count(), 1);
    EXPECT_EQ(table.target(&b), &a);
}

TEST_F(Redirections, CancellingTakesTheFirstPairAndKeepsTheOthers) {
    table.redirect(&a, &c);
    table.redirect(&b, &c);
    table.cancel(&a);
    EXPECT_EQ(table.target(&a), nullptr);
    EXPECT_EQ(table.target(&b), &c);
    table.cancel(&a);
    EXPECT_EQ(table.count(), 1);
}

} // namespace
