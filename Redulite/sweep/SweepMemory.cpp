/*
 * Decides whether further bytes fit by comparing the heap's bytes in use with the budget or, when
 * that is 0, the physical memory.
 */
#include "Redulite/sweep/SweepMemory.h"

#include "platform/memory/HeapUsage.h"

#include <unistd.h>

namespace Jt {

std::uint64_t SweepMemory::committed() const {
    return HeapUsage::bytesInUse();
}

std::uint64_t SweepMemory::physical() const {
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGESIZE);
    return pages > 0 && pageSize > 0 ? std::uint64_t(pages) * std::uint64_t(pageSize) : 0;
}

bool SweepMemory::request(std::uint64_t bytes) const {
    const std::uint64_t limit = budget() != 0 ? budget() : physical();
    const std::uint64_t used = committed();
    // Testing used first keeps the unsigned subtraction from wrapping: limit 100 with used 120
    // gives false, not a huge remainder.
    return used <= limit && bytes <= limit - used;
}

std::shared_ptr<const SweepMemory> SweepMemory::process() {
    static const auto memory = std::make_shared<const SweepMemory>();
    return memory;
}

} // namespace Jt
