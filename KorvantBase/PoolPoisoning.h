// Marks the records a pool holds as unusable under AddressSanitizer, so that a use of a record
// after it went back to its pool is reported like a use after free. Without AddressSanitizer
// every call is empty and the pools compile as before.
#pragma once

#include "KorvantBase/KorvantBaseExport.h"

#include <cstddef>

#if defined(__SANITIZE_ADDRESS__)
#define KORVANT_POOL_POISONING 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KORVANT_POOL_POISONING 1
#endif
#endif

#ifdef KORVANT_POOL_POISONING
#include <sanitizer/asan_interface.h>
#endif

namespace BaseDLL {

// A pooled record is poisoned whole; the pools reach their links through PooledLink.h.
// LeakSanitizer skips pointers in poisoned memory unless told: every program built with the
// sanitizers sets use_poisoned=1 (cmake/LeakCheckOptions.cpp).
inline void poisonPooled([[maybe_unused]] void* record, [[maybe_unused]] std::size_t size) {
#ifdef KORVANT_POOL_POISONING
    ASAN_POISON_MEMORY_REGION(record, size);
#endif
}

inline void unpoisonPooled([[maybe_unused]] void* record, [[maybe_unused]] std::size_t size) {
#ifdef KORVANT_POOL_POISONING
    ASAN_UNPOISON_MEMORY_REGION(record, size);
#endif
}

#ifdef KORVANT_POOL_POISONING
// Reports a record given back to `poolName` while it is pooled already, with the stack of the
// second give-back, and aborts.
[[noreturn]] KORVANT_BASE_API void reportPooledTwice(const void* record, const char* poolName);
#endif

// Whether the record is poisoned as pooled: one shadow lookup. Always false without
// AddressSanitizer, so a pool may only use it to pass over pooled records it would otherwise read.
inline bool isPooled([[maybe_unused]] const void* record, [[maybe_unused]] std::size_t size) {
#ifdef KORVANT_POOL_POISONING
    return size > 0 && __asan_address_is_poisoned(record);
#else
    return false;
#endif
}

// A record going back to its pool must not be in it: a second give-back would hand the record
// out twice.
inline void checkNotPooled([[maybe_unused]] const void* record, [[maybe_unused]] std::size_t size,
                           [[maybe_unused]] const char* poolName) {
#ifdef KORVANT_POOL_POISONING
    if (isPooled(record, size))
        reportPooledTwice(record, poolName);
#endif
}

} // namespace BaseDLL
