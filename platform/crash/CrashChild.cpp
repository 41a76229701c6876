#include "platform/crash/CrashChild.h"

#include "platform/crash/FatalSignal.h"

#include <cerrno>
#include <csignal>
#include <ctime>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr long lookNanoseconds = 10'000'000;

std::uint64_t monotonicMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<std::uint64_t>(now.tv_sec) * 1000 +
           static_cast<std::uint64_t>(now.tv_nsec) / 1'000'000;
}

// True when the copy ended by itself, having returned from its work.
bool awaitCopy(pid_t copy, std::uint32_t timeLimit) {
    const std::uint64_t deadline = monotonicMilliseconds() + timeLimit;
    for (;;) {
        int status = 0;
        pid_t ended = waitpid(copy, &status, WNOHANG);
        if (ended == copy)
            return WIFEXITED(status) && WEXITSTATUS(status) == 0;
        if (ended < 0 && errno != EINTR)
            return false;
        if (monotonicMilliseconds() >= deadline)
            break;
        timespec look{0, lookNanoseconds};
        nanosleep(&look, nullptr);
    }
    kill(copy, SIGKILL);
    while (waitpid(copy, nullptr, 0) < 0 && errno == EINTR) {
    }
    return false;
}

} // namespace

CrashChild::Outcome CrashChild::run(void (*work)(), std::uint32_t timeLimitMilliseconds) {
    // Unlike fork, _Fork takes no lock of the C library and runs no handlers of its own: a lock
    // the failing thread held stays held in the copy, not in the wait.
    pid_t copy = _Fork();
    if (copy < 0)
        return Outcome::notStarted;
    if (copy == 0) {
        FatalSignal::restoreDefaultActions();
        work();
        _exit(0);
    }
    return awaitCopy(copy, timeLimitMilliseconds) ? Outcome::finished : Outcome::ended;
}
