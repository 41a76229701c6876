#include "platform/process/ProcessResources.h"

#include <fstream>
#include <iterator>
#include <sys/resource.h>
#include <unistd.h>

namespace {

// The lower half of the 48-bit address space that user programs get.
constexpr std::uint64_t userAddressSpace = std::uint64_t{1} << 47;

double seconds(const timeval& time) {
    return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_usec) / 1e6;
}

std::uint64_t mappedBytes() {
    std::ifstream statm("/proc/self/statm");
    std::uint64_t pages = 0;
    statm >> pages;
    return pages * static_cast<std::uint64_t>(sysconf(_SC_PAGESIZE));
}

} // namespace

double ProcessResources::processorSeconds() {
    rusage usage{};
    if (getrusage(RUSAGE_SELF, &usage) != 0)
        return 0;
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

std::uint64_t ProcessResources::freeAddressSpaceBytes() {
    std::uint64_t limit = userAddressSpace;
    rlimit addressSpace{};
    if (getrlimit(RLIMIT_AS, &addressSpace) == 0 && addressSpace.rlim_cur != RLIM_INFINITY &&
        addressSpace.rlim_cur < limit)
        limit = addressSpace.rlim_cur;
    std::uint64_t mapped = mappedBytes();
    return mapped < limit ? limit - mapped : 0;
}

std::string ProcessResources::commandLine() {
    std::ifstream file("/proc/self/cmdline", std::ios::binary);
    std::string raw((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::string line;
    std::string argument;
    auto append = [&] {
        if (!line.empty())
            line += ' ';
        line += argument.find(' ') == std::string::npos ? argument : '"' + argument + '"';
        argument.clear();
    };
    for (char c : raw) {
        if (c == '\0')
            append();
        else
            argument += c;
    }
    if (!argument.empty())
        append();
    return line;
}
