/*
 * Exercises named shared memory and a named mutex from both sides: a maker creates the object and
 * a user opens it by the same name. A user of a block also has to map it before touching its
 * bytes. The mutex tests fork, so that holder and waiter are separate processes, and use pipes or
 * waitpid to fix the order of events. Errors are compared as errno values.
 */
#include "platform/sharedmemory/NamedMutex.h"
#include "platform/sharedmemory/SharedMemoryBlock.h"
#include "platform/sharedmemory/SharedObjectName.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The process id keeps test runs that overlap from meeting on one name. The tests that fork build
// the name before the fork, so parent and child share it.
std::string uniqueName(const char* stem) {
    return std::string("Local\\") + stem + "-" + std::to_string(::getpid());
}

TEST(SharedObjectNameTest, WindowsNamesBecomeOneLevelObjectNames) {
    const std::pair<const char*, const char*> cases[] = {
        {"Plant", "/Plant"},
        {"Local\\Plant", "/Plant"},
        {"Global\\Plant", "/Plant"},
        {"a/b\\c", "/a_b_c"},
        {"", ""},
        {"Local\\", ""},
    };
    for (const auto& [name, object] : cases)
        EXPECT_EQ(SharedObjectName::ofBlock(name), object) << name;
    // The suffix keeps a mutex apart from a block of the same name.
    EXPECT_EQ(SharedObjectName::ofMutex("Global\\M"), "/M.mutex");
}

TEST(SharedMemoryBlockTest, TheOtherSideSeesWhatTheMakerWritesAndBack) {
    const std::string name = uniqueName("block");
    SharedMemoryBlock maker;
    ASSERT_TRUE(maker.create(name, 64)) << SharedMemoryBlock::errorText(maker.error());
    maker.data()[5] = 42;
    SharedMemoryBlock user;
    ASSERT_TRUE(user.open(name));
    ASSERT_TRUE(user.map());
    // The user never stated a size; it learns the 64 bytes from the object itself.
    EXPECT_EQ(user.size(), 64u);
    EXPECT_EQ(user.data()[5], 42);
    user.data()[6] = 7;
    EXPECT_EQ(maker.data()[6], 7);
    SharedMemoryBlock second;
    EXPECT_FALSE(second.create(name, 64)) << "the name is taken";
    EXPECT_EQ(second.error(), EEXIST);
}

TEST(SharedMemoryBlockTest, ABlockThatNobodyMadeIsNotFound) {
    SharedMemoryBlock user;
    EXPECT_FALSE(user.open(uniqueName("absent")));
    EXPECT_EQ(user.error(), ENOENT);
    // Mapping after a failed open must fail as well.
    EXPECT_FALSE(user.map());
    EXPECT_FALSE(user.open(""));
}

TEST(SharedMemoryBlockTest, TheNameGoesWithItsMaker) {
    const std::string name = uniqueName("gone");
    {
        SharedMemoryBlock maker;
        ASSERT_TRUE(maker.create(name, 16));
    }
    // The maker's destructor has run at the end of the scope above and taken the name with it.
    SharedMemoryBlock user;
    EXPECT_FALSE(user.open(name));
}

TEST(NamedMutexTest, AHeldMutexTimesOutAndIsTakenOnceReleased) {
    const std::string name = uniqueName("mutex");
    NamedMutex maker;
    ASSERT_TRUE(maker.create(name));
    NamedMutex user;
    ASSERT_TRUE(user.open(name));

    // Through ready the child reports that it holds the mutex; through done the parent lets it
    // release.
    int ready[2];
    int done[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(done), 0);
    const pid_t peer = ::fork();
    ASSERT_GE(peer, 0);
    // The child leaves through _exit, which runs no destructors or exit handlers, so its copies of
    // maker and user are not destroyed there.
    if (peer == 0) {
        NamedMutex own;
        const bool held = own.open(name) && own.wait(1000) == NamedMutex::Wait::acquired;
        char c = held ? 'y' : 'n';
        (void)!::write(ready[1], &c, 1);
        (void)!::read(done[0], &c, 1);
        own.release();
        ::_exit(0);
    }
    char c = 0;
    // This read blocks until the child has reported, so the timeout below really meets a held
    // mutex.
    ASSERT_EQ(::read(ready[0], &c, 1), 1);
    ASSERT_EQ(c, 'y');
    EXPECT_EQ(user.wait(50), NamedMutex::Wait::timedOut);
    (void)!::write(done[1], &c, 1);
    int status = 0;
    ::waitpid(peer, &status, 0);
    // The child released before it ended, so the answer is acquired and not abandoned.
    EXPECT_EQ(user.wait(1000), NamedMutex::Wait::acquired);
    user.release();
    for (int fd : {ready[0], ready[1], done[0], done[1]})
        ::close(fd);
}

TEST(NamedMutexTest, AHolderThatEndsLeavesTheMutexAbandonedOnceAndUsable) {
    const std::string name = uniqueName("abandoned");
    NamedMutex maker;
    ASSERT_TRUE(maker.create(name));
    const pid_t peer = ::fork();
    ASSERT_GE(peer, 0);
    if (peer == 0) {
        NamedMutex own;
        if (own.open(name))
            own.wait(1000);
        ::_exit(0); // ends holding it
    }
    int status = 0;
    ::waitpid(peer, &status, 0);
    NamedMutex user;
    ASSERT_TRUE(user.open(name));
    // An abandoned wait still takes the mutex, so it must be released like any other. The next
    // wait then answers acquired, because the mark is reported once.
    EXPECT_EQ(user.wait(1000), NamedMutex::Wait::abandoned);
    user.release();
    EXPECT_EQ(user.wait(1000), NamedMutex::Wait::acquired);
    user.release();
}

TEST(NamedMutexTest, AnObjectWithoutAMutexIsRefused) {
    const std::string name = uniqueName("nomutex");
    // The name with .mutex added maps to the very object that NamedMutex opens. The object
    // therefore exists, and the refusal is EINVAL instead of ENOENT.
    SharedMemoryBlock wrong;
    // A block made under the mutex's object name, too small and unmarked.
    ASSERT_TRUE(wrong.create(name + ".mutex", 4));
    NamedMutex user;
    EXPECT_FALSE(user.open(name));
    EXPECT_EQ(user.error(), EINVAL);
    EXPECT_FALSE(user.open(uniqueName("nothing")));
    EXPECT_EQ(user.error(), ENOENT);
    // Without an open mutex the wait reports failed, not a timeout.
    EXPECT_EQ(user.wait(10), NamedMutex::Wait::failed);
}

} // namespace
