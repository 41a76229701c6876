// What the swept-volume simplifier asks of the platform about memory before it makes a large
// allocation: the budget the process may use (0 for none), what the process has committed, the
// machine's physical memory, and whether a number of further bytes is admitted. The process's
// own figures come from the allocator's count and the system; a caller may give a simplifier
// figures of its own.
#pragma once

#include "Redulite/ReduliteExport.h"

#include <cstdint>
#include <memory>

namespace Jt {

class REDULITE_API SweepMemory {
public:
    virtual ~SweepMemory() = default;

    virtual std::uint64_t budget() const { return 0; }
    virtual std::uint64_t committed() const;
    virtual std::uint64_t physical() const;
    // Within the budget, or without one within the physical memory not yet committed.
    virtual bool request(std::uint64_t bytes) const;

    static std::shared_ptr<const SweepMemory> process();
};

} // namespace Jt
