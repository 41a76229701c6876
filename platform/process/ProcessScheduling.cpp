#include "platform/process/ProcessScheduling.h"

#include <cerrno>
#include <cstring>
#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

constexpr int belowNormalNice = 10;

} // namespace

bool ProcessScheduling::setBelowNormalPriority(bool below) {
    return setpriority(PRIO_PROCESS, 0, below ? belowNormalNice : 0) == 0;
}

bool ProcessScheduling::belowNormalPriority() {
    errno = 0;
    int nice = getpriority(PRIO_PROCESS, 0);
    return errno == 0 && nice >= belowNormalNice;
}

std::string ProcessScheduling::setAffinity(const std::vector<bool>& processors) {
    cpu_set_t set;
    CPU_ZERO(&set);
    long configured = sysconf(_SC_NPROCESSORS_CONF);
    for (long i = 0; i < CPU_SETSIZE; ++i) {
        bool wanted = processors.empty() ? i < configured
                                         : static_cast<std::size_t>(i) < processors.size() &&
                                               processors[static_cast<std::size_t>(i)];
        if (wanted)
            CPU_SET(static_cast<std::size_t>(i), &set);
    }
    if (sched_setaffinity(0, sizeof set, &set) != 0)
        return std::strerror(errno);
    return {};
}

std::vector<bool> ProcessScheduling::affinity() {
    cpu_set_t set;
    CPU_ZERO(&set);
    std::vector<bool> processors;
    if (sched_getaffinity(0, sizeof set, &set) != 0)
        return processors;
    for (int i = 0; i < CPU_SETSIZE; ++i)
        if (CPU_ISSET(static_cast<std::size_t>(i), &set)) {
            processors.resize(static_cast<std::size_t>(i) + 1);
            processors[static_cast<std::size_t>(i)] = true;
        }
    return processors;
}

int ProcessScheduling::logicalProcessorCount() {
    long count = sysconf(_SC_NPROCESSORS_ONLN);
    return count > 0 ? static_cast<int>(count) : 1;
}
