/*
 * Replaces the program's operator new and delete with malloc and free, and puts a test's refusals
 * in between. The functions of the namespace set shared limits, which refused() consults on each
 * allocation, so a limit stays in force until allowAll or another setting changes it.
 */
#include "tests/support/FailingAllocation.h"

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>

namespace {
std::size_t largestAllocation = SIZE_MAX;
std::size_t onceRefusedSize = 0;
// A negative value means that no single refusal is pending.
int allocationsBeforeRefusal = -1;
std::atomic<std::size_t> allocationsAsked{0};

// The countdown moves only on requests of the chosen size. With before = 2 the first two pass, the
// third finds 0 and is refused, and the counter is left at -1, which ends it.
bool refused(std::size_t size) {
    if (size > largestAllocation)
        return true;
    return size == onceRefusedSize && allocationsBeforeRefusal >= 0 &&
           allocationsBeforeRefusal-- == 0;
}
} // namespace

void FailingAllocation::refuseAbove(std::size_t largest) {
    largestAllocation = largest;
}

void FailingAllocation::refuseOnce(std::size_t size, int before) {
    onceRefusedSize = size;
    allocationsBeforeRefusal = before;
}

void FailingAllocation::allowAll() {
    largestAllocation = SIZE_MAX;
    allocationsBeforeRefusal = -1;
}

std::size_t FailingAllocation::allocationCount() {
    return allocationsAsked.load(std::memory_order_relaxed);
}

void* operator new(std::size_t size) {
    allocationsAsked.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which would look like a failure, so an empty request takes one
    // byte.
    void* block = refused(size) ? nullptr : std::malloc(size ? size : 1);
    if (!block)
        throw std::bad_alloc();
    return block;
}

// The library's temporary buffers (std::stable_sort's) come from the form that answers null: it
// has to take its memory where the delete below gives it back.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return refused(size) ? nullptr : std::malloc(size ? size : 1);
}

void operator delete(void* block) noexcept {
    std::free(block);
}

void operator delete(void* block, std::size_t) noexcept {
    std::free(block);
}
