#include "KorvantCore/startup/AfterModelLoadAction.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

std::vector<std::string> journal;

class Noting : public AfterModelLoadAction {
public:
    Noting(std::string note, bool queueAnother) : note_(std::move(note)), another_(queueAnother) {}
    ~Noting() override { journal.push_back("deleted " + note_); }

protected:
    void run() override {
        journal.push_back("ran " + note_);
        if (another_)
            queue(std::make_unique<Noting>(note_ + "+", false));
    }

private:
    std::string note_;
    bool another_;
};

TEST(AfterModelLoadActionTest, ActionsRunOnceInOrderAndThoseTheyQueueWaitForTheNextLoad) {
    journal.clear();
    AfterModelLoadAction::queue(std::make_unique<Noting>("first", true));
    AfterModelLoadAction::queue(std::make_unique<Noting>("second", false));
    EXPECT_EQ(AfterModelLoadAction::pending(), 2u);
    AfterModelLoadAction::runAll();
    EXPECT_EQ(journal, (std::vector<std::string>{"ran first", "deleted first", "ran second",
                                                 "deleted second"}));
    EXPECT_EQ(AfterModelLoadAction::pending(), 1u);
    journal.clear();
    AfterModelLoadAction::runAll();
    AfterModelLoadAction::runAll();
    EXPECT_EQ(journal, (std::vector<std::string>{"ran first+", "deleted first+"}));
    EXPECT_EQ(AfterModelLoadAction::pending(), 0u);
}

} // namespace
