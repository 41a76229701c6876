#include "Korvant3D/model/DeletionNotifier.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Takes itself off its notifier as it is destroyed, as a weak link does.
class Observer : public DeletionObserver {
public:
    Observer(DeletionNotifier& notifier, int& calledDead)
        : notifier_(notifier), calledDead_(calledDead) {
        notifier_.addDeletionObserver(this);
    }
    void destroy() {
        notifier_.removeDeletionObserver(this);
        dead_ = true;
    }
    void objectDeleted() override {
        if (dead_)
            ++calledDead_;
        ++heard;
        if (victim)
            victim->destroy();
    }

    Observer* victim = nullptr;
    int heard = 0;

private:
    DeletionNotifier& notifier_;
    int& calledDead_;
    bool dead_ = false;
};

// An observer that destroys another while it hears the news keeps that one from hearing it.
TEST(DeletionNotifierTest, AnObserverDestroyedWhileTheNewsGoesRoundIsNotCalled) {
    int calledDead = 0;
    auto notifier = std::make_unique<DeletionNotifier>();
    Observer second(*notifier, calledDead);
    Observer first(*notifier, calledDead); // the last added hears it first
    first.victim = &second;
    notifier.reset();
    EXPECT_EQ(first.heard, 1);
    EXPECT_EQ(second.heard, 0);
    EXPECT_EQ(calledDead, 0);
}

} // namespace
