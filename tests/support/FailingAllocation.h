// The sanitizers' allocator ends the process where memory runs out, so a test that needs an
// allocation to fail asks for it here. The program's operator new is replaced, so the library
// is linked as objects (KorvantFailingAllocation).
#pragma once

#include <cstddef>

namespace FailingAllocation {

// Every allocation larger than this raises std::bad_alloc.
void refuseAbove(std::size_t largest);
// The allocation of this size that follows `before` others of the same size raises
// std::bad_alloc, once.
void refuseOnce(std::size_t size, int before);
// Every allocation is served again.
void allowAll();
// How many allocations were asked for since the program began (a test compares two readings).
std::size_t allocationCount();

} // namespace FailingAllocation
