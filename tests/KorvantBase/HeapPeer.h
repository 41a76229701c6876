// Allocates and frees fast-heap blocks from a library other than the caller's.
#pragma once

#include <cstddef>

#define HEAP_PEER_API __attribute__((visibility("default")))

HEAP_PEER_API void* heapPeerAllocate(std::size_t size, char fill);
HEAP_PEER_API void* heapPeerResize(void* block, std::size_t size);
HEAP_PEER_API void heapPeerFree(void* block);
