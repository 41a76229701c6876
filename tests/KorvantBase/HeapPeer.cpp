/*
 * Thin wrappers over the fast heap, compiled here so that the calls run inside the peer library
 * and not in the test's own.
 */
#include "tests/KorvantBase/HeapPeer.h"

#include "KorvantBase/FastHeap.h"

#include <cstring>

void* heapPeerAllocate(std::size_t size, char fill) {
    void* block = BaseDLL::FastMalloc(size);
    std::memset(block, fill, size);
    return block;
}

void* heapPeerResize(void* block, std::size_t size) {
    // The old pointer is used up; callers go on with the returned one.
    return BaseDLL::FastRealloc(block, size);
}

void heapPeerFree(void* block) {
    BaseDLL::FastFree(block);
}
