// Socket calls on a connected pair of descriptors: a call that waits and is interrupted by a
// signal waits on instead of failing.
#include "platform/sockets/SocketCall.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <pthread.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

std::atomic<int> interruptions{0};

void countInterruption(int) {
    interruptions.fetch_add(1);
}

class SocketCallTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, pair), 0);
        struct sigaction action {};
        action.sa_handler = countInterruption;
        sigemptyset(&action.sa_mask);
        // Without SA_RESTART a waiting call returns EINTR.
        action.sa_flags = 0;
        ASSERT_EQ(::sigaction(SIGUSR1, &action, &previous), 0);
    }
    void TearDown() override {
        ::sigaction(SIGUSR1, &previous, nullptr);
        SocketCall::close(pair[0]);
        SocketCall::close(pair[1]);
    }

    // Runs the call on a thread of its own, sends it signals while it waits, then releases it;
    // the call's result.
    template <class Call, class Release> long interrupted(Call call, Release release) {
        std::atomic<bool> started{false};
        std::atomic<bool> finished{false};
        long result = 0;
        std::thread caller([&] {
            started = true;
            result = call();
            finished = true;
        });
        while (!started)
            std::this_thread::yield();
        interruptions = 0;
        while (!finished && interruptions < 100) {
            ::pthread_kill(caller.native_handle(), SIGUSR1);
            std::this_thread::yield();
        }
        release();
        caller.join();
        return result;
    }

    int pair[2] = {-1, -1};
    struct sigaction previous {};
};

TEST_F(SocketCallTest, AnInterruptedReceiveWaitsForTheBytes) {
    char received[4] = {};
    const long count = interrupted([&] { return SocketCall::receive(pair[0], received, 3); },
                                   [&] { ASSERT_EQ(::write(pair[1], "abc", 3), 3); });
    EXPECT_EQ(count, 3);
    EXPECT_STREQ(received, "abc");
}

TEST_F(SocketCallTest, AnInterruptedSendWaitsForRoom) {
    // Fill the pair, so that the next send waits until the other end reads.
    const int flags = ::fcntl(pair[1], F_GETFL, 0);
    ASSERT_EQ(::fcntl(pair[1], F_SETFL, flags | O_NONBLOCK), 0);
    const std::vector<char> block(4096, 'x');
    while (SocketCall::send(pair[1], block.data(), block.size()) > 0) {
    }
    ASSERT_EQ(::fcntl(pair[1], F_SETFL, flags), 0);
    const long count = interrupted([&] { return SocketCall::send(pair[1], "y", 1); },
                                   [&] {
                                       std::vector<char> drained(1 << 20);
                                       ::fcntl(pair[0], F_SETFL, O_NONBLOCK);
                                       while (::read(pair[0], drained.data(), drained.size()) > 0) {
                                       }
                                   });
    EXPECT_EQ(count, 1);
}

TEST_F(SocketCallTest, AWaitForBytesEndsWhenTheyComeOrTheTimeRunsOut) {
    EXPECT_FALSE(SocketCall::waitReadable(pair[0], 20));
    EXPECT_EQ(SocketCall::lastError(), ETIMEDOUT);
    const long ready = interrupted([&] { return long(SocketCall::waitReadable(pair[0], 60000)); },
                                   [&] { ASSERT_EQ(::write(pair[1], "a", 1), 1); });
    EXPECT_EQ(ready, 1);
    // A closed peer makes the next read tell so at once.
    ::close(pair[1]);
    pair[1] = -1;
    char byte = 0;
    ASSERT_EQ(SocketCall::receive(pair[0], &byte, 1), 1);
    EXPECT_TRUE(SocketCall::waitReadable(pair[0], 60000));
    EXPECT_EQ(SocketCall::receive(pair[0], &byte, 1), 0);
}

} // namespace
