#include "Thread.h"

#include <gtest/gtest.h>

#include <deque>
#include <future>
#include <stdexcept>
#include <vector>

namespace {

// A worker that takes numbers from a locked queue in order until it meets -1.
class QueueWorker : public Metriva::Thread {
public:
    explicit QueueWorker(std::promise<std::vector<int>>* whenDeleted = nullptr)
        : whenDeleted_(whenDeleted) {}

    void push(int item) {
        lock();
        queue_.push_back(item);
        unlock();
        signalWake();
    }

    std::vector<int> processed;

protected:
    ~QueueWorker() override {
        if (whenDeleted_ != nullptr)
            whenDeleted_->set_value(processed);
    }

    void run() override {
        for (;;) {
            waitWake(-1);
            lock();
            std::deque<int> taken;
            taken.swap(queue_);
            unlock();
            for (const int item : taken) {
                if (item < 0)
                    return;
                processed.push_back(item);
            }
        }
    }

private:
    std::deque<int> queue_;
    std::promise<std::vector<int>>* whenDeleted_;
};

class ThrowingWorker : public Metriva::Thread {
protected:
    void run() override { throw std::runtime_error("body failed"); }
};

TEST(ThreadTest, TheWorkerTakesItsQueueInOrderAndEnds) {
    auto* worker = new QueueWorker();
    ASSERT_TRUE(worker->start());
    EXPECT_EQ(worker->referenceCount(), 2);
    std::vector<int> expected;
    for (int item = 0; item < 500; ++item) {
        worker->push(item);
        expected.push_back(item);
    }
    worker->push(-1);
    EXPECT_EQ(worker->waitThread(-1), Metriva::Thread::WaitResult::Ended);
    EXPECT_FALSE(worker->isRunning());
    EXPECT_EQ(worker->processed, expected);
    EXPECT_EQ(worker->waitThread(0), Metriva::Thread::WaitResult::Ended);
    worker->release();
}

TEST(ThreadTest, AWorkerReleasedWhileRunningLivesUntilItsBodyEnds) {
    std::promise<std::vector<int>> deleted;
    auto whenDeleted = deleted.get_future();
    auto* worker = new QueueWorker(&deleted);
    ASSERT_TRUE(worker->start());
    worker->push(7);
    worker->release();
    // Still alive: the running thread holds the other reference.
    worker->push(8);
    worker->push(-1);
    EXPECT_EQ(whenDeleted.get(), (std::vector<int>{7, 8}));
}

TEST(ThreadTest, ABodyThatThrowsStillEndsAndReleases) {
    auto* worker = new ThrowingWorker();
    ASSERT_TRUE(worker->start());
    EXPECT_EQ(worker->waitThread(-1), Metriva::Thread::WaitResult::Ended);
    EXPECT_FALSE(worker->isRunning());
    EXPECT_EQ(worker->referenceCount(), 1);
    worker->release();
}

} // namespace
